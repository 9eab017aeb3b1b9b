#pragma once
// The shared state behind AssetLibrary. Clips hold their timelines, and the
// timelines create children through a weak reference to this, so a clip that
// outlives its library fails cleanly instead of touching freed memory.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetLibrary.hpp"
#include "rt/display/Timeline.hpp"

namespace assets {

struct AssetLibrary::Impl : std::enable_shared_from_this<AssetLibrary::Impl> {
  LibraryData data;
  SymbolClassRegistry classes;
  bool autocreate = false;
  std::filesystem::path reportPath;
  std::map<std::string, SymbolDef, std::less<>> made;  // placeholders for unknown names
  std::vector<const SymbolDef*> madeOrder;
  bool reportFailed = false;

  std::map<std::string, std::shared_ptr<const rt::TimelineDef>, std::less<>> timelines;
  std::map<std::string, std::shared_ptr<rt::BitmapData>, std::less<>> bitmaps;  // generated masters

  const SymbolDef& makePlaceholder(std::string_view name, Kind kind);
  // A symbol by name for placing as a timeline child or by newDisplayObject.
  const SymbolDef& placeable(std::string_view name);
  rt::Ref<rt::MovieClip> makeClip(const SymbolDef& d);
  rt::Ref<rt::SimpleButton> makeButton(const SymbolDef& d);
  const std::shared_ptr<rt::BitmapData>& master(const SymbolDef& d);
  // A new picture of a generated bitmap.
  std::shared_ptr<rt::BitmapData> drawBitmap(const SymbolDef& d);
  rt::Ref<rt::DisplayObject> makeAny(const SymbolDef& d);
  rt::Ref<rt::DisplayObject> makeChild(const ChildPlacement& c);
  std::shared_ptr<const rt::TimelineDef> timelineFor(const SymbolDef& d);
  void writeReport();
};

}  // namespace assets
