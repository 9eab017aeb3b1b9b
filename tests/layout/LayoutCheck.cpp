#include "LayoutCheck.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "assets/PrintedText.hpp"
#include "dinerGame/data/GameData.hpp"
#include "marrowby/api/assets/SmartButton.hpp"
#include "rt/app/HeadlessHost.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/InteractiveObject.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Graphics.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/render/PngOut.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/Fonts.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/text/TextLayout.hpp"

#include <pango/pango-layout.h>

namespace layout_test {

namespace {

// Laid-out text may reach this far past its box before a player sees it cut:
// Pango's logical height holds some line spacing below the glyphs.
constexpr double kFitSlack = 1;
// Two texts whose drawn boxes share less than this in either direction do not cover each other.
constexpr double kOverlapSlack = 2;
// Art that the window's edge cuts to a strip thinner than this (in window
// pixels) shows as a stray line along the edge, not as anything a player knows.
constexpr double kSliver = 6;

struct DrawnText {
  const rt::DisplayObject* object;
  std::string path;
  std::string text;
  rt::Rectangle box;  // what is drawn, on the stage
  int order;          // in drawing order
  std::vector<std::string> faults;  // reported only when the text is not hidden
};

// A filled rectangle with nothing showing through: what lies under it is not seen.
struct OpaqueBox {
  rt::Rectangle box;
  int order;
  const rt::DisplayObject* drawnBy;
};

// The renderer draws an oval as a polygon of at least twelve sides, which
// reaches cos(pi / 12) of the way out to the oval at its narrowest.
constexpr double kOvalReach = 0.9659258262890683;

// A filled oval with nothing showing through, by the box it fills.
struct OpaqueOval {
  rt::Rectangle box;
  int order;
  // Whether a box lies wholly inside the polygon drawn for the oval.
  bool holds(const rt::Rectangle& b) const {
    const double rx = box.width / 2, ry = box.height / 2, cx = box.x + rx, cy = box.y + ry;
    if (rx <= 0 || ry <= 0) return false;
    for (const double x : {b.x, b.right()})
      for (const double y : {b.y, b.bottom()})
        if (std::hypot((x - cx) / rx, (y - cy) / ry) > kOvalReach) return false;
    return true;
  }
};

// A lone letter drawn on the screen.
struct Mark {
  std::string path, text;
  rt::Rectangle box;
  int order;
};

// Art that the window's edge cuts to a thin strip.
struct Sliver {
  const rt::DisplayObject* object;
  rt::Rectangle whole, seen;  // on the stage
  int order;
};

bool contains(const rt::Rectangle& outer, const rt::Rectangle& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The box `by` in from each side (out, when negative).
rt::Rectangle inset(const rt::Rectangle& r, double by) {
  return {r.x + by, r.y + by, std::max(0.0, r.width - 2 * by), std::max(0.0, r.height - 2 * by)};
}

struct Control {
  const rt::DisplayObject* object;
  rt::Rectangle box;  // on the stage, inside any mask
  int end;            // drawing order of the last thing it draws
  std::vector<std::string> faults;  // reported only when the control is not hidden
};

std::string rect(const rt::Rectangle& r) {
  return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

std::string quoted(const std::string& s) {
  std::string one = s.substr(0, 40);
  std::replace(one.begin(), one.end(), '\n', ' ');
  std::replace(one.begin(), one.end(), '\r', ' ');
  return "\"" + one + (s.size() > 40 ? "…" : "") + "\"";
}

// The stage box around a local rectangle of `o`.
rt::Rectangle toStage(const rt::DisplayObject& o, const rt::Rectangle& local) {
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (const rt::Point& c : {rt::Point(local.x, local.y), rt::Point(local.x + local.width, local.y),
                             rt::Point(local.x, local.y + local.height),
                             rt::Point(local.x + local.width, local.y + local.height)}) {
    const rt::Point g = o.localToGlobal(c);
    x0 = std::min(x0, g.x), y0 = std::min(y0, g.y), x1 = std::max(x1, g.x), y1 = std::max(y1, g.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool isBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool looksLikeSymbolName(const std::string& s) {
  static const std::regex identifier("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$");
  return s.find("::") != std::string::npos || std::regex_match(s, identifier);
}

bool hasFrameCounter(const std::string& s) {
  static const std::regex counter("\\bf[0-9]+/[0-9]+\\b");
  return std::regex_search(s, counter);
}

std::string lowered(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The food tags that run the words of their title together ("curlyfry" for
// "Curly Fries", "spicygarlic" for "Spicy Garlic Sauce"), by tag, with the title.
// Such a tag is a key: a player reads the title's words.
const std::map<std::string, std::string>& runTogetherFoodTags() {
  static const std::map<std::string, std::string> tags = [] {
    std::map<std::string, std::string> out;
    const dinerGame::data::GameData data(nullptr);
    for (const auto& row : data.unlockArray) {
      if (row.type != "topping") continue;
      const std::string firstWord = lowered(row.title.substr(0, row.title.find(' ')));
      if (row.tag.size() > firstWord.size() && row.tag.rfind(firstWord, 0) == 0) out.emplace(row.tag, row.title);
    }
    return out;
  }();
  return tags;
}

// A word broken over two lines with a hyphen ("AWE-\nSOME"), its two letters around the break.
const std::regex& splitWordPattern() {
  static const std::regex split("([A-Za-z])-[ \\t]*(?:\\r\\n|\\r|\\n)[ \\t]*([A-Za-z])");
  return split;
}

// Whether the laid-out text wraps a line inside a word: the word is wider than its field.
bool wrapsInsideAWord(PangoLayout* layout) {
  const char* text = pango_layout_get_text(layout);
  auto letter = [&](int at) { return std::isalnum(static_cast<unsigned char>(text[at])) != 0; };
  for (const GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const int at = static_cast<const PangoLayoutLine*>(l->data)->start_index;
    if (at > 0 && letter(at - 1) && letter(at)) return true;
  }
  return false;
}

// The words as a player reads them, lower case: a word broken with a hyphen at
// a line's end joined again, each run of blanks and line breaks one space.
std::string wordsRead(const std::string& text) {
  static const std::regex blanks("\\s+");
  return std::regex_replace(std::regex_replace(lowered(trimmed(text)), splitWordPattern(), "$1$2"), blanks, " ");
}

// A lone letter, which says nothing unless it is the face of a key.
bool isOneLetter(const std::string& text) {
  const std::string t = trimmed(text);
  return t.size() == 1 && std::isalpha(static_cast<unsigned char>(t[0]));
}

// Whether the renderer cuts the caption short ("spicy g…"): it sets the caption
// in 9 px DejaVu Sans, one line in a look under 21 high, ellipsized to the
// look's width less an inset of 2 each side in the corner of an unturned
// rectangle; centred in an ellipse or a turned look, to the look's whole width
// (it keeps 15 % off each side only where its words fit without that).
bool captionCut(const rt::Sprite& sprite, const rt::PlaceholderLook& look) {
  const rt::Rectangle& r = look.bounds;
  std::string text = rt::placeholderCaption(look, sprite);
  if (r.height < 21) text = text.substr(0, text.find('\n'));
  const rt::Matrix m = sprite.concatenatedMatrix();
  const bool corner = look.shape != "ellipse" && m.b == 0 && m.c == 0;
  const double inset = corner ? 2 : 0;
  rt::LayoutPtr layout = rt::Fonts::newLayout();
  rt::TextFormat format;
  format.font = rt::Fonts::kFamily;
  format.size = 9;
  pango_layout_set_font_description(layout.get(), rt::Fonts::describe(format).get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  pango_layout_set_width(layout.get(), static_cast<int>(r.width - 2 * inset) * PANGO_SCALE);
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  return pango_layout_is_ellipsized(layout.get());
}

// The renderer leaves out a caption that has no room.
bool captionDrawn(const std::optional<rt::PlaceholderLook>& look) {
  return look && !look->caption.empty() && look->bounds.width >= 12 && look->bounds.height >= 10;
}

std::string shortName(const std::string& symbol) {
  const auto cut = symbol.rfind("::");
  return cut == std::string::npos ? symbol : symbol.substr(cut + 2);
}

class Walker {
 public:
  Walker(rt::HeadlessHost& host, const std::vector<Cover>& covers, const std::vector<std::string>& typed)
      : host_(host), covers_(covers), typed_(typed) {
    const auto& stage = host.stage();
    stageBox_ = rt::Rectangle(0, 0, stage.stageWidth(), stage.stageHeight());
  }

  std::vector<Finding> run() {
    visit(host_.stage(), 1, true, stageBox_);
    // What a panel drawn over it hides wholly is not on the screen.
    std::erase_if(texts_, [&](const DrawnText& t) { return hidden(t.box, t.order); });
    std::vector<const rt::DisplayObject*> away;
    for (const auto& c : controls_)
      if (putAway(c)) away.push_back(c.object);
    std::erase_if(controls_, [&](const Control& c) { return std::find(away.begin(), away.end(), c.object) != away.end(); });
    for (auto& t : texts_)
      for (auto& f : t.faults) add(std::move(f));
    for (auto& c : controls_)
      for (auto& f : c.faults) add(std::move(f));
    checkOverlaps();
    checkControls();
    checkCovers();
    checkMarks();
    checkPartlyCoveredControls();
    checkPartlyCoveredTexts();
    checkCutPanels();
    checkSlivers();
    return std::move(findings_);
  }

 private:
  void add(std::string text) { findings_.push_back({std::move(text)}); }

  // What the player typed: a field typed into, or a text showing a typed name.
  bool typedByThePlayer(const rt::TextField& field, const std::string& text) const {
    return field.type() == "input" || std::find(typed_.begin(), typed_.end(), text) != typed_.end();
  }

  void visit(const rt::DisplayObject& o, double alpha, bool mouseOpen, rt::Rectangle clip) {
    if (!o.visible() || o.maskedObject()) return;
    alpha *= o.alpha();
    if (alpha < 0.05) return;
    if (const auto m = o.mask()) clip = clip.intersection(m->getBounds(nullptr));
    if (clip.isEmpty()) return;
    const rt::Rectangle outerMasks = masks_;
    if (const auto m = o.mask()) masks_ = masks_.intersection(m->getBounds(nullptr));

    ++order_;
    // What lies across the screen hides nothing under it here: that is the fault the covers look for.
    const int outerCovers = insideCovers_;
    for (auto& c : covers_)
      if (c.object == &o) coverOrders_[&o] = order_, ++insideCovers_;
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) visitText(*field, clip);
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o)) {
      visitCaption(*sprite, clip);
      noteSliver(*sprite, clip);
      noteOpaque(*sprite, alpha, clip);
      if (const auto* g = sprite->graphicsIfAny()) noteOpaqueRects(o, *g, alpha, clip);
    }
    if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) noteOpaqueRects(o, shape->graphics(), alpha, clip);
    const bool control = mouseOpen && noteControl(o, clip);
    const std::size_t controlAt = controls_.size() - 1;

    if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o)) {
      const bool childrenOpen = mouseOpen && c->mouseChildren();
      for (const auto& child : c->children())
        if (child) visit(*child, alpha, childrenOpen, clip);
    }
    if (control) controls_[controlAt].end = order_;
    masks_ = outerMasks;
    insideCovers_ = outerCovers;
  }

  void visitText(const rt::TextField& field, const rt::Rectangle& clip) {
    const std::string& text = field.text();
    if (isBlank(text)) return;
    // Words printed upright on a piece that lies turned are not drawn.
    if (const auto* printed = dynamic_cast<const assets::PrintedText*>(&field);
        printed && !printed->showsThrough(field.concatenatedMatrix()))
      return;
    const rt::TextLayout& l = field.layout();
    const double w = field.width(), h = field.height();
    // The ink, not the line boxes: leading blanks and line spacing draw nothing.
    PangoRectangle ink;
    pango_layout_get_pixel_extents(l.pango(), &ink, nullptr);
    const rt::Rectangle inked(l.originX() + ink.x, l.originY() + ink.y, ink.width, ink.height);
    const rt::Rectangle drawnLocal = inked.intersection(rt::Rectangle(0, 0, w, h));
    if (drawnLocal.isEmpty()) return;
    const rt::Rectangle drawn = toStage(field, drawnLocal);
    const rt::Rectangle seen = drawn.intersection(clip);
    if (seen.isEmpty()) return;
    const std::string path = pathOf(field);
    std::vector<std::string> faults;
    // The renderer clips the text to its box exactly when the layout leaves it.
    if (l.originX() < -kFitSlack || l.originX() + l.textWidth() > w + kFitSlack ||
        l.originY() + l.textHeight() > h + kFitSlack)
      faults.push_back(fmt::format("clipped-text {} {} needs {:.0f}x{:.0f} in a box of {:.0f}x{:.0f} at {}", path, quoted(text),
                      l.textWidth() + 2 * rt::TextLayout::kMargin, l.textHeight() + 2 * rt::TextLayout::kMargin, w,
                      h, rect(toStage(field, rt::Rectangle(0, 0, w, h)))));
    else if (seen.width < drawn.width - kFitSlack || seen.height < drawn.height - kFitSlack)
      faults.push_back(fmt::format("cut-text {} {} drawn at {} is cut to {} by the window edge or a mask", path, quoted(text),
                      rect(drawn), rect(seen)));
    if (hasFrameCounter(text)) faults.push_back(fmt::format("frame-counter {} {}", path, quoted(text)));
    if (looksLikeSymbolName(text)) faults.push_back(fmt::format("symbol-caption {} {}", path, quoted(text)));
    if (const auto title = foodTagTitle(text))
      faults.push_back(fmt::format("food-tag {} {} is the tag of {}", path, quoted(text), quoted(*title)));
    if (const auto title = cutFoodName(text))
      faults.push_back(fmt::format("cut-name {} {} cuts the name {}", path, quoted(text), quoted(*title)));
    if (hasSplitWord(text))
      faults.push_back(fmt::format("split-word {} {} breaks a word over two lines", path, quoted(text)));
    else if (!typedByThePlayer(field, text) && wrapsInsideAWord(l.pango()))
      faults.push_back(
          fmt::format("split-word {} {} wraps inside a word, too wide for its box of {:.0f}", path, quoted(text), w));
    if (isOneLetter(text)) marks_.push_back({path, text, seen, order_});
    texts_.push_back({&field, path, text, seen, order_, std::move(faults)});
  }

  // Art the window's edge cuts to a thin strip: what the rest of the screen
  // draws over it is known only later.
  void noteSliver(const rt::Sprite& sprite, const rt::Rectangle& clip) {
    const auto& look = sprite.placeholderLook();
    if (!look || (look->fill >> 24) == 0) return;
    const rt::Rectangle whole = toStage(sprite, look->bounds);
    const rt::Rectangle seen = whole.intersection(clip);
    if (seen.isEmpty()) return;
    const rt::Rectangle& w = stageBox_;
    const bool cutAcross =
        (whole.y < w.y || whole.bottom() > w.bottom()) && seen.height < kSliver && whole.height >= 3 * kSliver;
    const bool cutAlong =
        (whole.x < w.x || whole.right() > w.right()) && seen.width < kSliver && whole.width >= 3 * kSliver;
    const bool atEdge = seen.y <= w.y || seen.bottom() >= w.bottom() || seen.x <= w.x || seen.right() >= w.right();
    if (atEdge && (cutAcross || cutAlong)) slivers_.push_back({&sprite, whole, seen, order_});
  }

  void noteOpaque(const rt::Sprite& sprite, double alpha, const rt::Rectangle& clip) {
    if (insideCovers_) return;
    const auto& look = sprite.placeholderLook();
    if (!look || (look->fill >> 24) != 0xFF || alpha < 0.99) return;
    const rt::Matrix m = sprite.concatenatedMatrix();
    if (m.b != 0 || m.c != 0) return;
    // An oval hides only what lies wholly inside it (a sauce's coat over the
    // name printed on its piece); part of a box under one may show beside it.
    if (look->shape == "ellipse") ovals_.push_back({toStage(sprite, look->bounds), order_});
    if (look->shape != "rect") return;
    const rt::Rectangle box = toStage(sprite, look->bounds).intersection(clip);
    if (!box.isEmpty()) opaque_.push_back({box, order_, &sprite});
  }

  // Rectangles drawn with a solid fill.
  void noteOpaqueRects(const rt::DisplayObject& o, const rt::Graphics& g, double alpha, const rt::Rectangle& clip) {
    if (alpha < 0.99 || insideCovers_) return;
    const rt::Matrix m = o.concatenatedMatrix();
    if (m.b != 0 || m.c != 0) return;
    bool solid = false;
    for (const auto& c : g.commands()) {
      using K = rt::GraphicsCommand::Kind;
      if (c.kind == K::BeginFill) solid = c.alpha >= 0.99;
      if (c.kind == K::EndFill) solid = false;
      if (c.kind == K::Rect && solid) {
        const rt::Rectangle box = toStage(o, rt::Rectangle(c.v[0], c.v[1], c.v[2], c.v[3])).intersection(clip);
        if (!box.isEmpty()) opaque_.push_back({box, order_, &o});
      }
    }
  }

  // Whether a control lies wholly hidden, waiting out of sight: under a panel
  // that the player works in meanwhile (one holding controls of its own: a
  // dialog, a pop-up, a drawer), under a lid over its whole small panel, or in
  // a panel of its own that is put away whole (parked behind a bar). A lone
  // control that bare art hides is lost: the pointer check reports it.
  bool putAway(const Control& c) const {
    return std::any_of(opaque_.begin(), opaque_.end(), [&](const OpaqueBox& o) {
      if (o.order <= c.end || !contains(o.box, c.box)) return false;
      // The two sides of the meeting: the parts of their nearest common holder
      // that hold the control and the hiding art.
      const rt::DisplayObject* panel = partHolding(*c.object, *o.drawnBy);
      const rt::DisplayObject* over = partHolding(*o.drawnBy, *c.object);
      if (!panel || !over) return false;
      if (holdsControlsBeside(*over, *over)) return true;
      if (lidOver(*over, *panel->parent(), c.box)) return true;
      if (panel == c.object) return false;
      const rt::Rectangle whole = panel->getBounds(nullptr).intersection(stageBox_);
      return !whole.isEmpty() && std::any_of(opaque_.begin(), opaque_.end(), [&](const OpaqueBox& p) {
               return p.order > c.end && !inside(*p.drawnBy, *panel) && contains(p.box, whole);
             });
    });
  }

  // Whether a control lies in `panel` that is neither `panel` nor one holding
  // `art`: controls of its own beside what it draws, a panel the player works in.
  bool holdsControlsBeside(const rt::DisplayObject& panel, const rt::DisplayObject& art) const {
    return std::any_of(controls_.begin(), controls_.end(), [&](const Control& c) {
      return c.object != &panel && inside(*c.object, panel) && !inside(art, *c.object);
    });
  }

  // Whether `lid` lies over the whole of `holder`, a panel no bigger than an
  // item on a page, and takes the pointer where the control is: the panel is
  // shut as a whole, its controls with it (a bought item under its stamp).
  bool lidOver(const rt::DisplayObject& lid, const rt::DisplayObject& holder, const rt::Rectangle& control) const {
    const rt::Rectangle whole = holder.getBounds(nullptr);
    if (whole.isEmpty() || whole.width >= stageBox_.width / 2 || whole.height >= stageBox_.height / 2) return false;
    if (!contains(inset(lid.getBounds(nullptr), -kOverlapSlack), whole)) return false;
    const rt::DisplayObject* hit =
        host_.runtime().hitTarget(control.x + control.width / 2, control.y + control.height / 2);
    return hit && inside(*hit, lid);
  }

  // The child of the nearest holder of both `a` and `b` that holds `a`; null
  // when one holds the other.
  static const rt::DisplayObject* partHolding(const rt::DisplayObject& a, const rt::DisplayObject& b) {
    if (inside(a, b) || inside(b, a)) return nullptr;
    for (const rt::DisplayObject* o = &a; o->parent(); o = o->parent())
      if (inside(b, *o->parent())) return o;
    return nullptr;
  }

  // Whether something opaque drawn after `order` (and before `before`) hides the whole box.
  bool hidden(const rt::Rectangle& box, int order, int before = INT_MAX) const {
    const auto between = [&](int drawn) { return drawn > order && drawn < before; };
    return std::any_of(opaque_.begin(), opaque_.end(),
                       [&](const OpaqueBox& o) { return between(o.order) && contains(o.box, box); }) ||
           std::any_of(ovals_.begin(), ovals_.end(),
                       [&](const OpaqueOval& o) { return between(o.order) && o.holds(box); });
  }

  void visitCaption(const rt::Sprite& sprite, const rt::Rectangle& clip) {
    const auto& look = sprite.placeholderLook();
    if (!captionDrawn(look)) return;
    if (toStage(sprite, look->bounds).intersection(clip).isEmpty()) return;
    const std::string path = pathOf(sprite);
    if (look->showFrame) add(fmt::format("frame-counter {} caption {} shows its frame", path, quoted(look->caption)));
    if (hasFrameCounter(look->caption)) add(fmt::format("frame-counter {} caption {}", path, quoted(look->caption)));
    if (look->caption.find('_') != std::string::npos || look->caption.find("::") != std::string::npos ||
        (!sprite.symbolName().empty() && look->caption == shortName(sprite.symbolName())))
      add(fmt::format("symbol-caption {} caption {}", path, quoted(look->caption)));
    if (const auto title = foodTagTitle(look->caption))
      add(fmt::format("food-tag {} caption {} is the tag of {}", path, quoted(look->caption), quoted(*title)));
    if (const auto title = cutFoodName(look->caption))
      add(fmt::format("cut-name {} caption {} cuts the name {}", path, quoted(look->caption), quoted(*title)));
    if (hasSplitWord(look->caption))
      add(fmt::format("split-word {} caption {} breaks a word over two lines", path, quoted(look->caption)));
    if (isOneLetter(look->caption)) {
      const rt::Rectangle box = toStage(sprite, look->bounds).intersection(clip);
      marks_.push_back({path, look->caption, box, order_});
    }
    if (captionCut(sprite, *look)) add(fmt::format("cut-caption {} caption {} is cut short", path, quoted(look->caption)));
  }

  // Notes `o` when it is a control inside the window.
  bool noteControl(const rt::DisplayObject& o, const rt::Rectangle& clip) {
    const auto* interactive = dynamic_cast<const rt::InteractiveObject*>(&o);
    if (!interactive || &o == &host_.stage()) return false;
    // A text is a control only where a player types into it.
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o); field && field->type() != "input") return false;
    bool control = false;
    if (const auto* b = dynamic_cast<const rt::SimpleButton*>(&o))
      control = b->enabled;
    else if (const auto* s = dynamic_cast<const marrowby::api::assets::SmartButton*>(&o))
      control = s->isEnabled;
    else
      control = interactive->hasEventListener(rt::MouseEvent::MOUSE_DOWN) ||
                interactive->hasEventListener(rt::MouseEvent::CLICK) ||
                interactive->hasEventListener(rt::MouseEvent::MOUSE_UP);
    if (!control) return false;
    // Turned off for the pointer (a locked bin): nothing can press it, by design.
    if (!interactive->mouseEnabled()) return false;
    const rt::Rectangle bounds = o.getBounds(nullptr);
    if (bounds.isEmpty()) return false;
    // A control wholly outside the window is not on this screen (a page parked beside it).
    const rt::Rectangle seen = bounds.intersection(clip);
    if (seen.isEmpty()) return false;
    controls_.push_back({&o, seen, order_, {}});
    // Partly outside the window (not just outside a scrolling list's mask): a player sees it cut off.
    // Backdrops and scenes larger than the window are meant to run past it.
    const rt::Rectangle whole = bounds.intersection(masks_);
    const bool button = whole.width < stageBox_.width / 2 && whole.height < stageBox_.height / 2;
    if (button && (seen.width < whole.width - kFitSlack || seen.height < whole.height - kFitSlack))
      controls_.back().faults.push_back(fmt::format("cut-control {} at {} runs out of the window", pathOf(o), rect(whole)));
    return true;
  }

  bool reaches(const rt::Point& p, const rt::DisplayObject& target) {
    for (const rt::DisplayObject* o = host_.runtime().hitTarget(p.x, p.y); o; o = o->parent())
      if (o == &target) return true;
    return false;
  }

  void checkControls() {
    for (const auto& c : controls_) {
      if (c.box.isEmpty()) continue;
      const rt::Point middle(c.box.x + c.box.width / 2, c.box.y + c.box.height / 2);
      bool reached = reaches(middle, *c.object);
      constexpr int kGrid = 6;
      for (int j = 0; j < kGrid && !reached; ++j)
        for (int i = 0; i < kGrid && !reached; ++i)
          reached = reaches({c.box.x + c.box.width * (i + 0.5) / kGrid, c.box.y + c.box.height * (j + 0.5) / kGrid},
                            *c.object);
      if (reached) continue;
      const rt::DisplayObject* over = host_.runtime().hitTarget(middle.x, middle.y);
      // Another screen over this one (a menu panel over the day's HUD) takes the pointer by design.
      if (over && onAnotherScreen(*c.object, *over)) continue;
      add(fmt::format("covered-control {} at {} is under {}", pathOf(*c.object), rect(c.box),
                      over ? pathOf(*over) : std::string("nothing that takes the pointer")));
    }
  }

  static bool inside(const rt::DisplayObject& o, const rt::DisplayObject& holder) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
      if (p == &holder) return true;
    return false;
  }

  // Controls and texts under (or over) what lies across the screen. Covers of
  // one kind may overlap each other (tickets on the rail do), and what a cover
  // holds is its own.
  void checkCovers() {
    for (const auto& cover : covers_) {
      const auto drawn = coverOrders_.find(cover.object);
      if (drawn == coverOrders_.end()) continue;  // not on the stage, or not shown
      const rt::Rectangle box = cover.area.value_or(cover.object->getBounds(nullptr)).intersection(stageBox_);
      if (box.isEmpty() || hidden(box, drawn->second)) continue;
      std::string kind = cover.what;
      std::replace(kind.begin(), kind.end(), ' ', '-');
      auto excused = [&](const rt::DisplayObject& o) {
        if (inside(*cover.object, o)) return true;  // a holder of the cover
        return std::any_of(covers_.begin(), covers_.end(), [&](const Cover& other) {
          return inside(o, *other.object) && (other.object == cover.object || other.what == cover.what);
        });
      };
      for (const auto& c : controls_) {
        // Backdrops and scenes that take the pointer everywhere are not controls a player aims at.
        if (c.box.width >= stageBox_.width / 2 || c.box.height >= stageBox_.height / 2) continue;
        const rt::Rectangle both = c.box.intersection(box);
        if (both.width <= kOverlapSlack || both.height <= kOverlapSlack || excused(*c.object)) continue;
        add(fmt::format("under-{} control {} at {} meets the {} {} at {}", kind, pathOf(*c.object), rect(c.box),
                        cover.what, pathOf(*cover.object), rect(box)));
      }
      for (const auto& t : texts_) {
        const rt::Rectangle both = t.box.intersection(box);
        if (both.width <= kOverlapSlack || both.height <= kOverlapSlack || excused(*t.object)) continue;
        add(fmt::format("under-{} text {} {} at {} meets the {} {} at {}", kind, t.path, quoted(t.text), rect(t.box),
                        cover.what, pathOf(*cover.object), rect(box)));
      }
    }
  }

  // Whether `a` and `b` meet only in a holder the code made (a layer of screens),
  // not inside one symbol's art.
  static bool onAnotherScreen(const rt::DisplayObject& a, const rt::DisplayObject& b) {
    std::vector<const rt::DisplayObject*> up;
    for (const rt::DisplayObject* o = &a; o; o = o->parent()) up.push_back(o);
    for (const rt::DisplayObject* o = &b; o; o = o->parent())
      if (std::find(up.begin(), up.end(), o) != up.end()) return o->symbolName().empty();
    return true;
  }

  // A lone letter is read as the key it is the face of: the only words on a
  // control. Anywhere else it is a code a player cannot read.
  void checkMarks() {
    for (const auto& mark : marks_) {
      if (hidden(mark.box, mark.order)) continue;
      const bool keyFace = std::any_of(controls_.begin(), controls_.end(), [&](const Control& c) {
        if (!contains(c.box, mark.box)) return false;
        return std::none_of(texts_.begin(), texts_.end(), [&](const DrawnText& t) {
          return t.text != mark.text && contains(c.box, t.box);
        });
      });
      if (!keyFace) add(fmt::format("one-letter {} {} at {} says nothing a player can read", mark.path, quoted(mark.text), rect(mark.box)));
    }
  }

  // A panel of words that takes no presses (a hint, a notice) drawn over part
  // of a control: a player reads the button with a piece bitten out of it,
  // though the pointer still reaches the rest. What a player drags or presses
  // may pass over other controls; wholly hidden controls are the pointer
  // check's and the put-away rule's.
  void checkPartlyCoveredControls() {
    for (const auto& c : controls_) {
      // Backdrops and scenes that take the pointer everywhere lie under everything.
      if (c.box.width >= stageBox_.width / 2 || c.box.height >= stageBox_.height / 2) continue;
      const auto over = std::find_if(opaque_.begin(), opaque_.end(), [&](const OpaqueBox& o) {
        const rt::Rectangle both = o.box.intersection(c.box);
        return o.order > c.end && !contains(o.box, c.box) && both.width > kOverlapSlack &&
               both.height > kOverlapSlack && !hidden(both, o.order) && holdsWords(*o.drawnBy) &&
               !pressable(*o.drawnBy) && !holdsControls(*o.drawnBy);
      });
      if (over != opaque_.end())
        add(fmt::format("part-covered-control {} at {} lies partly under {} at {}", pathOf(*c.object), rect(c.box),
                        pathOf(*over->drawnBy), rect(over->box.intersection(c.box))));
    }
  }

  // A text part of which a solid box drawn after it hides: a player reads the
  // words with a piece bitten out of them. Wholly hidden texts are not on the
  // screen; what lies across the screen (the covers) is looked under apart.
  void checkPartlyCoveredTexts() {
    for (const auto& t : texts_) {
      // A box that leaves less than the slack of it showing hides it: nothing is left to read.
      if (hidden(inset(t.box, kOverlapSlack), t.order)) continue;
      const auto over = std::find_if(opaque_.begin(), opaque_.end(), [&](const OpaqueBox& o) {
        const rt::Rectangle both = o.box.intersection(t.box);
        return o.order > t.order && both.width > kOverlapSlack && both.height > kOverlapSlack &&
               !hidden(both, o.order) && !laidOverByDesign(t, *o.drawnBy);
      });
      if (over != opaque_.end())
        add(fmt::format("covered-text {} {} at {} lies partly under {} at {}", t.path, quoted(t.text), rect(t.box),
                        pathOf(*over->drawnBy), rect(over->box.intersection(t.box))));
    }
  }

  // Whether `art`, drawn over part of the text, lies there by design.
  bool laidOverByDesign(const DrawnText& t, const rt::DisplayObject& art) const {
    // The two sides of the meeting: the part that holds the art and the part that holds the text.
    const rt::DisplayObject* over = partHolding(art, *t.object);
    const rt::DisplayObject* under = partHolding(*t.object, art);
    if (!over || !under) return false;
    // A pop-up, one piece of art with controls of its own laid over another panel, is worked in and closed.
    if (!over->symbolName().empty() && holdsControlsBeside(*over, art) && under != t.object) return true;
    // A piece put down at play in a holder covers the label its art marks the spot with (a ticket on its tray).
    return under == t.object && placedByArt(*t.object) && !placedByArt(*over);
  }

  // Whether `o` stands where its holder's art puts it, not where play put it.
  static bool placedByArt(const rt::DisplayObject& o) {
    const auto* holder = dynamic_cast<const rt::MovieClip*>(o.parent());
    if (!holder || !holder->timeline() || o.name().empty()) return false;
    const auto& placed = holder->timeline()->children;
    return std::any_of(placed.begin(), placed.end(), [&](const rt::TimelineChildDef& c) { return c.name == o.name(); });
  }

  // Whether `o` holds a text a player reads.
  bool holdsWords(const rt::DisplayObject& o) const {
    return std::any_of(texts_.begin(), texts_.end(), [&](const DrawnText& t) { return inside(*t.object, o); });
  }

  // Whether `o` is a control or part of one (a piece the player drags passes over what it likes).
  bool pressable(const rt::DisplayObject& o) const {
    return std::any_of(controls_.begin(), controls_.end(), [&](const Control& c) { return inside(o, *c.object); });
  }

  // Whether a control lies in `o` (a pop-up the player works in is a panel of its own).
  bool holdsControls(const rt::DisplayObject& o) const {
    return std::any_of(controls_.begin(), controls_.end(), [&](const Control& c) { return inside(*c.object, o); });
  }

  // A panel of words (a framed box smaller than the window both ways, holding
  // texts a player reads) whose whole edge lies under a bar of another screen
  // (one running along a window edge from end to end, as a panel screen's
  // bottom bar over its content): the bar frames what the window shows, and
  // the panel's frame runs out under it, cut. Boxes laid over each other
  // inside one symbol's art are drawn so on purpose.
  void checkCutPanels() {
    for (const auto& p : opaque_) {
      const auto* sprite = dynamic_cast<const rt::Sprite*>(p.drawnBy);
      if (!sprite || !sprite->placeholderLook()) continue;
      const rt::Rectangle box = toStage(*sprite, sprite->placeholderLook()->bounds);
      if (box.width >= stageBox_.width - kFitSlack || box.height >= stageBox_.height - kFitSlack) continue;
      if (hidden(p.box, p.order) || !holdsWords(*sprite) || pressable(*sprite)) continue;
      for (const auto& o : opaque_) {
        if (o.order <= p.order || !isBar(o.box) || inside(*o.drawnBy, *p.drawnBy) ||
            !onAnotherScreen(*p.drawnBy, *o.drawnBy))
          continue;
        const std::string edge = edgeUnder(box, o.box);
        if (edge.empty()) continue;
        add(fmt::format("cut-panel {} at {}: its {} edge lies under {} at {}", pathOf(*p.drawnBy), rect(box), edge,
                        pathOf(*o.drawnBy), rect(o.box)));
        break;
      }
    }
  }

  // Whether the box runs along an edge of the window from end to end.
  bool isBar(const rt::Rectangle& b) const {
    const rt::Rectangle& w = stageBox_;
    const double s = kFitSlack;
    const bool across = b.x <= w.x + s && b.right() >= w.right() - s;
    const bool down = b.y <= w.y + s && b.bottom() >= w.bottom() - s;
    return (across && (b.y <= w.y + s || b.bottom() >= w.bottom() - s)) ||
           (down && (b.x <= w.x + s || b.right() >= w.right() - s));
  }

  // The edge of `box` that `over` hides whole, while the rest of `box` shows; empty when none.
  static std::string edgeUnder(const rt::Rectangle& box, const rt::Rectangle& over) {
    const double s = kFitSlack;
    const bool acrossX = over.x <= box.x + s && over.right() >= box.right() - s;
    const bool acrossY = over.y <= box.y + s && over.bottom() >= box.bottom() - s;
    if (acrossX && acrossY) return "";  // all of it
    if (acrossX && over.bottom() >= box.bottom() - s && over.y > box.y + s && over.y < box.bottom() - kOverlapSlack)
      return "bottom";
    if (acrossX && over.y <= box.y + s && over.bottom() < box.bottom() - s && over.bottom() > box.y + kOverlapSlack)
      return "top";
    if (acrossY && over.right() >= box.right() - s && over.x > box.x + s && over.x < box.right() - kOverlapSlack)
      return "right";
    if (acrossY && over.x <= box.x + s && over.right() < box.right() - s && over.right() > box.x + kOverlapSlack)
      return "left";
    return "";
  }

  // A thin strip of art along the window's edge, not hidden by what is drawn over it.
  void checkSlivers() {
    std::vector<const rt::DisplayObject*> reported;
    for (const auto& s : slivers_) {
      if (hidden(s.seen, s.order)) continue;
      // The strip of a holder's look speaks for the looks inside it.
      if (std::any_of(reported.begin(), reported.end(), [&](const auto* r) { return inside(*s.object, *r); })) continue;
      reported.push_back(s.object);
      add(fmt::format("sliver {} at {} shows only {} inside the window", pathOf(*s.object), rect(s.whole),
                      rect(s.seen)));
    }
  }

  void checkOverlaps() {
    for (std::size_t i = 0; i < texts_.size(); ++i)
      for (std::size_t j = i + 1; j < texts_.size(); ++j) {
        const auto& a = texts_[i];
        const auto& b = texts_[j];
        // The same words twice, a little apart, are a text with its shadow.
        if (a.text == b.text) continue;
        const rt::Rectangle both = a.box.intersection(b.box);
        if (both.width <= kOverlapSlack || both.height <= kOverlapSlack) continue;
        // A panel between them hides the lower one there.
        if (hidden(both, std::min(a.order, b.order), std::max(a.order, b.order))) continue;
        add(fmt::format("overlapping-text {} {} and {} {} share {}", a.path, quoted(a.text), b.path, quoted(b.text),
                        rect(both)));
      }
  }

  rt::HeadlessHost& host_;
  const std::vector<Cover>& covers_;
  const std::vector<std::string>& typed_;
  std::map<const rt::DisplayObject*, int> coverOrders_;  // when each shown cover is drawn
  int insideCovers_ = 0;                                 // the object being visited lies in a cover
  rt::Rectangle stageBox_;
  rt::Rectangle masks_{-1e7, -1e7, 2e7, 2e7};  // the masks over the object being visited
  std::vector<DrawnText> texts_;
  std::vector<OpaqueBox> opaque_;
  std::vector<OpaqueOval> ovals_;
  std::vector<Mark> marks_;
  std::vector<Sliver> slivers_;
  int order_ = 0;
  std::vector<Control> controls_;
  std::vector<Finding> findings_;
};

}  // namespace

std::string pathOf(const rt::DisplayObject& object) {
  std::vector<std::string> names;
  for (const rt::DisplayObject* o = &object; o && o->parent(); o = o->parent()) {
    std::string n = o->name();
    if (n.empty() || n.rfind("instance", 0) == 0) n = o->symbolName().empty() ? "?" : "(" + o->symbolName() + ")";
    names.push_back(n);
  }
  // Unnamed holders at the top say nothing: start at the first name.
  while (!names.empty() && names.back() == "?") names.pop_back();
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : ".") + *it;
  return out;
}

std::vector<std::string> wordsShown(const rt::DisplayObject& part) {
  std::vector<std::string> out;
  if (!part.visible()) return out;
  std::string words;
  if (const auto* field = dynamic_cast<const rt::TextField*>(&part)) words = field->text();
  if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&part); sprite && captionDrawn(sprite->placeholderLook()))
    words = sprite->placeholderLook()->caption;
  std::replace(words.begin(), words.end(), '\n', ' ');
  if (!isBlank(words)) out.push_back(words);
  if (const auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&part))
    for (const auto& child : c->children())
      if (child)
        for (auto& w : wordsShown(*child)) out.push_back(std::move(w));
  return out;
}

std::optional<std::string> foodTagTitle(const std::string& text) {
  const auto& tags = runTogetherFoodTags();
  const auto it = tags.find(lowered(trimmed(text)));
  return it == tags.end() ? std::nullopt : std::optional(it->second);
}

// The title whose name the text cuts after its first word or words ("KUNG" for
// "Kung Pao Dip", "blue" for "Blue Cheese Dip", "AWE-\nSOME" for "Awesome
// Sauce Dip"): the name a player reads is all the words its tag runs together.
std::optional<std::string> cutFoodName(const std::string& text) {
  const std::string said = wordsRead(text);
  if (said.empty()) return std::nullopt;
  for (const auto& [tag, title] : runTogetherFoodTags()) {
    std::string words, joined;
    std::istringstream in(lowered(title));
    for (std::string word; in >> word && joined.size() < tag.size();) {
      words += (words.empty() ? "" : " ") + word;
      joined += word;
      if (joined.size() < tag.size() && tag.rfind(joined, 0) == 0 && words == said) return title;
    }
  }
  return std::nullopt;
}

bool hasSplitWord(const std::string& text) { return std::regex_search(text, splitWordPattern()); }

std::vector<Finding> findLayoutFaults(rt::HeadlessHost& host, const std::vector<Cover>& covers,
                                      const std::vector<std::string>& typed) {
  return Walker(host, covers, typed).run();
}

void checkScreen(rt::HeadlessHost& host, const std::string& screen, const std::vector<Cover>& covers,
                 const std::vector<std::string>& typed) {
  const auto& stage = host.stage();
  const std::string size = fmt::format("{}x{}", stage.stageWidth(), stage.stageHeight());
  const std::filesystem::path dir = std::filesystem::path(CRISPORA_BUILD_DIR) / "layout";
  std::filesystem::create_directories(dir);
  const std::string base = screen + "-" + size;
  auto picture = rt::renderStage(stage);
  rt::writePngFile(picture->surface(), dir / (base + ".png"));

  const auto findings = findLayoutFaults(host, covers, typed);
  std::ofstream log(dir / (base + ".txt"));
  for (const auto& f : findings) {
    log << "FAILING  " << f.text << "\n";
    ADD_FAILURE() << screen << " at " << size << ": " << f.text;
  }
}

}  // namespace layout_test
