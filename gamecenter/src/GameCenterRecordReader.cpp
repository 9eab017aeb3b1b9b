// The records file's reader.
#include <fmt/format.h>
#include <yajl/yajl_parse.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "GameCenterRecords.hpp"

namespace gamecenter::detail {

namespace {
// A value met where a record may stand. A list or an object is known by its
// kind alone: what lies inside is never built. A text that no record keeps
// whole is kept only as far as a log line shows it, and so is a number past
// the range of a double, which nothing can hold.
struct Met {
  enum class Kind { Missing, Scalar, List, Object, TooLarge };
  Kind kind = Kind::Missing;
  nlohmann::json scalar;  // Scalar: the value; TooLarge: the start of the number's text
};

using detail::shortText;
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

// A time of a report lies within the range of a date: 100,000,000 days either
// side of 1970, in milliseconds.
std::optional<double> timeOf(const Met& m) {
  constexpr double kMaxDateMs = 8.64e15;
  if (m.kind != Met::Kind::Scalar || !m.scalar.is_number()) return std::nullopt;
  const double t = m.scalar.get<double>();
  if (!(t >= -kMaxDateMs && t <= kMaxDateMs)) return std::nullopt;
  return t;
}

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
  std::size_t from_ = 0;                // where text_ lies in the file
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
}  // namespace

ReadRecords readRecords(std::span<const std::uint8_t> bytes) {
  RecordsReader reader(bytes);
  return {std::move(reader.records), reader.damage()};
}

}  // namespace gamecenter::detail
