#pragma once
// The kitchen stations' art timelines that carry scripts: the fry bins hold on
// the shelf, with the lid open and at the end of a pour; the baskets and the
// meter pieces rest on their first frame; the fryer oil repeats its boil and
// settles calm; the sauce station's pulsers return to rest after one pulse and
// its grade pop-up holds its grade; the side and dip bins rest open or closed;
// the plate's lettuce holds after its bump.
#include <array>
#include <string>

namespace assets {
class SymbolClassRegistry;
}

namespace crisporahd_gameassets_fla_fla {

// Meat tag -> the shelf bin's class, in the order the grill screen lists its bins.
struct FryBinClass {
  const char* meat;
  const char* symbol;
};
inline constexpr std::array<FryBinClass, 6> FRY_BIN_SYMBOLS = {{
    {"wing", "crisporahd_gameassets_fla_fla::fry_bin_wing_238"},
    {"boneless", "crisporahd_gameassets_fla_fla::fry_bin_boneless_241"},
    {"strips", "crisporahd_gameassets_fla_fla::fry_bin_strips_244"},
    {"shrimp", "crisporahd_gameassets_fla_fla::fry_bin_shrimp_247"},
    {"hogwing", "crisporahd_gameassets_fla_fla::fry_bin_hogwing_250"},
    {"tofu", "crisporahd_gameassets_fla_fla::fry_bin_tofu_228"},
}};

inline constexpr const char* FRY_BASKET_ORIGINAL_SYMBOL = "fry_basket_original";
inline constexpr const char* FRY_BASKET_NEW_SYMBOL = "fry_basket_new";
inline constexpr const char* FRY_OIL_SYMBOL = "crisporahd_gameassets_fla_fla::fry_oil_128";
inline constexpr const char* FRYMETER_BG_SYMBOL = "crisporahd_gameassets_fla_fla::frymeter_bg_134";
inline constexpr const char* FRYMETER_GREENBAR_SYMBOL = "crisporahd_gameassets_fla_fla::frymeter_greenbar_135";
inline constexpr const char* SAUCE_NUM_PULSER_SYMBOL = "crisporahd_gameassets_fla_fla::sauce_num_pulser_66";
inline constexpr const char* SPIN_BTN_PULSER_SYMBOL = "crisporahd_gameassets_fla_fla::spin_btn_pulser_67";
inline constexpr const char* SAUCE_MESSAGE_SYMBOL = "crisporahd_gameassets_fla_fla::saucestation_message_anim_72";
inline constexpr const char* LETTUCE_SYMBOL = "crisporahd_gameassets_fla_fla::build_lettuce_clip_21";

// The squeeze bottles, created as "sauce_" + sauce tag.
inline constexpr std::array<const char*, 14> SAUCE_TAGS = {
    "atomic", "bbq",    "scorchberry", "buffalo",  "calypso", "honeymustard", "medium",
    "parmesan", "smokybacon", "spicygarlic", "teriyaki", "thaichili",    "wasabi", "wildonion"};

// Side tag -> the build station's bin class (placed as "bin_" + tag).
struct SideBinClass {
  const char* side;
  const char* symbol;
};
inline constexpr std::array<SideBinClass, 9> SIDE_BIN_SYMBOLS = {{
    {"carrot", "crisporahd_gameassets_fla_fla::build_bin_carrot_38"},
    {"greenpepper", "crisporahd_gameassets_fla_fla::build_bin_greenpepper_39"},
    {"celery", "crisporahd_gameassets_fla_fla::build_bin_celery_40"},
    {"fry", "crisporahd_gameassets_fla_fla::build_bin_fry_41"},
    {"napkin", "crisporahd_gameassets_fla_fla::build_bin_napkin_42"},
    {"curlyfry", "crisporahd_gameassets_fla_fla::build_bin_curlyfry_43"},
    {"cheesecubes", "crisporahd_gameassets_fla_fla::build_bin_cheesecubes_44"},
    {"redpepper", "crisporahd_gameassets_fla_fla::build_bin_redpepper_45"},
    {"potatoskin", "crisporahd_gameassets_fla_fla::build_bin_potatoskin_46"},
}};

// The dip bins and dip cups, created as "build_side_" + dip tag.
inline constexpr std::array<const char*, 6> DIP_TAGS = {"awesomesauce", "bluecheese", "kungpao",
                                                        "mangochili",   "ranch",      "zestypesto"};

void registerKitchenTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace crisporahd_gameassets_fla_fla
