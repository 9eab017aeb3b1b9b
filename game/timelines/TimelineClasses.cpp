#include "timelines/TimelineClasses.hpp"

#include "timelines/MarrowbyAPI_and_Branding_fla/BrandingTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/EditorTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/HudTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/TitleTimelines.hpp"
#include "timelines/workerModel.hpp"

void registerTimelineClasses(assets::SymbolClassRegistry& registry) {
  MarrowbyAPI_and_Branding_fla::registerBrandingTimelineClasses(registry);
  registerWorkerTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerHudTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerTitleTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerEditorTimelineClasses(registry);
}
