// Shows the chef figure as the game draws it: the preset looks "zovid" and "davo"
// and a custom look, each facing front and from behind, blinking and playing the
// rig's labels in turn; or a sheet of clothing thumbnails.
//   workerview [figures|thumbs] [--label NAME] [--every N] [--sheet N] [--gender G] [--bitmaps]
//              [--small] [--frames N] [--png PATH] [--headless] [--assets DIR] [--asset-autocreate]
// --png runs headless: N frames (default 1), then the stage is written as a PNG. In the
// window, Space plays the next label, Tab switches page, Left and Right turn the sheets.
#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../common/ViewerHost.hpp"
#include "assets/Current.hpp"
#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/models/Worker.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"

namespace {

using dinerGame::data::WorkerData;
using dinerGame::models::Worker;

// The labels the game's screens play on the figure, in the order shown.
const char* const kLabels[] = {
    "stand", "turnaround", "startday", "standendday", "score_ok", "score_happy", "score_sad", "standoffset",
    "levelup", "payday", "leanin", "starttakeorder", "startplaceorder", "zozudodeved_stand", "zozudodeved_lift",
    "react1", "react2", "react1_mirror", "react2_mirror", "run", "runreverse", "walk", "standpad", "waitplaceorder"};
// Taken from the array, so a label added to or cut from kLabels moves the wrap in nextLabel with
// it.
constexpr int kLabelCount = static_cast<int>(std::size(kLabels));
constexpr int kCols = 10, kRows = 6, kPerSheet = kCols * kRows;

// The values here hold for each option the command line leaves out. Viewer keeps a reference to
// this struct, so it must outlive the viewer.
struct Args {
  std::string page = "figures";
  std::string label = "stand";
  int every = 90;
  int sheet = 0;
  std::string gender = "male";
  bool bitmaps = false;
  bool small = false;
  // -1 means --frames was not given; parseCount accepts nothing below 0, so the two can't be
  // confused. main then picks the count by mode.
  int frames = -1;
  std::string png;
  bool headless = false;
  assets::AssetArgs assetArgs;
};

// Accepts text only if the whole of it is a decimal number within lo to hi, and leaves out
// untouched otherwise. "12x" fails because strtol stops at the x. A number too large for long
// comes back as the limit of long, which the range test turns down.
bool parseCount(const std::string& text, int lo, int hi, int& out) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  // The empty test is needed because strtol reads "" as 0 with end on the terminator, which would
  // pass wherever lo is 0.
  if (text.empty() || *end || n < lo || n > hi) return false;
  out = static_cast<int>(n);
  return true;
}

bool parse(int argc, char** argv, Args& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // This has to come before the loop, which rejects words it does not know, the asset options
  // included.
  out.assetArgs = assets::takeAssetArgs(args);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last matches no branch and ends in the final else,
    // so parse fails. The value itself is not looked at here: "--label --small" takes "--small" as
    // the label.
    const bool hasValue = i + 1 < args.size();
    if (a == "--frames" && hasValue) {
      if (!parseCount(args[++i], 0, 1000000, out.frames)) return false;
    } else if ((a == "--png" || a == "--snapshot") && hasValue) {
      out.png = args[++i];
      // A picture is written only on the headless path in main, so asking for one switches to it.
      out.headless = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--every" && hasValue) {
      if (!parseCount(args[++i], 1, 100000, out.every)) return false;
    } else if (a == "--sheet" && hasValue) {
      if (!parseCount(args[++i], 0, 1000, out.sheet)) return false;
    } else if (a == "--label" && hasValue) {
      out.label = args[++i];
    } else if (a == "--gender" && hasValue) {
      out.gender = args[++i];
    } else if (a == "--bitmaps") {
      out.bitmaps = true;
    } else if (a == "--small") {
      out.small = true;
    } else if (a == "figures" || a == "thumbs") {
      out.page = a;
    } else {
      return false;
    }
  }
  return true;
}

// A look made in the editor: every kind of piece the layers place.
void dressCustom(WorkerData& d) {
  d.setGender("female");
  d.skinTone = 0x926041;
  d.hairColor = 0xCF6130;
  d.eyeStyle = 23;
  d.eyeDefaultExpression = 13;
  d.eyeSpacing = 1;
  d.headHeight = 3;
  d.weightScale = 1.2;
  d.hair = "hair_ponytailM";
  d.bangs = "hairparts_b_arc";
  d.hat = "hat01";
  d.accd = "glasses01";
  d.shirt = "thanksgiving_shirt_1";
  d.jacket = "jacket_02";
  d.acca = "body_backpack01";
  d.accc = "wristband1";
  d.pants = "pants_03";
  d.shoes = "shoes5";
}

rt::Ref<rt::TextField> caption(const std::string& text, double x, double y, double width, double size) {
  auto t = rt::make<rt::TextField>();
  rt::TextFormat f;
  f.font = "Arial";
  f.size = size;
  f.color = 0xFFFFFF;
  f.align = "center";
  t->setDefaultTextFormat(f);
  t->selectable = false;
  t->setMouseEnabled(false);
  t->setX(x);
  t->setY(y);
  t->setWidth(width);
  // Size 8 gives a height of 14, which fits the 15 units thumbnailSheet leaves at the foot of a
  // cell.
  t->setHeight(size + 6);
  t->setText(text);
  return t;
}

// The three looks, each from the front and from behind, playing one label together.
class FiguresPage {
 public:
  FiguresPage(dinerGame::core::GameModule& game, rt::EventDispatcher& changes, rt::Sprite& parent)
      : page_(rt::make<rt::Sprite>()) {
    // The three looks are filled in before the loop below hands them to the workers.
    zovid_.setupPremadeMale();
    davo_.setupPremadeFemale();
    dressCustom(custom_);
    parent.addChild(page_);
    // A floor the figures' shadows show on.
    page_->graphics().beginFill(0x5A6E7E);
    page_->graphics().drawRect(0, 0, tools::kGameW, tools::kGameH);
    page_->graphics().endFill();
    const struct {
      const char* name;
      WorkerData* look;
    } looks[] = {{"zovid", &zovid_}, {"davo", &davo_}, {"custom", &custom_}};
    constexpr double s = 0.7, colW = tools::kGameW / 3;
    for (int col = 0; col < 3; ++col) {
      for (int row = 0; row < 2; ++row) {
        // Row does not move a figure down: both share y 80, and row 1 is the one seen from behind,
        // placed to the right of the first.
        const bool backwards = row == 1;
        // The pair stands 52 to either side of the column's middle, so 104 apart. The worker's x
        // is then 80 * 0.7 = 56 left of cx.
        const double cx = colW * col + colW / 2 + (backwards ? 52 : -52);
        auto w = std::make_unique<Worker>(&game, changes, page_, *looks[col].look, cx - 80 * s, 80, s, backwards);
        w->addShadow();
        w->runOwnAnimations();
        figures_.push_back(std::move(w));
      }
      page_->addChild(caption(std::string(looks[col].name) + ": front, behind", colW * col, 304, colW, 13));
    }
  }

  // All figures get the label in the same call, so front and behind views start it together.
  void play(const std::string& label) {
    for (auto& w : figures_) w->playAnimation(label);
  }
  // Reads the first figure only, "zovid" from the front, which stands for the rest as they were
  // all given the same label. The constructor always adds six figures, so front() has one to
  // return.
  std::string info() const {
    auto& rig = *figures_.front()->clip;
    return fmt::format("label \"{}\"  f{}  eye {}  mouth {}", rig.currentLabel().value_or(""), rig.currentFrame(),
                       rig.prop("eyeFrame").toNumber(), rig.prop("mouthFrame").toNumber());
  }
  rt::Sprite& page() { return *page_; }

 private:
  // Declared before figures_, so the workers are destroyed before the looks and the page they were
  // built with.
  WorkerData zovid_, davo_, custom_;
  rt::Ref<rt::Sprite> page_;
  std::vector<std::unique_ptr<Worker>> figures_;
};

// One sheet of catalogue items, each on its mannequin in a 56 x 56 box with its tag.
rt::Ref<rt::Sprite> thumbnailSheet(dinerGame::data::ClothingData& clothing, int sheet, const std::string& gender,
                                   bool bitmaps) {
  auto page = rt::make<rt::Sprite>();
  constexpr double cellW = tools::kGameW / kCols, cellH = tools::kGameH / kRows;
  const int first = sheet * kPerSheet;
  // The last sheet may be part full: with 130 items, sheet 2 runs from 120 to 130 and fills ten
  // cells. A sheet past the end gives an empty page.
  const int last = std::min(first + kPerSheet, static_cast<int>(clothing.clothing.size()));
  for (int i = first; i < last; ++i) {
    const int cell = i - first;
    // Cells fill row by row: cell 23 lands in column 3, row 2.
    const double x = (cell % kCols) * cellW, y = (cell / kCols) * cellH;
    // Comparing column parity with row parity makes a checkerboard. With ten columns cell % 2
    // alone would give stripes, as cells 0 and 10 would match; here cell 10 is in row 1 and gets
    // the darker shade.
    page->graphics().beginFill(cell % 2 == (cell / kCols) % 2 ? 0x4A4A5A : 0x40404E);
    page->graphics().drawRect(x, y, cellW, cellH);
    page->graphics().endFill();
    const std::string& tag = clothing.clothing[static_cast<std::size_t>(i)].tag;
    const double cx = x + cellW / 2, cy = y + 32;
    if (bitmaps) page->addChild(clothing.generateClothingThumbBitmap(tag, gender, cx, cy, 56, 56));
    else page->addChild(clothing.generateClothingThumb(tag, gender, cx, cy, 56, 56));
    page->addChild(caption(tag, x, y + cellH - 15, cellW, 8));
  }
  return page;
}

// The game's area fitted to the stage, showing one page, with the info overlay on top.
class Viewer {
 public:
  // The order matters: the area is fitted before its scale is read, the game's data is set before
  // the figures are built, and the frame listener comes after the page it refreshes. The listeners
  // hold this, so the viewer must not move, and must live as long as the stage sends events.
  Viewer(rt::Stage& stage, const Args& args) : stage_(stage), overlay_(stage), args_(args), sheet_(args.sheet) {
    stage.addChildAt(area_, 0);  // under the overlay
    stage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) { tools::fitGameArea(stage_, *area_); });
    tools::fitGameArea(stage, *area_);
    game_.clothingData = rt::makeOwned<dinerGame::data::ClothingData>(&game_);
    game_.workerData = rt::makeOwned<WorkerData>();
    game_.isSmallScreen = args.small;
    game_.upscaleAmount = area_->scaleX();
    // A label that is not in kLabels leaves label_ at 0 but is still played below; the next step
    // then goes to "turnaround".
    for (int i = 0; i < kLabelCount; ++i)
      if (args.label == kLabels[i]) label_ = i;
    figures_ = std::make_unique<FiguresPage>(game_, changes_, *area_);
    figures_->play(args.label);
    showPage(args.page);
    stage.addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { tick(); });
    stage.addTypedListener<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_DOWN,
                                              [this](rt::KeyboardEvent& e) { key(e.keyCode); });
    refresh();
  }

  const std::string& text() const { return overlay_.text(); }
  // Empty while the constructor runs, so its first refresh reaches nobody; main calls the handler
  // once by hand after setting it.
  std::function<void(const std::string&)> onChange;

 private:
  // The figures are only hidden, so they keep their state, while a thumbnail sheet is dropped and
  // built anew on each call.
  void showPage(const std::string& page) {
    page_ = page;
    figures_->page().setVisible(page == "figures");
    if (sheetClip_) rt::detach(sheetClip_);
    sheetClip_ = nullptr;
    if (page != "thumbs") return;
    // Rounds up so that a part-full sheet counts: 130 items give (130 + 59) / 60 = 3.
    const int sheets = (static_cast<int>(game_.clothingData->clothing.size()) + kPerSheet - 1) / kPerSheet;
    // Wraps both ways. In C++ -1 % 3 is -1, and adding 3 before the second % makes it 2, the last
    // sheet. A large --sheet value is brought into range here too.
    sheet_ = (sheet_ % sheets + sheets) % sheets;
    sheetClip_ = thumbnailSheet(*game_.clothingData, sheet_, args_.gender, args_.bitmaps);
    area_->addChild(sheetClip_);
  }
  void key(uint32_t code) {
    if (code == rt::Keyboard::TAB) showPage(page_ == "figures" ? "thumbs" : "figures");
    if (code == rt::Keyboard::SPACE) nextLabel();
    if (page_ == "thumbs" && (code == rt::Keyboard::LEFT || code == rt::Keyboard::RIGHT)) {
      // May step one outside the range; showPage wraps it before use.
      sheet_ += code == rt::Keyboard::RIGHT ? 1 : -1;
      showPage("thumbs");
    }
    refresh();
  }
  void nextLabel() {
    label_ = (label_ + 1) % kLabelCount;
    figures_->play(kLabels[label_]);
    // Restarts the wait, so a label picked with Space also gets its full number of frames.
    frames_ = 0;
  }
  void tick() {
    // Counts on both pages, so the labels move on while the thumbnails are shown. With the default
    // of 90, the 90th tick since the last change plays the next one.
    if (++frames_ >= args_.every) nextLabel();
    refresh();
  }
  // Runs on each tick because the figures' text holds the current frame number. Its first line
  // also becomes the window title, so keep the summary ahead of the line break.
  void refresh() {
    if (page_ == "figures")
      setInfo("figures  " + figures_->info() + "\nSpace: next label   Tab: thumbnails");
    else
      setInfo(fmt::format("thumbnails, sheet {} ({} items from {})  gender {}{}\nLeft/Right: sheets   Tab: figures",
                                sheet_, kPerSheet, sheet_ * kPerSheet, args_.gender, args_.bitmaps ? ", bitmaps" : ""));
  }

  void setInfo(const std::string& text) {
    if (overlay_.set(text) && onChange) onChange(text);
  }

  rt::Stage& stage_;
  rt::Ref<rt::Sprite> area_ = rt::make<rt::Sprite>();
  tools::InfoOverlay overlay_;
  const Args& args_;
  // The workers are built with game_ and changes_, so both stand before figures_ and are destroyed
  // after it.
  dinerGame::core::GameModule game_;
  rt::EventDispatcher changes_;
  std::unique_ptr<FiguresPage> figures_;
  rt::Ref<rt::Sprite> sheetClip_;
  std::string page_;
  int sheet_ = 0;
  int label_ = 0;
  int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    fmt::print(stderr,
               "usage: workerview [figures|thumbs] [--label NAME] [--every N] [--sheet N] [--gender G] [--bitmaps] "
               "[--small] [--frames N] [--png PATH] [--headless] [--assets DIR] [--asset-autocreate]\n");
    // Exit code 2 means bad arguments or no asset library, 1 means the host did not open or an
    // exception was caught.
    return 2;
  }
  try {
    auto library = tools::loadLibrary("workerview", args.assetArgs);
    if (!library) return 2;
    // Installed before the host and viewer are made and, as locals go in reverse order, removed
    // after both are gone.
    assets::LibraryScope installed(*library);
    rt::RuntimeOptions headlessStage;
    headlessStage.stageWidth = 1024;  // the window's size, so the small-screen upscale is 1.6
    headlessStage.stageHeight = 768;
    auto host = tools::ViewerHost::open("workerview", args.headless, "workerview", headlessStage);
    if (!host) return 1;
    Viewer viewer(host->stage(), args);
    if (host->headless()) {
      // Without --frames this passes 1, where the window path passes 0. The text and the picture
      // come after the run, so they show the state at its last frame.
      host->run(args.frames < 0 ? 1 : args.frames);
      fmt::print("{}\n", viewer.text());
      if (!args.png.empty()) host->writePng("workerview", args.png);
      return 0;
    }
    viewer.onChange = [&](const std::string& text) {
      std::string title = "workerview: " + text.substr(0, text.find('\n'));
      SDL_SetWindowTitle(host->window()->window(), title.c_str());
    };
    viewer.onChange(viewer.text());
    host->run(args.frames < 0 ? 0 : args.frames);
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "workerview: {}\n", e.what());
    return 1;
  }
}
