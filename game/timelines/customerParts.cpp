/*
 * Works out the symbol name of every customer body part, decides for each whether its clip stops
 * on frame 1, and registers a matching class. bodyPartSymbols crosses the clip names with the
 * ordinary parts, adds back hair where hasBackHair allows it and appends a few extra symbols;
 * stopsOnFrameOne looks each pair up in kStopRows. Registration then gives each symbol either a
 * stopping clip or a plain one, and gives every prop a stopping one. Both symbol lists are built
 * on first use and kept.
 */
#include "timelines/customerParts.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "assets/SymbolClassRegistry.hpp"
#include "rt/display/FrameScripts.hpp"

namespace customerParts {

namespace {

// The 89 customers' clip names in customer-number order, then Zadud and Vovez (one
// look picked by the chef's gender) and Santa, whose art the library keeps too.
constexpr const char* kClips[] = {
    "Viva",     "Deradu",      "Vizor",   "Vivo",         "Dirur",      "RudivorudVudu", "Durizar",
    "Pemlin",   "Tobek",       "Selka",   "Konab",        "Zuravov",    "Quarn",         "Dide",
    "Duvudede", "Dive",        "Rizav",   "Davo",         "Duvero",     "Zudora",        "Divod",
    "Didade",   "Vizi",        "Lumasto", "Duzu",         "Vodor",      "Vivur",         "PakkiZur",
    "Rozeve",   "Zaduza",      "Dozezud", "ZaradZazovir", "Sontela",    "Bemu",          "Diroda",
    "BigPelno", "Ikku",        "Dorezad", "Temani",       "Zizaza",     "Zovev",         "Leskin",
    "Dorin",    "Ampel",       "Ruzu",    "TumboFan",     "Zudiv",      "Vezov",         "Pobbit",
    "Varoz",    "Melbito",     "Vuz",     "Kembil",       "Nalsi",      "Plemko",        "Zariziz",
    "Ridazo",   "KalboDedazu", "Rireva",  "Tesbi",        "Zod",        "Bimpet",        "PonnaDedazu",
    "Lonk",     "Pelmisse",    "Obla",    "TessoDedazu",  "Nubel",      "CaptainBolu",   "Tambisk",
    "Lempi",    "MayorDevido", "Vudovo",  "Zovid",        "Ulmak",      "Vaviv",         "Dod",
    "Sekemi",   "Bentsa",      "Kolnet",  "Doruz",        "Marlu",      "Tenpo",         "LittleOmessu",
    "Isku",     "Zaduv",       "Klempo",  "Dirirar",      "TulloBenvo", "Zadud",         "Vovez",
    "Santa",
};
// 89 customers and the three extra looks; a name dropped or added by mistake fails the build.
static_assert(std::size(kClips) == 92);

// These names must match kClips letter for letter: a misspelt one is simply never found, and its
// clip would then get a back-hair symbol.
constexpr const char* kWithoutBackHair[] = {
    "Lumasto", "Konab",   "BigPelno",     "KalboDedazu", "Zadud",       "Klempo", "Kolnet", "Kembil",       "Nubel",
    "Dorin",   "Dirirar", "Plemko",       "Melbito",     "TessoDedazu", "Dide",   "Bemu",   "Vivur",        "Duvero",
    "Viva",    "Tambisk", "LittleOmessu", "Zovid",       "Zudiv",       "Lonk",   "Ulmak",  "ZaradZazovir", "Quarn",
    "Ruzu",    "Rizav",   "Dod",          "Vizi",        "Duzu",        "Zovev",
};
static_assert(std::size(kWithoutBackHair) == 33);

// The parts that hold still on frame 1 until posed, as the art has them: each
// clip of a row has that stop on each part of the row.
struct StopRow {
  // Both fields are lists of words parted by single spaces, and the row covers every pairing of
  // the two.
  std::string_view parts;
  std::string_view clips;
};
// Clips are grouped by their full set of stopping parts, so each clip stands in exactly one row.
// No row names eyes or mouth, so those always get the plain class. Where a list runs over several
// literals, the space before the closing quote is needed: without it "Tesbi" and "Bemu" would join
// into one word and neither would be found.
constexpr StopRow kStopRows[] = {
    {"hand hand2",
     "Temani Lumasto Konab Bentsa BigPelno Zadud Pemlin Kembil Durizar Nubel Dorin Ampel Plemko Dide PakkiZur Tesbi "
     "Bemu Ikku Vivur Duvero Tambisk Nalsi Vovez Zovid Zudiv Lonk Ulmak Pobbit Quarn Ruzu Rizav Dod Santa Zizaza "
     "Zaduza Duzu Varoz TulloBenvo Zaduv Zovev"},
    {"foot",
     "Deradu PonnaDedazu Sekemi Vodor Obla Isku Divod Leskin Diroda Marlu Selka Sontela Vudovo Zudora Lempi Pelmisse "
     "Davo Dozezud Zariziz Rireva Zod Dive Vezov Didade Vuz"},
    {"hand hand2 foot", "KalboDedazu Kolnet TessoDedazu Bimpet LittleOmessu RudivorudVudu Doruz"},
    {"body hair upperarm foot", "CaptainBolu Ridazo"},
    {"body neck hair upperarm forearm hand hand2", "Tobek TumboFan"},
    {"body hair upperarm forearm hand hand2 hand_holiday hand2_holiday", "Klempo"},
    {"body neck hair back_hair upperarm forearm hand hand2 foot", "Dirur"},
    {"body hair upperarm forearm hand hand2", "Dirirar"},
    {"body neck hair upperarm forearm hand hand2 foot", "Melbito"},
    {"body head neck hand hand2", "Viva"},
    {"body hair hand hand2", "Rozeve"},
    {"hair back_hair hand hand2", "Tenpo"},
    {"body head hair hand hand2", "MayorDevido"},
    {"body hair upperarm hand hand2 foot", "ZaradZazovir"},
    {"body hair foot", "Vizor"},
    {"hair back_hair foot", "Dorezad"},
    {"body hair hand hand2 foot", "Vizi"},
    {"body hair back_hair foot", "Vaviv"},
    {"body hand hand2", "Duvudede"},
    {"body neck hair upperarm hand hand2", "Zuravov"},
    {"head hair hand hand2", "Vivo"},
};

// Holiday looks beyond the eleven parts, and an eye sheet no code asks for.
constexpr const char* kExtraSymbols[] = {"customer_Klempo_hand_holiday", "customer_Klempo_hand2_holiday",
                                         "customer_Didade_mouth_holiday", "customer_Tambisk_eye"};

// Compares whole words, as a plain substring search would find "hand" in "hand2" and "hair" in
// "back_hair". An empty list holds nothing.
bool contains(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    const auto space = words.find(' ');
    if (words.substr(0, space) == word) return true;
    // The last word has no space after it. Going on would add 1 to npos, which wraps to 0, removes
    // nothing and loops forever.
    if (space == std::string_view::npos) break;
    words.remove_prefix(space + 1);
  }
  return false;
}

// Part and clip must meet in the same row. "Vizor" with "foot" is true through "body hair foot";
// "Vizor" with "hand" is false, though other rows list hand. Unknown names give false.
bool stopsOnFrameOne(std::string_view clip, std::string_view part) {
  return std::any_of(std::begin(kStopRows), std::end(kStopRows),
                     [&](const StopRow& row) { return contains(row.parts, part) && contains(row.clips, clip); });
}

// One row shared by all stopping clips; at namespace scope it outlives each of them.
constexpr rt::frames::ScriptRow kStopOnFrameOne[] = {{1, {}, rt::frames::Stop()}};

}  // namespace

std::span<const char* const> clipNames() { return kClips; }
std::span<const char* const> clipsWithoutBackHair() { return kWithoutBackHair; }

// True for any name not listed, even one that is not in kClips.
bool hasBackHair(std::string_view clip) {
  return std::none_of(std::begin(kWithoutBackHair), std::end(kWithoutBackHair),
                      [&](const char* c) { return clip == c; });
}

std::string symbolName(std::string_view clip, std::string_view part) {
  return "customer_" + std::string(clip) + "_" + std::string(part);
}

// Yields 1075 entries: 92 clips with eleven parts each make 1012, the 59 clips with back hair add
// one apiece, and four extras follow.
const std::vector<PartSymbol>& bodyPartSymbols() {
  static const std::vector<PartSymbol> symbols = [] {
    std::vector<PartSymbol> out;
    for (const char* clip : kClips) {
      for (const char* part : kOrdinaryParts) out.push_back({symbolName(clip, part), stopsOnFrameOne(clip, part)});
      if (hasBackHair(clip)) out.push_back({symbolName(clip, BACK_HAIR), stopsOnFrameOne(clip, BACK_HAIR)});
    }
    for (const char* extra : kExtraSymbols) {
      // "customer_<Clip>_<part>" with the clip up to the next underscore.
      const std::string_view rest = std::string_view(extra).substr(std::string_view("customer_").size());
      // Cuts at the first underscore because the part may hold one itself, while no clip name
      // does. "Klempo_hand_holiday" gives "Klempo" and "hand_holiday", which has a stop row;
      // "Tambisk_eye" gives "eye", which has none and so plays on.
      const auto cut = rest.find('_');
      out.push_back({extra, stopsOnFrameOne(rest.substr(0, cut), rest.substr(cut + 1))});
    }
    return out;
  }();
  return symbols;
}

// Gives 28 names: twelve foam fingers, two gloves, eleven extras for the hand and three shoes.
// Being listed here is what makes a symbol stop, since registration gives them all the stopping
// class.
const std::vector<std::string>& propSymbols() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int team = 1; team <= 12; ++team) out.push_back("foamfinger_" + std::to_string(team));
    out.insert(out.end(), {"baseballglove_1", "baseballglove_2"});
    for (const char* extra : {"candycane", "candypail", "easterbasket", "jubizela", "onionwand", "paddyflag",
                              "piratehook", "rose", "sparkler", "summerfan", "turkeyleg"})
      out.push_back(std::string("handextra_") + extra);
    // Of the nineteen shoes only these three carry the stop; the chef's figure stops the rest itself.
    out.insert(out.end(), {"worker_shoes1", "worker_shoes16", "worker_shoes18"});
    return out;
  }();
  return names;
}

// Neither maker captures anything, so the same two serve every symbol, and each call makes a fresh
// clip.
void registerCustomerPartTimelineClasses(assets::SymbolClassRegistry& registry) {
  auto stopping = [] { return rt::make<rt::ScriptedClip>(kStopOnFrameOne); };
  auto plain = [] { return rt::make<rt::MovieClip>(); };
  for (const PartSymbol& part : bodyPartSymbols()) {
    if (part.stopsOnFrameOne)
      registry.add(part.name, stopping);
    else
      registry.add(part.name, plain);
  }
  for (const std::string& prop : propSymbols()) registry.add(prop, stopping);
}

}  // namespace customerParts
