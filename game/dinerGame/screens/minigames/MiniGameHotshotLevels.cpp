/*
 * Holds the level data as compact text and turns it into the target templates and hit goals that
 * the game's constructor stores. buildEnemySets cuts each level's text at the semicolons and
 * passes the pieces to readTarget, which checks the letters through kindOf and actionOf and builds
 * one template. A level's place in the table is its number, so the empty first entry has to stay.
 * An item that cannot be read is logged and left out, and the rest of its level still loads.
 */
#include <sstream>

#include "dinerGame/screens/minigames/MiniGameHotshot.hpp"
#include "marrowby/api/utils/Tracer.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::Tracer;

namespace {

// The levels, one target per item, in list order:
//   start+duration, type letter (H habandito, G guacamonster, P pinto, C chilifeather)
//   and action letter (p popup, w walk, f fly, j jump), b for the back layer,
//   startX,startY, then optionally >endX,endY (else a pop-up rising in place),
//   rN (rotation) and jH/P (hop height and period).
// clang-format off
const char* const kLevels[] = {
    "",
    "5+30 Hp 256,330; 20+30 Hp 344,320; 60+30 Gp 55,236; 100+60 Hp 469,327; 120+60 Hp 556,322; 140+30 Hp 700,260>582,194 r-50; 170+40 Cp 320,-300>320,-99; 200+100 Hw 660,330>-50,330; 230+100 Hw 660,330>-50,330; 250+30 Hp 55,236",
    "5+30 Hpb 163,229; 15+30 Hp 462,326; 25+30 Hp 259,326; 35+30 Hpb 562,203; 45+30 Hpb 361,234; 75+80 Hwb -50,220>660,220; 95+80 Hwb -50,220>660,220; 115+80 Hwb -50,220>660,220; 96+80 Hw 660,330>-50,320; 116+80 Hw 660,330>-50,320; 135+80 Hw 660,330>-50,320; 136+120 Cf -150,-99>700,-99; 210+30 Gp -139,177>20,139 r80",
    "5+90 Hw 660,330>-50,330; 30+100 Pj 660,330>-50,330 j100/30; 70+100 Pj 690,330>-50,330 j90/28; 110+30 Hpb 511,367>483,236 r-10; 130+30 Gp -26,338>124,318; 170+30 Cp 303,-300>303,-147; 180+30 Cp 439,-300>439,-188; 195+30 Cp 238,-300>238,-37; 215+40 Pj 280,447>280,447 j230/40; 225+40 Pjb 460,447>460,447 j300/40; 245+70 Pj -50,330>660,330 j150/20",
    "5+40 Gp 327,222; 20+100 Hw 660,330>-50,330; 60+100 Hw -50,330>660,330; 80+120 Cf 700,-99>-150,-99; 110+110 Cf 700,-130>-150,-130; 150+40 Pp 327,212; 180+50 Hw 320,330>-50,330; 195+50 Hw 320,330>660,330; 220+50 Hw 320,330>-50,330; 235+50 Hw 320,330>660,330; 260+40 Pp 693,186>589,136 r-50",
    "5+20 Hpb 292,349>222,235 r-30; 10+20 Hpb 286,210; 15+20 Hpb 265,338>347,245 r40; 50+30 Gpb 286,215; 70+20 Hp 286,320; 80+100 Hw 660,330>-50,330; 90+100 Hw 660,330>-50,330; 100+100 Hw 660,330>-50,330; 110+100 Hw 660,330>-50,330; 120+100 Hw 660,330>-50,330; 95+20 Cp 180,-300>180,-120; 120+20 Cp 320,-300>320,-99; 145+20 Cp 460,-300>460,-120; 180+60 Hw 660,330>-50,330",
    "5+40 Hpb 117,299>65,168 r-20; 15+40 Hpb 213,340>242,206 r10; 25+40 Hpb 156,143; 35+40 Hpb 530,297>504,159 r-10; 45+40 Hpb 332,265; 55+40 Hpb 466,347>427,223 r-15; 60+40 Hp 112,340; 65+40 Hpb 595,144; 70+40 Hp 555,340; 100+50 Pjb 253,340>465,340 j150/25; 140+100 Cf -150,-79>700,-79; 200+50 Hpb 117,299>65,168 r-20; 201+50 Hpb 595,144; 210+50 Hpb 156,143; 211+50 Hpb 530,297>504,159 r-10; 220+50 Hpb 213,340>242,206 r10; 221+50 Hpb 466,347>427,223 r-15; 230+50 Hpb 332,265",
    "5+20 Hpb 384,306>356,167 r-10; 10+20 Hpb 451,155; 15+20 Hpb 569,205; 50+20 Cp 264,-300>264,-150; 70+20 Gpb 9,456>87,244 r25; 85+80 Cf 700,-170>-150,-170; 100+90 Hw -50,330>660,330; 105+100 Hw -50,330>660,330; 110+110 Hw -50,330>660,330; 160+70 Pjb 365,262>660,262 j100/35; 190+20 Hpb 46,255; 198+20 Hp 204,334; 206+20 Hp 121,318; 215+20 Gp 390,345; 220+20 Gpb 475,230",
    "5+80 Hw -34,29>324,440 r10; 50+80 Cf 700,-120>-150,-120; 70+30 Hpb 339,255>415,168 r40; 80+30 Hpb 275,223>188,139 r-40; 100+80 Hw 660,330>-50,330; 115+80 Cf -150,-120>700,-120; 116+70 Pj 660,330>-50,330 j120/25; 170+30 Hp -2,241>84,151 r40; 180+30 Hpb 406,342>486,239 r40; 220+30 Cp 488,-300>488,-174; 235+30 Cp 209,-300>209,-123; 250+20 Gp 344,327",
    "5+80 Cf -150,-125>700,-125; 35+85 Cfb -150,-105>700,-105; 75+80 Cf -150,-125>700,-125; 76+100 Pj 660,330>-50,330 j100/30; 100+30 Gpb 204,350>124,330; 120+20 Hpb 490,252>377,143 r-40; 125+20 Hpb 477,309>377,231 r-50; 130+20 Hpb 448,346>340,295 r-60; 160+20 Hpb 437,271>528,138 r35; 170+20 Hpb 459,330>530,241 r35; 180+100 Pj -50,330>660,330 j100/30; 200+30 Cp 575,-300>575,-122; 230+30 Gpb 204,350>314,330",
    "5+70 Pj -50,330>660,330 j100/30; 25+70 Pj 660,330>-50,330 j120/25; 45+75 Pj -50,330>660,330 j110/20; 60+70 Pj 660,330>-50,330 j120/25; 100+30 Gpb 336,284; 105+30 Gp 552,262; 110+30 Gp -16,406>80,265 r35; 130+80 Cf 700,-125>-150,-125; 150+30 Hp 424,326; 151+30 Hpb 63,252>136,156 r30; 153+30 Hp 230,326; 170+80 Hw -50,330>660,330; 190+70 Cf 700,-120>-150,-120; 220+30 Gp 552,262; 235+30 Hpb 63,252>136,156 r30; 260+30 Hp 424,326; 261+30 Hp 230,326",
    "5+100 Pj 660,330>-50,330 j100/30; 20+100 Pj 660,330>-50,330 j90/25; 50+20 Hp 88,86>61,209 r190; 55+20 Hp 173,84>173,204 r180; 60+20 Hp 155,96>243,174 r130; 65+20 Hp 151,87>281,104 r100; 70+20 Hpb 558,284>582,158 r10; 75+20 Hpb 515,291>486,156 r-10; 80+20 Hpb 488,334>416,224 r-25; 100+90 Hw 660,330>-50,330; 130+90 Hw 660,330>-50,330; 160+80 Cf 700,-170>-150,-170; 200+20 Hp 88,86>61,209 r190; 201+25 Hp 173,84>173,204 r180; 202+30 Hp 155,96>243,174 r130; 203+35 Hp 151,87>281,104 r100; 220+70 Pj 660,330>-50,330 j90/15",
    "5+70 Pjb 660,299>-50,299 j100/35; 35+50 Pjb 660,299>-50,299 j100/30; 55+70 Pj -50,330>660,330 j100/22; 90+15 Gpb 670,242>530,242; 110+15 Gpb 5,300>104,227 r25; 120+80 Cf 700,-155>-150,-155; 160+20 Hpb 306,346>260,227 r-20; 165+20 Hpb 333,212; 168+20 Hpb 411,228; 171+20 Hpb 492,232; 175+75 Hw -50,330>660,330; 181+75 Hw -50,330>660,330; 187+75 Hw -50,330>660,330; 193+75 Hw -50,330>660,330; 193+70 Cf 700,-135>-150,-135; 255+30 Hp 123,324; 256+32 Hp 200,320; 257+34 Hp 286,324; 258+36 Hp 366,304; 259+38 Hp 440,324; 260+40 Hp 517,334; 305+50 Pjb 430,340>432,340 j210/50; 310+26 Hpb 306,346>260,227 r-20; 312+27 Hpb 333,212; 314+28 Hpb 411,228; 316+29 Hpb 492,232",
    "5+70 Cf 700,-188>-150,-188; 35+28 Hpb 258,234; 39+28 Hpb 180,233; 43+28 Hpb 101,245; 60+28 Hp 430,359>502,266 r30; 65+28 Hp 394,270>466,158 r30; 90+75 Hw -50,330>660,330; 95+75 Pj -50,330>660,330 j100/50; 105+75 Hw -50,330>660,330; 110+75 Pjb -50,330>660,330 j100/50; 130+15 Cpb 218,-300>218,-136; 135+15 Cpb 85,-300>85,-87; 165+15 Cpb 575,-300>575,-87; 180+35 Gp 110,322; 185+20 Gp 217,247; 195+60 Hw 660,330>-50,330; 210+70 Cf -150,-128>700,-128; 250+28 Hpb 258,234; 254+28 Hpb 180,233; 258+28 Hpb 101,245; 275+75 Pj 435,330>660,330 j150/20; 276+85 Pj 435,330>-50,330 j150/20",
    "5+20 Gp 646,328>534,199 r-30; 10+20 Gp 112,405>178,237 r20; 15+28 Cp 411,-300>411,-146; 20+20 Cp 296,-300>296,-114; 50+75 Hw -50,330>660,330; 56+75 Hw -50,330>660,330; 62+75 Hw -50,330>660,330; 110+16 Hpb 290,338>247,220 r-10; 116+16 Hpb 324,205; 122+16 Hpb 342,348>392,232 r20; 140+75 Pj -50,330>660,330 j130/30; 170+20 Hp 612,220>535,154 r-40; 175+20 Hp 599,272>490,219 r-60; 186+20 Hp 127,332>175,215 r15; 210+70 Cf -150,-128>700,-128; 235+20 Gp 458,332; 240+20 Gp 249,330; 260+75 Pj -50,330>660,330 j130/30; 320+30 Hp 612,220>535,154 r-40; 322+30 Hp 599,272>490,219 r-60; 324+30 Hp 127,332>175,215 r15; 326+30 Hpb 290,338>247,220 r-10; 328+32 Hpb 324,205; 330+34 Hpb 342,348>392,232 r20",
};
// clang-format on

const std::vector<double> kHitAmounts = {0, 10, 11, 10, 10, 12, 15, 13, 11, 11, 15, 15, 22, 19, 21};

// Maps the first letter of an item to its target type. The empty result marks an unknown letter,
// and readTarget rejects the item on it. Case matters: a capital P is a type here, while a small p
// is an action.
std::string kindOf(char letter) {
  switch (letter) {
    case 'H':
      return models::HotshotEnemy::TYPE_PEPPER;
    case 'G':
      return models::HotshotEnemy::TYPE_GUAC;
    case 'P':
      return models::HotshotEnemy::TYPE_PINTO;
    case 'C':
      return models::HotshotEnemy::TYPE_FLYER;
    default:
      return "";
  }
}

// Maps the second letter of an item to its action, with the same empty result for a letter it does
// not know. A new action needs a case here before the tables can use its letter.
std::string actionOf(char letter) {
  switch (letter) {
    case 'p':
      return models::HotshotEnemy::ACTION_POPUP;
    case 'w':
      return models::HotshotEnemy::ACTION_WALK;
    case 'f':
      return models::HotshotEnemy::ACTION_FLY;
    case 'j':
      return models::HotshotEnemy::ACTION_JUMP;
    default:
      return "";
  }
}

// One item of the notation above; null (logged) when it does not read.
std::shared_ptr<models::HotshotEnemy> readTarget(const std::string& item) {
  // The stream reads the item from left to right and skips spaces by itself, so the space that
  // follows a semicolon does no harm. The values set below are what remains when an optional part
  // is absent.
  std::istringstream in(item);
  double start = 0, duration = 0, x = 0, y = 0, endX = -1, endY = -1, rotation = 0, height = 0, period = 0;
  char plus = 0, comma = 0;
  std::string letters;
  // For "5+30 Hp 256,330" this reads start 5, '+', duration 30, letters "Hp", x 256, ',' and y
  // 330. The letters end at the space, so "Hpb" comes in as one word, whose third letter may only
  // be 'b'. The length is tested before letters[0] and letters[1] are used, and that order must
  // stay.
  if (!(in >> start >> plus >> duration >> letters >> x >> comma >> y) || plus != '+' || comma != ',' ||
      letters.size() < 2 || letters.size() > 3 || kindOf(letters[0]).empty() || actionOf(letters[1]).empty() ||
      (letters.size() == 3 && letters[2] != 'b')) {
    Tracer::error("Rovav Iduv: unreadable target \"" + item + "\"");
    return nullptr;
  }
  char sign = 0;
  // Only a '>' opens the end point. An item that stops after its start point has nothing left to
  // peek at and keeps endX and endY at -1. One that goes straight on to a rotation, such as "x,y
  // r80", also keeps them, and its "r80" is left for the loop below.
  if (in >> std::ws && in.peek() == '>' && !(in >> sign >> endX >> comma >> endY)) {
    Tracer::error("Rovav Iduv: unreadable end in \"" + item + "\"");
    return nullptr;
  }
  std::string extra;
  // Takes the remaining words in whatever order they come; a repeated one overwrites the earlier
  // value. The word is never empty here, so extra[0] and substr(1) are valid. "j100/30" leaves
  // "100/30", read as height 100, '/' and period 30, while a bare "r" leaves nothing to read and
  // rejects the item.
  while (in >> extra) {
    std::istringstream part(extra.substr(1));
    char slash = 0;
    const bool ok = extra[0] == 'r'   ? static_cast<bool>(part >> rotation)
                    : extra[0] == 'j' ? static_cast<bool>(part >> height >> slash >> period) && slash == '/'
                                      : false;
    if (!ok) {
      Tracer::error("Rovav Iduv: unreadable \"" + extra + "\" in \"" + item + "\"");
      return nullptr;
    }
  }
  // The third argument is null because a template belongs to no running game; setupEnemies passes
  // the game when it clones one for play.
  return std::make_shared<models::HotshotEnemy>(start, duration, nullptr, kindOf(letters[0]), actionOf(letters[1]),
                                                letters.size() == 3, x, y, endX, endY, rotation, height, period);
}

}  // namespace

// Returns a copy of the goals, indexed by level like the target sets, so a new level needs an
// entry in both tables. The goals are set by hand and do not follow the number of targets: level 1
// asks for 10 and has exactly 10, while level 2 asks for 11 of 13. Taking an item out of level 1
// would leave fewer targets than its goal.
std::vector<double> MiniGameHotshot::buildHitAmounts() { return kHitAmounts; }

std::vector<MiniGameHotshot::EnemyList> MiniGameHotshot::buildEnemySets() {
  std::vector<EnemyList> sets;
  for (const char* level : kLevels) {
    EnemyList list;
    std::string text(level);
    std::size_t from = 0;
    // In "5+30 Hp 256,330; 20+30 Hp 344,320" the first semicolon is at index 15, so the first
    // piece is characters 0 to 14 and the next starts at 16. The last piece has no semicolon and
    // runs to the end of the text; from then becomes size + 1, which ends the loop.
    while (from < text.size()) {
      std::size_t to = text.find(';', from);
      if (to == std::string::npos) to = text.size();
      // A null target is skipped, so the lists hold no null entries and setupEnemies can clone
      // each one unchecked.
      if (auto target = readTarget(text.substr(from, to - from))) list.push_back(std::move(target));
      from = to + 1;
    }
    // Pushed even when the list is empty, since skipping a level would shift the number of those
    // after it.
    sets.push_back(std::move(list));
  }
  return sets;
}

}  // namespace dinerGame::screens
