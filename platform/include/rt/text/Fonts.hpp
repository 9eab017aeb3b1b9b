#pragma once
// The one Pango context that measures and draws all text. It works at 72 dpi
// (size N means N pixels), with hinting off and glyph positions unrounded, so a
// text measures the same headless and in the window, on any surface or scale.
//
// Only DejaVu fonts are used: "Arial" and every unknown name are DejaVu Sans;
// "Arial Black", or any font set bold, is DejaVu Sans Bold.
#include <pango/pango.h>

#include <string>
#include <string_view>

#include "rt/render/Handles.hpp"

namespace rt {

struct TextFormat;

class Fonts {
 public:
  static constexpr const char* kFamily = "DejaVu Sans";

  struct Face {
    std::string family;
    bool bold = false;
    bool operator==(const Face&) const = default;
  };

  // Fails with rt::Error, naming the fonts-dejavu-core package, when fontconfig
  // does not resolve "DejaVu Sans" to that family. Runs once; context() calls it.
  static void checkInstalled();
  static PangoContext* context();
  static Face resolve(std::string_view fontName, bool bold);
  // Family, weight, slant and pixel size of a format (unset fields take the defaults).
  static FontDescriptionPtr describe(const TextFormat& format);
  static LayoutPtr newLayout();
};

}  // namespace rt
