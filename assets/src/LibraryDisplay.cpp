// The display side of the library: clips with their timelines, buttons,
// bitmaps and the children that timelines place.
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>

#include "LibraryImpl.hpp"
#include "assets/AssetLibrary.hpp"
#include "assets/Look.hpp"
#include "assets/PrintedText.hpp"
#include "assets/ProceduralBitmaps.hpp"
#include "rt/core/Errors.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/text/TextField.hpp"

namespace assets {

namespace {

// Symbols nest symbols; data in which a symbol contains itself would recurse
// for ever. assetcheck reports such loops; this stops them at run time.
constexpr int kMaxNesting = 64;
// Counts the Nesting objects alive in the whole process, so all libraries share one limit.
int g_nesting = 0;

// Holds one level for as long as it lives. The check comes before the increment, so a refused
// level leaves the count untouched, as no destructor runs for it; the 64th level passes and the
// 65th throws.
struct Nesting {
  explicit Nesting(const std::string& name) {
    if (g_nesting >= kMaxNesting)
      throw rt::Error(
          fmt::format("symbol {} nests more than {} levels deep: does it contain itself?", name, kMaxNesting));
    ++g_nesting;
  }
  ~Nesting() { --g_nesting; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
};

// Scales each channel by f and clamps it to 0..255. A channel of 128 becomes 128 * 1.25 + 0.25 *
// 60 = 175 at f 1.25, and 96 at 0.75. Bits above the low 24 are dropped.
uint32_t scaleColour(uint32_t rgb, double f) {
  auto ch = [&](int shift) {
    double v = ((rgb >> shift) & 0xFF) * f;
    if (f > 1) v += (f - 1) * 60;  // lighten towards white a little, so dark fills change visibly
    return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

rt::PlaceholderLook placeholderLook(const SymbolDef& d, const Look& look, double shade = 1) {
  rt::PlaceholderLook p;
  p.shape = look.shape == Look::Shape::Ellipse ? "ellipse" : "rect";
  p.bounds = d.bounds;
  // scaleColour returns no alpha bits, so the fill is made opaque here.
  p.fill = 0xFF000000u | scaleColour(look.fill, shade);
  p.caption = look.caption.value_or(std::string());
  p.showFrame = look.showFrame;
  return p;
}

rt::Ref<rt::DisplayObject> makeText(const TextDef& t) {
  rt::Ref<rt::TextField> field;
  if (t.background || t.upright)
    field = rt::make<PrintedText>(t.background, t.upright);
  else
    field = rt::make<rt::TextField>();
  rt::TextFormat format;
  format.font = t.font;
  format.size = t.size;
  format.color = t.color;
  format.align = t.align;
  field->setDefaultTextFormat(format);
  field->setWidth(t.w);
  field->setHeight(t.h);
  field->setMultiline(t.multiline);
  field->setWordWrap(t.multiline);
  field->selectable = false;
  if (!t.text.empty()) field->setText(t.text);
  return field;
}

// The rectangle is drawn in the shape's own coordinates; whoever places the child applies its
// matrix. Without a fill, the colour is derived from the child's name.
rt::Ref<rt::DisplayObject> makeShape(const ChildPlacement& c) {
  auto shape = rt::make<rt::Shape>();
  const auto& b = c.shapeBounds;
  shape->graphics().beginFill(c.shapeFill.value_or(colourForName(c.name)));
  shape->graphics().drawRect(b.x, b.y, b.width, b.height);
  shape->graphics().endFill();
  return shape;
}

}  // namespace

rt::Ref<rt::MovieClip> AssetLibrary::newMovieClip(std::string_view name) const {
  return impl_->makeClip(lookup(name, Kind::MovieClip, "movie clip"));
}

rt::Ref<rt::SimpleButton> AssetLibrary::newSimpleButton(std::string_view name) const {
  return impl_->makeButton(lookup(name, Kind::Button, "simple button"));
}

// A caller gets pixels of its own either way, so drawing on them leaves the bitmaps on display
// alone. The null check matters because master adds its slot before drawing, and a throw there
// leaves the slot empty.
std::shared_ptr<rt::BitmapData> AssetLibrary::newBitmapData(std::string_view name) const {
  const SymbolDef& d = lookup(name, Kind::Bitmap, "bitmap");
  // A master is kept only for display objects, which share it; data asked for
  // by name is drawn afresh, so no second copy of each sheet stays for the run.
  if (auto kept = impl_->bitmaps.find(d.name); kept != impl_->bitmaps.end() && kept->second)
    return kept->second->clone();
  return impl_->drawBitmap(d);
}

rt::Ref<rt::DisplayObject> AssetLibrary::newDisplayObject(std::string_view name) const {
  return impl_->makeAny(impl_->placeable(name));
}

// Library symbols win over placeholders, and a placeholder made earlier is reused before a new one
// is created. With autocreate off, an unknown name throws. Sounds are refused here, before
// anything is built.
const SymbolDef& AssetLibrary::Impl::placeable(std::string_view name) {
  const SymbolDef* d = nullptr;
  if (auto it = data.symbols.find(name); it != data.symbols.end())
    d = &it->second;
  else if (auto m = made.find(name); m != made.end())
    d = &m->second;
  else if (autocreate)
    d = &makePlaceholder(name, Kind::MovieClip);
  else
    throw rt::ReferenceError(1065, fmt::format("Variable {} is not defined.", name));
  if (d->kind == Kind::Sound)
    throw rt::TypeError(1034, fmt::format("Type Coercion failed: symbol {} is a sound, not a display object.", name));
  return *d;
}

rt::Ref<rt::DisplayObject> AssetLibrary::Impl::makeAny(const SymbolDef& d) {
  switch (d.kind) {
    case Kind::MovieClip:
      return makeClip(d);
    case Kind::Button:
      return makeButton(d);
    case Kind::Bitmap: {
      // Bitmaps of one symbol share the master's pixels; only the display object is new.
      auto bitmap = rt::make<rt::Bitmap>(master(d));
      bitmap->setSymbolName(d.name);
      return bitmap;
    }
    case Kind::Sound:
      break;
  }
  throw rt::TypeError(1034, fmt::format("Type Coercion failed: symbol {} is a sound, not a display object.", d.name));
}

rt::Ref<rt::MovieClip> AssetLibrary::Impl::makeClip(const SymbolDef& d) {
  // Stays in scope while the timeline is attached and masks are set, so clips built inside this
  // one count as deeper levels.
  Nesting nesting(d.name);
  std::shared_ptr<rt::MovieClip> clip = classes.has(d.name) ? classes.make(d.name) : rt::make<rt::MovieClip>().ptr();
  if (!clip) throw rt::Error(fmt::format("the symbol class of {} made no clip", d.name));
  clip->setSymbolName(d.name);
  if (d.look) clip->setPlaceholderLook(placeholderLook(d, *d.look));
  clip->setCaptionsOnTop(d.captionsOnTop);
  clip->attachTimeline(timelineFor(d));
  // Here c is the mask and c.masks names the child it covers. This has to follow attachTimeline,
  // since getChildByName can find only children that are already there; a masked child that is
  // absent is skipped.
  for (const auto& c : d.children)
    if (!c.masks.empty())
      if (auto masked = clip->getChildByName(c.masks)) masked->setMask(clip->getChildByName(c.name));
  return clip;
}

// Builds the button's states from one look in different shades. Without a look, the button falls
// back to a rectangle coloured from its name.
rt::Ref<rt::SimpleButton> AssetLibrary::Impl::makeButton(const SymbolDef& d) {
  const Look look = d.look.value_or(Look{Look::Shape::Rect, colourForName(d.name), std::nullopt, false});
  auto state = [&](double shade) {
    auto s = rt::make<rt::Sprite>();
    s->setPlaceholderLook(placeholderLook(d, look, shade));
    // Children are made anew on each call, so the differently shaded sprites do not compete for
    // them. No timeline is involved: placement settings are applied by hand, and children are
    // added in listed order, without regard to frame range or depth.
    for (const auto& c : d.children) {
      auto child = makeChild(c);
      child->setName(c.name);
      child->setMatrix(c.matrix);
      child->setAlpha(c.alpha);
      child->setVisible(c.visible);
      s->addChild(child);
    }
    return rt::Ref<rt::DisplayObject>(s);
  };
  auto up = state(1);
  // The unshaded sprite serves as both first and last state, so three sprites fill four places.
  auto button = rt::make<rt::SimpleButton>(up, state(1.25), state(0.75), up);
  button->setSymbolName(d.name);
  return button;
}

std::shared_ptr<rt::BitmapData> AssetLibrary::Impl::drawBitmap(const SymbolDef& d) {
  auto drawn = drawGeneratedBitmap(d);
  auto data = std::make_shared<rt::BitmapData>(d.bmpW, d.bmpH, true, 0);
  cairo_t* cr = cairo_create(data->surface());
  // SOURCE copies colour and alpha over the target instead of blending with it. The target's size
  // rules: a larger picture is cropped, and a smaller one leaves the rest transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, drawn.get(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(data->surface());
  return data;
}

// Draws on first use and keeps the result under the symbol's name. If drawing throws, the slot
// stays null and the next call tries again.
const std::shared_ptr<rt::BitmapData>& AssetLibrary::Impl::master(const SymbolDef& d) {
  auto& slot = bitmaps[d.name];
  if (!slot) slot = drawBitmap(d);
  return slot;
}

// The special child names are tested first, so they never reach the symbol lookup or create a
// placeholder. The result carries no name or matrix from the placement yet; makeButton sets them
// itself, and for clips they travel in the timeline's child definition.
rt::Ref<rt::DisplayObject> AssetLibrary::Impl::makeChild(const ChildPlacement& c) {
  if (c.symbol == kEmptyChild) return rt::make<rt::MovieClip>();
  if (c.symbol == kTextChild) return makeText(c.text.value_or(TextDef{}));
  if (c.symbol == kShapeChild) return makeShape(c);
  return makeAny(placeable(c.symbol));
}

// Builds one read-only timeline per symbol name, shared by its clips. Children are not made here,
// only the functions that create them, so a nested symbol is not looked up until its child is
// needed.
std::shared_ptr<const rt::TimelineDef> AssetLibrary::Impl::timelineFor(const SymbolDef& d) {
  auto& slot = timelines[d.name];
  if (slot) return slot;
  auto t = std::make_shared<rt::TimelineDef>();
  t->totalFrames = d.totalFrames;
  t->labels = d.labels;
  t->children.reserve(d.children.size());
  // The library owns the timelines, so a strong reference in their create functions would form a
  // cycle and keep it alive for good. This needs the Impl to be owned by a shared_ptr; otherwise
  // the lock below fails.
  std::weak_ptr<Impl> self = weak_from_this();
  // The loop must go by reference: each create function keeps the address of its placement, so
  // d.children must not be resized or moved once a timeline exists.
  for (const auto& c : d.children) {
    rt::TimelineChildDef child;
    child.name = c.name;
    child.firstFrame = c.firstFrame;
    child.lastFrame = c.lastFrame;
    child.depth = c.depth;
    child.matrix = c.matrix;
    child.alpha = c.alpha;
    child.visible = c.visible;
    child.mouseEnabled = c.mouseEnabled;
    // The placement lives in the library's data; the weak reference says whether it still does.
    child.create = [self, placement = &c]() -> rt::Ref<rt::DisplayObject> {
      auto lib = self.lock();
      if (!lib) throw rt::Error("the asset library is gone");
      return lib->makeChild(*placement);
    };
    t->children.push_back(std::move(child));
  }
  slot = t;
  return slot;
}

}  // namespace assets
