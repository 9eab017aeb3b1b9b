/*
 * Runs the lobby, where customers line up and their orders are taken. Setup builds the clip, the
 * sign and the chef; initStationUpgrades then adds the saved furniture and draws the wall and
 * floor into one bitmap. Activating and deactivating attach and detach the clip without destroying
 * it, and updateScreen works in both states, animating while active but running its countdowns
 * regardless. Customers, tickets and the clock belong to managers of the game object, which this
 * screen reads and prompts. Lobby music is switched by volume, so the tracks themselves are
 * neither started nor stopped here.
 */
#include "dinerGame/screens/OrderScreen.hpp"

#include <algorithm>
#include <array>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/FurniData.hpp"
#include "dinerGame/data/GameData.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "dinerGame/events/GameControls.hpp"
#include "dinerGame/managers/CustomerManager.hpp"
#include "dinerGame/managers/SoundManager.hpp"
#include "dinerGame/managers/TicketManager.hpp"
#include "dinerGame/models/Customer.hpp"
#include "dinerGame/models/FurnitureItem.hpp"
#include "dinerGame/models/Ticket.hpp"
#include "dinerGame/models/Worker.hpp"
#include "dinerGame/screens/GameHUD.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "dinerGame/utils/APIHelper.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/geom/Matrix.hpp"
#include "rt/geom/Rectangle.hpp"
#include "rt/media/Sound.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using models::Worker;

namespace {

// The order screen's backdrop reaches past the 4:3 stage for wide screens.
constexpr double kBackdropWidth = 915;
constexpr double kBackdropHeight = 480;
// dressLobbyBackdrop looks up wall1 to wall12 and floor1 to floor9 by name, so these counts must
// match the children of the backdrop symbols.
constexpr int kWallPieces = 12;
constexpr int kFloorPieces = 9;

// A music piece: its name, its tag, the player's mute flag and its loop.
struct MusicPiece {
  const char* name;
  // A reference into the game data, so a MusicPiece is meant for use on the spot and not for
  // keeping.
  const std::string& tag;
  // Refers to the screen's own flag: writing it here changes the setting itself.
  bool& muted;
  // Points at the sound manager's channel slot. It is null without a sound manager, and the
  // channel in the slot may be null too, so users check both.
  const managers::SoundManager::Channel* track;
};

// In the order the pieces are looked at: jukebox, boombox, phonograph.
std::array<MusicPiece, 3> musicPieces(OrderScreen& screen) {
  const data::GameData& tags = *screen.gameObj->gameData;
  const managers::SoundManager* sound = screen.gameObj->soundManager.get();
  return {{
      {"jukebox", tags.jukeboxTag, screen.muted_jukebox, sound ? &sound->track_jukebox : nullptr},
      {"boombox", tags.boomboxTag, screen.muted_boombox, sound ? &sound->track_boombox : nullptr},
      {"phonograph", tags.phonographTag, screen.muted_phonograph, sound ? &sound->track_phonograph : nullptr},
  }};
}

}  // namespace

OrderScreen::OrderScreen(core::GameModule* gameObj) : StationScreen(gameObj) { setupScreen(); }

// Leaves out setupScreen, so no chef is built and no button is wired.
OrderScreen::OrderScreen(core::GameModule* gameObj, core::StandIn) : StationScreen(gameObj) {}

// The listeners call back into this object, so they are dropped before its members go.
OrderScreen::~OrderScreen() { buttons.clear(); }

// The chef is created inside the clip and measured there, so the clip comes first and the
// mirroring after the chef. The edges are placed last.
void OrderScreen::setupScreen() {
  clip = ClipUtility::getNewMovieClip("orderScreenMC");
  auto opensign = clip->mc("opensign");
  opensign->gotoAndStop(1);
  opensign->mc("sign")->gotoAndStop(1);
  auto face = signFace();
  // The day's bar starts empty; updateScreen stretches it as time passes.
  face->child("bar")->setScaleX(0);
  face->child("freshbar")->setMask(face->child("freshmask"));

  auto bubble = clip->mc("takeorder_bubble")->mc("clip");
  // Both buttons lead to the same handler. showTakeOrderBubble shows one of them at a time,
  // depending on whether the customer is a closer.
  buttons.listen(*bubble->child("takeorder_btn"), rt::MouseEvent::MOUSE_DOWN, this, &OrderScreen::clickTakeOrder);
  buttons.listen(*bubble->child("takeorder_closer_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                 &OrderScreen::clickTakeOrder);
  hideTakeOrderBubble();

  worker = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, clip, *gameObj->workerData, 20, 173, 0.6, false,
                                    true);
  worker->stopAnimation();
  standMirroredChefInView();

  placeEdgeElements();
}

// Fits the screen to the visible width and can be called again when that changes; after destroy
// there is no clip and it does nothing. With edges at -100 and 740 the width is 840, and the sign
// goes to x 695.
void OrderScreen::placeEdgeElements() {
  if (!clip) return;
  // With the clip at the left edge, x 0 inside it is the visible left side and the width is the
  // visible right side.
  clip->setX(gameObj->OFFSCREEN_LEFT);
  const double edge = gameObj->OFFSCREEN_RIGHT - gameObj->OFFSCREEN_LEFT;
  // The figures' lines hang from the left edge; those walking to or from the
  // right one follow it.
  if (edge != offScreenX && gameObj->customerManager) gameObj->customerManager->followRightEdge(offScreenX, edge);
  // Stored after the call above, which needs both the old and the new edge.
  offScreenX = edge;
  clip->child("opensign")->setX(gameObj->OFFSCREEN_RIGHT - gameObj->OFFSCREEN_LEFT - 145);
}

// The figure stands to the right of its origin, as a customer does, so mirroring it about the origin would put the
// chef off the left edge of the lobby; like a mirrored customer in the leave walk, it keeps its box instead.
void OrderScreen::standMirroredChefInView() {
  // Moves the chef by twice the distance from the box's centre to the origin. With the origin at
  // 20 and the mirrored box centred on -10, x becomes 80 and the centre 50, which is where it
  // would lie unmirrored.
  const auto& chef = worker->clip;
  const rt::Rectangle drawn = chef->getBounds(clip.get());
  const double centre = drawn.x + drawn.width / 2;
  chef->setX(chef->x() + 2 * (chef->x() - centre));
}

rt::Ref<rt::MovieClip> OrderScreen::signFace() const { return clip->path<rt::MovieClip>("opensign.sign.opensign"); }

rt::Ref<rt::MovieClip> OrderScreen::lineHolder(const char* name) const { return clip->mc(name); }

double OrderScreen::lineupLength() const {
  return static_cast<double>(gameObj->customerManager->customerLineup.size());
}

// Brings the lobby to the front and rebuilds what may have changed since the last visit: the
// bubble, the sky, the ribbon and the music. It also decides whether the day is over.
void OrderScreen::activateScreen() {
  // Guards against adding the clip again when the screen is activated while already on stage.
  if (!clip->parent()) gameObj->gameStage->addChild(clip);
  if (gameObj->hud && gameObj->hud->clip) {
    // Entering the lobby clears this alert. The HUD may have no such clip, so the lookup is
    // allowed to come back empty.
    if (auto alert = gameObj->hud->clip->getChildByName("doorchime_alert").tryAs<rt::MovieClip>()) {
      alert->setVisible(false);
      alert->stop();
    }
  }
  clip->child("ribbon")->setVisible(gameObj->userData->hasRibbon());
  auto opensign = clip->mc("opensign");
  // setupScreen leaves the sign on frame 1, so its opening plays on the first visit; later visits
  // find it past that frame and leave it alone.
  if (opensign->currentFrame() == 1) opensign->gotoAndPlay(2);

  // Hidden first, because the last visit may have left it showing. It returns if the first
  // customer in the order line has finished walking and stands in that line.
  hideTakeOrderBubble();
  const auto& line = gameObj->customerManager->orderline;
  if (!line.empty() && !line.front()->isWalking && line.front()->currentLine == "orderline")
    showTakeOrderBubble(line.front()->isCloser);

  // Starts the idle clock that updateScreen compares with forceCustomerDelay.
  timeEnteredStation = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  isActive = true;
  worker->playAnimation("leanin");
  gameObj->customerManager->updateCustomersForBonuses();
  clip->mc("outside")->gotoAndStop(getSkyFrame());
  if (gameObj->userData->currentDay >= 2) showTicketHint();

  // The day ends when no customers are left and no tickets are open; without a ticket manager
  // there are none to wait for. The station buttons are switched off so the player stays here
  // during the countdown, and the lobby music is not turned up.
  if (gameObj->customerManager->outOfCustomers(true) &&
      (!gameObj->ticketManager || gameObj->ticketManager->outOfTickets())) {
    Tracer::log("End the Day!");
    playScreenSound(*gameObj, "endofday.wav");
    if (gameObj->hud) gameObj->hud->disableStationButtons();
    isWaitingToEnd = true;
    endingTimer = 0;
  } else {
    switchScreenMusic(*gameObj, "order");
    playFurniMusic("all");
  }
}

// Shows the ticket hint once per profile, when ticket number 2 is on the hanger, and marks it as
// seen straight away.
void OrderScreen::showTicketHint() {
  const managers::TicketManager* tickets = gameObj->ticketManager.get();
  data::UserData& user = *gameObj->userData;
  if (!tickets || !tickets->hangerTicket || tickets->hangerTicket->ticketNumber != 2 || user.hasTrained("ticket"))
    return;
  if (gameObj->hud) gameObj->hud->showContextTraining("ticket");
  user.setTrained("ticket");
}

// Takes the clip off the stage but keeps it with its furniture and figures, so that activateScreen
// can put it back as it was.
void OrderScreen::deactivateScreen() {
  rt::detach(clip);
  worker->stopAnimation();
  // The waiter is made on first need, so there may be none yet.
  if (waiter) waiter->stopAnimation();
  stopFurniMusic();
  isActive = false;
}

// Picks one of seven sky frames from the share of the day that has passed. The limits are strict:
// 0.7 gives step 4, but exactly 0.65 still gives step 3. With a starting frame of 10, step 4 is
// frame 14.
double OrderScreen::getSkyFrame() const {
  const double timer = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  const double f = timer / gameObj->timePerDay;
  double k = 0;
  if (f > 0.98)
    k = 6;
  else if (f > 0.8)
    k = 5;
  else if (f > 0.65)
    k = 4;
  else if (f > 0.5)
    k = 3;
  else if (f > 0.35)
    k = 2;
  else if (f > 0.2)
    k = 1;
  return gameObj->gameData->getSkyStartingFrame() + k;
}

// The first block is for the visible lobby. The forced customer and the end-of-day countdown below
// it run whether the screen is active or not.
void OrderScreen::updateScreen() {
  managers::CustomerManager& customers = *gameObj->customerManager;
  const double timer = gameObj->controls ? gameObj->controls->gameplayTimer : 0;
  const double total = lineupLength();
  if (isActive) {
    // An idle counter fills its empty order line at once once the player has waited long enough.
    if (timer - timeEnteredStation > forceCustomerDelay && customers.orderline.empty() &&
        customers.totalCustomers < total && gameObj->userData->currentDay > 1)
      customers.spawnCustomer();

    auto face = signFace();
    auto bar = face->child("bar");
    // The clock may run past the planned day, so the bar stops at full length.
    bar->setScaleX(std::min(1.0, timer / gameObj->timePerDay));
    // Estimates when the last customer arrives. With the last spawn at 100, a spacing of 50 and 3
    // of 6 customers out, it is 100 + 50 * 3 = 250. Once everyone is out, it is one spacing after
    // the last spawn.
    const double projected =
        customers.lastSpawnTime + customers.spawnTiming * (1 + std::max(0.0, total - customers.totalCustomers - 1));
    // Placed on the same scale as the bar, so the bar reaches the marker at the estimated time. An
    // estimate past the day's end is held at the bar's end.
    face->child("marker")->setX(bar->x() + signBarWidth * std::min(1.0, projected / gameObj->timePerDay));

    worker->animateModel();
    if (waiter && waiterIsAttached) waiter->animateModel();
  }
  if (willForceCustomer) {
    clickForceCustomerTimer += 1;
    if (clickForceCustomerTimer >= clickForceCustomerDelay) {
      // Checked again, because a customer may have arrived since the clicks were counted. The
      // request is dropped either way, so it cannot fire late.
      if (customers.orderline.empty() && customers.totalCustomers < total) {
        Tracer::log(">> Force a customer!");
        customers.spawnCustomer();
      }
      willForceCustomer = false;
    }
  }
  if (isWaitingToEnd) {
    endingTimer += 1;
    // An equality test on a counter that grows by one: endingTimerMax has to be a whole number
    // above zero, or the day would not end. activateScreen sets the counter back to 0.
    if (endingTimer == endingTimerMax) {
      gameObj->dayIsOver = true;
      if (gameObj->hud) gameObj->hud->startTransition("ending");
      isWaitingToEnd = false;
    }
  }
}

// Showing the bubble also completes training step 1. The closer's version has its own button and
// its own frame.
void OrderScreen::showTakeOrderBubble(bool isCloser) {
  gameObj->finishTrainingStep(1);
  auto bubble = clip->mc("takeorder_bubble");
  bubble->setVisible(true);
  auto inner = bubble->mc("clip");
  inner->child("takeorder_closer_btn")->setVisible(isCloser);
  inner->child("takeorder_btn")->setVisible(!isCloser);
  inner->gotoAndStop(isCloser ? "closer" : "normal");
}

void OrderScreen::hideTakeOrderBubble() { clip->child("takeorder_bubble")->setVisible(false); }

// Starts the move to order taking. Presses are ignored during drink training, and the clicks
// counted towards forcing a customer start again from zero.
void OrderScreen::clickTakeOrder(rt::MouseEvent&) {
  if (gameObj->drinkTraining) return;
  playScreenSound(*gameObj, "buttonclick.wav");
  clicksToStation = 0;
  hideTakeOrderBubble();
  gameObj->finishTrainingStep(2, 22);
  if (!gameObj->hud) return;
  if (gameObj->hud->whichContextTraining == "critic" || gameObj->hud->whichContextTraining == "closer")
    gameObj->hud->removeContextTraining();
  const auto& line = gameObj->customerManager->orderline;
  // The first customer in line decides between the dining and the ordinary transition; an empty
  // line counts as ordinary.
  const bool dining = !line.empty() && line.front()->isWaiter;
  gameObj->hud->startTransition(dining ? "diningTakeOrder" : "takeOrder");
}

// Counts impatient clicks while the order line is empty. It ignores them on day 1, when a request
// is already pending, when more than two customers wait for their food line, or when everyone has
// been sent out.
void OrderScreen::registerClickForForcing() {
  const managers::CustomerManager& customers = *gameObj->customerManager;
  if (gameObj->userData->currentDay <= 1 || willForceCustomer || !customers.orderline.empty() ||
      customers.waitline.size() > 2 || customers.totalCustomers >= lineupLength())
    return;
  clicksToStation += 1;
  Tracer::log("Register Click for Forcing Customer (" + rt::numberToText(clicksToStation) + ")");
  // With clicksToForce at 5, the fifth counted click arms the request. updateScreen then sends the
  // customer out after clickForceCustomerDelay updates.
  if (clicksToStation >= clicksToForce) {
    Tracer::log(">> Will force a customer out!");
    clickForceCustomerTimer = 0;
    clicksToStation = 0;
    willForceCustomer = true;
  }
}

// One waiter serves all customers: it is built on the first call and moved to the new holder on
// later ones. The screen keeps ownership, so the returned pointer must not be deleted and is no
// longer valid after destroy.
Worker* OrderScreen::getWaiterForCustomer(const rt::Ref<rt::DisplayObjectContainer>& holder) {
  if (!waiter)
    waiter = std::make_unique<Worker>(gameObj, *gameObj->apiHelper->api, holder, *gameObj->waiterData, 0, 0, 1);
  else
    waiter->attachClip(holder);
  waiterIsAttached = true;
  return waiter.get();
}

void OrderScreen::playOpenSignChange() { clip->mc("opensign")->mc("sign")->gotoAndPlay(2); }

// Furniture comes first, since cutSmartWindows works from the list of placed items, and the bitmap
// must exist before holes are cut in it.
void OrderScreen::initStationUpgrades() {
  const data::UserData& user = *gameObj->userData;
  for (const auto& row : user.lobbyPlacement) {
    // A tag no longer in the game data is logged and skipped, so the rest of the layout still
    // appears.
    const data::FurniData* item = gameObj->gameData->getFurniFromTag(row.tag);
    if (!item) {
      Tracer::error("Unknown lobby item in the saved layout: " + row.tag);
      continue;
    }
    addFurni(*item, row.x, row.y);
  }

  // Frees an earlier bitmap, so a repeated call does not stack backdrops or hold on to their
  // pixels.
  releaseBackdrop();
  backdropBitmap = createLobbyBackdropBitmap();
  clip->mc("backdrop_holder")->addChild(backdropBitmap);
  cutSmartWindows();

  auto face = signFace();
  // The marker bar moves in proportion: a freshness of 0.5 puts it halfway along the range.
  face->child("freshbar")->setX(signFreshStartX + user.getLobbyFreshness() * signFreshRange);
  // The percentage is a fraction of the maximum, shown rounded: 0.5 of 300 reads "150/300".
  const double most = user.getLobbyMaxPoints();
  face->tf("points_txt")
      ->setText(rt::numberToText(rt::num::round(user.getLobbyPercent() * most)) + "/" + rt::numberToText(most));
}

void OrderScreen::addFurni(const data::FurniData& data, double xtile, double ytile) {
  // A damaged layout row would put a piece off the grid: it stays in the
  // profile but is not shown.
  if (!data.fitsLobbyGrid(xtile, ytile)) {
    Tracer::error("Lobby item " + data.tag + " lies off the lobby grid at " + rt::numberToText(xtile) + "," +
                  rt::numberToText(ytile));
    return;
  }
  // Floor furniture is sorted into a layer by its row: 0, 1, and one shared layer for the rest.
  // Every other type hangs in the wall layer.
  const bool floor = data.type == data::FurniData::TYPE_FURNI;
  const char* layer = "wall_layer";
  if (floor) layer = ytile == 0 ? "floor0_layer" : ytile == 1 ? "floor1_layer" : "floor2_layer";
  furniItems.push_back(
      std::make_shared<models::FurnitureItem>(gameObj, clip->mc(layer), data, xtile, ytile, false, true, false));
}

// Creates a new lobby clip and sets its wallpaper, flooring, trim and masks from the profile. The
// countertop is touched on request, so a symbol can be dressed without it.
rt::Ref<rt::MovieClip> OrderScreen::dressLobbyBackdrop(core::GameModule& game, std::string_view symbol,
                                                       bool tintCountertop) {
  const data::UserData& user = *game.userData;
  auto lobby = ClipUtility::getNewMovieClip(symbol);
  auto holder = lobby->mc("holder");
  auto wallparts = holder->mc("wallparts");
  // Counts from 1 through the last piece, as the children are named; each piece stops on the frame
  // of the chosen wallpaper.
  for (int n = 1; n <= kWallPieces; ++n) wallparts->mc("wall" + std::to_string(n))->gotoAndStop(user.lobbyWallpaper);
  auto floorparts = holder->mc("floorparts");
  for (int n = 1; n <= kFloorPieces; ++n) floorparts->mc("floor" + std::to_string(n))->gotoAndStop(user.lobbyFlooring);
  holder->child("trim")->setColorTransform(createColorTransform(user.lobbyTrim));
  if (tintCountertop) holder->child("countertop")->setColorTransform(createColorTransform(user.lobbyTop));
  wallparts->setMask(holder->child("wallmask"));
  floorparts->setMask(holder->child("floormask"));
  return lobby;
}

rt::Ref<rt::Bitmap> OrderScreen::createLobbyBackdropBitmap() {
  auto lobby = dressLobbyBackdrop(*gameObj, "lobbyBackdropMC", true);
  // Drawn once a day at the device's resolution and shown scaled back down.
  const double u = gameObj->upscaleAmount;
  // At an upscale of 2 the bitmap is 1830 by 960 pixels. It is created transparent, which is also
  // what allows windows to be cut out of it later.
  auto data = std::make_shared<rt::BitmapData>(rt::num::toInt32(kBackdropWidth * u),
                                               rt::num::toInt32(kBackdropHeight * u), true, 0x00FFFFFF);
  const rt::Matrix scale(u, 0, 0, u, 0, 0);
  data->draw(*lobby, &scale, nullptr, nullptr, false);
  auto bitmap = rt::make<rt::Bitmap>(data, "auto", true);
  // The inverse of the drawing scale, so the bitmap takes up 915 by 480 on the stage whatever its
  // resolution.
  bitmap->setScaleX(1 / u);
  bitmap->setScaleY(1 / u);
  return bitmap;
}

rt::ColorTransform OrderScreen::createColorTransform(double color) {
  return data::ClothingData::createColorTransform(color);
}

// Cuts a transparent hole in the backdrop for each window, so that what lies behind the wall shows
// through.
void OrderScreen::cutSmartWindows() {
  const double u = gameObj->upscaleAmount;
  for (const auto& item : furniItems) {
    if (!item->isWindow()) continue;
    try {
      // Stage positions are turned into bitmap pixels with the upscale factor: at 2, a window at x
      // 100 that is 3 tiles of 20 wide gives a hole from 200, 120 pixels wide.
      const rt::Rectangle area(item->clip->x() * u, item->clip->y() * u, item->tileWidth * item->data.width * u,
                               item->tileWidth * item->data.depth * u);
      backdropBitmap->bitmapData()->fillRect(area, 0x00000000);
    } catch (const std::exception& e) {
      // Caught per item, so one failing window does not keep the others from being cut.
      Tracer::error(std::string("Error cutting out wall with smart window: ") + e.what());
    }
  }
}

// Disposes the pixels at once instead of waiting for the last reference to go. The handle is
// cleared even if disposing or detaching throws, so the next backdrop can be made.
void OrderScreen::releaseBackdrop() {
  if (!backdropBitmap) return;
  try {
    if (backdropBitmap->bitmapData()) backdropBitmap->bitmapData()->dispose();
    rt::detach(backdropBitmap);
  } catch (const std::exception&) {
  }
  backdropBitmap = nullptr;
}

// Turns the chosen pieces up to full volume. The choice is "all", a piece's name or its tag.
void OrderScreen::playFurniMusic(const std::string& which) {
  for (const MusicPiece& piece : musicPieces(*this)) {
    if (which != "all" && which != piece.name && which != piece.tag) continue;
    // A piece is heard if it stands in the lobby, is not muted and has a channel.
    if (!gameObj->userData->isFurniInLobby(piece.tag) || piece.muted || !piece.track || !*piece.track) continue;
    (*piece.track)->setSoundTransform(rt::SoundTransform(1, 0));
  }
}

// Sets the volume to 0 and leaves both the tracks and the mute flags as they are, so
// activateScreen can bring the same pieces back.
void OrderScreen::stopFurniMusic() {
  const managers::SoundManager* sound = gameObj->soundManager.get();
  if (!sound) return;
  for (const auto* track : {&sound->track_jukebox, &sound->track_boombox, &sound->track_phonograph})
    if (*track) (*track)->setSoundTransform(rt::SoundTransform(0, 0));
}

void OrderScreen::toggleMusicMute(const std::string& tag) {
  for (const MusicPiece& piece : musicPieces(*this)) {
    // A piece without a tag is passed over, or an empty argument would match it.
    if (piece.tag.empty() || piece.tag != tag) continue;
    const bool wasMuted = piece.muted;
    // Flipped before playFurniMusic is called, because that method skips pieces still marked as
    // muted.
    piece.muted = !wasMuted;
    if (wasMuted)
      playFurniMusic(piece.name);
    else if (piece.track && *piece.track)
      (*piece.track)->setSoundTransform(rt::SoundTransform(0, 0));
    return;
  }
}

// Listeners go first, so no press reaches a half-cleared screen. The figures, backdrop and
// furniture live inside the clip and are released before it. The clip is set to null, which
// placeEdgeElements checks for.
void OrderScreen::destroy() {
  buttons.clear();
  if (worker) worker->destroy();
  worker.reset();
  if (waiter) waiter->destroy();
  waiter.reset();
  releaseBackdrop();
  for (const auto& item : furniItems) item->destroy();
  furniItems.clear();
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace dinerGame::screens
