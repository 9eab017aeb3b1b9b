#pragma once
// Owning handles for the cairo and Pango objects the renderer and the text code
// keep around. Each releases its object with the library's own call.
#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace rt {

struct CairoSurfaceDelete {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDelete {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDelete {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
struct GObjectDelete {
  void operator()(void* o) const { g_object_unref(o); }
};
struct PangoFontDescriptionDelete {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct PangoAttrListDelete {
  void operator()(PangoAttrList* a) const { pango_attr_list_unref(a); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDelete>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDelete>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDelete>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDelete>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionDelete>;
using AttrListPtr = std::unique_ptr<PangoAttrList, PangoAttrListDelete>;

}  // namespace rt
