#pragma once
// The shop and lobby editor art's timelines that carry scripts: clips that rest
// on their first frame until the screens move them (tab highlights, theme icons,
// upgrade pictures, wallpaper and flooring pieces, drop-down rows), the purchase
// celebration that plays once and rests clear, and the page strips whose panels
// slide out and in along their 22 frames.
namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_interface_fla_fla {

inline constexpr const char* SHOP_PANELS_SYMBOL = "shop_panels";
inline constexpr const char* LOBBY_PANELS_SYMBOL = "lobby_inventory_panels";

void registerShopTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_interface_fla_fla
