#pragma once
// The customers' body-part symbols ("customer_<Clip>_<part>"), the props a counter
// customer can hold and the chef's shoes: their symbol classes. A class either
// stops its clip on frame 1 (a part nothing has posed yet holds still) or has no
// script at all, so the clip plays on until the rig or the dressing code stops it
// on a frame. The art of every one of them is in assets/data/customers.json.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assets {
class SymbolClassRegistry;
}

namespace customerParts {

// The eleven parts every customer look has; "back_hair" comes on top for some.
inline constexpr const char* kOrdinaryParts[] = {"body", "head",  "neck", "hair",  "upperarm", "forearm",
                                                 "eyes", "mouth", "hand", "hand2", "foot"};
inline constexpr const char* BACK_HAIR = "back_hair";

struct PartSymbol {
  std::string name;
  bool stopsOnFrameOne = false;
};

// The clip names the library holds looks for: the 89 customers' and three more.
std::span<const char* const> clipNames();
// The clips without a back-hair look.
std::span<const char* const> clipsWithoutBackHair();
bool hasBackHair(std::string_view clip);
// "customer_" + clip + "_" + part.
std::string symbolName(std::string_view clip, std::string_view part);
// Every body-part symbol, with whether its class stops on frame 1.
const std::vector<PartSymbol>& bodyPartSymbols();

// The held props and worker shoes that stop on frame 1.
const std::vector<std::string>& propSymbols();

// Registers the body parts, props and shoes.
void registerCustomerPartTimelineClasses(assets::SymbolClassRegistry& registry);

}  // namespace customerParts
