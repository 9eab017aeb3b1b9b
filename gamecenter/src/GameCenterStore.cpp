#include "gamecenter/GameCenterStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <yajl/yajl_gen.h>
#include <yajl/yajl_parse.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/system/Files.hpp"
#include "rt/utils/ByteArray.hpp"

namespace gamecenter {

namespace {
double wallMs() {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Text for a log line, cut when long.
std::string cut(std::string text, std::size_t most = 40) {
  if (text.size() > most) text = text.substr(0, most - 3) + "...";
  return text;
}

// A value as a log line shows it: a list or a record by its kind alone, since
// writing one out goes down as deep as it is nested; a long text cut.
std::string shortText(const nlohmann::json& v) {
  if (v.is_array()) return "an array";
  if (v.is_object()) return "an object";
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    return cut(nlohmann::json(text.substr(0, 40)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  return cut(v.dump());
}

std::string quoted(const std::string& key) { return shortText(nlohmann::json(key)); }

// A value met where a record may stand. A list or an object is known by its
// kind alone: what lies inside is never built. A text that no record keeps
// whole is kept only as far as a log line shows it, and so is a number past
// the range of a double, which nothing can hold.
struct Met {
  enum class Kind { Missing, Scalar, List, Object, TooLarge };
  Kind kind = Kind::Missing;
  nlohmann::json scalar;  // Scalar: the value; TooLarge: the start of the number's text
};

std::string shortText(const Met& v) {
  switch (v.kind) {
    case Met::Kind::List:
      return "an array";
    case Met::Kind::Object:
      return "an object";
    case Met::Kind::TooLarge:
      return cut(v.scalar.get<std::string>());
    default:
      return shortText(v.scalar);
  }
}

// A score is a whole number that 32 bits hold; 500.0 and 5e2 are 500 too.
std::optional<std::int32_t> scoreOf(const Met& m) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  if (m.kind != Met::Kind::Scalar) return std::nullopt;
  const nlohmann::json& v = m.scalar;
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi) || d != std::trunc(d)) return std::nullopt;
    return static_cast<std::int32_t>(d);
  }
  return std::nullopt;
}

// A percent lies between 0 and 100, as the store takes it.
std::optional<double> percentOf(const Met& m) {
  if (m.kind != Met::Kind::Scalar || !m.scalar.is_number()) return std::nullopt;
  const double p = m.scalar.get<double>();
  if (!(p >= 0 && p <= 100)) return std::nullopt;
  return p;
}

void keepNewestHistory(std::vector<ScoreEntry>& history) {
  constexpr std::size_t most = GameCenterStore::kMaxHistory;
  if (history.size() > most) history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(most));
}

// yajl's memory. It grows its stack of open lists and objects 128 bytes at a
// time, each time by realloc, which under the sanitizers always copies: there a
// file nested deep cost time in the square of its depth. A block here grows to
// at least twice its size, and a realloc within it keeps it where it is (yajl
// never asks for less). It comes from operator new, as the rest of the store's does.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t capacity;
};

void* yajlMalloc(void*, std::size_t n) {
  auto* header = static_cast<BlockHeader*>(::operator new(sizeof(BlockHeader) + n, std::nothrow));
  if (!header) return nullptr;
  header->capacity = n;
  return header + 1;
}

void yajlFree(void*, void* block) {
  if (block) ::operator delete(static_cast<BlockHeader*>(block) - 1);
}

void* yajlRealloc(void* ctx, void* block, std::size_t n) {
  if (!block) return yajlMalloc(ctx, n);
  const std::size_t capacity = (static_cast<BlockHeader*>(block) - 1)->capacity;
  if (n <= capacity) return block;
  void* grown = yajlMalloc(ctx, std::max(n, 2 * capacity));
  if (!grown) return nullptr;
  std::memcpy(grown, block, capacity);
  yajlFree(ctx, block);
  return grown;
}

yajl_alloc_funcs yajlMemory() { return {&yajlMalloc, &yajlRealloc, &yajlFree, nullptr}; }

// A time of a report lies within the range of a date: 100,000,000 days either
// side of 1970, in milliseconds.
std::optional<double> timeOf(const Met& m) {
  constexpr double kMaxDateMs = 8.64e15;
  if (m.kind != Met::Kind::Scalar || !m.scalar.is_number()) return std::nullopt;
  const double t = m.scalar.get<double>();
  if (!(t >= -kMaxDateMs && t <= kMaxDateMs)) return std::nullopt;
  return t;
}
}  // namespace

bool MemoryGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  auto it = bestScores.find(category);
  if (it != bestScores.end() && score <= it->second) return false;
  bestScores[category] = score;
  history.push_back({category, score, wallMs()});
  keepNewestHistory(history);
  return true;
}

bool MemoryGameCenterStore::recordAchievement(const std::string& id, double percent) {
  // A NaN would be written as null, and the records read back damaged.
  if (!(percent >= 0 && percent <= 100))
    throw std::invalid_argument(fmt::format("The percent {} of {} is not between 0 and 100.", percent, id));
  auto it = achievements.find(id);
  if (it != achievements.end() && !(percent > it->second)) return false;
  achievements[id] = percent;
  return true;
}

bool MemoryGameCenterStore::resetAchievements() {
  if (achievements.empty()) return false;
  achievements.clear();
  return true;
}

LocalGameCenterStore::LocalGameCenterStore(std::filesystem::path dataDir)
    : file_(dataDir / "gamecenter.json"), log_(dataDir / "gamecenter.log.jsonl") {
  // A crash in the middle of a write leaves its temporary copy.
  rt::removeLeftoverWrites(dataDir);
  load();
  // Only a regular file is appended to: anything else would wait for a reader.
  std::error_code ec;
  const auto logType = std::filesystem::status(log_, ec).type();
  if (logType != std::filesystem::file_type::not_found && logType != std::filesystem::file_type::regular && !ec) {
    const std::string kept = setAside(log_);
    rt::log::error("The Game Center report log {} is not a regular file; {}.", log_.string(),
                   kept.empty() ? "it could not be set aside, and reports are not logged" : "it was kept as " + kept);
  }
}

std::string LocalGameCenterStore::setAside(const std::filesystem::path& path) {
  const auto aside = rt::datedNameBeside(path, "corrupt");
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  return ec ? std::string() : aside.string();
}

namespace {
// What the store keeps of a records file.
struct Records {
  std::map<std::string, std::int32_t> bestScores;
  std::map<std::string, double> achievements;
  std::vector<ScoreEntry> history;
};

// The values no record can hold: how many, and the first of them, in the
// order the records are read back (bestScores, achievements, each by name, and
// history by place). Only the first is described: the log line names it alone.
struct Damage {
  std::size_t count = 0;
  std::string first;
  template <class Describe>
  void add(std::size_t n, Describe describe) {
    if (n > 0 && count == 0) first = describe();
    count += n;
  }
};

// Whether a number that std::from_chars found past the range of a double lies
// below it, nearer zero than the least double, rather than above: whether the
// power of ten of its first digit that is not 0, with its exponent, is negative.
bool belowRange(std::string_view number) {
  const std::size_t e = std::min(number.find_first_of("eE"), number.size());
  const std::string_view digits = number.substr(0, e);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_not_of("-0.");
  if (first == std::string_view::npos) return true;
  const long long power =
      first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
  long long exponent = 0;  // far past any double's, it stays there
  bool negative = false;
  for (std::size_t i = e + 1; i < number.size(); ++i) {
    if (number[i] == '-') negative = true;
    if (number[i] >= '0' && number[i] <= '9') exponent = std::min(exponent * 10 + (number[i] - '0'), 1LL << 40);
  }
  return power + (negative ? -exponent : exponent) < 0;
}

// A number as nlohmann read it: a whole one as a 64-bit integer when it fits
// (signed when negative), else a double. std::from_chars neither allocates nor
// heeds the locale, and nothing else reads the numbers of the records. One past
// the range of a double is a damaged value.
Met numberOf(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto whole = [&](auto n) -> std::optional<nlohmann::json> {
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    return nlohmann::json(n);
  };
  if (text.find_first_of(".eE") == std::string_view::npos) {
    auto n = text.front() == '-' ? whole(std::int64_t{}) : whole(std::uint64_t{});
    if (n) return {Met::Kind::Scalar, std::move(*n)};
  }
  double d = 0;
  const auto [end, ec] = std::from_chars(first, last, d);
  if (ec == std::errc() && end == last) return {Met::Kind::Scalar, d};
  // from_chars says so of a number too near zero as of one too large (one that
  // rounds to a double below the normal ones it gives as it is); the first has
  // always read as 0, signed, as strtod gives it.
  if (ec == std::errc::result_out_of_range && belowRange(text))
    return {Met::Kind::Scalar, text.front() == '-' ? -0.0 : 0.0};
  return {Met::Kind::TooLarge, std::string(text.substr(0, 41))};  // cut() shows no more
}

// Reads a records file as a stream of values (yajl's parser), building only
// what the store keeps, so that neither a file's length nor its depth costs
// more than in line with its size: a list or an object where no record lies
// (a member the store does not know, one below a history entry's field, a
// damaged value) is passed over without being built. Throws
// std::runtime_error saying why when the text is not JSON or not an object.
class RecordsReader {
 public:
  explicit RecordsReader(std::span<const std::uint8_t> bytes);
  Records records;
  Damage damage() const;

 private:
  enum class Section { BestScores, Achievements, History, Other };
  enum class Field { Category, Score, Time, Other };
  static const yajl_callbacks kCallbacks;

  // yajl's callbacks answer whether reading goes on; no exception may cross them.
  template <auto Event, class... Args>
  static int on(void* reader, Args... args) noexcept {
    auto& r = *static_cast<RecordsReader*>(reader);
    bool goOn = false;
    try {
      goOn = (r.*Event)(args...);
    } catch (...) {
      r.error_ = std::current_exception();
    }
    return goOn ? 1 : 0;
  }
  bool null() {
    return scalar([] { return Met{Met::Kind::Scalar, nullptr}; });
  }
  bool boolean(int b) {
    return scalar([b] { return Met{Met::Kind::Scalar, b != 0}; });
  }
  bool number(const char* text, std::size_t n) {
    return scalar([=] { return numberOf({text, n}); });
  }
  bool string(const unsigned char* text, std::size_t n);
  bool key(const unsigned char* text, std::size_t n);
  bool startMap() { return opens(Met::Kind::Object); }
  bool startArray() { return opens(Met::Kind::List); }
  bool end();

  template <class Make>
  bool scalar(Make make) {
    const bool passedOver =
        skipped_ > 0 || (open_ == 1 && section_ == Section::Other) || (open_ == 3 && field_ == Field::Other);
    if (!passedOver) take(make());
    return true;
  }
  bool opens(Met::Kind kind) {
    if (skipped_ > 0 || !take({kind, nullptr}))
      ++skipped_;
    else
      ++open_;
    return true;
  }
  bool take(Met value);
  void endEntry();
  bool textAsNlohmannReadIt();
  std::runtime_error syntaxError(const std::uint8_t* at, const std::string& why) const {
    return std::runtime_error(fmt::format("syntax error at byte {}: {}", from_ + (at - text_), why));
  }

  const std::uint8_t* text_ = nullptr;
  const std::uint8_t* textEnd_ = nullptr;
  std::size_t from_ = 0;  // where text_ lies in the file
  const std::uint8_t* next_ = nullptr;  // just past the last text or name handed over
  std::exception_ptr error_;
  const std::uint8_t* refused_ = nullptr;  // where a text was refused

  int open_ = 0;             // lists and objects open that hold records: the file's, a section, a history entry
  std::size_t skipped_ = 0;  // those open inside one passed over
  Met root_;
  Section section_ = Section::Other;
  std::string name_;  // of the score or the achievement being read
  Met scoresAre_, achievementsAre_, historyIs_;
  std::map<std::string, Met> badScores_, badAchievements_;  // a later value under a name replaces one
  Damage badEntries_;
  std::size_t entries_ = 0;
  Field field_ = Field::Other;
  Met category_, score_, time_;
};

const yajl_callbacks RecordsReader::kCallbacks = {
    &on<&RecordsReader::null>,
    &on<&RecordsReader::boolean, int>,
    nullptr,
    nullptr,
    &on<&RecordsReader::number, const char*, std::size_t>,  // every number, as its text
    &on<&RecordsReader::string, const unsigned char*, std::size_t>,
    &on<&RecordsReader::startMap>,
    &on<&RecordsReader::key, const unsigned char*, std::size_t>,
    &on<&RecordsReader::end>,
    &on<&RecordsReader::startArray>,
    &on<&RecordsReader::end>,
};

RecordsReader::RecordsReader(std::span<const std::uint8_t> bytes) {
  // nlohmann passed over a leading byte-order mark, and took a NUL byte for
  // the end of the text; a file a crash left padded with zeros reads on.
  constexpr std::uint8_t kMark[] = {0xEF, 0xBB, 0xBF};
  if (bytes.size() >= 3 && std::equal(kMark, kMark + 3, bytes.begin())) from_ = 3;
  text_ = next_ = bytes.data() + from_;
  const std::size_t size =
      static_cast<std::size_t>(std::find(bytes.begin() + from_, bytes.end(), 0) - bytes.begin()) - from_;
  textEnd_ = text_ + size;
  // yajl takes a vertical tab or a form feed for space between values; JSON
  // does not, nor did nlohmann, and no text may hold one unescaped.
  const auto* odd = std::find_if(text_, text_ + size, [](std::uint8_t c) { return c == '\v' || c == '\f'; });
  if (odd != text_ + size) throw syntaxError(odd, "invalid literal");

  // Its defaults refuse what nlohmann refused: comments, anything after the
  // value, a value cut short. Depth costs the parser a byte for each level.
  yajl_alloc_funcs memory = yajlMemory();
  std::unique_ptr<yajl_handle_t, void (*)(yajl_handle)> parser(yajl_alloc(&kCallbacks, &memory, this), yajl_free);
  if (!parser) throw std::bad_alloc();
  auto status = yajl_parse(parser.get(), text_, size);
  std::size_t at = yajl_get_bytes_consumed(parser.get());
  if (status == yajl_status_ok) {
    status = yajl_complete_parse(parser.get());
    at = size;
  }
  if (error_) std::rethrow_exception(error_);
  if (refused_) throw syntaxError(refused_, "invalid string: ill-formed UTF-8 or a lone surrogate");
  if (status != yajl_status_ok) {
    unsigned char* message = yajl_get_error(parser.get(), 0, text_, size);
    std::string why = message ? reinterpret_cast<const char*>(message) : "unknown error";
    yajl_free_error(parser.get(), message);
    while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) why.pop_back();
    throw syntaxError(text_ + at, why);
  }
  if (root_.kind != Met::Kind::Object)
    throw std::runtime_error("the records are " + shortText(root_) + ", not an object");
  // yajl lets an unfinished text after the records pass, waiting for its end;
  // nothing but space may follow them. No text of theirs lies after the last
  // one handed over, so they end at the last closing brace before any text.
  const auto* text =
      static_cast<const std::uint8_t*>(std::memchr(next_, '"', static_cast<std::size_t>(textEnd_ - next_)));
  const auto* end =
      std::find(std::make_reverse_iterator(text ? text : textEnd_), std::make_reverse_iterator(next_), '}').base();
  const auto* after =
      std::find_if_not(end, textEnd_, [](std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
  if (after != textEnd_) throw syntaxError(after, "trailing garbage");
}

// yajl lets through texts nlohmann refused: UTF-8 that is overlong or encodes
// a surrogate, and the escape of a lone surrogate (which it reads as "?"). A
// name kept with one could not be written back, and no file holding one was
// ever read; so a text that is more than plain ASCII is read again as it stands
// in the file by nlohmann's own reader, and refused where that refuses it.
// yajl tells how far it has read only once a parse is over, so each text is
// found from the order they come in: the parser hands over every text and name
// in the file, each once it has read to its end, and between two of them lie
// only punctuation, numbers, true, false and null, none of which holds a '"'.
bool RecordsReader::textAsNlohmannReadIt() {
  const auto* open =
      static_cast<const std::uint8_t*>(std::memchr(next_, '"', static_cast<std::size_t>(textEnd_ - next_)));
  if (!open) {
    refused_ = next_;
    return false;
  }
  // The parser has read the text whole: it ends at the first '"' not escaped.
  const std::uint8_t* close = open + 1;
  while (close < textEnd_ && *close != '"') close += *close == '\\' && textEnd_ - close > 1 ? 2 : 1;
  next_ = close < textEnd_ ? close + 1 : textEnd_;
  if (std::all_of(open, next_, [](std::uint8_t c) { return c < 0x80 && c != '\\'; })) return true;
  if (nlohmann::json::accept(open, next_)) return true;
  refused_ = open;
  return false;
}

bool RecordsReader::string(const unsigned char* text, std::size_t n) {
  if (!textAsNlohmannReadIt()) return false;
  // Only a history entry's category is kept as a text; anywhere else one is
  // damage, and shown only as far as a log line shows it.
  const std::size_t kept = open_ == 3 && field_ == Field::Category ? n : std::min<std::size_t>(n, 40);
  return scalar([=] { return Met{Met::Kind::Scalar, std::string(reinterpret_cast<const char*>(text), kept)}; });
}

bool RecordsReader::key(const unsigned char* text, std::size_t n) {
  if (!textAsNlohmannReadIt()) return false;
  if (skipped_ > 0) return true;
  const std::string_view name(reinterpret_cast<const char*>(text), n);
  if (open_ == 1)
    section_ = name == "bestScores"     ? Section::BestScores
               : name == "achievements" ? Section::Achievements
               : name == "history"      ? Section::History
                                        : Section::Other;
  else if (open_ == 2)
    name_.assign(name);
  else
    field_ = name == "category" ? Field::Category
             : name == "score"  ? Field::Score
             : name == "time"   ? Field::Time
                                : Field::Other;
  return true;
}

bool RecordsReader::end() {
  if (skipped_ > 0) {
    --skipped_;
  } else {
    if (open_ == 3) endEntry();
    --open_;
  }
  return true;
}

std::string entryName(std::size_t at) { return "history[" + std::to_string(at) + "]"; }

// A value begins where the reader stands: a scalar whole, a list or an object
// as it opens. Answers whether the reader goes into it; what lies inside one it
// does not go into is passed over. Of two values under one name, the later counts.
bool RecordsReader::take(Met value) {
  const auto keep = [&](auto& kept, std::map<std::string, Met>& bad, auto read) {
    if (const auto v = read(value)) {
      kept[name_] = *v;
      bad.erase(name_);
    } else {
      kept.erase(name_);
      bad[name_] = std::move(value);
    }
  };
  const bool object = value.kind == Met::Kind::Object;
  switch (open_) {
    case 0:
      root_ = std::move(value);
      return object;
    case 1:
      switch (section_) {
        case Section::BestScores:
          records.bestScores.clear();
          badScores_.clear();
          scoresAre_ = std::move(value);
          return object;
        case Section::Achievements:
          records.achievements.clear();
          badAchievements_.clear();
          achievementsAre_ = std::move(value);
          return object;
        case Section::History:
          records.history.clear();
          badEntries_ = {};
          entries_ = 0;
          historyIs_ = std::move(value);
          return historyIs_.kind == Met::Kind::List;
        case Section::Other:
          return false;
      }
      return false;
    case 2:
      if (section_ == Section::History) {
        const std::size_t at = entries_++;
        if (object) {
          category_ = score_ = time_ = {};
          return true;
        }
        badEntries_.add(1, [&] { return entryName(at) + " = " + shortText(value); });
      } else if (section_ == Section::BestScores) {
        keep(records.bestScores, badScores_, scoreOf);
      } else {
        keep(records.achievements, badAchievements_, percentOf);
      }
      return false;
    default:
      if (field_ == Field::Category) category_ = std::move(value);
      if (field_ == Field::Score) score_ = std::move(value);
      if (field_ == Field::Time) time_ = std::move(value);
      return false;
  }
}

// The first field that is missing or holds what it cannot names the damage.
void RecordsReader::endEntry() {
  std::optional<std::int32_t> score;
  std::optional<double> time;
  const bool named = category_.kind == Met::Kind::Scalar && category_.scalar.is_string();
  using Bad = std::pair<const char*, const Met*>;
  const Bad bad = !named                       ? Bad("category", &category_)
                  : !(score = scoreOf(score_)) ? Bad("score", &score_)
                  : !(time = timeOf(time_))    ? Bad("time", &time_)
                                               : Bad("", nullptr);
  if (!bad.second) {
    records.history.push_back({std::move(category_.scalar.get_ref<std::string&>()), *score, *time});
    return;
  }
  badEntries_.add(1, [&] {
    return entryName(entries_ - 1) + "." + bad.first +
           (bad.second->kind == Met::Kind::Missing ? " is missing" : " = " + shortText(*bad.second));
  });
}

Damage RecordsReader::damage() const {
  Damage d;
  const auto section = [&](const char* name, const Met& is, Met::Kind kind) {
    d.add(is.kind != kind,
          [&] { return std::string(name) + (is.kind == Met::Kind::Missing ? " is missing" : " = " + shortText(is)); });
    return is.kind == kind;
  };
  const auto values = [&](const char* name, const std::map<std::string, Met>& bad) {
    d.add(bad.size(), [&] {
      return std::string(name) + "[" + quoted(bad.begin()->first) + "] = " + shortText(bad.begin()->second);
    });
  };
  if (section("bestScores", scoresAre_, Met::Kind::Object)) values("bestScores", badScores_);
  if (section("achievements", achievementsAre_, Met::Kind::Object)) values("achievements", badAchievements_);
  if (section("history", historyIs_, Met::Kind::List)) d.add(badEntries_.count, [&] { return badEntries_.first; });
  return d;
}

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
    const auto* c = reinterpret_cast<const unsigned char*>(text.data());
    const bool ascii = std::find_if(c, c + text.size(), [](unsigned char b) { return b >= 0x80; }) == c + text.size();
    if (!ascii && rt::sanitizeUtf8(text) != text)
      throw std::runtime_error("the name " + quoted(text) + " is not UTF-8");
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

std::size_t recordsBytes(const GameCenterStore& s) {
  RecordsWriter count;
  count.records(s);
  return count.bytes();
}

// Drops what matters least from the records until they are `over` bytes
// smaller: the oldest history entries, then the achievements from the lowest
// percent up (the game reports every badge it has again after each save and
// load, so a dropped one comes back), then the best scores from the lowest up.
// Each one dropped takes at least its own bytes out, and its comma unless it
// was the last of its list. Answers what went, for the log.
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
}  // namespace

void LocalGameCenterStore::load() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto type = fs::status(file_, ec).type();
  if (type == fs::file_type::not_found) return;
  // A file that is there but cannot be read is no damage: it stays as it is,
  // and this run does not write over it.
  const auto unreadable = [&](const std::string& why) {
    keepOff_ = true;
    rt::log::error("Game Center records in {} cannot be read ({}); they are left as they are, and this run "
                   "keeps its records without writing them.",
                   file_.string(), why);
  };
  // A file that holds no records goes aside as it was, and the store starts empty.
  const auto damagedWhole = [&](const std::string& why) {
    const std::string kept = setAside(file_);
    if (kept.empty()) keepOff_ = true;
    rt::log::error("Game Center records in {} cannot be read ({}); {} and starting empty.", file_.string(), why,
                   kept.empty() ? "they could not be set aside, are left as they are and not written over"
                                : "kept as " + kept);
  };
  if (ec) return unreadable(ec.message());
  if (type != fs::file_type::regular) return damagedWhole("not a regular file");
  const auto size = fs::file_size(file_, ec);
  if (!ec && size > kMaxRecordBytes)
    return damagedWhole("larger than " + std::to_string(kMaxRecordBytes >> 20) + " MiB");
  std::vector<std::uint8_t> bytes;
  try {
    bytes = rt::readWholeFile(file_, kMaxRecordBytes);
  } catch (const std::exception& e) {
    return unreadable(e.what());
  }

  // Each value is checked on its own: a damaged one is dropped and the others are kept.
  Damage damage;
  try {
    RecordsReader reader(bytes);
    damage = reader.damage();
    bestScores = std::move(reader.records.bestScores);
    achievements = std::move(reader.records.achievements);
    history = std::move(reader.records.history);
    keepNewestHistory(history);
  } catch (const std::exception& e) {
    // A parser's message may quote what it last read, which may be long.
    return damagedWhole(cut(e.what(), 160));
  }
  if (damage.count == 0) return;

  // The file stays where it is until the kept records replace it, so that
  // they are never only in memory; the copy keeps it as it was. Without the
  // copy, the file is not replaced.
  std::string kept;
  try {
    const auto aside = rt::datedNameBeside(file_, "corrupt");
    rt::writeFileAtomically(aside, bytes);
    kept = aside.string();
    dirty_ = true;
  } catch (const std::exception& e) {
    keepOff_ = true;
    kept = e.what();
  }
  std::string what = damage.first;
  if (damage.count > 1) what += fmt::format(" and {} more", damage.count - 1);
  rt::log::error("Game Center records in {} hold values that cannot be read ({}); {}, dropping them and keeping the rest.",
                 file_.string(), what,
                 dirty_ ? "kept as " + kept
                        : "the file could not be copied aside (" + kept + ") and is left as it is, not written over");
}

LocalGameCenterStore::~LocalGameCenterStore() {
  try {
    flush();
  } catch (const std::exception& e) {
    rt::log::error("Game Center records could not be kept: {}", e.what());
  }
}

void LocalGameCenterStore::changed(std::string logLine) {
  dirty_ = true;
  pendingLog_ += logLine;
  pendingLog_ += '\n';
}

void LocalGameCenterStore::flush() {
  if (!dirty_) return;
  if (keepOff_) {
    // The file there could not be read or kept aside: this run's records stay in memory.
    dirty_ = false;
    appendToLog(std::exchange(pendingLog_, {}));
    return;
  }
  // A file larger than the next start reads would be set aside there, and every record lost with it.
  std::size_t bytes = recordsBytes(*this);
  if (bytes > kMaxRecordBytes) {
    const std::string dropped = dropToFit(*this, bytes - kMaxRecordBytes);
    bytes = recordsBytes(*this);
    rt::log::error(
        "Game Center records in {} would be larger than the {} MiB a start reads; dropped {}, keeping the rest.",
        file_.string(), kMaxRecordBytes >> 20, dropped);
  }
  if (bytes > kMaxRecordBytes) throw std::logic_error("Game Center records still too large to write");
  // Written as they are made: the file is never held whole.
  rt::writeFileAtomicallyAsMade(file_, [&](const rt::ByteSink& sink) {
    RecordsWriter writer(&sink);
    writer.records(*this);
    if (writer.bytes() != bytes) throw std::logic_error("Game Center records changed size while written");
  });
  dirty_ = false;
  appendToLog(std::exchange(pendingLog_, {}));
}

// The report log is a convenience: losing its newest lines in a crash or a
// failed write loses nothing else, so it is appended to without a sync and only
// replaced atomically when it is cut down to size.
void LocalGameCenterStore::appendToLog(std::string lines) {
  if (lines.empty()) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(log_, ec);
  const std::size_t have = ec ? 0 : static_cast<std::size_t>(size);
  try {
    std::string text;  // the end of the log, from byte `from`
    std::size_t from = 0;
    if (have > 0) {
      // Appending needs the last byte. Cutting down needs the old lines that can
      // stay, among the last kLogKept bytes, and one byte more that tells
      // whether the first of them starts a line.
      const bool cutDown = have + lines.size() >= kLogLimit;
      from = !cutDown ? have - 1 : have > kLogKept ? have - kLogKept - 1 : 0;
      const auto tail = rt::readFileFrom(log_, from, kLogLimit);
      text.assign(tail.begin(), tail.end());
    }
    // A line cut short by a crash ends where it stopped.
    const bool cutShort = !text.empty() && text.back() != '\n';
    if (have + lines.size() + (cutShort ? 1 : 0) <= kLogLimit) {
      if (cutShort) lines.insert(lines.begin(), '\n');
      rt::appendToFile(log_, bytesOf(lines), rt::FileAccess::Usual);
      return;
    }
    if (cutShort) text += '\n';
    text += lines;
    std::size_t start = text.size() > kLogKept ? text.size() - kLogKept : 0;
    if (start > 0) {
      // Only whole lines are kept.
      const std::size_t newline = text.find('\n', start - 1);
      start = newline == std::string::npos ? text.size() : newline + 1;
    }
    // Only whole reports: a line that is not a JSON object is damage, and goes.
    std::string kept;
    kept.reserve(text.size() - start);
    std::size_t dropped = 0;
    for (std::size_t at = start; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      const std::string_view line = std::string_view(text).substr(at, end - at);
      at = end == std::string::npos ? text.size() : end + 1;
      const std::size_t first = line.find_first_not_of(" \t\r");
      if (first != std::string_view::npos && line[first] == '{' && nlohmann::json::accept(line.begin(), line.end())) {
        kept += line;
        kept += '\n';
      } else {
        ++dropped;
      }
    }
    if (dropped > 0)
      rt::log::warn("The Game Center report log {} held {} lines that are not reports; they were dropped.",
                    log_.string(), dropped);
    rt::writeFileAtomically(log_, bytesOf(kept), {}, rt::FileAccess::Usual);
  } catch (const std::exception& e) {
    rt::log::warn("The Game Center report log {} could not be written: {}", log_.string(), e.what());
  }
}

bool LocalGameCenterStore::recordScore(const std::string& category, std::int32_t score) {
  if (!MemoryGameCenterStore::recordScore(category, score)) return false;
  changed(nlohmann::json{{"score", score}, {"category", category}, {"time", history.back().timeMs}}.dump());
  return true;
}

bool LocalGameCenterStore::recordAchievement(const std::string& id, double percent) {
  if (!MemoryGameCenterStore::recordAchievement(id, percent)) return false;
  changed(nlohmann::json{{"achievement", id}, {"percent", percent}, {"time", wallMs()}}.dump());
  return true;
}

bool LocalGameCenterStore::resetAchievements() {
  if (!MemoryGameCenterStore::resetAchievements()) return false;
  changed(nlohmann::json{{"reset", "achievements"}, {"time", wallMs()}}.dump());
  return true;
}

}  // namespace gamecenter
