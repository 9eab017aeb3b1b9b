/*
 * Checks loaded data for faults that show only when symbols are held against each other or against
 * their classes. checkData() compares frames and references and then looks for cycles;
 * checkClasses() makes one instance of each class and compares its scripts and labels with the
 * symbol. Both gather messages and carry on, so an empty result means that nothing was found.
 */
#include "assets/Check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "rt/display/MovieClip.hpp"

namespace assets {

namespace {

// Depth-first walk over "contains" edges; reports each cycle once, at the symbol that closes it.
void findCycles(const LibraryData& data, std::vector<std::string>& out) {
  // Fresh must stay first: mark[] creates missing entries with the value zero, and that has to
  // mean "not visited".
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
      // Open means the symbol is on the current path. If a holds b and b holds a, the walk from a
      // has the path a, b when it meets a again, and reports "a -> b -> a" at b. Done symbols are
      // not walked again, however many parents hold them.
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
      // Only the first frame is compared: lastFrame is INT_MAX for a child that stays to the end.
      if (c.firstFrame > d.totalFrames)
        out.push_back(fmt::format("{}: symbol '{}': child '{}' starts on frame {}, past its {} frames", d.origin, name,
                                  c.name, c.firstFrame, d.totalFrames));
      if (!c.isSymbol()) continue;
      auto it = data.symbols.find(c.symbol);
      if (it == data.symbols.end())
        out.push_back(
            fmt::format("{}: symbol '{}': child '{}' uses unknown symbol '{}'", d.origin, name, c.name, c.symbol));
      else if (it->second.kind == Kind::Sound)
        out.push_back(fmt::format("{}: symbol '{}': child '{}' uses the sound '{}'", d.origin, name, c.name, c.symbol));
    }
  }
  findCycles(data, out);
  return out;
}

std::vector<std::string> checkClasses(const LibraryData& data, const SymbolClassRegistry& classes) {
  std::vector<std::string> out;
  for (const auto& name : classes.names()) {
    auto it = data.symbols.find(name);
    if (it == data.symbols.end()) {
      out.push_back(fmt::format("symbol class '{}' has no symbol in the data", name));
      continue;
    }
    const SymbolDef& d = it->second;
    if (d.kind != Kind::MovieClip) {
      out.push_back(fmt::format("{}: symbol class '{}' belongs to a {}", d.origin, name, kindName(d.kind)));
      continue;
    }
    std::shared_ptr<rt::MovieClip> clip;
    // Making the clip runs the class's constructor, which may throw; that becomes a message and
    // the other classes are still checked.
    try {
      clip = classes.make(name);
    } catch (const std::exception& e) {
      out.push_back(fmt::format("symbol class '{}' cannot be made: {}", name, e.what()));
      continue;
    }
    if (!clip) {
      out.push_back(fmt::format("symbol class '{}' makes no clip", name));
      continue;
    }
    // Scripts are only found by frame, so look well past the end: the longest
    // rigs have a few thousand frames.
    const int probeEnd = std::max(10000, 2 * d.totalFrames);
    // The first script found past the end starts a scan for the furthest one, so a class gives one
    // message however many scripts overshoot. A symbol of 20 frames is probed from 21 to 10000,
    // one of 6000 frames from 6001 to 12000.
    for (int f = d.totalFrames + 1; f <= probeEnd; ++f)
      if (clip->hasFrameScript(f)) {
        int last = f;
        for (int g = f + 1; g <= probeEnd; ++g)
          if (clip->hasFrameScript(g)) last = g;
        out.push_back(fmt::format("{}: symbol '{}' has {} frames but its class scripts frame {}", d.origin, name,
                                  d.totalFrames, last));
        break;
      }
    for (const auto& label : classes.labelsUsed(name))
      if (std::none_of(d.labels.begin(), d.labels.end(), [&](const rt::FrameLabel& l) { return l.name == label; }))
        out.push_back(fmt::format("{}: symbol '{}' lacks the label '{}' its class jumps to", d.origin, name, label));
  }
  return out;
}

}  // namespace assets
