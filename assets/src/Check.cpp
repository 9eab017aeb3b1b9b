#include "assets/Check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace assets {

namespace {

// Depth-first walk over "contains" edges; reports each cycle once, at the symbol that closes it.
void findCycles(const LibraryData& data, std::vector<std::string>& out) {
  enum class Mark { Fresh, Open, Done };
  std::map<std::string_view, Mark> mark;
  std::vector<std::string_view> path;
  auto visit = [&](auto& self, const SymbolDef& d) -> void {
    mark[d.name] = Mark::Open;
    path.push_back(d.name);
    for (const auto& c : d.children) {
      if (!c.isSymbol()) continue;
      auto it = data.symbols.find(c.symbol);
      if (it == data.symbols.end()) continue;
      Mark m = mark[it->second.name];
      if (m == Mark::Open) {
        std::string loop;
        auto from = std::find(path.begin(), path.end(), std::string_view(it->second.name));
        for (auto p = from; p != path.end(); ++p) loop += std::string(*p) + " -> ";
        out.push_back(fmt::format("{}: symbol '{}' contains itself: {}{}", d.origin, d.name, loop, it->second.name));
      } else if (m == Mark::Fresh) {
        self(self, it->second);
      }
    }
    path.pop_back();
    mark[d.name] = Mark::Done;
  };
  for (const auto& [name, d] : data.symbols)
    if (mark[name] == Mark::Fresh) visit(visit, d);
}

}  // namespace

std::vector<std::string> checkData(const LibraryData& data) {
  std::vector<std::string> out;
  for (const auto& [name, d] : data.symbols) {
    for (const auto& l : d.labels)
      if (l.frame > d.totalFrames)
        out.push_back(fmt::format("{}: symbol '{}': label '{}' on frame {} is past its {} frames", d.origin, name,
                                  l.name, l.frame, d.totalFrames));
    for (const auto& c : d.children) {
      if (c.firstFrame > d.totalFrames)
        out.push_back(fmt::format("{}: symbol '{}': child '{}' starts on frame {}, past its {} frames", d.origin, name,
                                  c.name, c.firstFrame, d.totalFrames));
      if (!c.isSymbol()) continue;
      auto it = data.symbols.find(c.symbol);
      if (it == data.symbols.end())
        out.push_back(
            fmt::format("{}: symbol '{}': child '{}' uses unknown symbol '{}'", d.origin, name, c.name, c.symbol));
      else if (it->second.kind == Kind::Sound)
        out.push_back(
            fmt::format("{}: symbol '{}': child '{}' uses the sound '{}'", d.origin, name, c.name, c.symbol));
    }
  }
  findCycles(data, out);
  return out;
}

}  // namespace assets
