/*
 * Maps every requested font to one family and supplies the Pango objects that text is laid out
 * with. The first call of context() runs checkInstalled(), which throws if fontconfig would
 * substitute another family, and then builds the one unhinted context that newLayout() shares.
 * describe() turns a TextFormat into a Pango description through resolve(), which the HTML
 * conversion uses too, so both pick the same face.
 */
#include "rt/text/Fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cctype>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/text/TextFormat.hpp"

namespace rt {

namespace {

// FcFontMatch settles for the nearest font when the named one is missing, so the result may be
// another family and the caller has to compare. An empty string means that parsing or matching
// failed.
std::string matchedFamily(const char* name) {
  std::string family;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  if (!pattern) return family;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* value = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch && value)
    family = reinterpret_cast<const char*>(value);
  // The string belongs to the match, so family has to copy it before this frees it.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

PangoContext* makeContext() {
  Fonts::checkInstalled();
  PangoFontMap* map = pango_cairo_font_map_new();
  // At 72 dpi one point is one pixel, so point sizes in markup and absolute sizes agree.
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
  PangoContext* ctx = pango_font_map_create_context(map);
  g_object_unref(map);  // the context keeps it
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(ctx, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(ctx, FALSE);
  return ctx;
}

}  // namespace

void Fonts::checkInstalled() {
  // The lookup runs once; a failed result is kept and throws again at each later call.
  static const bool ok = [] {
    const std::string found = matchedFamily(kFamily);
    if (found == kFamily) return true;
    log::error("fontconfig resolves \"{}\" to \"{}\"", kFamily, found);
    return false;
  }();
  if (!ok)
    throw Error("The font \"DejaVu Sans\" is not installed: install the Debian package fonts-dejavu-core");
}

PangoContext* Fonts::context() {
  // Lives for the whole process; Pango's caches hang off it.
  static PangoContext* ctx = makeContext();
  return ctx;
}

// No name is refused: the family is always kFamily, and "Arial Black", in any letter case, adds
// bold.
Fonts::Face Fonts::resolve(std::string_view fontName, bool bold) {
  return Face{kFamily, bold || equalsIgnoreCase(trim(fontName), "Arial Black")};
}

FontDescriptionPtr Fonts::describe(const TextFormat& format) {
  const Face face = resolve(format.font.value_or(""), format.bold.value_or(false));
  FontDescriptionPtr desc(pango_font_description_new());
  pango_font_description_set_family(desc.get(), face.family.c_str());
  pango_font_description_set_weight(desc.get(), face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc.get(), format.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Sizes outside 1..1000 px (or NaN) would only make Pango fall back or build huge glyph caches.
  double size = format.size.value_or(12);
  // Written as a negation because NaN fails every ordered comparison, and so becomes 1 as well.
  if (!(size >= 1)) size = 1;
  if (size > 1000) size = 1000;
  pango_font_description_set_absolute_size(desc.get(), size * PANGO_SCALE);
  return desc;
}

LayoutPtr Fonts::newLayout() { return LayoutPtr(pango_layout_new(context())); }

}  // namespace rt
