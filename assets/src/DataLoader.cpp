#include "assets/DataLoader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "assets/Families.hpp"
#include "assets/Look.hpp"
#include "rt/core/Errors.hpp"

namespace assets {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::MovieClip:
      return "movieclip";
    case Kind::Button:
      return "button";
    case Kind::Bitmap:
      return "bitmap";
    case Kind::Sound:
      return "sound";
  }
  return "?";
}

namespace {

using json = nlohmann::json;

// Field access for one symbol that records problems instead of throwing.
class Fields {
 public:
  Fields(const json& j, std::string where, std::vector<std::string>& errors)
      : j_(j), where_(std::move(where)), errors_(errors) {}

  void problem(const std::string& what) {
    errors_.push_back(fmt::format("{}: {}", where_, what));
    ok_ = false;
  }
  bool ok() const { return ok_; }
  // For faults already described elsewhere.
  void markFaulty() { ok_ = false; }
  bool has(const char* key) const { return j_.contains(key); }
  const json& at(const char* key) const { return j_.at(key); }

  // Complains about every key that is not in `known`: a misspelt field would
  // otherwise be silently ignored.
  void allowOnly(std::initializer_list<const char*> known) {
    for (const auto& item : j_.items()) {
      const std::string& k = item.key();
      if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
        problem(fmt::format("unknown field '{}'", k));
    }
  }

  double number(const char* key, double fallback) {
    if (!has(key)) return fallback;
    if (!at(key).is_number() || !std::isfinite(at(key).get<double>())) {
      problem(fmt::format("'{}' must be a number", key));
      return fallback;
    }
    return at(key).get<double>();
  }
  int whole(const char* key, int fallback, int min) {
    if (!has(key)) return fallback;
    const json& v = at(key);
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > INT_MAX) {
      problem(fmt::format("'{}' must be a whole number of at least {}", key, min));
      return fallback;
    }
    return static_cast<int>(v.get<long long>());
  }
  bool flag(const char* key, bool fallback) {
    if (!has(key)) return fallback;
    if (!at(key).is_boolean()) {
      problem(fmt::format("'{}' must be true or false", key));
      return fallback;
    }
    return at(key).get<bool>();
  }
  std::string text(const char* key, std::string fallback) {
    if (!has(key)) return fallback;
    if (!at(key).is_string()) {
      problem(fmt::format("'{}' must be a string", key));
      return fallback;
    }
    return at(key).get<std::string>();
  }
  std::optional<uint32_t> colour(const char* key) {
    if (!has(key)) return std::nullopt;
    auto c = parseColour(at(key));
    if (!c) problem(fmt::format("'{}' must be a colour \"#rrggbb\"", key));
    return c;
  }
  std::optional<rt::Rectangle> box(const char* key) {
    if (!has(key)) return std::nullopt;
    const json& v = at(key);
    if (!v.is_array() || v.size() != 4 ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }) || v[2].get<double>() < 0 ||
        v[3].get<double>() < 0) {
      problem(fmt::format("'{}' must be [x, y, width, height] with sizes of at least 0", key));
      return std::nullopt;
    }
    return rt::Rectangle{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
  }

 private:
  const json& j_;
  std::string where_;
  std::vector<std::string>& errors_;
  bool ok_ = true;
};

std::optional<TextDef> parseText(const json& j, const std::string& where, std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where + ": 'text' must be an object");
    return std::nullopt;
  }
  Fields f(j, where + " text", errors);
  f.allowOnly({"w", "h", "font", "size", "color", "align", "multiline", "text"});
  TextDef t;
  t.w = f.number("w", t.w);
  t.h = f.number("h", t.h);
  t.font = f.text("font", t.font);
  t.size = f.number("size", t.size);
  t.color = f.colour("color").value_or(t.color);
  t.align = f.text("align", t.align);
  if (t.align != "left" && t.align != "center" && t.align != "right")
    f.problem("'align' must be left, center or right");
  t.multiline = f.flag("multiline", t.multiline);
  t.text = f.text("text", t.text);
  if (t.w < 0 || t.h < 0 || t.size <= 0) f.problem("text sizes must be positive");
  return f.ok() ? std::optional(t) : std::nullopt;
}

std::optional<ChildPlacement> parseChild(const json& j, int index, const std::string& where,
                                         std::vector<std::string>& errors) {
  std::string here = fmt::format("{} child {}", where, index);
  if (!j.is_object()) {
    errors.push_back(here + ": must be an object");
    return std::nullopt;
  }
  if (j.contains("name") && j["name"].is_string()) here += fmt::format(" '{}'", j["name"].get<std::string>());
  Fields f(j, here, errors);
  f.allowOnly({"name", "symbol", "text", "frames", "depth", "x", "y", "scaleX", "scaleY", "rotation", "matrix", "alpha",
               "visible", "mouseEnabled", "bounds", "fill"});
  ChildPlacement c;
  c.name = f.text("name", "");
  c.symbol = f.text("symbol", "");
  if (f.has("text")) {
    if (c.symbol.empty()) c.symbol = kTextChild;
    c.text = parseText(f.at("text"), here, errors);
    if (!c.text) return std::nullopt;
  }
  if (c.symbol.empty()) f.problem("needs a 'symbol' or a 'text'");
  if (c.symbol == kTextChild && !c.text) c.text = TextDef{};
  if (c.symbol.size() > 1 && c.symbol[0] == '@' && c.symbol != kEmptyChild && c.symbol != kTextChild &&
      c.symbol != kShapeChild)
    f.problem(fmt::format("unknown child kind '{}'", c.symbol));
  if (c.text && c.symbol != kTextChild) f.problem("'text' belongs to \"@text\" children");

  if (f.has("frames")) {
    const json& fr = f.at("frames");
    if (fr.is_number_integer()) {
      c.firstFrame = c.lastFrame = f.whole("frames", 1, 1);
    } else if (fr.is_array() && (fr.size() == 1 || fr.size() == 2) && fr[0].is_number_integer() &&
               (fr.size() == 1 || fr[1].is_number_integer()) && fr[0].get<long long>() >= 1 &&
               fr.back().get<long long>() >= fr[0].get<long long>() && fr.back().get<long long>() <= INT_MAX) {
      c.firstFrame = fr[0].get<int>();
      if (fr.size() == 2) c.lastFrame = fr[1].get<int>();
    } else {
      f.problem("'frames' must be a frame, [first] or [first, last] with 1 <= first <= last");
    }
  }
  c.depth = f.whole("depth", index, INT_MIN);

  if (f.has("matrix")) {
    const json& m = f.at("matrix");
    if (f.has("x") || f.has("y") || f.has("scaleX") || f.has("scaleY") || f.has("rotation"))
      f.problem("give either 'matrix' or x, y, scaleX, scaleY and rotation");
    if (m.is_array() && m.size() == 6 && std::all_of(m.begin(), m.end(), [](const json& e) { return e.is_number(); }))
      c.matrix = {m[0].get<double>(), m[1].get<double>(), m[2].get<double>(),
                  m[3].get<double>(), m[4].get<double>(), m[5].get<double>()};
    else
      f.problem("'matrix' must be [a, b, c, d, tx, ty]");
  } else {
    double sx = f.number("scaleX", 1), sy = f.number("scaleY", 1), sin = 0, cos = 1;
    rt::sinCosDegrees(f.number("rotation", 0), sin, cos);
    c.matrix = {sx * cos, sx * sin, -sy * sin, sy * cos, f.number("x", 0), f.number("y", 0)};
  }
  c.alpha = f.number("alpha", 1);
  c.visible = f.flag("visible", true);
  if (f.has("mouseEnabled")) c.mouseEnabled = f.flag("mouseEnabled", true);
  if (f.has("bounds") || f.has("fill")) {
    if (c.symbol != kShapeChild) f.problem("'bounds' and 'fill' belong to \"@shape\" children");
    c.shapeBounds = f.box("bounds").value_or(rt::Rectangle{});
    c.shapeFill = f.colour("fill");
  }
  return f.ok() ? std::optional(c) : std::nullopt;
}

std::optional<Look> parseLook(const json& j, const std::string& name, const std::string& where,
                              std::vector<std::string>& errors) {
  Look look;
  look.fill = colourForName(name);
  if (!j.is_object()) {
    errors.push_back(where + ": 'look' must be an object or false");
    return std::nullopt;
  }
  Fields f(j, where + " look", errors);
  f.allowOnly({"shape", "fill", "caption", "showFrame"});
  std::string shape = f.text("shape", "rect");
  if (shape == "ellipse")
    look.shape = Look::Shape::Ellipse;
  else if (shape != "rect")
    f.problem("'shape' must be rect or ellipse");
  look.fill = f.colour("fill").value_or(look.fill);
  if (f.has("caption")) look.caption = f.text("caption", "");
  look.showFrame = f.flag("showFrame", false);
  return f.ok() ? std::optional(look) : std::nullopt;
}

bool checkGenerator(const json& gen, int w, int h, Fields& f) {
  if (!gen.is_object() || !gen.contains("type") || !gen["type"].is_string()) {
    f.problem("'gen' must be an object with a 'type'");
    return false;
  }
  const std::string type = gen["type"].get<std::string>();
  if (type == "digits") {
    const json& widths = gen.value("widths", json());
    if (!widths.is_array() || widths.size() != 11 ||
        !std::all_of(widths.begin(), widths.end(), [](const json& e) { return e.is_number_integer() && e >= 0; })) {
      f.problem("digit sheet 'widths' must be 11 whole numbers: the digits 0 to 9, then the sign glyph");
      return false;
    }
    long long sum = 0;
    for (const auto& e : widths) sum += e.get<long long>();
    if (sum != w) {
      f.problem(fmt::format("digit sheet widths add up to {}, not the sheet width {}", sum, w));
      return false;
    }
    if (gen.contains("sign") && !gen["sign"].is_string()) f.problem("'sign' must be a string");
    for (const char* key : {"color", "outline"})
      if (gen.contains(key) && !parseColour(gen[key])) f.problem(fmt::format("'{}' must be a colour \"#rrggbb\"", key));
  } else if (type == "solid") {
    if (!gen.contains("color") || !parseColour(gen["color"])) f.problem("a solid bitmap needs a 'color'");
  } else if (type == "hiddenobjects") {
    const std::string layer = gen.value("layer", std::string());
    if (layer != "picture" && layer != "map" && layer != "keys" && layer != "thumbs")
      f.problem("hidden objects need a 'layer': \"picture\", \"map\", \"keys\" or \"thumbs\"");
    if (gen.contains("background") && !parseColour(gen["background"])) f.problem("'background' must be a colour");
  } else if (type == "checker") {
    if (!gen.contains("colors") || !gen["colors"].is_array() || gen["colors"].size() != 2 ||
        !parseColour(gen["colors"][0]) || !parseColour(gen["colors"][1]))
      f.problem("a checker needs two 'colors'");
    if (!gen.contains("cell") || !gen["cell"].is_number_integer() || gen["cell"] < 1)
      f.problem("a checker needs a 'cell' size of at least 1");
  } else if (type == "palette") {
    const bool cellOk = gen.contains("cell") && gen["cell"].is_number_integer() && gen["cell"] >= 1;
    if (!cellOk) f.problem("a palette needs a 'cell' size of at least 1");
    bool coloursOk = gen.contains("colors") && gen["colors"].is_array() && !gen["colors"].empty();
    if (coloursOk)
      for (const auto& c : gen["colors"]) coloursOk = coloursOk && parseColour(c).has_value();
    if (!coloursOk) f.problem("a palette needs a list of 'colors'");
    if (cellOk && coloursOk) {
      const int cell = gen["cell"].get<int>();
      const auto count = static_cast<int>(gen["colors"].size());
      if (w / cell < 1 || ((count + w / cell - 1) / (w / cell)) * cell > h)
        f.problem("a palette's cells must fit its size");
    }
  } else {
    f.problem(fmt::format("unknown bitmap generator '{}'", type));
  }
  (void)h;
  return f.ok();
}

}  // namespace

std::optional<SymbolDef> parseSymbol(const std::string& name, const json& j, const std::string& origin,
                                     std::vector<std::string>& errors) {
  const std::string where = fmt::format("{}: symbol '{}'", origin, name);
  if (name.empty()) {
    errors.push_back(origin + ": a symbol needs a name");
    return std::nullopt;
  }
  if (!j.is_object()) {
    errors.push_back(where + ": must be an object");
    return std::nullopt;
  }
  Fields f(j, where, errors);
  SymbolDef d;
  d.name = name;
  d.origin = origin;
  const std::string kind = f.text("kind", "movieclip");
  if (kind == "movieclip")
    d.kind = Kind::MovieClip;
  else if (kind == "button")
    d.kind = Kind::Button;
  else if (kind == "bitmap")
    d.kind = Kind::Bitmap;
  else if (kind == "sound")
    d.kind = Kind::Sound;
  else
    return f.problem(fmt::format("unknown kind '{}'", kind)), std::nullopt;

  if (d.kind == Kind::Sound) {
    f.allowOnly({"kind", "ms", "synth"});
    d.soundMs = f.number("ms", 0);
    if (d.soundMs <= 0) f.problem("a sound needs 'ms' above 0");
    d.synth = f.text("synth", "blip");
    return f.ok() ? std::optional(d) : std::nullopt;
  }
  if (d.kind == Kind::Bitmap) {
    f.allowOnly({"kind", "w", "h", "gen"});
    d.bmpW = f.whole("w", 0, 1);
    d.bmpH = f.whole("h", 0, 1);
    if (!f.has("w") || !f.has("h")) f.problem("a bitmap needs 'w' and 'h'");
    if (!f.has("gen"))
      f.problem("a bitmap needs a 'gen' recipe");
    else if (f.ok())
      checkGenerator(f.at("gen"), d.bmpW, d.bmpH, f), d.gen = f.at("gen");
    return f.ok() ? std::optional(d) : std::nullopt;
  }

  // A button shows its look in up, over and down tints, each with the button's
  // children (such as its label) on top; it has no timeline.
  if (d.kind == Kind::Button)
    f.allowOnly({"kind", "bounds", "look", "children"});
  else
    f.allowOnly({"kind", "frames", "labels", "children", "bounds", "look", "screen"});
  d.totalFrames = f.whole("frames", 1, 1);
  if (f.has("labels")) {
    const json& labels = f.at("labels");
    if (!labels.is_object())
      f.problem("'labels' must be an object of label: frame");
    else
      for (const auto& [label, frame] : labels.items()) {
        if (!frame.is_number_integer() || frame < 1 || frame > INT_MAX) {
          f.problem(fmt::format("label '{}' needs a frame number of at least 1", label));
          continue;
        }
        d.labels.push_back({label, frame.get<int>()});
      }
    std::stable_sort(d.labels.begin(), d.labels.end(),
                     [](const rt::FrameLabel& a, const rt::FrameLabel& b) { return a.frame < b.frame; });
    for (std::size_t i = 1; i < d.labels.size(); ++i)
      if (d.labels[i].frame == d.labels[i - 1].frame)
        f.problem(fmt::format("labels '{}' and '{}' share frame {}", d.labels[i - 1].name, d.labels[i].name,
                              d.labels[i].frame));
  }
  if (f.has("children")) {
    const json& kids = f.at("children");
    if (!kids.is_array()) {
      f.problem("'children' must be a list");
    } else {
      int i = 0;
      for (const auto& kj : kids) {
        if (auto c = parseChild(kj, i, where, errors))
          d.children.push_back(std::move(*c));
        else
          f.markFaulty();
        ++i;
      }
      std::stable_sort(d.children.begin(), d.children.end(),
                       [](const ChildPlacement& a, const ChildPlacement& b) { return a.depth < b.depth; });
    }
  }
  const bool screen = f.flag("screen", false);
  d.bounds = f.box("bounds").value_or(screen ? kScreenBounds : kDefaultBounds);
  if (!f.has("look") || f.at("look") != false) {
    d.look = parseLook(f.has("look") && f.at("look") != true ? f.at("look") : json::object(), name, where, errors);
    if (!d.look) f.markFaulty();
  }
  return f.ok() ? std::optional(d) : std::nullopt;
}

void DataLoader::addStyle(const json& style, const std::string& origin) {
  if (!style.is_object()) {
    data_.errors.push_back(origin + ": 'style' must be an object of colours and sizes");
    return;
  }
  for (const auto& [key, table] : style.items()) {
    if (key == "comment") continue;
    if ((key != "colours" && key != "sizes") || !table.is_object()) {
      data_.errors.push_back(fmt::format("{}: style '{}' must be 'colours' or 'sizes', each of name: value", origin, key));
      continue;
    }
    for (const auto& [name, value] : table.items()) {
      if (key == "colours") {
        if (parseColour(value))
          styleColours_[name] = value.get<std::string>();
        else
          data_.errors.push_back(fmt::format("{}: style colour '{}' must be \"#rrggbb\"", origin, name));
      } else if (value.is_number() && value.get<double>() > 0) {
        styleSizes_[name] = value.get<double>();
      } else {
        data_.errors.push_back(fmt::format("{}: style size '{}' must be a positive number", origin, name));
      }
    }
  }
}

// Replaces "@name" under a colour key or a text's "size" with the style's
// value; other "@" strings (symbol and list references) are left alone.
void DataLoader::resolveStyle(json& j, const std::string& origin) {
  static const std::set<std::string, std::less<>> kColourKeys{"color", "fill", "outline", "background", "colors"};
  const auto styled = [](const json& v) { return v.is_string() && v.get_ref<const std::string&>().starts_with('@'); };
  const auto colour = [&](json& v) {
    if (!styled(v)) return;
    const std::string name = v.get<std::string>().substr(1);
    if (auto it = styleColours_.find(name); it != styleColours_.end())
      v = it->second;
    else
      data_.errors.push_back(fmt::format("{}: no style colour '@{}'", origin, name));
  };
  if (j.is_array()) {
    for (auto& e : j) resolveStyle(e, origin);
    return;
  }
  if (!j.is_object()) return;
  for (auto& [key, value] : j.items()) {
    if (kColourKeys.count(key)) {
      if (value.is_array())
        for (auto& e : value) colour(e);
      else
        colour(value);
    } else if (key == "size" && styled(value)) {
      const std::string name = value.get<std::string>().substr(1);
      if (auto it = styleSizes_.find(name); it != styleSizes_.end())
        value = it->second;
      else
        data_.errors.push_back(fmt::format("{}: no style size '@{}'", origin, name));
    } else {
      resolveStyle(value, origin);
    }
  }
}

void DataLoader::addText(std::string_view text, const std::string& origin) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    data_.errors.push_back(origin + ": not valid JSON");
    return;
  }
  if (!root.is_object()) {
    data_.errors.push_back(origin + ": the top level must be an object");
    return;
  }
  if (root.contains("style")) addStyle(root["style"], origin);
  if (!styleColours_.empty() || !styleSizes_.empty()) resolveStyle(root, origin);
  for (const auto& [key, value] : root.items()) {
    if (key == "style") {
      continue;
    } else if (key == "lists") {
      if (!value.is_object()) {
        data_.errors.push_back(origin + ": 'lists' must be an object of name: [names]");
        continue;
      }
      for (const auto& [list, names] : value.items()) {
        if (!names.is_array() ||
            !std::all_of(names.begin(), names.end(), [](const json& n) { return n.is_string(); })) {
          data_.errors.push_back(fmt::format("{}: list '{}' must hold names", origin, list));
          continue;
        }
        if (auto it = listOrigin_.find(list); it != listOrigin_.end()) {
          data_.errors.push_back(fmt::format("list '{}' is defined in both {} and {}", list, it->second, origin));
          continue;
        }
        listOrigin_[list] = origin;
        data_.lists[list] = names.get<std::vector<std::string>>();
      }
    } else if (key == "symbols") {
      if (!value.is_object()) {
        data_.errors.push_back(origin + ": 'symbols' must be an object of name: definition");
        continue;
      }
      for (const auto& [name, sj] : value.items()) {
        auto def = parseSymbol(name, sj, origin, data_.errors);
        if (!def) continue;
        if (auto it = data_.symbols.find(name); it != data_.symbols.end()) {
          data_.errors.push_back(
              fmt::format("symbol '{}' is defined in both {} and {}", name, it->second.origin, origin));
          continue;
        }
        data_.symbols.emplace(name, std::move(*def));
      }
    } else if (key == "families") {
      if (!value.is_array()) {
        data_.errors.push_back(origin + ": 'families' must be a list");
        continue;
      }
      for (const auto& rule : value) families_.push_back({rule, origin});
    } else if (key != "comment") {
      data_.errors.push_back(fmt::format("{}: unknown section '{}'", origin, key));
    }
  }
}

void DataLoader::addFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    data_.errors.push_back(file.filename().string() + ": cannot be read");
    return;
  }
  addText(text.str(), file.filename().string());
}

LibraryData DataLoader::finish() {
  // Explicit symbols win over family members of the same name: that is how a
  // single member of a family gets its own definition.
  std::map<std::string, std::string, std::less<>> familyOrigin;
  for (const auto& fam : families_) {
    auto members = expandFamily(fam.rule, data_.lists, fam.origin, data_.errors);
    const std::string origin = fmt::format("{}: {}", fam.origin, fam.rule.value("pattern", std::string()));
    for (auto& m : members) {
      if (auto it = familyOrigin.find(m.name); it != familyOrigin.end()) {
        data_.errors.push_back(fmt::format("symbol '{}' is made by both {} and {}", m.name, it->second, origin));
        continue;
      }
      familyOrigin[m.name] = origin;
      if (data_.symbols.count(m.name)) continue;
      if (auto def = parseSymbol(m.name, m.symbol, origin, data_.errors))
        data_.symbols.emplace(m.name, std::move(*def));
    }
  }
  families_.clear();
  return std::move(data_);
}

LibraryData loadDataDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw rt::IOError(fmt::format("asset data folder {} is not a directory", dir.string()));
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json" && e.is_regular_file()) files.push_back(e.path());
  if (ec) throw rt::IOError(fmt::format("asset data folder {} cannot be read: {}", dir.string(), ec.message()));
  // The style goes first: every other file may name its colours and sizes.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const bool aStyle = a.filename() == "style.json", bStyle = b.filename() == "style.json";
    return aStyle != bStyle ? aStyle : a < b;
  });
  DataLoader loader;
  for (const auto& f : files) loader.addFile(f);
  return loader.finish();
}

}  // namespace assets
