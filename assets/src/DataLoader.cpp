/*
 * Turns the JSON texts of an asset folder into one LibraryData, collecting faults as messages
 * beside whatever could be used. Files are read in parallel, styled one by one in the given order,
 * made into symbols in parallel and merged in that same order. finish() expands the families last,
 * when the lists and explicit symbols are all known. Parallel steps write only to slots of their
 * own, and the shared maps change on the calling thread, so the result does not depend on timing.
 */
#include "assets/DataLoader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "assets/Families.hpp"
#include "assets/Look.hpp"
#include "rt/core/Errors.hpp"

namespace assets {

// parseSymbol() accepts these same words for 'kind', so the two must change together.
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

// Where in the data a problem is ("<file>: symbol 'x' child 2 'name' text"),
// put into words only when there is a problem: most symbols have none.
class Where {
 public:
  // A Where stores addresses only: the strings, the JSON and the outer Where must outlive it. They
  // do here because each inner Where is a local of a function called while the outer one still
  // stands.
  Where(const std::string& origin, const std::string& symbol) : origin_(&origin), symbol_(&symbol) {}
  Where(const Where& outer, const char* part) : outer_(&outer), part_(part) {}
  Where(const Where& outer, int child, const json& j) : outer_(&outer), child_(child), childJson_(&j) {}

  // Builds the text from the outside in by recursion. For the text of child 2, named 'door', of
  // symbol 'hall' in a.json it gives "a.json: symbol 'hall' child 2 'door' text". The child's name
  // is read from the raw JSON, which may not have been checked yet, hence the type tests.
  std::string str() const {
    if (!outer_) return fmt::format("{}: symbol '{}'", *origin_, *symbol_);
    if (part_) return outer_->str() + part_;
    std::string s = fmt::format("{} child {}", outer_->str(), child_);
    if (childJson_->is_object())
      if (auto it = childJson_->find("name"); it != childJson_->end() && it->is_string())
        s += fmt::format(" '{}'", it->get_ref<const std::string&>());
    return s;
  }

 private:
  const Where* outer_ = nullptr;
  const std::string* origin_ = nullptr;
  const std::string* symbol_ = nullptr;
  const char* part_ = nullptr;
  int child_ = 0;
  const json* childJson_ = nullptr;
};

// Field access for one symbol that records problems instead of throwing. Each
// field is looked up once.
class Fields {
 public:
  Fields(const json& j, const Where& where, std::vector<std::string>& errors) : j_(j), where_(where), errors_(errors) {}

  // Reading goes on after a problem, with fallback values, so that one pass can report several
  // faults. The caller tests ok() at the end and drops the half-made result.
  void problem(const std::string& what) {
    errors_.push_back(fmt::format("{}: {}", where_.str(), what));
    ok_ = false;
  }
  bool ok() const { return ok_; }
  // For faults already described elsewhere.
  void markFaulty() { ok_ = false; }
  bool has(const char* key) const { return find(key) != nullptr; }
  // Throws when the key is absent, so call it only after has().
  const json& at(const char* key) const { return j_.at(key); }
  const json* find(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }

  // Complains about every key that is not in `known`: a misspelt field would
  // otherwise be silently ignored.
  void allowOnly(std::initializer_list<const char*> known) {
    for (const auto& item : j_.items()) {
      const std::string& k = item.key();
      if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
        problem(fmt::format("unknown field '{}'", k));
    }
  }

  // An absent key gives the fallback silently; a value of the wrong type gives it too, but records
  // a problem. The other getters with a fallback work the same way.
  double number(const char* key, double fallback) {
    const json* v = find(key);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      problem(fmt::format("'{}' must be a number", key));
      return fallback;
    }
    return v->get<double>();
  }
  // The range is tested as long long before narrowing, so 3000000000 is refused and not wrapped. A
  // value written 3.0 is refused as well, since the parser stores it as a floating-point number.
  int whole(const char* key, int fallback, int min) {
    const json* found = find(key);
    if (!found) return fallback;
    const json& v = *found;
    if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > INT_MAX) {
      problem(fmt::format("'{}' must be a whole number of at least {}", key, min));
      return fallback;
    }
    return static_cast<int>(v.get<long long>());
  }
  bool flag(const char* key, bool fallback) {
    const json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      problem(fmt::format("'{}' must be true or false", key));
      return fallback;
    }
    return v->get<bool>();
  }
  std::string text(const char* key, std::string fallback) {
    const json* v = find(key);
    if (!v) return fallback;
    if (!v->is_string()) {
      problem(fmt::format("'{}' must be a string", key));
      return fallback;
    }
    return v->get_ref<const std::string&>();
  }
  // Empty both for an absent key and for a malformed colour; only the second records a problem, so
  // a caller that must tell them apart looks at ok().
  std::optional<uint32_t> colour(const char* key) {
    const json* v = find(key);
    if (!v) return std::nullopt;
    auto c = parseColour(*v);
    if (!c) problem(fmt::format("'{}' must be a colour \"#rrggbb\"", key));
    return c;
  }
  std::optional<rt::Rectangle> box(const char* key) {
    const json* found = find(key);
    if (!found) return std::nullopt;
    const json& v = *found;
    // The order matters: the array's length and the element types are settled before elements 2
    // and 3 are read as numbers.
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
  const Where& where_;
  std::vector<std::string>& errors_;
  // Belongs to this object alone, although errors_ is shared. A fault found by a nested Fields has
  // to be handed up, by markFaulty() or by returning nothing.
  bool ok_ = true;
};

std::optional<TextDef> parseText(const json& j, const Where& where, std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where.str() + ": 'text' must be an object");
    return std::nullopt;
  }
  const Where here(where, " text");
  Fields f(j, here, errors);
  f.allowOnly({"w", "h", "font", "size", "color", "align", "multiline", "text", "background", "upright"});
  // The fallbacks below are the members' own initial values, so the defaults of a text are set in
  // TextDef and nowhere else.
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
  t.background = f.colour("background");
  t.upright = f.flag("upright", t.upright);
  // A box of width or height 0 passes; a font size of 0 does not.
  if (t.w < 0 || t.h < 0 || t.size <= 0) f.problem("text sizes must be positive");
  return f.ok() ? std::optional(t) : std::nullopt;
}

// `index` is the child's place in the JSON list. It names the child in messages and is its default
// depth, so children without a 'depth' stack in the order they are written.
std::optional<ChildPlacement> parseChild(const json& j, int index, const Where& where,
                                         std::vector<std::string>& errors) {
  const Where here(where, index, j);
  if (!j.is_object()) {
    errors.push_back(here.str() + ": must be an object");
    return std::nullopt;
  }
  Fields f(j, here, errors);
  f.allowOnly({"name", "symbol", "text", "frames", "depth", "x", "y", "scaleX", "scaleY", "rotation", "matrix", "alpha",
               "visible", "mouseEnabled", "bounds", "fill", "masks"});
  ChildPlacement c;
  c.name = f.text("name", "");
  c.symbol = f.text("symbol", "");
  // A 'text' alone is enough to make a text child. When parseText() fails it has already recorded
  // why, so the child is dropped without another message.
  if (f.has("text")) {
    if (c.symbol.empty()) c.symbol = kTextChild;
    c.text = parseText(f.at("text"), here, errors);
    if (!c.text) return std::nullopt;
  }
  if (c.symbol.empty()) f.problem("needs a 'symbol' or a 'text'");
  // Together with the check on 'text' below, this keeps a rule for accepted children: `text` is
  // set exactly when the symbol is kTextChild.
  if (c.symbol == kTextChild && !c.text) c.text = TextDef{};
  if (c.symbol.size() > 1 && c.symbol[0] == '@' && c.symbol != kEmptyChild && c.symbol != kTextChild &&
      c.symbol != kShapeChild)
    f.problem(fmt::format("unknown child kind '{}'", c.symbol));
  if (c.text && c.symbol != kTextChild) f.problem("'text' belongs to \"@text\" children");

  if (f.has("frames")) {
    const json& fr = f.at("frames");
    // A bare 5 means frame 5 alone. [5] means from frame 5 to the end, since lastFrame keeps its
    // INT_MAX, and [5, 9] means frames 5 to 9 with both ends included.
    if (fr.is_number_integer()) {
      c.firstFrame = c.lastFrame = f.whole("frames", 1, 1);
    } else if (fr.is_array() && (fr.size() == 1 || fr.size() == 2) && fr[0].is_number_integer() &&
               (fr.size() == 1 || fr[1].is_number_integer()) && fr[0].get<long long>() >= 1 &&
               fr.back().get<long long>() >= fr[0].get<long long>() && fr.back().get<long long>() <= INT_MAX) {
      // Both values fit an int: the first is at most the last, and the last is at most INT_MAX. In
      // a list of one, back() is the first element itself, so the same test covers it.
      c.firstFrame = fr[0].get<int>();
      if (fr.size() == 2) c.lastFrame = fr[1].get<int>();
    } else {
      f.problem("'frames' must be a frame, [first] or [first, last] with 1 <= first <= last");
    }
  }
  c.depth = f.whole("depth", index, INT_MIN);

  if (f.has("matrix")) {
    const json& m = f.at("matrix");
    // The two ways of placing a child exclude each other, because the single fields would
    // otherwise be ignored without a word.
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
    // Scale is applied before rotation. With scaleX 2, scaleY 1 and a rotation of 90, sin is 1 and
    // cos is 0, which gives a = 0, b = 2, c = -1, d = 0. x and y go in as they are, neither scaled
    // nor turned.
    c.matrix = {sx * cos, sx * sin, -sy * sin, sy * cos, f.number("x", 0), f.number("y", 0)};
  }
  c.alpha = f.number("alpha", 1);
  c.visible = f.flag("visible", true);
  // Left unset when the field is absent, so that "not given" stays distinct from an explicit true.
  if (f.has("mouseEnabled")) c.mouseEnabled = f.flag("mouseEnabled", true);
  if (f.has("bounds") || f.has("fill")) {
    if (c.symbol != kShapeChild) f.problem("'bounds' and 'fill' belong to \"@shape\" children");
    c.shapeBounds = f.box("bounds").value_or(rt::Rectangle{});
    c.shapeFill = f.colour("fill");
  }
  c.masks = f.text("masks", "");
  return f.ok() ? std::optional(c) : std::nullopt;
}

// A mask is set once, when its clip is made: it and what it masks stay on
// every frame, so that no frame makes either afresh without the other.
void checkMasks(const SymbolDef& d, Fields& f) {
  // Needs d.totalFrames and the full list of children, so parseSymbol() calls it after reading
  // both. In a symbol of 10 frames, 'frames' of [1] or [1, 10] passes and [1, 9] does not.
  auto always = [&](const ChildPlacement& c) { return c.firstFrame == 1 && c.lastFrame >= d.totalFrames; };
  for (const auto& c : d.children) {
    if (c.masks.empty()) continue;
    // Comparing addresses keeps a child from counting as its own target. Children that failed to
    // parse are not in the list, so a mask that names one is reported here as well.
    const auto masked = std::find_if(d.children.begin(), d.children.end(),
                                     [&](const ChildPlacement& o) { return &o != &c && o.name == c.masks; });
    if (masked == d.children.end())
      f.problem(fmt::format("child '{}' masks '{}', which is no other child", c.name, c.masks));
    else if (!always(c) || !always(*masked))
      f.problem(fmt::format("child '{}' and '{}', which it masks, must both stay on every frame", c.name, c.masks));
  }
}

std::optional<Look> parseLook(const json& j, const std::string& name, const Where& where,
                              std::vector<std::string>& errors) {
  Look look;
  // The name supplies the fill unless a 'fill' below replaces it.
  look.fill = colourForName(name);
  if (!j.is_object()) {
    errors.push_back(where.str() + ": 'look' must be an object or false");
    return std::nullopt;
  }
  const Where here(where, " look");
  Fields f(j, here, errors);
  f.allowOnly({"shape", "fill", "caption", "showFrame"});
  std::string shape = f.text("shape", "rect");
  if (shape == "ellipse")
    look.shape = Look::Shape::Ellipse;
  else if (shape != "rect")
    f.problem("'shape' must be rect or ellipse");
  look.fill = f.colour("fill").value_or(look.fill);
  // An empty string still sets the caption, which is not the same as having none.
  if (f.has("caption")) look.caption = f.text("caption", "");
  look.showFrame = f.flag("showFrame", false);
  return f.ok() ? std::optional(look) : std::nullopt;
}

bool checkGenerator(const json& gen, int w, int h, Fields& f) {
  // On a const json, operator[] must not be given an absent key, so contains() comes before each
  // use of it in this function.
  if (!gen.is_object() || !gen.contains("type") || !gen["type"].is_string()) {
    f.problem("'gen' must be an object with a 'type'");
    return false;
  }
  const std::string type = gen["type"].get<std::string>();
  if (type == "digits") {
    // value() returns a copy, which the reference keeps alive to the end of the block. An absent
    // key gives a null, and the array test then refuses it.
    const json& widths = gen.value("widths", json());
    if (!widths.is_array() || widths.size() != 11 ||
        !std::all_of(widths.begin(), widths.end(), [](const json& e) { return e.is_number_integer() && e >= 0; })) {
      f.problem("digit sheet 'widths' must be 11 whole numbers: the digits 0 to 9, then the sign glyph");
      return false;
    }
    long long sum = 0;
    for (const auto& e : widths) sum += e.get<long long>();
    // The glyph widths have to fill the sheet exactly: ten digits of 8 and a sign of 6 need a 'w'
    // of 86. The sum is taken in long long so that large entries do not overflow an int.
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
    // The fit is worked out only from a valid cell and a valid list, since it divides by one and
    // counts the other.
    if (cellOk && coloursOk) {
      const int cell = gen["cell"].get<int>();
      const auto count = static_cast<int>(gen["colors"].size());
      // w / cell is the number of cells in a row, and the count is rounded up to whole rows. Ten
      // colours with a cell of 8 in a width of 32 make 4 to a row, (10 + 3) / 4 = 3 rows and a
      // needed height of 24. Testing first for less than one cell a row avoids dividing by zero.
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

// Returns nothing when the definition has a fault, with the reasons in `errors`. It is called from
// several threads at once, each call with an `errors` of its own, so it must not write to anything
// shared.
std::optional<SymbolDef> parseSymbol(const std::string& name, const json& j, const std::string& origin,
                                     std::vector<std::string>& errors) {
  const Where where(origin, name);
  if (name.empty()) {
    errors.push_back(origin + ": a symbol needs a name");
    return std::nullopt;
  }
  if (!j.is_object()) {
    errors.push_back(where.str() + ": must be an object");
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

  // Each kind has its own list of fields, so a field that belongs to another kind, such as
  // 'bounds' on a sound, is reported and not ignored.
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
    // whole() returns its fallback of 0 for an absent size without complaint, so absence needs
    // this test of its own.
    if (!f.has("w") || !f.has("h")) f.problem("a bitmap needs 'w' and 'h'");
    // The recipe is checked only when the sizes are good, because digit sheets and palettes are
    // measured against them.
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
    f.allowOnly({"kind", "frames", "labels", "children", "bounds", "look", "screen", "captionsOnTop"});
  // This and the fields below are read for buttons too. allowOnly() has already refused the
  // timeline fields there, so a button that is accepted has one frame and no labels.
  d.totalFrames = f.whole("frames", 1, 1);
  if (f.has("labels")) {
    const json& labels = f.at("labels");
    if (!labels.is_object())
      f.problem("'labels' must be an object of label: frame");
    else
      for (const auto& [label, frame] : labels.items()) {
        // Tested before the conversion to int, and faulty labels are skipped so that the others
        // are still checked.
        if (!frame.is_number_integer() || frame < 1 || frame > INT_MAX) {
          f.problem(fmt::format("label '{}' needs a frame number of at least 1", label));
          continue;
        }
        d.labels.push_back({label, frame.get<int>()});
      }
    // Sorting brings labels of the same frame next to each other, so comparing neighbours finds
    // every clash. With intro on 1 and both end and loop on 5, the pair end and loop is reported.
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
      d.children.reserve(kids.size());
      int i = 0;
      for (const auto& kj : kids) {
        if (auto c = parseChild(kj, i, where, errors))
          d.children.push_back(std::move(*c));
        else
          f.markFaulty();
        // Counts faulty children too, so the number in a message and the default depth match the
        // place in the file.
        ++i;
      }
      // A stable sort keeps children of equal depth in the order they are written.
      std::stable_sort(d.children.begin(), d.children.end(),
                       [](const ChildPlacement& a, const ChildPlacement& b) { return a.depth < b.depth; });
      checkMasks(d, f);
    }
  }
  const bool screen = f.flag("screen", false);
  d.captionsOnTop = f.flag("captionsOnTop", false);
  d.bounds = f.box("bounds").value_or(screen ? kScreenBounds : kDefaultBounds);
  // An absent 'look' or true gives the default look, parsed from an empty object; false gives
  // none; anything else goes to parseLook(). Nothing coming back from parseLook() therefore means
  // a fault, not "no look".
  if (!f.has("look") || f.at("look") != false) {
    d.look = parseLook(f.has("look") && f.at("look") != true ? f.at("look") : json::object(), name, where, errors);
    if (!d.look) f.markFaulty();
  }
  return f.ok() ? std::optional(d) : std::nullopt;
}

// One text on its way through the loader. The steps after parsing test `root` for null and pass
// over an unusable text, whose errors are still merged.
struct DataLoader::Parsed {
  std::string origin;
  json root;  // null when the text is unusable
  std::vector<std::string> errors;  // of parsing and style, reported before the rest
  struct Symbol {
    std::string name;
    std::optional<SymbolDef> def;
    // Kept for each symbol, so that threads do not share a vector and messages come out in the
    // order of the symbols.
    std::vector<std::string> errors;
  };
  std::vector<Symbol> symbols;  // of the "symbols" section, in its order
};

namespace {

DataLoader::Parsed parseText(std::string_view text, const std::string& origin) {
  DataLoader::Parsed out;
  out.origin = origin;
  // With exceptions turned off, bad JSON comes back as a discarded value, so one broken file does
  // not stop the others from loading.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded())
    out.errors.push_back(origin + ": not valid JSON");
  else if (!root.is_object())
    out.errors.push_back(origin + ": the top level must be an object");
  else
    out.root = std::move(root);
  return out;
}

DataLoader::Parsed readFile(const std::filesystem::path& file) {
  // Read straight into one string of the file's size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string text;
  if (in) {
    // The stream was opened at its end, so its position is the file's size.
    const std::streamoff size = in.tellg();
    if (size >= 0) {
      text.resize(static_cast<std::size_t>(size));
      in.seekg(0);
      in.read(text.data(), size);
    }
  }
  // A failed open and a short read both leave the stream in a failed state, and an unknown size
  // leaves the text empty. An empty file therefore counts as unreadable too.
  if (!in || text.empty()) {
    DataLoader::Parsed out;
    out.origin = file.filename().string();
    out.errors.push_back(out.origin + ": cannot be read");
    return out;
  }
  return parseText(text, file.filename().string());
}

}  // namespace

DataLoader::DataLoader(ParallelFor parallel) : parallel_(std::move(parallel)) {}

// Calls work once for each index below n. A given parallel_ must not return before all calls have
// ended, because the callers pass lambdas that refer to their local variables. Without one, the
// calls run here in order.
void DataLoader::run(std::size_t n, const std::function<void(std::size_t)>& work) {
  if (parallel_ && n > 1) {
    parallel_(n, work);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) work(i);
}

// Adds to tables that all later texts share; a name given again takes the newer value. Faulty
// entries are reported and left out, and the rest of the section still counts.
void DataLoader::addStyle(const json& style, const std::string& origin, std::vector<std::string>& errors) {
  if (!style.is_object()) {
    errors.push_back(origin + ": 'style' must be an object of colours and sizes");
    return;
  }
  for (const auto& [key, table] : style.items()) {
    if (key == "comment") continue;
    if ((key != "colours" && key != "sizes") || !table.is_object()) {
      errors.push_back(fmt::format("{}: style '{}' must be 'colours' or 'sizes', each of name: value", origin, key));
      continue;
    }
    for (const auto& [name, value] : table.items()) {
      if (key == "colours") {
        if (parseColour(value))
          styleColours_[name] = value.get<std::string>();
        else
          errors.push_back(fmt::format("{}: style colour '{}' must be \"#rrggbb\"", origin, name));
      } else if (value.is_number() && value.get<double>() > 0) {
        styleSizes_[name] = value.get<double>();
      } else {
        errors.push_back(fmt::format("{}: style size '{}' must be a positive number", origin, name));
      }
    }
  }
}

// Replaces "@name" under a colour key or a text's "size" with the style's
// value; other "@" strings (symbol and list references) are left alone.
void DataLoader::resolveStyle(json& j, const std::string& origin, std::vector<std::string>& errors) {
  // A new colour field in the data format has to be added here, or an "@name" under it is left
  // unresolved.
  static const std::set<std::string, std::less<>> kColourKeys{"color", "fill", "outline", "background", "colors"};
  const auto styled = [](const json& v) { return v.is_string() && v.get_ref<const std::string&>().starts_with('@'); };
  const auto colour = [&](json& v) {
    // Plain colours pass through untouched. An unknown name is reported and its "@" string stays
    // in the tree.
    if (!styled(v)) return;
    const std::string name = v.get<std::string>().substr(1);
    if (auto it = styleColours_.find(name); it != styleColours_.end())
      v = it->second;
    else
      errors.push_back(fmt::format("{}: no style colour '@{}'", origin, name));
  };
  if (j.is_array()) {
    for (auto& e : j) resolveStyle(e, origin, errors);
    return;
  }
  if (!j.is_object()) return;
  for (auto& [key, value] : j.items()) {
    // With a style colour sky of "#88ccff", {"fill": "@sky"} becomes {"fill": "#88ccff"}.
    // {"symbol": "@text"} goes to the recursive call instead, which returns at once because a
    // string is neither a list nor an object.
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
        errors.push_back(fmt::format("{}: no style size '@{}'", origin, name));
    } else {
      resolveStyle(value, origin, errors);
    }
  }
}

void DataLoader::applyStyle(Parsed& text) {
  if (text.root.is_null()) return;
  // A text's own style is added before its names are resolved, so it may use them itself. Names
  // from a text that comes later are not known yet, which makes the order of the texts matter.
  if (text.root.contains("style")) addStyle(text.root["style"], text.origin, text.errors);
  // While no style is known at all the walk is skipped, and "@" strings stay as they are without a
  // message.
  if (!styleColours_.empty() || !styleSizes_.empty()) resolveStyle(text.root, text.origin, text.errors);
}

// Each symbol's definition depends on its own JSON alone, so all of them, of
// every text, are made at once.
void DataLoader::makeSymbols(std::vector<Parsed>& texts) {
  // Jobs point into the texts and their JSON trees, so neither may change until run() has
  // returned.
  struct Job {
    Parsed* text;
    const json* symbol;
    std::size_t index;
  };
  std::vector<Job> jobs;
  for (auto& t : texts) {
    if (t.root.is_null()) continue;
    auto it = t.root.find("symbols");
    if (it == t.root.end() || !it->is_object()) continue;
    // Sized in full before any job runs: the threads write into these slots, and a vector that
    // grew meanwhile would move them.
    t.symbols.resize(it->size());
    std::size_t i = 0;
    for (const auto& [name, sj] : it->items()) {
      t.symbols[i].name = name;
      jobs.push_back({&t, &sj, i++});
    }
  }
  // Each job writes to the one slot it was given, so no lock is needed.
  run(jobs.size(), [&](std::size_t k) {
    const Job& job = jobs[k];
    auto& out = job.text->symbols[job.index];
    out.def = parseSymbol(out.name, *job.symbol, job.text->origin, out.errors);
  });
}

// Runs on one thread, text by text. The first definition of a list or symbol stays; a later one is
// reported with both origins and dropped.
void DataLoader::merge(Parsed& text) {
  const std::string& origin = text.origin;
  data_.errors.insert(data_.errors.end(), text.errors.begin(), text.errors.end());
  if (text.root.is_null()) return;
  for (const auto& [key, value] : text.root.items()) {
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
      for (auto& sym : text.symbols) {
        data_.errors.insert(data_.errors.end(), sym.errors.begin(), sym.errors.end());
        // A symbol without a definition has its reasons in sym.errors, which were added just
        // above.
        if (!sym.def) continue;
        if (auto it = data_.symbols.find(sym.name); it != data_.symbols.end()) {
          data_.errors.push_back(
              fmt::format("symbol '{}' is defined in both {} and {}", sym.name, it->second.origin, origin));
          continue;
        }
        data_.symbols.emplace(sym.name, std::move(*sym.def));
      }
    } else if (key == "families") {
      if (!value.is_array()) {
        data_.errors.push_back(origin + ": 'families' must be a list");
        continue;
      }
      // Only stored for now: a family may draw on lists from texts that are still to come, so
      // finish() expands it.
      for (const auto& rule : value) families_.push_back({rule, origin});
    } else if (key != "comment") {
      data_.errors.push_back(fmt::format("{}: unknown section '{}'", origin, key));
    }
  }
}

// Takes one text through the same steps as addFiles(). It sees styles from earlier calls, but a
// style added later does not reach back to it.
void DataLoader::addText(std::string_view text, const std::string& origin) {
  std::vector<Parsed> texts;
  texts.push_back(parseText(text, origin));
  applyStyle(texts[0]);
  makeSymbols(texts);
  merge(texts[0]);
}

void DataLoader::addFile(const std::filesystem::path& file) { addFiles({file}); }

void DataLoader::addFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<Parsed> texts(files.size());
  // Each result goes to the index of its file, so the texts keep the order of `files` whichever is
  // read first.
  run(files.size(), [&](std::size_t i) { texts[i] = readFile(files[i]); });
  // One after another, not in parallel: each text adds to the style tables that the next one
  // reads.
  for (auto& t : texts) applyStyle(t);
  makeSymbols(texts);
  for (auto& t : texts) merge(t);
  // Freeing the parsed trees takes as long as a good part of making them.
  run(texts.size(), [&](std::size_t i) { texts[i] = Parsed(); });
}

LibraryData DataLoader::finish() {
  // Families expand and their members are made on several threads, then merge
  // in order. Explicit symbols win over family members of the same name: that
  // is how a single member of a family gets its own definition.
  struct Expanded {
    std::vector<FamilyMember> members;
    std::vector<std::string> errors;
    std::string origin;
    std::vector<std::optional<SymbolDef>> defs;
    std::vector<std::vector<std::string>> defErrors;
  };
  std::vector<Expanded> expanded(families_.size());
  // The threads all read data_.lists here, so nothing may write to data_ until this run is over.
  // The slots for definitions are sized now, for the second run to fill.
  run(families_.size(), [&](std::size_t i) {
    const Family& fam = families_[i];
    Expanded& e = expanded[i];
    e.members = expandFamily(fam.rule, data_.lists, fam.origin, e.errors);
    e.origin = fmt::format("{}: {}", fam.origin, fam.rule.value("pattern", std::string()));
    e.defs.resize(e.members.size());
    e.defErrors.resize(e.members.size());
  });
  std::vector<std::pair<std::size_t, std::size_t>> jobs;
  // Members that an explicit symbol replaces get no job and so are never parsed; faults in their
  // generated JSON go unreported.
  for (std::size_t f = 0; f < expanded.size(); ++f)
    for (std::size_t m = 0; m < expanded[f].members.size(); ++m)
      if (!data_.symbols.count(expanded[f].members[m].name)) jobs.emplace_back(f, m);
  run(jobs.size(), [&](std::size_t k) {
    auto [f, m] = jobs[k];
    Expanded& e = expanded[f];
    e.defs[m] = parseSymbol(e.members[m].name, e.members[m].symbol, e.origin, e.defErrors[m]);
  });
  std::map<std::string, std::string, std::less<>> familyOrigin;
  for (auto& e : expanded) {
    data_.errors.insert(data_.errors.end(), e.errors.begin(), e.errors.end());
    for (std::size_t m = 0; m < e.members.size(); ++m) {
      const std::string& name = e.members[m].name;
      // Tested before the explicit symbols, so two families that make the same name are reported
      // even when an explicit symbol overrides both. The first family keeps the name, even if its
      // definition turned out faulty.
      if (auto it = familyOrigin.find(name); it != familyOrigin.end()) {
        data_.errors.push_back(fmt::format("symbol '{}' is made by both {} and {}", name, it->second, e.origin));
        continue;
      }
      familyOrigin[name] = e.origin;
      // True only for explicit symbols: a name that an earlier family added has already been
      // caught by the test above.
      if (data_.symbols.count(name)) continue;
      data_.errors.insert(data_.errors.end(), e.defErrors[m].begin(), e.defErrors[m].end());
      if (e.defs[m]) data_.symbols.emplace(name, std::move(*e.defs[m]));
    }
  }
  run(expanded.size(), [&](std::size_t i) { expanded[i] = Expanded(); });
  families_.clear();
  // A member is not moved from by itself, hence the std::move. It leaves data_ emptied of its
  // content, so call finish() once, after the last text.
  return std::move(data_);
}

namespace {
// A few threads take the work by turns; the caller's thread is one of them.
void threadsFor(std::size_t n, const std::function<void(std::size_t)>& work) {
  // At most 4 threads and at most one for each item. hardware_concurrency() may return 0, which
  // counts as 1. Ten items on eight cores give three helpers and the caller; with n of 0 there are
  // no helpers and take() returns at once.
  const std::size_t count = std::min<std::size_t>({n, 4, std::max(1u, std::thread::hardware_concurrency())});
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureMutex;
  auto take = [&] {
    // fetch_add hands each index to exactly one thread, and a thread that finishes early simply
    // takes the next.
    for (std::size_t i; (i = next.fetch_add(1)) < n;) {
      try {
        work(i);
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is caught here.
        // The first is kept, and the remaining items are still worked on.
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < count; ++t) helpers.emplace_back(take);
  take();
  // The helpers use the locals of this function, so all must be joined before it returns or
  // throws. After that, failure can be read without the lock.
  for (auto& h : helpers) h.join();
  if (failure) std::rethrow_exception(failure);
}
}  // namespace

// Throws only for the folder itself; faults inside the files end up in the errors of the returned
// data.
LibraryData loadDataDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    throw rt::IOError(fmt::format("asset data folder {} is not a directory", dir.string()));
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json" && e.is_regular_file()) files.push_back(e.path());
  // If the folder cannot be opened, the iterator starts at its end and the loop does not run, so
  // the failure shows only in ec.
  if (ec) throw rt::IOError(fmt::format("asset data folder {} cannot be read: {}", dir.string(), ec.message()));
  // The style goes first: every other file may name its colours and sizes.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    // From b.json, style.json and a.json this makes style.json, a.json, b.json. A directory is
    // listed in no fixed order, so sorting also settles which of two duplicate definitions is
    // kept.
    const bool aStyle = a.filename() == "style.json", bStyle = b.filename() == "style.json";
    return aStyle != bStyle ? aStyle : a < b;
  });
  DataLoader loader(threadsFor);
  loader.addFiles(files);
  return loader.finish();
}

}  // namespace assets
