#pragma once
// The character editor: the chef (or the waiter) shown as a front figure and
// as its image in a mirror in front of the player's lobby, with three sections:
// stats, clothes and customise (face, colours, hair). A new game's custom chef
// and a custom waiter are made in its first-time flow (the "CharacterEditor"
// and "WaiterEditor" panels); the between-days panel and the main menu embed
// it later to dress and reshape both characters.
//
// Every button reacts to the pointer going down and is told apart by its clip's
// name. The editor owns its clip, its four figures, the keyboard and every
// bitmap it draws (thumbnails, backdrop, mirror, rank number).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "marrowby/api/utils/PanelContent.hpp"
#include "rt/core/Value.hpp"
#include "rt/display/Ref.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/geom/ColorTransform.hpp"

namespace rt {
class Bitmap;
class DisplayObject;
class Event;
class MovieClip;
class TextField;
}  // namespace rt

namespace dinerGame::core {
class GameModule;
}

namespace dinerGame::data {
class WorkerData;
}

namespace dinerGame::models {
class Worker;
}

namespace dinerGame::screens {

class KeyboardScreen;

class CharacterEditorScreen : public marrowby::api::utils::PanelContent {
 public:
  static constexpr const char* CLIP_SYMBOL = "characterEditorMC";
  static constexpr const char* BACKDROP_SYMBOL = "nowindowBackdropMC";

  CharacterEditorScreen(core::GameModule* gameObj, rt::Ref<rt::MovieClip> container, rt::Value params = nullptr);
  ~CharacterEditorScreen() override;
  CharacterEditorScreen(const CharacterEditorScreen&) = delete;
  CharacterEditorScreen& operator=(const CharacterEditorScreen&) = delete;

  core::GameModule* gameObj;
  data::WorkerData* workerData = nullptr;
  std::unique_ptr<models::Worker> worker;
  std::unique_ptr<models::Worker> workerReverse;
  rt::Ref<rt::MovieClip> clip;
  rt::Ref<rt::MovieClip> container;
  rt::Value params;
  std::string endaction = "none";
  double sliderStartX = 8.5;
  double sliderRange = 84;
  // Empty while no knob is held.
  std::string draggingWhichSlider;
  double workerScale = 0.7;
  double workerX = 185;
  double workerY = 104;
  double workerReverseX = 104;
  double workerReverseY = 73;
  double workerStartOffset = -220;
  std::vector<std::string> available_pants, available_shirt, available_jacket, available_hair, available_hat,
      available_shoes, available_facialhair, available_bangs, available_acca, available_accb, available_accc,
      available_accd;
  double which_pants = 0, which_shirt = 0, which_jacket = 0, which_hair = 0, which_hat = 0, which_shoes = 0,
         which_facialhair = 0, which_bangs = 0, which_acca = 0, which_accb = 0, which_accc = 0, which_accd = 0;
  double numSkinSwatches = 9;
  double numHairSwatches = 32;
  bool firsttime = false;
  bool firstwaiter = false;
  bool inMenu = false;
  bool didChange = false;
  bool didClickChangeName = false;
  rt::Ref<rt::Bitmap> backdropBitmap;
  rt::Ref<rt::Bitmap> mirrorBitmap;
  std::unique_ptr<KeyboardScreen> keyboardScreen;
  rt::Ref<rt::Bitmap> rankText;
  std::string whichMode = "worker";
  std::unique_ptr<models::Worker> leavingWorker;
  std::unique_ptr<models::Worker> leavingWorkerReverse;
  double runSpeed = 8;
  bool isRunning = false;
  double hairPage = 0;
  double bangsPage = 0;
  double clothingPage = 0;
  double hairPerPage = 7;
  double clothingPerPage = 15;
  std::string clothingMode = "shirt";
  const std::vector<std::string> clothingSectionTypes{"shirt", "pants", "shoes", "hat", "jacket",
                                                      "accd",  "accb",  "accc",  "acca"};
  const std::vector<std::string> clothingSectionNames{"SHIRTS",  "PANTS", "SHOES", "HATS",  "JACKETS",
                                                      "GLASSES", "BELTS", "ARMS",  "EXTRAS"};
  const std::vector<std::string> randomGuyHair{"altback1",    "altfront1", "short02",     "messyback2",
                                               "messyfront1", "smoothleft", "smoothback2", "wavyleft"};
  const std::vector<std::string> randomGirlHair{"ponytailM", "straightM", "waveM",     "waveL",
                                                "flipM",     "curlM",     "swirlL",    "pigtailsS",
                                                "pigtailsL", "flock",     "curlback"};
  const std::vector<std::string> randomGirlBangs{"arc",    "beach", "blunt", "breeze", "cheer", "drape",  "fringe",
                                                 "hotrod", "pixie", "shy",   "split",  "sweep", "bettie", "clip"};
  const std::vector<int> randomHairColors{4, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23};
  bool didOpenHairColor = false;
  std::vector<rt::Ref<rt::Bitmap>> clothingThumbs;
  std::vector<rt::Ref<rt::Bitmap>> hairThumbs;
  std::vector<rt::Ref<rt::Bitmap>> bangsThumbs;

  // Spine: set-up, the frame step, sections, the first-time flows, closing.
  void setupScreen();
  void setupInterface(bool setup = true);
  void updateScreen();
  void clickSectionStats();
  void clickSectionClothes();
  void clickSectionCustomize();
  void clickGender(rt::Event& e);
  void clickContinue();
  void clickBack();
  void destroy() override;
  // The section panels keep their place by the visible right edge and an
  // arriving figure starts past the visible left edge, as the set-up placed them.
  void placeEdgeElements() override;

  // Naming.
  void clickChangeName(rt::Event& e);
  void finishChangeCurrentName(const std::string& name);
  void clickChangeStarterName();
  void finishChangeStarterName(const std::string& name);
  // Never attached to any event; kept for a hardware keyboard's Enter.
  void keyListener(int keyCode);
  void clickScreenChangingName(rt::Event* e, bool force = false);

  // Stats.
  void setupStats(bool setup = true);

  // Customise: sliders, steppers, palettes, random hair.
  void setupCustomizeMenu(bool setup = true);
  void populateCustomizePanels();
  void clickSlider(rt::Event& e);
  void releaseSlider();
  // One frame of the held knob following the pointer.
  void updateSlider();
  void clickChangeEyeType(rt::Event& e);
  void clickChangeEyeDefault(rt::Event& e);
  void clickChangeMouthDefault(rt::Event& e);
  void clickChangeAccessory(rt::Event& e);
  void setupPalettes(bool setup = true);
  void updatePaletteSelection();
  void showSkinColorPanel();
  void showHairColorPanel();
  void clickSkinColor(rt::Event& e);
  void clickHairColor(rt::Event& e);
  static rt::ColorTransform createColorTransform(double color);
  void randomizeHair(bool withColour = true);
  void checkRandomItems();

  // Backdrop.
  rt::Ref<rt::Bitmap> createLobbyBackdropBitmap();
  void createBackdrop();

  // Offer lists and the hair and bangs pages.
  void getAvailableClothing(bool unused = true);
  void populateHairPanels(bool reset = false);
  void populateBangsPanels(bool reset = false);
  void clickHairPage(rt::Event& e);
  void clickBangsPage(rt::Event& e);
  void clickChangeHair(rt::Event& e);
  void clickChangeBangs(rt::Event& e);
  void cleanupThumbs();

  // Clothes.
  void setupClothingMenu(bool setup = true);
  void populateClothingPanels(bool reset = false);
  void clickClothingTab(rt::Event& e);
  void clickClothingPage(rt::Event& e);
  void clickChangeClothes(rt::Event& e);
  rt::Ref<rt::Bitmap> generateClothingThumb(const std::string& tag);

  // The worker and waiter switch.
  void clickSwitchWorkerMode();
  void switchWorkerMode(const std::string& mode);
  void updateModeToggle();

  // The offer list and worn position of a clothing type, by its tag.
  std::vector<std::string>& availableList(const std::string& type);
  double& whichIndex(const std::string& type);
  // A name made only of blanks, at most `longest` of them (the empty name too).
  static bool isBlankName(const std::string& name, std::size_t longest);
  // The position of a tag in a list, -1 when absent.
  static double indexIn(const std::vector<std::string>& list, const std::string& tag);
  static double indexOf(const std::array<double, 12>& list, double value);
  // The record's worn tag of a clothing type.
  std::string& wornTag(const std::string& type);

 private:
  struct ThumbPanel;
  struct TypeFields;
  static const TypeFields& typeFields(const std::string& type);
  rt::Ref<rt::MovieClip> menu() const;
  rt::Ref<rt::MovieClip> customize() const;
  rt::Ref<rt::MovieClip> genderPanel() const;
  rt::Ref<rt::MovieClip> switchSlider() const;
  bool premade(const std::string& mode) const;
  static void setupNameField(rt::TextField& field, double size);
  void markSwatches(rt::MovieClip& palette, const std::string& family, double count, uint32_t current);
  void chooseColour(rt::Event& e, bool hair);
  void makeFigures();
  std::unique_ptr<models::Worker> makeFigure(bool mirror, double x);
  void bothFigures(void (models::Worker::*step)());
  void bothReact(const char* label);
  void redoBoth(const std::string& type);
  void fillThumbPanel(const ThumbPanel& panel);
  void markThumbs(rt::MovieClip& panel, int perPage, double page, const std::vector<std::string>& list,
                  const std::string& worn, bool withTheme);
  void showBangsOverlay();
  void storeTypedName(const std::string& mode);
  void playSound(const char* name);
  void animateFigures();
  void handOver();

  bool destroyed_ = false;
  rt::ListenerScope scope_;           // the frame step and the panel's buttons
  rt::ListenerScope interfaceScope_;  // section tabs, renaming, the switch
  rt::ListenerScope customizeScope_;
  rt::ListenerScope paletteScope_;
  rt::ListenerScope clothingScope_;
  rt::ListenerScope sliderScope_;
};

}  // namespace dinerGame::screens
