/*
 * Holds the customers as data and hands them out as one shared, read-only table. The first call to
 * customerDefinitionTable runs buildTable, and later calls return the same vector. A
 * CustomerDefinition is then made from a row, keeps a reference to it, and reads its flags, texts
 * and recipe lists while it initialises itself. The short constants ahead of buildTable exist to
 * keep the rows readable. Some of them are ordinary string objects that may be initialised at run
 * time, so the first call must not come from a static initialiser in another source file.
 */
#include "dinerGame/data/customers/CustomerDefinition.hpp"

namespace dinerGame::data::customers {

namespace {

// Bit value 1, carried by customers 1 to 7 and no others. The enum is unscoped, so its values turn
// into integers and can be joined with | straight into the unsigned flags member. Customer 4 shows
// the result: IS_CLOSER | IS_HUGE is 1 | 2 = 3, and initCustomerData tests 3 & 1 and 3 & 2
// separately, so both isCloser and isHuge become true. A new flag needs a bit of its own, the next
// free one being 8.
constexpr auto IS_CLOSER = CustomerDefinitionRow::IS_CLOSER;
// Bit value 2, found in twelve rows; customer 4 is the one that also has IS_CLOSER. Customer 29
// has it alone: 2 & 1 is 0, so isCloser is false, 2 & 2 is not 0, so isHuge is true, and 2 & 4 is
// 0, so the order is built from the row's own lists. The flag sets isHuge and has no effect on how
// the recipe is read.
constexpr auto IS_HUGE = CustomerDefinitionRow::IS_HUGE;
// Bit value 4, used by customer 1 alone, whose flags come to 1 | 4 = 5. setupOrder sees 5 & 4,
// calls the base class's setupOrder and returns before it looks at the lists, which is why they
// can be empty in that row. Recipe entries written next to this flag would have no effect. Taking
// the flag away without filling the lists would instead register an order to which no wings, sides
// or dips were added.
constexpr auto DEFAULT_ORDER = CustomerDefinitionRow::DEFAULT_ORDER;
// An empty optional, which is not the same as an empty string: initCustomerData tests whether a
// value is present and, finding none, makes no assignment, while an empty string would be assigned
// and would replace the base's text. Customer 8 uses it and keeps the inherited first game;
// customer 9 names "Tullo's Griddlewick" and gets exactly that.
const std::optional<std::string> DEFAULT_GAME;  // keeps "Tullo's Dovetto"
// The text is handed on unchanged as the last argument of addWings and addSide, so its spelling
// matters to the code that receives it. For customer 2 the side row {"cheesecubes", 8, ALL}
// becomes addSide("cheesecubes", 8, "distroall"). Using the constant lets the compiler catch a
// mistyped arrangement, whereas meats, sauces, sides and dips are bare literals in the rows, and a
// misspelt one compiles and is passed on as it stands.
const std::string ALL = "distroall";
// The arrangement belongs to a single wing or side entry, not to the whole order, so one recipe
// can mix all three. Customer 46 does so within its wings: six strips use ALL, three wings use
// LEFT and three boneless use RIGHT. Customer 28 pairs the two halves, which setupOrder turns into
// addWings("boneless", "smokybacon", 4, "distroleft") followed by addWings("wing", "calypso", 4,
// "distroright").
const std::string LEFT = "distroleft";
// Works for sides just as for wings, and entries of both kinds may name the same half. Customer 82
// puts two wings and two boneless on RIGHT, celery on ALL and eight redpepper on LEFT. Nothing in
// setupOrder checks that the halves balance or that amounts add up to a certain total; each entry
// goes to the order as written.
const std::string RIGHT = "distroright";

// name, clip name, first game, colour, flags, holiday outfit month,
// wing rows {meat, amount, arrangement, sauce}, side rows {side, amount, arrangement}, dips.
std::vector<CustomerDefinitionRow> buildTable() {
  // Rows are filled by position, so their parts must follow the member order of
  // CustomerDefinitionRow, and a member added in the middle of that struct would shift what comes
  // after it. The clip name has to be written out because it cannot be derived from the display
  // name: customer 28 merely drops the space, but customer 6 uses a different name altogether.
  // Entries keep their listed order, and repeats count: customer 72 leads to two addWings calls,
  // two addSide calls and four addDip calls with "bluecheese". Empty braces mean no entries of
  // that kind.
  return {
      // 1
      {"Viva", "Viva", "Tullo's Quesadel!", "emerald", IS_CLOSER | DEFAULT_ORDER, 10,
       {},
       {},
       {}},
      // 2
      {"Deradu", "Deradu", "Tullo's Crispora", "lightred", IS_CLOSER, 0,
       {{"wing", 4, ALL, "scorchberry"}, {"wing", 4, ALL, "spicygarlic"}},
       {{"cheesecubes", 8, ALL}},
       {"ranch", "mangochili"}},
      // 3
      {"Vizor", "Vizor", "Tullo's Quesadel!", "purple", IS_CLOSER, 10,
       {{"wing", 3, ALL, "honeymustard"}},
       {{"carrot", 9, ALL}},
       {"ranch", "ranch", "ranch"}},
      // 4
      {"Vivo", "Vivo", "Tullo's Crispora", "pink", IS_CLOSER | IS_HUGE, 10,
       {{"wing", 5, ALL, "spicygarlic"}},
       {{"redpepper", 5, ALL}},
       {"mangochili", "mangochili"}},
      // 5
      {"Dirur", "Dirur", "Tullo's Noodlinn", "midblue", IS_CLOSER, 0,
       {{"wing", 4, ALL, "calypso"}, {"tofu", 4, RIGHT, "thaichili"}},
       {{"potatoskin", 2, RIGHT}, {"fry", 6, LEFT}},
       {"bluecheese", "mangochili"}},
      // 6
      {"Rivadeviz Arid", "RudivorudVudu", "Tullo's Crispora", "deepred", IS_CLOSER, 0,
       {{"wing", 3, ALL, "wasabi"}, {"shrimp", 6, ALL, "parmesan"}},
       {{"greenpepper", 3, ALL}},
       {}},
      // 7
      {"Durizar", "Durizar", "Tullo's Noodlinn", "midred", IS_CLOSER, 0,
       {{"wing", 3, ALL, "smokybacon"}, {"hogwing", 6, ALL, "wildonion"}},
       {{"curlyfry", 3, ALL}},
       {"zestypesto"}},
      // 8
      {"Pemlin", "Pemlin", DEFAULT_GAME, "seafoam", 0, 0,
       {{"wing", 4, ALL, "bbq"}, {"boneless", 4, ALL, "honeymustard"}},
       {},
       {"ranch", "bluecheese", "awesomesauce"}},
      // 9
      {"Tobek", "Tobek", "Tullo's Griddlewick", "yelloworange", 0, 11,
       {{"wing", 4, ALL, "buffalo"}},
       {{"celery", 4, ALL}, {"fry", 4, RIGHT}},
       {"ranch"}},
      // 10
      {"Selka", "Selka", "Tullo Benvo", "seafoam", 0, 0,
       {{"wing", 6, ALL, "spicygarlic"}},
       {{"carrot", 6, ALL}},
       {"bluecheese"}},
      // 11
      {"Konab", "Konab", "Tullo Benvo", "lime", 0, 0,
       {{"wing", 3, ALL, "bbq"}},
       {{"curlyfry", 3, ALL}, {"greenpepper", 6, ALL}},
       {"bluecheese", "ranch"}},
      // 12
      {"Zuravov", "Zuravov", "Tullo's Frostelle", "yelloworange", 0, 10,
       {{"wing", 4, ALL, "buffalo"}, {"strips", 8, ALL, "thaichili"}},
       {{"carrot", 4, ALL}},
       {"bluecheese"}},
      // 13
      {"Quarn", "Quarn", "Tullo's Graddock", "marrowby", 0, 0,
       {{"wing", 4, ALL, "smokybacon"}, {"hogwing", 4, ALL, "buffalo"}},
       {{"curlyfry", 4, ALL}},
       {"ranch", "mangochili"}},
      // 14
      {"Dide", "Dide", "Tullo Benvo", "lime", 0, 0,
       {{"wing", 8, ALL, "smokybacon"}},
       {{"redpepper", 4, ALL}},
       {"ranch"}},
      // 15
      {"Duvudede", "Duvudede", "Tullo's Frostelle", "midred", 0, 0,
       {{"wing", 6, ALL, "thaichili"}},
       {{"carrot", 3, ALL}, {"curlyfry", 3, ALL}},
       {"bluecheese"}},
      // 16
      {"Dive", "Dive", "Tullo's Chillunda", "yelloworange", 0, 0,
       {{"wing", 6, ALL, "spicygarlic"}, {"boneless", 6, ALL, "calypso"}},
       {},
       {"kungpao", "kungpao", "kungpao"}},
      // 17
      {"Rizav", "Rizav", "Tullo Benvo", "lightred", 0, 0,
       {{"wing", 8, ALL, "bbq"}},
       {{"cheesecubes", 4, LEFT}, {"fry", 4, RIGHT}},
       {"awesomesauce"}},
      // 18
      {"Davo", "Davo", "Tullo Benvo", "lime", 0, 0,
       {{"wing", 3, ALL, "spicygarlic"}, {"wing", 3, ALL, "buffalo"}, {"boneless", 3, ALL, "bbq"}},
       {},
       {"bluecheese", "bluecheese"}},
      // 19
      {"Duvero", "Duvero", "Tullo's Griddlewick", "dustyblue", 0, 0,
       {{"wing", 3, ALL, "calypso"}, {"strips", 9, ALL, "smokybacon"}},
       {},
       {"ranch", "bluecheese", "kungpao"}},
      // 20
      {"Zudora", "Zudora", "Tullo's Noodlinn", "lime", 0, 0,
       {{"wing", 6, ALL, "parmesan"}, {"tofu", 3, ALL, "wasabi"}},
       {},
       {"ranch", "mangochili"}},
      // 21
      {"Divod", "Divod", "Tullo's Glazimo", "seafoam", 0, 0,
       {{"wing", 4, ALL, "teriyaki"}},
       {{"celery", 4, ALL}, {"greenpepper", 8, ALL}},
       {"ranch", "zestypesto"}},
      // 22
      {"Didade", "Didade", "Tullo's Hot Frankello", "seafoam", 0, 0,
       {{"wing", 8, ALL, "spicygarlic"}},
       {{"cheesecubes", 4, ALL}},
       {"bluecheese"}},
      // 23
      {"Vizi", "Vizi", "Tullo's Glazimo", "midblue", 0, 0,
       {{"wing", 4, ALL, "scorchberry"}},
       {{"curlyfry", 8, ALL}},
       {"bluecheese"}},
      // 24
      {"Lumasto", "Lumasto", "Tullo's Graddock", "lime", 0, 0,
       {{"wing", 8, ALL, "calypso"}},
       {{"celery", 4, ALL}},
       {"mangochili"}},
      // 25
      {"Duzu", "Duzu", "Tullo Benvo", "fire", 0, 0,
       {{"wing", 4, ALL, "wildonion"}},
       {{"celery", 4, ALL}, {"redpepper", 4, ALL}},
       {"ranch"}},
      // 26
      {"Vodor", "Vodor", DEFAULT_GAME, "forest", 0, 0,
       {{"boneless", 6, ALL, "bbq"}},
       {{"celery", 6, ALL}},
       {"ranch"}},
      // 27
      {"Vivur", "Vivur", "Tullo Benvo", "midred", 0, 0,
       {{"wing", 6, LEFT, "smokybacon"}},
       {{"redpepper", 6, RIGHT}},
       {}},
      // 28
      {"Pakki Zur", "PakkiZur", "Tullo's Glazimo", "lime", 0, 0,
       {{"boneless", 4, LEFT, "smokybacon"}, {"wing", 4, RIGHT, "calypso"}},
       {},
       {"mangochili"}},
      // 29
      {"Rozeve", "Rozeve", "Tullo's Chillunda", "yelloworange", IS_HUGE, 0,
       {{"boneless", 6, RIGHT, "atomic"}},
       {{"carrot", 3, LEFT}, {"curlyfry", 3, LEFT}},
       {"ranch"}},
      // 30
      {"Zaduza", "Zaduza", "Tullo Benvo", "midred", 0, 0,
       {{"wing", 4, LEFT, "buffalo"}, {"shrimp", 4, ALL, "medium"}},
       {{"greenpepper", 4, RIGHT}},
       {"ranch", "ranch"}},
      // 31
      {"Dozezud", "Dozezud", "Tullo's Crispora", "bluepurple", 0, 0,
       {{"boneless", 3, LEFT, "honeymustard"}},
       {{"celery", 3, LEFT}, {"carrot", 6, RIGHT}},
       {}},
      // 32
      {"Zarad Zazovir", "ZaradZazovir", "Tullo's Hot Frankello", "yelloworange", 0, 0,
       {{"boneless", 4, LEFT, "buffalo"}, {"hogwing", 4, RIGHT, "teriyaki"}},
       {{"greenpepper", 4, ALL}},
       {"awesomesauce", "ranch"}},
      // 33
      {"Sontela", "Sontela", "Tullo's Frostelle", "yelloworange", 0, 0,
       {{"wing", 8, ALL, "thaichili"}},
       {{"redpepper", 4, LEFT}},
       {"mangochili", "kungpao"}},
      // 34
      {"Bemu", "Bemu", DEFAULT_GAME, "bluepurple", 0, 0,
       {{"strips", 6, ALL, "honeymustard"}, {"boneless", 6, ALL, "thaichili"}},
       {},
       {"awesomesauce", "awesomesauce"}},
      // 35
      {"Diroda", "Diroda", "Tullo Benvo", "yelloworange", 0, 0,
       {{"strips", 4, ALL, "teriyaki"}},
       {{"celery", 4, LEFT}, {"carrot", 4, RIGHT}},
       {"kungpao"}},
      // 36
      {"Big Pelno", "BigPelno", "Tullo Benvo", "lightred", IS_HUGE, 0,
       {{"wing", 8, LEFT, "atomic"}},
       {{"fry", 4, RIGHT}, {"curlyfry", 4, RIGHT}},
       {"ranch", "bluecheese", "mangochili", "awesomesauce"}},
      // 37
      {"Ikku", "Ikku", "Tullo's Glazimo", "purple", 0, 0,
       {{"strips", 4, ALL, "smokybacon"}, {"boneless", 4, ALL, "bbq"}},
       {{"greenpepper", 8, ALL}},
       {"kungpao", "kungpao"}},
      // 38
      {"Dorezad", "Dorezad", "Tullo's Hot Frankello", "deepred", 0, 10,
       {{"tofu", 8, ALL, "teriyaki"}},
       {{"redpepper", 4, LEFT}, {"greenpepper", 4, RIGHT}},
       {"kungpao", "bluecheese"}},
      // 39
      {"Temani", "Temani", "Tullo's Graddock", "yellow", 0, 0,
       {{"strips", 4, ALL, "medium"}, {"tofu", 2, RIGHT, "honeymustard"}},
       {{"greenpepper", 4, LEFT}},
       {}},
      // 40
      {"Zizaza", "Zizaza", "Tullo's Noodlinn", "yelloworange", 0, 0,
       {{"strips", 6, ALL, "calypso"}},
       {{"curlyfry", 6, LEFT}, {"potatoskin", 3, RIGHT}},
       {"awesomesauce"}},
      // 41
      {"Zovev", "Zovev", "Tullo Benvo", "brown", 0, 0,
       {{"shrimp", 4, ALL, "teriyaki"}, {"shrimp", 4, ALL, "calypso"}},
       {{"celery", 8, ALL}},
       {"kungpao"}},
      // 42
      {"Leskin", "Leskin", "Tullo's Graddock", "yelloworange", 0, 0,
       {{"boneless", 4, LEFT, "parmesan"}, {"shrimp", 4, RIGHT, "thaichili"}},
       {{"carrot", 4, ALL}},
       {"zestypesto"}},
      // 43
      {"Dorin", "Dorin", "Tullo's Graddock", "marrowby", 0, 0,
       {{"wing", 8, ALL, "atomic"}, {"hogwing", 4, ALL, "smokybacon"}},
       {{"cheesecubes", 4, ALL}},
       {"kungpao"}},
      // 44
      {"Ampel", "Ampel", "Tullo's Glazimo", "fire", 0, 0,
       {{"wing", 8, ALL, "scorchberry"}, {"boneless", 4, LEFT, "buffalo"}},
       {{"potatoskin", 4, RIGHT}},
       {}},
      // 45
      {"Ruzu", "Ruzu", "Tullo's Quesadel!", "yelloworange", IS_HUGE, 0,
       {{"strips", 8, ALL, "atomic"}, {"hogwing", 8, ALL, "bbq"}},
       {},
       {"mangochili"}},
      // 46
      {"Tumbo Fan", "TumboFan", DEFAULT_GAME, "purple", 0, 5,
       {{"strips", 6, ALL, "scorchberry"}, {"wing", 3, LEFT, "wildonion"}, {"boneless", 3, RIGHT, "wildonion"}},
       {},
       {"ranch"}},
      // 47
      {"Zudiv", "Zudiv", "Tullo Benvo", "bluepurple", 0, 0,
       {{"wing", 8, ALL, "parmesan"}, {"tofu", 4, RIGHT, "atomic"}},
       {{"redpepper", 4, LEFT}},
       {"zestypesto"}},
      // 48
      {"Vezov", "Vezov", "Tullo's Griddlewick", "purple", 0, 0,
       {{"shrimp", 4, ALL, "wasabi"}, {"hogwing", 4, ALL, "wasabi"}},
       {{"greenpepper", 4, LEFT}, {"celery", 4, RIGHT}},
       {"ranch"}},
      // 49
      {"Pobbit", "Pobbit", DEFAULT_GAME, "skyblue", 0, 0,
       {{"boneless", 4, ALL, "scorchberry"}, {"shrimp", 4, ALL, "atomic"}},
       {{"potatoskin", 4, ALL}},
       {"bluecheese"}},
      // 50
      {"Varoz", "Varoz", DEFAULT_GAME, "lime", 0, 0,
       {{"wing", 2, ALL, "spicygarlic"}, {"wing", 2, ALL, "wildonion"}, {"boneless", 4, ALL, "medium"}},
       {{"greenpepper", 8, ALL}},
       {}},
      // 51
      {"Melbito", "Melbito", "Tullo's Quesadel!", "emerald", 0, 3,
       {{"boneless", 3, ALL, "wasabi"}, {"hogwing", 9, ALL, "teriyaki"}},
       {},
       {"bluecheese"}},
      // 52
      {"Vuz", "Vuz", "Tullo's Quesadel!", "yellow", 0, 0,
       {{"wing", 4, ALL, "atomic"}, {"boneless", 4, RIGHT, "calypso"}},
       {{"carrot", 4, LEFT}, {"celery", 2, LEFT}},
       {"awesomesauce"}},
      // 53
      {"Kembil", "Kembil", "Tullo Benvo", "bluepurple", 0, 0,
       {{"wing", 3, LEFT, "thaichili"}, {"wing", 3, RIGHT, "spicygarlic"}},
       {{"celery", 6, ALL}},
       {"mangochili"}},
      // 54
      {"Nalsi", "Nalsi", "Tullo's Graddock", "lime", 0, 0,
       {{"tofu", 4, ALL, "medium"}, {"shrimp", 4, RIGHT, "bbq"}},
       {{"cheesecubes", 6, LEFT}},
       {"kungpao"}},
      // 55
      {"Plemko", "Plemko", DEFAULT_GAME, "yelloworange", 0, 0,
       {{"shrimp", 6, ALL, "smokybacon"}},
       {{"redpepper", 6, ALL}},
       {"mangochili", "bluecheese"}},
      // 56
      {"Zariziz", "Zariziz", "Tullo's Hot Frankello", "skyblue", 0, 0,
       {{"boneless", 8, RIGHT, "buffalo"}, {"shrimp", 4, LEFT, "teriyaki"}},
       {{"potatoskin", 4, LEFT}},
       {"kungpao", "bluecheese"}},
      // 57
      {"Ridazo", "Ridazo", "Tullo's Quesadel!", "pink", 0, 4,
       {{"boneless", 4, LEFT, "wildonion"}, {"boneless", 4, RIGHT, "wasabi"}},
       {{"fry", 8, ALL}},
       {"zestypesto"}},
      // 58
      {"Kalbo Dedazu", "KalboDedazu", DEFAULT_GAME, "deepred", 0, 0,
       {{"shrimp", 4, ALL, "parmesan"}},
       {{"greenpepper", 4, LEFT}, {"celery", 2, LEFT}, {"redpepper", 6, RIGHT}},
       {"ranch", "zestypesto"}},
      // 59
      {"Rireva", "Rireva", "Tullo's Crispora", "bluepurple", 0, 0,
       {{"tofu", 3, LEFT, "calypso"}, {"hogwing", 6, RIGHT, "honeymustard"}},
       {{"cheesecubes", 3, LEFT}},
       {}},
      // 60
      {"Tesbi", "Tesbi", "Tullo's Noodlinn", "lime", 0, 0,
       {{"strips", 4, ALL, "smokybacon"}},
       {{"curlyfry", 4, LEFT}, {"potatoskin", 2, RIGHT}},
       {"kungpao", "kungpao"}},
      // 61
      {"Zod", "Zod", "Tullo Benvo", "dustyblue", 0, 0,
       {{"hogwing", 4, LEFT, "bbq"}, {"strips", 4, ALL, "honeymustard"}},
       {{"celery", 4, RIGHT}},
       {"awesomesauce"}},
      // 62
      {"Bimpet", "Bimpet", "Tullo's Chillunda", "yelloworange", 0, 0,
       {{"boneless", 6, ALL, "medium"}, {"strips", 3, ALL, "calypso"}, {"wing", 3, ALL, "parmesan"}},
       {},
       {}},
      // 63
      {"Ponna Dedazu", "PonnaDedazu", DEFAULT_GAME, "deepred", 0, 0,
       {{"strips", 8, ALL, "bbq"}},
       {{"celery", 4, LEFT}, {"redpepper", 4, RIGHT}},
       {"kungpao"}},
      // 64
      {"Lonk", "Lonk", "Tullo's Quesadel!", "lightred", IS_HUGE, 0,
       {{"shrimp", 3, LEFT, "spicygarlic"}, {"hogwing", 6, RIGHT, "medium"}},
       {},
       {"mangochili", "ranch", "ranch"}},
      // 65
      {"Pelmisse", "Pelmisse", "Tullo Benvo", "bluepurple", 0, 0,
       {{"tofu", 4, ALL, "parmesan"}},
       {{"carrot", 4, LEFT}, {"greenpepper", 2, LEFT}, {"redpepper", 4, RIGHT}, {"celery", 2, RIGHT}},
       {"bluecheese"}},
      // 66
      {"Obla", "Obla", "Tullo's Graddock", "fire", 0, 0,
       {{"boneless", 4, ALL, "thaichili"}},
       {{"cheesecubes", 6, RIGHT}},
       {"mangochili"}},
      // 67
      {"Tesso Dedazu", "TessoDedazu", DEFAULT_GAME, "deepred", IS_HUGE, 0,
       {{"strips", 4, ALL, "wasabi"}, {"shrimp", 4, LEFT, "parmesan"}, {"wing", 2, RIGHT, "scorchberry"}},
       {{"redpepper", 4, RIGHT}},
       {}},
      // 68
      {"Nubel", "Nubel", "Tullo's Graddock", "midblue", 0, 0,
       {{"hogwing", 4, LEFT, "medium"}, {"shrimp", 4, RIGHT, "calypso"}},
       {{"celery", 8, ALL}},
       {"awesomesauce", "kungpao", "awesomesauce", "kungpao"}},
      // 69
      {"Captain Bolu", "CaptainBolu", "Tullo's Chillunda", "yelloworange", 0, 9,
       {{"shrimp", 4, ALL, "buffalo"}, {"shrimp", 4, ALL, "parmesan"}, {"shrimp", 4, ALL, "bbq"}},
       {},
       {"mangochili", "ranch", "kungpao"}},
      // 70
      {"Tambisk", "Tambisk", DEFAULT_GAME, "skyblue", IS_HUGE, 0,
       {{"hogwing", 4, ALL, "wildonion"}, {"hogwing", 8, ALL, "spicygarlic"}},
       {},
       {"bluecheese", "awesomesauce"}},
      // 71
      {"Lempi", "Lempi", "Tullo Benvo", "dustyblue", 0, 0,
       {{"strips", 6, ALL, "calypso"}, {"strips", 3, RIGHT, "honeymustard"}},
       {{"celery", 6, LEFT}},
       {"zestypesto"}},
      // 72
      {"Mayor Devido", "MayorDevido", "Tullo's Frostelle", "seafoam", IS_HUGE, 10,
       {{"hogwing", 4, ALL, "smokybacon"}, {"wing", 2, RIGHT, "buffalo"}},
       {{"celery", 4, RIGHT}, {"potatoskin", 4, LEFT}},
       {"bluecheese", "bluecheese", "bluecheese", "bluecheese"}},
      // 73
      {"Vudovo", "Vudovo", "Tullo's Chillunda", "yelloworange", 0, 0,
       {{"wing", 4, ALL, "wildonion"}, {"shrimp", 2, LEFT, "thaichili"}, {"shrimp", 2, RIGHT, "teriyaki"}},
       {{"celery", 8, ALL}},
       {}},
      // 74
      {"Zovid", "Zovid", "Tullo Benvo", "midred", 0, 0,
       {{"shrimp", 3, ALL, "scorchberry"}, {"wing", 3, ALL, "atomic"}},
       {{"redpepper", 12, ALL}},
       {"kungpao"}},
      // 75
      {"Ulmak", "Ulmak", DEFAULT_GAME, "pink", IS_HUGE, 0,
       {{"strips", 6, ALL, "smokybacon"}},
       {{"greenpepper", 6, ALL}, {"redpepper", 6, ALL}},
       {"ranch"}},
      // 76
      {"Vaviv", "Vaviv", DEFAULT_GAME, "yelloworange", 0, 10,
       {{"wing", 4, ALL, "medium"}, {"boneless", 8, ALL, "buffalo"}},
       {},
       {"zestypesto"}},
      // 77
      {"Dod", "Dod", "Tullo Benvo", "lightred", 0, 0,
       {{"wing", 3, ALL, "wasabi"}, {"boneless", 6, ALL, "teriyaki"}},
       {{"celery", 3, ALL}},
       {"ranch", "kungpao"}},
      // 78
      {"Sekemi", "Sekemi", DEFAULT_GAME, "midred", 0, 0,
       {{"tofu", 4, RIGHT, "spicygarlic"}},
       {{"cheesecubes", 8, ALL}, {"carrot", 4, LEFT}},
       {"ranch"}},
      // 79
      {"Bentsa", "Bentsa", "Tullo's Hot Frankello", "emerald", IS_HUGE, 0,
       {{"hogwing", 3, ALL, "bbq"}},
       {{"redpepper", 6, ALL}, {"celery", 3, ALL}},
       {"mangochili", "bluecheese"}},
      // 80
      {"Kolnet", "Kolnet", "Tullo's Graddock", "skyblue", 0, 0,
       {{"wing", 8, ALL, "parmesan"}, {"boneless", 4, LEFT, "medium"}},
       {{"carrot", 4, RIGHT}},
       {"awesomesauce", "awesomesauce", "mangochili", "mangochili"}},
      // 81
      {"Doruz", "Doruz", "Tullo's Griddlewick", "lime", 0, 0,
       {{"strips", 3, ALL, "honeymustard"}, {"boneless", 3, ALL, "bbq"}},
       {{"fry", 6, ALL}},
       {"awesomesauce"}},
      // 82
      {"Marlu", "Marlu", "Tullo Benvo", "seafoam", 0, 0,
       {{"wing", 2, RIGHT, "honeymustard"}, {"boneless", 2, RIGHT, "parmesan"}},
       {{"celery", 4, ALL}, {"redpepper", 8, LEFT}},
       {"zestypesto", "mangochili"}},
      // 83
      {"Tenpo", "Tenpo", "Tullo's Hot Frankello", "fire", 0, 10,
       {{"boneless", 8, ALL, "spicygarlic"}, {"tofu", 4, LEFT, "teriyaki"}},
       {{"fry", 4, RIGHT}},
       {"kungpao", "mangochili", "ranch"}},
      // 84
      {"Little Omessu", "LittleOmessu", DEFAULT_GAME, "deepred", 0, 0,
       {{"boneless", 4, ALL, "wasabi"}, {"boneless", 4, ALL, "parmesan"}},
       {{"greenpepper", 4, ALL}, {"redpepper", 4, ALL}},
       {"zestypesto"}},
      // 85
      {"Isku", "Isku", "Tullo's Chillunda", "yelloworange", 0, 0,
       {{"boneless", 6, ALL, "teriyaki"}, {"tofu", 2, ALL, "medium"}},
       {{"carrot", 2, ALL}, {"curlyfry", 2, ALL}},
       {"ranch"}},
      // 86
      {"Zaduv", "Zaduv", "Tullo's Graddock", "skyblue", IS_HUGE, 0,
       {{"wing", 4, ALL, "parmesan"}, {"boneless", 2, LEFT, "calypso"}},
       {{"redpepper", 4, LEFT}, {"potatoskin", 4, RIGHT}},
       {"mangochili", "ranch", "mangochili"}},
      // 87
      {"Klempo", "Klempo", "Tullo's Graddock", "brown", 0, 0,
       {{"wing", 8, ALL, "spicygarlic"}},
       {{"fry", 4, LEFT}, {"greenpepper", 4, RIGHT}},
       {"ranch", "bluecheese"}},
      // 88
      {"Dirirar", "Dirirar", "Tullo's Griddlewick", "pink", IS_HUGE, 0,
       {{"tofu", 4, LEFT, "wildonion"}, {"shrimp", 6, RIGHT, "scorchberry"}},
       {{"celery", 4, LEFT}},
       {"awesomesauce", "mangochili", "kungpao"}},
      // 89
      {"Tullo Benvo", "TulloBenvo", "Tullo Benvo", "midblue", 0, 0,
       {{"hogwing", 4, ALL, "calypso"}, {"tofu", 4, LEFT, "wasabi"}, {"wing", 4, RIGHT, "spicygarlic"}},
       {{"carrot", 4, ALL}},
       {}},
  };
}

}  // namespace

// Customer number n is found at index n - 1: customer 1 at index 0, customer 72 at 71 and customer
// 89 at 88. The table has no search of its own and does not check a number, so a caller must turn
// a number into an index and keep it between 0 and 88; operator[] with number 0 or 90 would read
// outside the vector. The numbers in the row comments are a reading aid, and the position alone
// decides.
const std::vector<CustomerDefinitionRow>& customerDefinitionTable() {
  // A function-local static is built once, on the first call, and the language makes other threads
  // wait until that is finished. Being const, the vector is not resized afterwards, so its rows
  // keep their addresses until static objects are destroyed at program exit. CustomerDefinition
  // depends on this, since it holds a reference to its row. Building a fresh vector per call would
  // leave those references dangling as soon as the temporary was gone.
  static const std::vector<CustomerDefinitionRow> table = buildTable();
  // Returned by reference, so callers should bind it to a const reference as well. Storing it in a
  // plain auto variable would copy all 89 rows with their strings and lists, and a
  // CustomerDefinition made from a row of that copy would be valid only as long as the copy
  // exists.
  return table;
}

}  // namespace dinerGame::data::customers
