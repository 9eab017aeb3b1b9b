// The records file's writer, and what it drops from records too large to write.
#include <fmt/format.h>
#include <yajl/yajl_gen.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "GameCenterRecords.hpp"

namespace gamecenter::detail {

namespace {
// Writes records through yajl's generator, compactly: a name as yajl escapes it
// (a quote, a backslash and every control character, NUL too), a score as an
// integer, a percent or a time in the fewest digits that read back to the same
// double (std::to_chars). Without a sink to write to, it only counts the bytes.
class RecordsWriter {
 public:
  explicit RecordsWriter(const rt::ByteSink* sink = nullptr) : sink_(sink) {
    yajl_alloc_funcs memory = yajlMemory();
    gen_.reset(yajl_gen_alloc(&memory));
    if (!gen_ || !yajl_gen_config(gen_.get(), yajl_gen_print_callback, &RecordsWriter::print, this))
      throw std::bad_alloc();
  }
  std::size_t bytes() const { return bytes_; }

  void records(const GameCenterStore& s) {
    check(yajl_gen_map_open(gen_.get()));
    members("bestScores", s.bestScores);
    members("achievements", s.achievements);
    string("history");
    check(yajl_gen_array_open(gen_.get()));
    for (const ScoreEntry& e : s.history) entry(e);
    check(yajl_gen_array_close(gen_.get()));
    check(yajl_gen_map_close(gen_.get()));
  }
  // What a member of a section or a history entry adds to the records, less
  // the comma before it: each written alone.
  template <class Value>
  std::size_t memberBytes(const std::string& name, Value v) {
    return alone([&] {
             check(yajl_gen_map_open(gen_.get()));
             string(name);
             value(v);
             check(yajl_gen_map_close(gen_.get()));
           }) -
           2;
  }
  std::size_t entryBytes(const ScoreEntry& e) {
    return alone([&] { entry(e); });
  }

 private:
  static void print(void* writer, const char* text, std::size_t n) {
    auto& w = *static_cast<RecordsWriter*>(writer);
    w.bytes_ += n;
    // No exception may cross yajl: a failed write is raised after the call that made it.
    if (!w.sink_ || w.error_) return;
    try {
      (*w.sink_)({reinterpret_cast<const std::uint8_t*>(text), n});
    } catch (...) {
      w.error_ = std::current_exception();
    }
  }
  void check(yajl_gen_status status) const {
    if (error_) std::rethrow_exception(error_);
    if (status != yajl_gen_status_ok)
      throw std::runtime_error(fmt::format("yajl could not write them ({})", static_cast<int>(status)));
  }
  template <class F>
  std::size_t alone(F write) {
    yajl_gen_reset(gen_.get(), nullptr);
    bytes_ = 0;
    write();
    return bytes_;
  }
  template <class Section>
  void members(const char* name, const Section& section) {
    string(name);
    check(yajl_gen_map_open(gen_.get()));
    for (const auto& [key, v] : section) {
      string(key);
      value(v);
    }
    check(yajl_gen_map_close(gen_.get()));
  }
  void entry(const ScoreEntry& e) {
    check(yajl_gen_map_open(gen_.get()));
    string("category");
    string(e.category);
    string("score");
    value(e.score);
    string("time");
    value(e.timeMs);
    check(yajl_gen_map_close(gen_.get()));
  }
  // No file that holds a text nlohmann refuses is read back (see textAsNlohmannReadIt).
  void string(const std::string& text) {
    if (!isUtf8(text)) throw std::runtime_error("the name " + quoted(text) + " is not UTF-8");
    check(yajl_gen_string(gen_.get(), reinterpret_cast<const unsigned char*>(text.data()), text.size()));
  }
  void value(std::int32_t score) { check(yajl_gen_integer(gen_.get(), score)); }
  void value(double d) {
    if (!std::isfinite(d)) throw std::runtime_error(fmt::format("{} is no number a file can hold", d));
    char digits[32];
    const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), d);
    std::string_view number(digits, static_cast<std::size_t>(end - digits));
    // Without its point, -0 would read back as the integer 0.
    if (d == 0 && std::signbit(d)) number = "-0.0";
    check(yajl_gen_number(gen_.get(), number.data(), number.size()));
  }

  const rt::ByteSink* sink_;
  std::exception_ptr error_;
  std::size_t bytes_ = 0;
  std::unique_ptr<yajl_gen_t, void (*)(yajl_gen)> gen_{nullptr, yajl_gen_free};
};
}  // namespace

std::size_t recordsBytes(const GameCenterStore& s) {
  RecordsWriter count;
  count.records(s);
  return count.bytes();
}

std::size_t writeRecords(const GameCenterStore& s, const rt::ByteSink& sink) {
  RecordsWriter writer(&sink);
  writer.records(s);
  return writer.bytes();
}

// Each one dropped takes at least its own bytes out, and its comma unless it
// was the last of its list.
std::string dropToFit(GameCenterStore& s, std::size_t over) {
  RecordsWriter measure;
  const auto take = [&](std::size_t bytes) { over -= std::min(over, bytes); };
  std::size_t entries = 0;
  while (over > 0 && entries < s.history.size()) take(measure.entryBytes(s.history[entries++]));
  s.history.erase(s.history.begin(), s.history.begin() + static_cast<std::ptrdiff_t>(entries));
  const auto lowestFirst = [&](auto& section) {
    std::size_t dropped = 0;
    if (over == 0) return dropped;
    std::vector<typename std::remove_reference_t<decltype(section)>::iterator> order;
    order.reserve(section.size());
    for (auto it = section.begin(); it != section.end(); ++it) order.push_back(it);
    std::stable_sort(order.begin(), order.end(), [](auto a, auto b) { return a->second < b->second; });
    for (auto it : order) {
      if (over == 0) break;
      take(measure.memberBytes(it->first, it->second));
      section.erase(it);
      ++dropped;
    }
    return dropped;
  };
  const std::size_t achievements = lowestFirst(s.achievements);
  const std::size_t scores = lowestFirst(s.bestScores);
  std::vector<std::string> what;
  if (entries > 0) what.push_back(fmt::format("the oldest {} of the history", entries));
  if (achievements > 0) what.push_back(fmt::format("the {} achievements at the lowest percents", achievements));
  if (scores > 0) what.push_back(fmt::format("the {} lowest best scores", scores));
  std::string text;
  for (std::size_t i = 0; i < what.size(); ++i) text += (i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
  return text;
}

}  // namespace gamecenter::detail
