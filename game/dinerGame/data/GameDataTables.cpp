// The catalogue's fixed tables: shop upgrades, lobby items, prize sets and the
// unlock schedule. Row order matters everywhere: the shop lists follow it, the
// upgrade index is the position, and the topping rows give the profile's
// topping order (and so the layout of saved topping arrays).
#include "dinerGame/data/GameData.hpp"

namespace dinerGame::data {

namespace {

// One lobby item as plain table data, filled by brace initialisation and later unpacked into a
// FurniData by setupFurniItems. Values are matched to fields by position alone, so the field order
// here, the column order of the rows and the argument order of the emplace_back call must change
// together. Neighbouring fields of one type can be swapped without a compile error. A value left
// off the end of a row becomes null, zero or false.
struct FurniRow {
  // Group key of the row. The table uses "g" for items outside a month theme, twelve single
  // capital letters, and "mgb", "mgs" and "mgg" for the bronze, silver and gold mini-game pieces.
  // Rows sharing a key stand together in the table.
  const char* theme;
  // Key by which the rest of the catalogue refers to the item: getFurniFromTag looks it up, the
  // shop lists return it and minigamePrizes names it. It has to be unique, because the lookup can
  // hand back one row for a tag and a second row with the same tag could not be reached
  // separately.
  const char* tag;
  // Display name, free to repeat or change because lookups go by tag. It need not resemble the
  // tag: furni_frankello_table_medium is titled "Boombox", and poster_cheesy is the poster for
  // Parmesan Sauce.
  const char* title;
  // Shop price as a whole number, from 1000 for the cheapest poster to 50000 for the dearest
  // arcade machine. Prize pieces carry a price too, since they are ordinary rows until setPrizes
  // takes them out of the shop.
  int price;
  // Label for what the item improves. It reads "Waiting" on every row whose special is not
  // "score"; the score rows name the food, sauce or customer they favour instead, as in "Thai
  // Chili Sauce" or "Food Critic". It is wording only: the matching machine-readable values are in
  // special, scoreType and toppingType.
  const char* effect;
  // Sentence shown about the item. It may be empty, as it is for several bronze and silver pieces,
  // so code that displays it has to cope with a blank text.
  const char* description;
  // A reference, not a pointer to text like the other columns: each row refers to one of the four
  // names declared below, and those must outlive the table. The reference member also means a
  // FurniRow cannot be assigned to after it is built, which suits a constant table.
  const std::string& type;
  // Horizontal size in grid units. Furniture runs from 2 to 5 and posters from 1 to 3, while walls
  // and floors carry a plain 1 because they have no footprint of their own to describe.
  int width;
  // Second size of the item. It is 1 for every furniture, wall and floor row and varies only for
  // posters, from 1 to 4, where it acts as the height: the Tall Window is 2 wide by 4, the Thin
  // Window 3 wide by 1.
  int depth;
  // Strength of the item's waiting bonus. Ordinary rows run from 1 to 6, with the top value on two
  // arcade machines and the jukebox. The mini-game pieces start where those stop, from 6 to 9, so
  // a small bronze table gives 6 where most small theme tables give 1.
  int waitingOffset;
  // Selects the item's extra behaviour, or "none". The other values in use are "score", "music",
  // "arcade", "bubblegum", "punch", "newspaper", "book", "comics" and "soda". It also decides how
  // the next two columns are read: only "score" and "music" rows fill scoreType, and only "score"
  // rows fill toppingType.
  const char* special;
  // Refines special. For "score" it is "build" when the bonus concerns an ingredient and
  // "customer" when it concerns who is ordering; for "music" it names the player, "boombox",
  // "phonograph" or "jukebox". On all other rows it is "none".
  const char* scoreType;
  // Target of a score bonus. On "build" rows it must equal a topping tag from setupUnlockArray,
  // character for character: the Fries Poster uses "fry", not its own tag poster_frenchfries. On
  // "customer" rows it is a customer key such as "viva". One value fits one topping, so the Ranch
  // or Blue Poster carries "ranch" alone.
  const char* toppingType;
  // Starting value of the item's shop flag. Only wall1 and floor1, the original decor, begin as
  // false. Prize rows begin as true and are switched off later by setPrizes, so this column does
  // not show which items can still be bought once the game is running.
  bool inStore;
};

// Short names that keep the item table's type column readable. They are bound to the constants of
// FurniData, so the type strings are spelled in one place. Those constants must be initialised
// before setupFurniItems reads them, which matters if a catalogue were ever built during static
// initialisation.
const std::string& FURNI = FurniData::TYPE_FURNI;
// Type of the wall-hung items, including the windows. It is the one type whose rows use both size
// columns, so a new poster needs a real width and height rather than a copied 1.
const std::string& POSTER = FurniData::TYPE_POSTER;
// Type of the wallpapers, tagged wall1 to wall37. Every capital-letter theme holds three of them
// and the "g" group holds the starter one, which gives 12 x 3 + 1 = 37. The numbers do not rise
// through the table, since the first theme listed starts at wall8.
const std::string& WALL = FurniData::TYPE_WALLPAPER;
// Type of the floorings, tagged floor1 to floor37 with the same three-per-theme split as the
// wallpapers. The two types stay apart in the data even though getStoreTags offers a single
// "wallfloor" section for both.
const std::string& FLOOR = FurniData::TYPE_FLOORING;

}  // namespace

// Fills shopItems with the 13 upgrades, each row giving tag, title, price, effect and description.
// The assignment replaces the whole vector, so calling it again does not double the list, though
// pointers into the old rows must not be kept. Order is part of the data: getUpgradeFromTag writes
// the 1-based position, making the doorbell 1, booster1 2, alarm1 6, plateguide1 10 and napkin 13.
// Inserting a row in the middle renumbers every upgrade after it.
void GameData::setupShopItems() {
  // Shared by booster1 to booster4. The four rows differ only in tag and title, each costs 12000
  // and is bought separately, so a full set comes to 48000.
  const std::string boosterEffect = "Cook Wings Faster";
  // Held once for the four booster rows so that their descriptions cannot drift apart; a change of
  // wording here reaches all of them.
  const std::string boosterText = "Hold down the booster to cook your food faster.";
  // Shared by alarm1 to alarm4, which follow the same pattern as the boosters: one separately
  // owned upgrade per number, at 9000 each or 36000 for the set.
  const std::string alarmEffect = "Alerts When Cooking";
  // Common description of the four alarms. The plate guides, in contrast, spell out their own
  // texts because the second is a more detailed version and not another copy of the first.
  const std::string alarmText = "Automatically alerts you when to remove food.";
  // The last two rows belong together. The napkin holder brings 10 napkins with it, and the napkin
  // row is the refill, 5 for 1500 or 300 apiece. The refill's effect text is empty, so a display
  // of upgrades has to allow for a blank effect.
  shopItems = {
      {"doorbell", "Doorbell", 3000, "Alert When Customers Enter",
       "You'll hear when new customers enter, no matter where you are."},
      {"booster1", "Cook Booster 1", 12000, boosterEffect, boosterText},
      {"booster2", "Cook Booster 2", 12000, boosterEffect, boosterText},
      {"booster3", "Cook Booster 3", 12000, boosterEffect, boosterText},
      {"booster4", "Cook Booster 4", 12000, boosterEffect, boosterText},
      {"alarm1", "Fryer Alarm 1", 9000, alarmEffect, alarmText},
      {"alarm2", "Fryer Alarm 2", 9000, alarmEffect, alarmText},
      {"alarm3", "Fryer Alarm 3", 9000, alarmEffect, alarmText},
      {"alarm4", "Fryer Alarm 4", 9000, alarmEffect, alarmText},
      {"plateguide1", "Plate Guide 1", 15000, "Helps with Presentation",
       "This helps you judge where to place items on the plate."},
      {"plateguide2", "Plate Guide 2", 35000, "Helps with Presentation", "This Plate Guide is even more detailed."},
      {"napkinholder", "Napkin Holder", 10000, "Stock Napkins to Clean Plates",
       "Stock napkins to wipe messy plates!  Comes with 10 napkins."},
      {"napkin", "Napkins x 5", 1500, "", "Wipe messy plates to get a better score!  Fills your Napkin Holder."},
  };
}

// Rebuilds furniItems from a constant table that is set up on the first call and then kept. The
// vector holds the working objects, whose shop flags may change, while the table keeps the
// starting values. Groups run from "g" through the twelve capital-letter themes to "mgb", "mgs"
// and "mgg", and the shop shows items in that order. Running it again restores the starting flags,
// so setPrizes would have to follow, and it invalidates pointers to the earlier items.
void GameData::setupFurniItems() {
  // theme, tag, title, price, effect, description, type, width, depth, waitingOffset,
  // special, scoreType, toppingType, inStore
  // clang-format off
  static const FurniRow rows[] = {
    {"g", "poster_window", "Large Window", 7500, "Waiting", "Get a view of the outside.", POSTER, 3, 3, 3, "none", "none", "none", true},
    {"g", "poster_window2", "Thin Window", 4500, "Waiting", "Get a (smaller) view of the outside.", POSTER, 3, 1, 2, "none", "none", "none", true},
    {"g", "poster_window3", "Tall Window", 7500, "Waiting", "Let some light in.", POSTER, 2, 4, 3, "none", "none", "none", true},
    {"g", "poster_window4", "Round Window", 5500, "Waiting", "Peek out the porthole.", POSTER, 2, 2, 2, "none", "none", "none", true},
    {"g", "wall1", "Starter Wall", 6000, "Waiting", "Your original Chillunda wall.", WALL, 1, 1, 1, "none", "none", "none", false},
    {"g", "floor1", "Starter Floor", 6000, "Waiting", "Your original flooring.", FLOOR, 1, 1, 1, "none", "none", "none", false},
    {"W", "furni_crisporatable_small", "Sm. Crispora Table", 4500, "Waiting", "A small Crispora table.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"W", "furni_crisporatable_medium", "Md. Crispora Table", 10000, "Waiting", "A medium Crispora table.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"W", "furni_crisporatable_large", "Lg. Crispora Table", 8500, "Waiting", "A large Crispora table.", FURNI, 4, 1, 4, "none", "none", "none", true},
    {"W", "furni_crispora_fencewings", "Wing Sign", 8500, "Wings", "A fence that shows some love for Wings.", FURNI, 4, 1, 3, "score", "build", "wing", true},
    {"W", "furni_crispora_fenceboneless", "Boneless Sign", 8500, "Boneless Wings", "A fence that shows some love for Boneless Wings.", FURNI, 4, 1, 3, "score", "build", "boneless", true},
    {"W", "furni_crispora_fencestrips", "Strips Sign", 8500, "Strips", "A fence that shows some love for Strips.", FURNI, 4, 1, 3, "score", "build", "strips", true},
    {"W", "furni_crispora_fenceshrimp", "Shrimp Sign", 8500, "Shrimp", "A fence that shows some love for Shrimp.", FURNI, 4, 1, 3, "score", "build", "shrimp", true},
    {"W", "furni_crispora_streetlamp", "Street Lamp", 10000, "Waiting", "Light up the lobby.", FURNI, 2, 1, 3, "none", "none", "none", true},
    {"W", "furni_flag1", "Small Flag", 3500, "Waiting", "A little flag on a pole.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"W", "furni_flag2", "Pennant", 2500, "Waiting", "A cheerful pennant.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"W", "furni_flag3", "Banner Flag", 5000, "Waiting", "A proud banner.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"W", "furni_gumball_blackcherry", "Black Cherry Gum", 8500, "Waiting", "Just what the doctor ordered.", FURNI, 2, 1, 2, "bubblegum", "none", "none", true},
    {"W", "poster_thaichili", "Thai Chili Poster", 3500, "Thai Chili Sauce", "Customers crave Thai Chili Sauce.", POSTER, 1, 2, 2, "score", "build", "thaichili", true},
    {"W", "poster_buffalo", "Buffalo Poster", 3500, "Buffalo Sauce", "Customers crave Buffalo Sauce.", POSTER, 3, 1, 2, "score", "build", "buffalo", true},
    {"W", "poster_atomic", "Atomic Poster", 5000, "Atomic Sauce", "Customers crave Atomic Sauce.", POSTER, 3, 3, 3, "score", "build", "atomic", true},
    {"W", "wall8", "Crispora Wall", 6000, "Waiting", "Crisp, clean, Crispora.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"W", "wall9", "Curtain Wall", 6000, "Waiting", "Red Crispora Curtains.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"W", "wall10", "Snowflake Wall", 6000, "Waiting", "A wintry pattern.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"W", "floor8", "Crispora Floor", 6000, "Waiting", "Crisp, clean, Crispora.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"W", "floor9", "Snowflake Floor", 6000, "Waiting", "A wintry pattern.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"W", "floor10", "Ice Floor", 6000, "Waiting", "Slick and shiny.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"F", "furni_chillunda_table_small", "Sm. Chillunda Table", 3500, "Waiting", "A small Chillunda table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"F", "furni_chillunda_table_medium", "Md. Chillunda Table", 5500, "Waiting", "A medium table with Punch.", FURNI, 3, 1, 2, "punch", "none", "none", true},
    {"F", "furni_tiki_table", "Tiki Table", 7500, "Waiting", "A table from the islands.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"F", "furni_palm_tree", "Palm Tree", 10000, "Waiting", "Bring the beach indoors.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"F", "furni_surfboard", "Surfboard", 15000, "Waiting", "Surf's up!", FURNI, 2, 1, 3, "none", "none", "none", true},
    {"F", "furni_plants", "Tropical Plants", 3000, "Waiting", "A row of leafy plants.", FURNI, 4, 1, 2, "none", "none", "none", true},
    {"F", "furni_freezietreats", "Freezie Treats", 12000, "Waiting", "Something cold for a hot day.", FURNI, 5, 1, 4, "none", "none", "none", true},
    {"F", "furni_arcade_grilljak", "GvQ Arcade Game", 50000, "Waiting", "Play Grillroo's arcade game.  Beware, it's tough!", FURNI, 5, 1, 6, "arcade", "none", "none", true},
    {"F", "furni_gumball_cottoncandy", "Cotton Candy Gum", 8500, "Waiting", "So sugary!", FURNI, 2, 1, 2, "bubblegum", "none", "none", true},
    {"F", "poster_cheesecubes", "Cheese Cubes Poster", 3500, "Cheese Cubes", "Customers crave Cheese Cubes.", POSTER, 1, 2, 2, "score", "build", "cheesecubes", true},
    {"F", "poster_chillunda", "Chillunda Poster", 4500, "Waiting", "Sun, sand and surf.", POSTER, 3, 2, 3, "none", "none", "none", true},
    {"F", "poster_calypso", "Calypso Poster", 4000, "Calypso Sauce", "Customers crave Calypso Sauce.", POSTER, 1, 3, 2, "score", "build", "calypso", true},
    {"F", "wall11", "Bamboo Wall", 6000, "Waiting", "Straight from the islands.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"F", "wall12", "Sunset Wall", 6000, "Waiting", "A warm tropical evening.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"F", "wall13", "Wave Wall", 6000, "Waiting", "Catch a wave.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"F", "floor11", "Sand Floor", 6000, "Waiting", "Feel the sand between your toes.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"F", "floor12", "Boardwalk Floor", 6000, "Waiting", "Planks by the sea.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"F", "floor13", "Shell Floor", 6000, "Waiting", "Seashells everywhere.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"B", "furni_burgertable_small", "Sm. Burger Table", 3500, "Waiting", "A small Burger table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"B", "furni_burgertable_medium", "Md. Burger Table", 5500, "Waiting", "A medium Burger table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"B", "furni_burgertable_large", "Lg. Burger Table", 7500, "Waiting", "A large Burger table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"B", "furni_burger_burger", "Giant Burger", 10000, "Waiting", "A burger too big to eat.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"B", "furni_burger_hangingplant", "Hanging Plant", 8000, "Waiting", "A plant in a hanging basket.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"B", "furni_burger_fence", "Burger Fence", 3000, "Waiting", "A short diner fence.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"B", "furni_graddock_balloon", "Graddock Balloons", 4000, "Waiting", "A bunch of party balloons.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"B", "furni_taco_spatula", "Giant Spatula", 6500, "Waiting", "For flipping giant burgers.", FURNI, 3, 1, 1, "none", "none", "none", true},
    {"B", "furni_newspapers", "Newspaper Stand", 8000, "Waiting", "Set out some reading material.", FURNI, 3, 1, 4, "newspaper", "none", "none", true},
    {"B", "poster_scorchberry", "Scorchberry Poster", 4000, "Scorchberry Sauce", "Customers crave Scorchberry Sauce.", POSTER, 3, 1, 2, "score", "build", "scorchberry", true},
    {"B", "poster_viva", "Viva Poster", 3000, "Food Critic", "Make a good impression on the critic.", POSTER, 3, 1, 2, "score", "customer", "viva", true},
    {"B", "poster_ranchbluecheese", "Ranch or Blue Poster", 5000, "Ranch/Blue", "Customers crave Ranch and Blue Cheese.", POSTER, 3, 3, 3, "score", "build", "ranch", true},
    {"B", "wall17", "Diner Wall", 6000, "Waiting", "A classic diner look.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"B", "wall18", "Neon Wall", 6000, "Waiting", "Bright lights, big flavor.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"B", "wall19", "Brick Wall", 6000, "Waiting", "Solid red brick.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"B", "floor17", "Red Checker Tile", 6000, "Waiting", "A classic diner floor.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"B", "floor18", "Diner Floor", 6000, "Waiting", "Black and white squares.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"B", "floor19", "Linoleum Floor", 6000, "Waiting", "Easy to clean.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"H", "furni_frankello_fence", "Frankello Fence", 3000, "Waiting", "A ballpark fence.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"H", "furni_bookshelf", "Bookshelf", 15000, "Waiting", "Grab a book while you wait.", FURNI, 5, 1, 3, "book", "none", "none", true},
    {"H", "furni_frankello_table_small", "Sm. Frankello Table", 3500, "Waiting", "A small baseball table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"H", "furni_frankello_table_medium", "Boombox", 5500, "Waiting", "A medium baseball table with Boombox.", FURNI, 3, 1, 2, "music", "boombox", "none", true},
    {"H", "furni_frankello_table_large", "Lg. Frankello Table", 7500, "Waiting", "A large baseball table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"H", "furni_frankello_peanuts", "Peanut Stand", 5500, "Waiting", "Get your peanuts here!", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"H", "furni_frankello_ball_lamp1", "Ball Lamp", 8000, "Waiting", "A lamp shaped like a baseball.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"H", "furni_frankello_ball_lamp2", "Mitt Lamp", 8000, "Waiting", "A lamp shaped like a glove.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"H", "poster_tofu", "Tofu Poster", 5000, "Tofu Skewers", "Customers crave Tofu Skewers.", POSTER, 3, 3, 3, "score", "build", "tofu", true},
    {"H", "poster_awesomesauce", "Awesome Poster", 4500, "Awesomesauce", "Customers crave Awesome Sauce.", POSTER, 3, 2, 3, "score", "build", "awesomesauce", true},
    {"H", "wall2", "Stadium Wall", 6000, "Waiting", "Take me out to the ballgame.", WALL, 1, 1, 1, "none", "none", "none", true},
    {"H", "wall3", "Pennant Wall", 6000, "Waiting", "Root for the home team.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"H", "wall4", "Scoreboard Wall", 6000, "Waiting", "Keep track of the score.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"H", "floor2", "Turf Floor", 6000, "Waiting", "Fresh-cut ballpark grass.", FLOOR, 1, 1, 1, "none", "none", "none", true},
    {"H", "floor3", "Infield Floor", 6000, "Waiting", "Slide into home.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"H", "floor4", "Bleacher Floor", 6000, "Waiting", "The cheap seats.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"M", "furni_cabin_fireplace", "Fireplace", 12000, "Waiting", "Warm up by the fire.", FURNI, 5, 1, 4, "none", "none", "none", true},
    {"M", "furni_cabin_fence", "Cabin Fence", 3000, "Waiting", "A rustic rail fence.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"M", "furni_cabin_small", "Sm. Cabin Table", 3500, "Waiting", "A small Cabin table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"M", "furni_cabin_medium", "Md. Cabin Table", 5500, "Waiting", "A medium Cabin table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"M", "furni_cabin_large", "Lg. Cabin Table", 7500, "Waiting", "A large Cabin table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"M", "furni_cabin_waffletable", "Waffle Table", 7500, "Waiting", "A table for a hearty breakfast.", FURNI, 4, 1, 4, "none", "none", "none", true},
    {"M", "furni_cabin_log", "Log Bench", 6000, "Waiting", "A seat cut from a fallen tree.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"M", "furni_cabin_pinetree_small", "Small Pine Tree", 5500, "Waiting", "A little evergreen.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"M", "furni_cabin_pinetree", "Pine Tree", 7500, "Waiting", "A tall evergreen.", FURNI, 4, 1, 4, "none", "none", "none", true},
    {"M", "poster_wasabi", "Wasabi Poster", 4500, "Wasabi Sauce", "Customers crave Wasabi Sauce.", POSTER, 3, 2, 3, "score", "build", "wasabi", true},
    {"M", "poster_celery", "Celery Poster", 4000, "Celery", "Customers crave Celery.", POSTER, 3, 1, 2, "score", "build", "celery", true},
    {"M", "poster_curlyfries", "Curly Poster", 4000, "Curly Fries", "Customers crave Curly Fries.", POSTER, 1, 3, 2, "score", "build", "curlyfry", true},
    {"M", "wall5", "Log Wall", 6000, "Waiting", "Like a cozy cabin.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"M", "wall6", "Plaid Wall", 6000, "Waiting", "Warm and woolly.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"M", "wall7", "Mountain Wall", 6000, "Waiting", "A view of the peak.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"M", "floor5", "Plank Floor", 6000, "Waiting", "Rough pine planks.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"M", "floor6", "Purple Carpet", 6000, "Waiting", "Soft underfoot.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"M", "floor7", "Stone Floor", 6000, "Waiting", "Cold and solid.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"T", "furni_tacotable_small", "Sm. Taco Table", 3500, "Waiting", "A small Taco table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"T", "furni_tacotable_medium", "Md. Taco Table", 5500, "Waiting", "A medium Taco table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"T", "furni_tacotable_large", "Lg. Taco Table", 7500, "Waiting", "A large Taco table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"T", "furni_taco_trophy", "Giant Trophy", 10000, "Waiting", "A trophy for the champion.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"T", "furni_taco_cactus", "Cactus", 10000, "Waiting", "Look, but don't touch.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"T", "furni_taco_chilifeather", "Chili Feather", 8000, "Waiting", "A festive chili decoration.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"T", "furni_taco_fence", "Taco Fence", 3000, "Waiting", "A painted fence.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"T", "furni_arcade_pellbrook", "Pellbrook Arcade Game", 45000, "Waiting", "Keep customers busy with Pellbrook's game!", FURNI, 5, 1, 6, "arcade", "none", "none", true},
    {"T", "furni_gumball_cloudberry", "Cloudberry Gum", 8500, "Waiting", "So tart!", FURNI, 2, 1, 2, "bubblegum", "none", "none", true},
    {"T", "poster_carrot", "Carrot Poster", 3000, "Carrot", "Customers crave Carrots.", POSTER, 1, 2, 2, "score", "build", "carrot", true},
    {"T", "poster_greenpepper", "Green Poster", 2000, "Green Pepper", "Customers crave Green Peppers.", POSTER, 1, 1, 1, "score", "build", "greenpepper", true},
    {"T", "poster_zestypesto", "Pesto Poster", 3500, "Zesty Pesto Dip", "Customers crave Zesty Pesto Dip.", POSTER, 1, 3, 2, "score", "build", "zestypesto", true},
    {"T", "poster_medium", "Medium Poster", 5000, "Medium Sauce", "Customers crave Medium Sauce.", POSTER, 2, 3, 3, "score", "build", "medium", true},
    {"T", "wall14", "Adobe Wall", 6000, "Waiting", "Sun-baked clay.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"T", "wall15", "Fiesta Wall", 6000, "Waiting", "Colorful stripes.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"T", "wall16", "Tile Wall", 6000, "Waiting", "Painted tiles.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"T", "floor14", "Terracotta Floor", 6000, "Waiting", "Warm clay tiles.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"T", "floor15", "Fiesta Floor", 6000, "Waiting", "Bright and bold.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"T", "floor16", "Mosaic Floor", 6000, "Waiting", "A pattern of tiny tiles.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"Z", "furni_pizzatable_small", "Sm. Pizza Table", 3500, "Waiting", "A small Pizza table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"Z", "furni_pizzatable_medium", "Md. Pizza Table", 5500, "Waiting", "A medium Pizza table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"Z", "furni_pizzatable_large", "Lg. Pizza Table", 7500, "Waiting", "A large Pizza table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"Z", "furni_pizza_pizzaboxes", "Pizza Boxes", 10000, "Waiting", "A tall stack of pizza boxes.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"Z", "furni_pizza_balloons", "Tullo Benvo Balloons", 10000, "Waiting", "Balloons for a party.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"Z", "furni_pizza_fence", "Pizza Fence", 3000, "Waiting", "A checkered fence.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"Z", "furni_gumball_chocolate", "Chocolate Gum", 8500, "Waiting", "Chocolicious.", FURNI, 2, 1, 2, "bubblegum", "none", "none", true},
    {"Z", "poster_frenchfries", "Fries Poster", 4000, "French Fries", "Customers crave French Fries.", POSTER, 2, 2, 2, "score", "build", "fry", true},
    {"Z", "poster_marrowby", "Marrowby Poster", 1000, "Waiting", "Thanks for playing our game!", POSTER, 2, 1, 2, "none", "none", "none", true},
    {"Z", "poster_dovetto", "Dovetto Poster", 4000, "Waiting", "Promote the Dovetto!", POSTER, 2, 2, 2, "none", "none", "none", true},
    {"Z", "poster_bbq", "BBQ Poster", 4000, "BBQ Sauce", "Customers crave BBQ Sauce.", POSTER, 2, 2, 2, "score", "build", "bbq", true},
    {"Z", "wall20", "Uniform Wall", 6000, "Waiting", "Like the Brimwick uniforms.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"Z", "wall21", "Pizzeria Wall", 6000, "Waiting", "Smells like fresh dough.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"Z", "wall22", "Checker Wall", 6000, "Waiting", "Red and white squares.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"Z", "floor20", "Pizzeria Floor", 6000, "Waiting", "A classic pizzeria floor.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"Z", "floor21", "Checker Floor", 6000, "Waiting", "Red and white tile.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"Z", "floor22", "Brick Oven Floor", 6000, "Waiting", "Warm brick tile.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"O", "furni_arcade_tullobenvo", "Tullo Benvo Arcade", 40000, "Waiting", "Tullo's arcade machine is back!", FURNI, 5, 1, 5, "arcade", "none", "none", true},
    {"O", "furni_vavezizer_table_small", "Sm. Vavezizer Table", 3500, "Waiting", "A small Vavezizer table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"O", "furni_vavezizer_table_medium", "Md. Vavezizer Table", 5500, "Waiting", "A medium Vavezizer table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"O", "furni_vavezizer_table_large", "Lg. Vavezizer Table", 7500, "Waiting", "A large Vavezizer table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"O", "furni_vavezizer_velvet_rope", "Onion Rope", 10000, "Waiting", "A velvet rope for the big night.", FURNI, 5, 1, 5, "none", "none", "none", true},
    {"O", "furni_vavezizer_thegreatonion", "The Great Onion", 13000, "Waiting", "The star of the show.", FURNI, 4, 1, 5, "none", "none", "none", true},
    {"O", "furni_vavezizer_gumball_onion", "Gummy Onion Gum", 8500, "Waiting", "The gummy is now in gum form!", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"O", "furni_onion_2", "Onion Statue", 10000, "Waiting", "A golden onion on a stand.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"O", "poster_wildonion", "Wild Onion Poster", 4500, "Wild Onion Sauce", "Customers crave Wild Onion Sauce.", POSTER, 2, 3, 3, "score", "build", "wildonion", true},
    {"O", "poster_ticket", "Ticket Poster", 2500, "Waiting", "Admit one.", POSTER, 2, 1, 2, "none", "none", "none", true},
    {"O", "poster_mangochili", "Mango Chili Poster", 4000, "Mango Chili Dip", "Customers crave Mango Chili Dip.", POSTER, 2, 2, 2, "score", "build", "mangochili", true},
    {"O", "wall23", "Theater Wall", 7000, "Waiting", "Rich red drapes.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"O", "wall24", "Fort Kelvry", 7000, "Waiting", "From Tullo Benvo 2.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"O", "wall25", "Marquee Wall", 7000, "Waiting", "Lights on the big night.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"O", "floor23", "Leekmoor Carpet", 7500, "Waiting", "A carpet fit for a premiere.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"O", "floor24", "Red Carpet Floor", 7500, "Waiting", "Walk like a star.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"O", "floor25", "Gold Star Floor", 7500, "Waiting", "Stars on every tile.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"L", "furni_guilded_small", "Sm. Gilded Table", 10000, "Waiting", "A small Gilded table.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"L", "furni_guilded_medium", "Md. Gilded Table", 15000, "Waiting", "A medium Gilded table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"L", "furni_guilded_large", "Lg. Gilded Table", 20000, "Waiting", "A large Gilded table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"L", "furni_tullobenvo_bust", "Tullo Bust", 25000, "Waiting", "A bust of a true hero.", FURNI, 2, 1, 4, "none", "none", "none", true},
    {"L", "furni_velvet_rope", "Velvet Rope", 7500, "Waiting", "Keep the line in order.", FURNI, 5, 1, 2, "none", "none", "none", true},
    {"L", "furni_tall_pillar", "Tall Pillar", 12000, "Waiting", "A grand marble pillar.", FURNI, 2, 1, 3, "none", "none", "none", true},
    {"L", "furni_dedazu_painting", "Dedazu Painting", 12000, "Dedazu Tip", "The Dedazus tip better near their portrait.", FURNI, 4, 1, 3, "score", "customer", "dedazu", true},
    {"L", "furni_phonograph", "Phonograph", 17500, "Waiting", "A classy way to listen to some music.", FURNI, 3, 1, 3, "music", "phonograph", "none", true},
    {"L", "furni_arcade_forgeling", "Forgeling Arcade", 40000, "Waiting", "Play the medieval hit Forgeling!", FURNI, 5, 1, 5, "arcade", "none", "none", true},
    {"L", "poster_honeymustard", "Honey Poster", 4000, "Honey Mustard", "Customers crave Honey Mustard Sauce.", POSTER, 2, 2, 2, "score", "build", "honeymustard", true},
    {"L", "poster_garlic", "Garlic Poster", 4500, "Spicy Garlic", "Customers crave Spicy Garlic Sauce.", POSTER, 3, 2, 2, "score", "build", "spicygarlic", true},
    {"L", "poster_potatoskins", "Potato Poster", 4000, "Potato Skins", "Customers crave Potato Skins.", POSTER, 2, 2, 2, "score", "build", "potatoskin", true},
    {"L", "wall26", "Gilded Wall", 7000, "Waiting", "Golden trim everywhere.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"L", "wall27", "Damask Wall", 7000, "Waiting", "An elegant old pattern.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"L", "wall28", "Marble Wall", 7000, "Waiting", "Polished stone.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"L", "floor26", "Marble Floor", 7500, "Waiting", "Polished stone tile.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"L", "floor27", "Parquet Floor", 7500, "Waiting", "Fine wooden inlay.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"L", "floor28", "Gold Tile Floor", 7500, "Waiting", "Fit for royalty.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"P", "furni_piratebash_table_small", "Sm. Pirate Table", 3500, "Waiting", "A small Pirate table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"P", "furni_piratebash_table_medium", "Md. Pirate Table", 5500, "Waiting", "A medium Pirate table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"P", "furni_piratebash_table_large", "Lg. Pirate Table", 7500, "Waiting", "A large Pirate table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"P", "furni_piratebash_anchor", "Anchor", 7500, "Waiting", "Drop anchor and stay a while.", FURNI, 2, 1, 3, "none", "none", "none", true},
    {"P", "furni_piratebash_cannon", "Cannon", 12000, "Waiting", "Fire in the hold!", FURNI, 4, 1, 4, "none", "none", "none", true},
    {"P", "furni_piratebash_flag", "Pirate Flag", 5000, "Waiting", "Fly the colors.", FURNI, 2, 1, 2, "none", "none", "none", true},
    {"P", "furni_comicbooks", "Comic Books", 15000, "Waiting", "Flip through some comics while you wait!", FURNI, 2, 1, 3, "comics", "none", "none", true},
    {"P", "poster_cheesy", "Cheesy Poster", 4500, "Parmesan Sauce", "Customers crave Parmesan Sauce.", POSTER, 3, 2, 3, "score", "build", "parmesan", true},
    {"P", "wall29", "Ship Wall", 6000, "Waiting", "Wooden hull planks.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"P", "wall30", "Map Wall", 6000, "Waiting", "X marks the spot.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"P", "wall31", "Porthole Wall", 6000, "Waiting", "A view of the sea.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"P", "floor29", "Deck Floor", 6000, "Waiting", "Swab the deck!", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"P", "floor30", "Rope Floor", 6000, "Waiting", "Knots and nets.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"P", "floor31", "Treasure Floor", 6000, "Waiting", "Gold coins underfoot.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"C", "furni_chilifest_table_small", "Sm. Chilifest Table", 3500, "Waiting", "A small Chilifest table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"C", "furni_chilifest_table_medium", "Md. Chilifest Table", 5500, "Waiting", "A medium Chilifest table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"C", "furni_chilifest_table_large", "Lg. Chilifest Table", 7500, "Waiting", "A large Chilifest table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"C", "furni_chilifest_chainlink", "Chain-link Fence", 10000, "Waiting", "A tough fence.", FURNI, 5, 1, 5, "none", "none", "none", true},
    {"C", "furni_chilifest_arcade_ruzu", "Brawlix Ruzu Arcade", 40000, "Waiting", "Keep the dream alive with Brawlix Ruzu: When Chili Attacks!", FURNI, 5, 1, 5, "arcade", "none", "none", true},
    {"C", "furni_chilifest_tires", "Tire Stack", 13000, "Waiting", "A wall of old tires.", FURNI, 5, 1, 5, "none", "none", "none", true},
    {"C", "poster_hogwings", "Hog Poster", 4500, "Hog Wings", "Customers crave Hog Wings.", POSTER, 3, 2, 2, "score", "build", "hogwing", true},
    {"C", "poster_teriyaki", "Teriyaki Poster", 4500, "Teriyaki Sauce", "Customers crave Teriyaki Sauce.", POSTER, 2, 3, 3, "score", "build", "teriyaki", true},
    {"C", "wall32", "Flame Wall", 6000, "Waiting", "Too hot to touch.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"C", "wall33", "Chili Wall", 6000, "Waiting", "Chili peppers all around.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"C", "wall34", "Garage Wall", 6000, "Waiting", "Grease and grit.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"C", "floor32", "Diamond Plate Floor", 6000, "Waiting", "Built tough.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"C", "floor33", "Asphalt Floor", 6000, "Waiting", "Straight from the street.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"C", "floor34", "Flame Floor", 6000, "Waiting", "Hot stuff.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"V", "furni_valentine_table_small", "Sm. Valentine Table", 3500, "Waiting", "A small Valentine table.", FURNI, 2, 1, 1, "none", "none", "none", true},
    {"V", "furni_valentine_table_medium", "Md. Valentine Table", 5500, "Waiting", "A medium Valentine table.", FURNI, 3, 1, 2, "none", "none", "none", true},
    {"V", "furni_valentine_table_large", "Lg. Valentine Table", 7500, "Waiting", "A large Valentine table.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"V", "furni_valentine_balloons", "Heart Balloons", 4000, "Waiting", "Love is in the air.", FURNI, 3, 1, 3, "none", "none", "none", true},
    {"V", "furni_valentine_fence", "Valentine Fence", 3000, "Waiting", "A fence with hearts.", FURNI, 4, 1, 3, "none", "none", "none", true},
    {"V", "furni_valentine_jukebox", "Jukebox", 45000, "Waiting", "Put on some tunes for your guests.", FURNI, 3, 1, 6, "music", "jukebox", "none", true},
    {"V", "furni_valentine_gumball_strawberry", "Strawberry Gum", 8500, "Waiting", "Very berry gum!", FURNI, 2, 1, 2, "bubblegum", "none", "none", true},
    {"V", "poster_kungpao", "Kung Pao Poster", 5000, "Kung Pao Dip", "Customers crave Kung Pao Dip.", POSTER, 2, 3, 3, "score", "build", "kungpao", true},
    {"V", "poster_redpepper", "Red Pepper Poster", 1500, "Red Peppers", "Customers crave Red Peppers.", POSTER, 1, 1, 1, "score", "build", "redpepper", true},
    {"V", "poster_bacon", "Bacon Poster", 2500, "Smoky Bacon", "Customers crave Smoky Bacon Sauce.", POSTER, 1, 3, 2, "score", "build", "smokybacon", true},
    {"V", "wall35", "Heart Wall", 6000, "Waiting", "Hearts all over.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"V", "wall36", "Lace Wall", 6000, "Waiting", "Sweet and delicate.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"V", "wall37", "Rose Wall", 6000, "Waiting", "A rose for you.", WALL, 1, 1, 2, "none", "none", "none", true},
    {"V", "floor35", "Heart Floor", 6000, "Waiting", "Hearts underfoot.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"V", "floor36", "Pink Floor", 6000, "Waiting", "Pretty in pink.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"V", "floor37", "Rose Petal Floor", 6000, "Waiting", "A path of petals.", FLOOR, 1, 1, 2, "none", "none", "none", true},
    {"mgb", "furni_bronze_table_small", "Sm. Pagoda Table", 3500, "Waiting", "A small classic table.", FURNI, 2, 1, 6, "none", "none", "none", true},
    {"mgb", "furni_bronze_table_medium", "Md. Pagoda Table", 5500, "Waiting", "A medium classic table", FURNI, 3, 1, 7, "none", "none", "none", true},
    {"mgb", "furni_bronze_table_large", "Lg. Pagoda Table", 7500, "Waiting", "A large classic table.", FURNI, 4, 1, 8, "none", "none", "none", true},
    {"mgb", "furni_bronze_fence", "Pagoda Fence", 7500, "Waiting", "", FURNI, 4, 1, 8, "none", "none", "none", true},
    {"mgb", "furni_bronze_flag", "Eastern Flag", 8000, "Waiting", "", FURNI, 2, 1, 6, "none", "none", "none", true},
    {"mgb", "furni_bronze_bonsai", "Bonsai", 8000, "Waiting", "", FURNI, 2, 1, 8, "none", "none", "none", true},
    {"mgb", "furni_bronze_gumball", "Boba Bubble Gum", 8500, "Waiting", "", FURNI, 2, 1, 6, "bubblegum", "none", "none", true},
    {"mgs", "furni_silver_potogold", "Pot O' Gold", 8500, "Waiting", "A lucky pot of gold!", FURNI, 3, 1, 7, "none", "none", "none", true},
    {"mgs", "furni_silver_umbrella", "Jubliee Umbrella", 8500, "Waiting", "Stay in the shade.", FURNI, 4, 1, 7, "none", "none", "none", true},
    {"mgs", "furni_silver_popmachine", "Soda Machine", 25000, "Waiting", "", FURNI, 4, 1, 9, "soda", "none", "none", true},
    {"mgs", "furni_silver_table_small", "Sm. Jubilee Table", 3500, "Waiting", "A small patriotic table.", FURNI, 2, 1, 6, "none", "none", "none", true},
    {"mgs", "furni_silver_table_medium", "Md. Jubilee Table", 5500, "Waiting", "A medium Jubilee table.", FURNI, 3, 1, 7, "none", "none", "none", true},
    {"mgs", "furni_silver_table_large", "Lg. Jubilee Table", 7500, "Waiting", "A large Jubilee table.", FURNI, 4, 1, 8, "none", "none", "none", true},
    {"mgs", "furni_silver_gumball", "Fizzpop Gum", 8500, "Waiting", "", FURNI, 2, 1, 6, "bubblegum", "none", "none", true},
    {"mgg", "furni_gold_rope", "Fancy Ropes", 10000, "Waiting", "A fancier Velvet Rope.", FURNI, 5, 1, 7, "none", "none", "none", true},
    {"mgg", "furni_gold_balloon", "Fancy Balloons", 10000, "Waiting", "Celebrate with Dirirar!", FURNI, 3, 1, 6, "none", "none", "none", true},
    {"mgg", "furni_gold_table_small", "Sm. Fancy Table", 3500, "Waiting", "A small table from Dirirar!", FURNI, 2, 1, 6, "none", "none", "none", true},
    {"mgg", "furni_gold_table_medium", "Md. Fancy Table", 5500, "Waiting", "A medium table from Dirirar!", FURNI, 3, 1, 7, "none", "none", "none", true},
    {"mgg", "furni_gold_table_large", "Lg. Fancy Table", 7500, "Waiting", "A large table from Dirirar!", FURNI, 4, 1, 8, "none", "none", "none", true},
    {"mgg", "furni_gold_hat", "Fancy Hat", 9000, "Waiting", "Dirirar's famous hat.", FURNI, 3, 1, 6, "none", "none", "none", true},
    {"mgg", "furni_gold_gumball", "Fancy Gumballs", 7000, "Waiting", "Something to chew while they wait.", FURNI, 2, 1, 6, "bubblegum", "none", "none", true},
  };
  // clang-format on
  furniItems.clear();
  // Takes the space for the whole table at once, so the loop below appends without moving the
  // items already built. The count comes from the array itself and follows when rows are added or
  // removed.
  furniItems.reserve(std::size(rows));
  // Goes through the table from top to bottom, which is what carries the row order over into the
  // vector and from there into the shop lists. Nothing is skipped here, not even rows with inStore
  // false: owned starter decor must still be found by tag.
  for (const auto& r : rows) {
    // Constructs the item in place from all 14 columns, in the order FurniRow declares them.
    // Width, depth and waitingOffset are all integers, and the last three text columns are all
    // strings, so a swapped pair here would compile and quietly give every item wrong values.
    furniItems.emplace_back(r.theme, r.tag, r.title, r.price, r.effect, r.description, r.type, r.width, r.depth,
                            r.waitingOffset, r.special, r.scoreType, r.toppingType, r.inStore);
  }
}

// Fills the 7 prize sets of 16 tags each, 112 different prizes in all. Every set has 6 ordinary
// lobby items, 7 tags that are not in furniItems, and then one bronze, one silver and one gold
// piece. Those 7 are why setPrizes has to wait for the clothing catalogue. The medal positions
// count from 0, so a set must keep exactly 13 tags ahead of them; adding a prize at the front
// would push the bronze piece to 14. Each of the 21 medal pieces is used once.
void GameData::setupMinigamePrizes() {
  // Positions 13 to 15 of every set are its bronze, silver and gold pieces.
  minigamePrizes = {
      {"cadet_02", "floor7", "furni_cabin_medium", "body_backpack02", "maple_shirt_2", "shoes6", "poster_curlyfries",
       "belt_08", "pants_buffaloes", "wall5", "furni_piratebash_table_small", "jacket_13", "furni_bookshelf",
       "furni_bronze_table_small", "furni_silver_potogold", "furni_gold_rope"},
      {"poster_buffalo", "beanie_01", "furni_chilifest_table_medium", "pants_02", "wall12", "body_backbag02",
       "stpaddys_shirt_4", "furni_chillunda_table_small", "belt_09", "shoes7", "floor11", "jacket_09",
       "furni_cabin_fireplace", "furni_bronze_table_medium", "furni_silver_umbrella", "furni_gold_balloon"},
      {"ballhat02", "poster_chillunda", "bigtop_shirt_2", "wall16", "darkarmwarmers", "furni_vavezizer_table_large",
       "belt_03", "floor22", "shoes4", "furni_surfboard", "pants_10", "furni_tacotable_medium", "jacket_06",
       "furni_bronze_table_large", "furni_silver_popmachine", "furni_gold_gumball"},
      {"poster_garlic", "wall17", "shirt_05b", "pants_14", "furni_burgertable_large", "wristwatch",
       "furni_taco_spatula", "belt_06", "shoes9", "floor25", "jacket_04", "hat13", "furni_piratebash_cannon",
       "furni_bronze_fence", "furni_silver_table_small", "furni_gold_hat"},
      {"furni_pizzatable_medium", "jacket_03", "floor29", "body_dogtags", "poster_ticket", "pants_12", "shoes11",
       "glasses03", "wall22", "shirt_08", "furni_taco_trophy", "hat09", "furni_tullobenvo_bust", "furni_bronze_flag",
       "furni_silver_table_medium", "furni_gold_table_small"},
      {"hat03", "poster_dovetto", "wristband3", "furni_pizza_pizzaboxes", "glasses07", "floor34", "shirt_13", "shoes18",
       "wall27", "pants_13", "furni_guilded_medium", "jacket_14", "furni_arcade_forgeling", "furni_bronze_bonsai",
       "furni_silver_gumball", "furni_gold_table_medium"},
      {"body_lightbeadnecklace", "poster_carrot", "hat14", "floor17", "shirt_buffaloes", "body_scarf02",
       "furni_burger_burger", "pants_crushers", "wall35", "furni_frankello_table_large", "shoes19", "jacket_woollies",
       "furni_vavezizer_thegreatonion", "furni_bronze_gumball", "furni_silver_table_large", "furni_gold_table_large"},
  };
}

// Rebuilds the unlock schedule as one flat list of 123 rows: 34 toppings, 13 starting customers, 8
// fillers and 68 customers tied to ranks. Each row carries a rank and a kind, and the queries
// select by those. Rank 0 gives 7 toppings and 13 customers at once, rank 1 gives Spicy Garlic
// Sauce and one customer, ranks 28 to 68 give a customer only, and higher ranks give nothing new.
void GameData::setupUnlockArray() {
  // Local to this function because the rows are only an intermediate form: the loop below turns
  // each into an UnlockData of kind "topping". Its column order differs from that of the
  // constructor, which takes the rank first.
  struct ToppingRow {
    // Identifier of the topping, also used by the toppingType column of the lobby items. Renaming
    // one here without changing its poster or sign would leave that item's bonus pointing at a
    // topping that does not exist.
    const char* tag;
    // Name for display. Only topping rows supply one; the customer and filler rows are built
    // without a title and have just their name as the tag.
    const char* title;
    // Rank at which the topping unlocks, 0 meaning available from the start. Ranks 1 to 27 each
    // have exactly one topping, spread across the four groups, so the ranks jump about in the
    // table. Sorting the rows by rank would break the grouped order; to move an unlock, change the
    // number and leave the row where it is.
    int rank;
  };
  // The profile's topping order: meats, sauces, sides, dips.
  static const ToppingRow toppings[] = {
      {"wing", "Wings", 0},
      {"boneless", "Boneless Wings", 5},
      {"strips", "Chicken Strips", 13},
      {"tofu", "Tofu Skewers", 17},
      {"shrimp", "Shrimp", 20},
      {"hogwing", "Hog Wings", 24},
      {"bbq", "BBQ Sauce", 0},
      {"buffalo", "Buffalo Sauce", 0},
      {"spicygarlic", "Spicy Garlic Sauce", 1},
      {"calypso", "Calypso Sauce", 3},
      {"smokybacon", "Smoky Bacon Sauce", 6},
      {"atomic", "Atomic Sauce", 8},
      {"honeymustard", "Honey Mustard Sauce", 10},
      {"thaichili", "Thai Chili Sauce", 12},
      {"teriyaki", "Teriyaki Sauce", 14},
      {"medium", "Medium Sauce", 18},
      {"parmesan", "Parmesan Sauce", 21},
      {"scorchberry", "Scorchberry Sauce", 23},
      {"wildonion", "Wild Onion Sauce", 25},
      {"wasabi", "Wasabi Sauce", 27},
      {"carrot", "Carrots", 0},
      {"celery", "Celery", 0},
      {"curlyfry", "Curly Fries", 2},
      {"redpepper", "Red Peppers", 4},
      {"greenpepper", "Green Peppers", 9},
      {"fry", "French Fries", 15},
      {"potatoskin", "Potato Skins", 19},
      {"cheesecubes", "Cheese Cubes", 22},
      {"bluecheese", "Blue Cheese Dip", 0},
      {"ranch", "Ranch Dip", 0},
      {"mangochili", "Mango Chili Dip", 7},
      {"awesomesauce", "Awesome Sauce Dip", 11},
      {"kungpao", "Kung Pao Dip", 16},
      {"zestypesto", "Zesty Pesto Dip", 26},
  };
  // The 13 customers a new game begins with. They are kept apart from the ranked list because they
  // share rank 0, while a place in that list always means a rank of 1 or more.
  static const char* const starterCustomers[] = {"Viva",           "Deradu",  "Vizor",  "Vivo",  "Dirur",
                                                 "Rivadeviz Arid", "Durizar", "Pemlin", "Tobek", "Selka",
                                                 "Konab",          "Zuravov", "Quarn"};
  // Names entered under the separate kind "filler", so that getUnlocksAtRank leaves them out of
  // its normal result and a player is not told of them as new customers. Since all 8 have rank 0,
  // asking for fillers returns the full group at rank 0 and at every rank above it.
  static const char* const fillers[] = {"Dide", "Duvudede", "Dive", "Rizav", "Davo", "Duvero", "Zudora", "Divod"};
  // One new customer for every rank from 1, in rank order.
  // clang-format off
  static const char* const rankCustomers[] = {
      /*  1 */ "Didade", "Vizi", "Lumasto", "Duzu", "Vodor", "Vivur", "Pakki Zur", "Rozeve", "Zaduza", "Dozezud",
      /* 11 */ "Zarad Zazovir", "Sontela", "Bemu", "Diroda", "Big Pelno", "Ikku", "Dorezad", "Temani", "Zizaza", "Zovev",
      /* 21 */ "Leskin", "Dorin", "Ampel", "Ruzu", "Tumbo Fan", "Zudiv", "Vezov", "Pobbit", "Varoz", "Melbito",
      /* 31 */ "Vuz", "Kembil", "Nalsi", "Plemko", "Zariziz", "Ridazo", "Kalbo Dedazu", "Rireva", "Tesbi", "Zod",
      /* 41 */ "Bimpet", "Ponna Dedazu", "Lonk", "Pelmisse", "Obla", "Tesso Dedazu", "Nubel", "Captain Bolu", "Tambisk", "Lempi",
      /* 51 */ "Mayor Devido", "Vudovo", "Zovid", "Ulmak", "Vaviv", "Dod", "Sekemi", "Bentsa", "Kolnet", "Doruz",
      /* 61 */ "Marlu", "Tenpo", "Little Omessu", "Isku", "Zaduv", "Klempo", "Dirirar", "Tullo Benvo",
  };
  // clang-format on

  unlockArray.clear();
  // Toppings go in first, so a topping's position in the schedule equals its position in the
  // table: meats at 0 to 5, sauces at 6 to 19, sides at 20 to 27 and dips at 28 to 33. A seventh
  // meat added after hogwing would move bbq from 6 to 7 and shift everything behind it, which
  // saved topping arrays would then no longer match.
  for (const auto& t : toppings) unlockArray.emplace_back(t.rank, "topping", t.tag, t.title);
  // Follows the toppings, taking positions 34 to 46. The literal 0 makes these rows part of the
  // same exact-rank query that finds the starting toppings, so the opening set needs no special
  // case.
  for (const char* name : starterCustomers) unlockArray.emplace_back(0, "customer", name);
  // Differs from the line before only in the kind, and that word alone keeps these 8 rows, at
  // positions 47 to 54, out of the ordinary rank unlocks. It must match the text the queries
  // compare with.
  for (const char* name : fillers) unlockArray.emplace_back(0, "filler", name);
  // Starts at 1 because rank 0 is already covered by the starting customers. The counter is what
  // ties a name to its rank; the numbers in the comments beside the names only help a reader find
  // the place.
  int rank = 1;
  // The post-increment passes the current rank and then moves on, so the first name gets 1, the
  // second 2 and the last, the 68th, gets 68. Inserting or removing a name therefore shifts the
  // unlock rank of every later customer by one, and a rank without a customer cannot be expressed.
  // Replacing a name in place leaves the others untouched.
  for (const char* name : rankCustomers) unlockArray.emplace_back(rank++, "customer", name);
}

}  // namespace dinerGame::data
