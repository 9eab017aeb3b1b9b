/*
 * Fills one symbol class registry by handing it to each timeline group's own register function in
 * turn. No state is kept here and nothing is returned, so the only result is what the groups add
 * to the caller's registry. The calls cross several namespaces, one per source of art, with
 * unqualified functions for the worker and customer rigs.
 */
#include "timelines/TimelineClasses.hpp"

#include "timelines/MarrowbyAPI_and_Branding_fla/BrandingTimelines.hpp"
#include "timelines/crisporahd_gameassets_fla_fla/CounterTimelines.hpp"
#include "timelines/crisporahd_gameassets_fla_fla/KitchenTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/EditorTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/HudTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/ParadeTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/MenuPanelTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/PrerollTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/ShopTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/InDayTimelines.hpp"
#include "timelines/crisporahd_interface_fla_fla/TitleTimelines.hpp"
#include "timelines/customerDiningMC.hpp"
#include "timelines/customerMC.hpp"
#include "timelines/minigames_fla_fla/MiniGameTimelines.hpp"
#include "timelines/customerBleachersMC.hpp"
#include "timelines/customerParadeMC.hpp"
#include "timelines/customerParts.hpp"
#include "timelines/workerModel.hpp"

void registerTimelineClasses(assets::SymbolClassRegistry& registry) {
  MarrowbyAPI_and_Branding_fla::registerBrandingTimelineClasses(registry);
  registerWorkerTimelineClasses(registry);
  registerCustomerRigTimelineClasses(registry);
  registerParadeRigTimelineClasses(registry);
  registerBleacherRigTimelineClasses(registry);
  customerParts::registerCustomerPartTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerHudTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerTitleTimelineClasses(registry);
  // Some names added here are built from tags, so a search for the full name finds no literal:
  // sauce tag "bbq" becomes "sauce_bbq" and dip tag "ranch" becomes "build_side_ranch".
  crisporahd_gameassets_fla_fla::registerKitchenTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerEditorTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerShopTimelineClasses(registry);
  // Also adds three wallpaperflooring_fla_fla backdrop symbols, which is why that namespace has no
  // call of its own here.
  crisporahd_gameassets_fla_fla::registerCounterTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerParadeTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerMenuPanelTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerPrerollTimelineClasses(registry);
  minigames_fla_fla::registerMiniGameTimelineClasses(registry);
  registerDiningRigTimelineClasses(registry);
  crisporahd_interface_fla_fla::registerInDayTimelineClasses(registry);
}
