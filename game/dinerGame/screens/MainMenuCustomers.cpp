// The menu's customer gallery: a strip of thumbnails, those served first (the
// latest customer first), the others as silhouettes that cannot be chosen; the
// details of the customer chosen with a portrait on the counter rig.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/CustomerData.hpp"
#include "dinerGame/data/CustomerDressing.hpp"
#include "dinerGame/data/UserData.hpp"
#include "dinerGame/screens/MainMenuScreen.hpp"
#include "dinerGame/screens/ScreenSounds.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace dinerGame::screens {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;

namespace {

// The rig's holders that take one body part each, in the order they are emptied.
constexpr std::array<const char*, 13> kPortraitHolders = {
    "body",      "head",     "eyes",           "mouth",         "neck",          "front_shoe",   "back_shoe",
    "fronthand", "backhand", "front_upperarm", "back_upperarm", "front_forearm", "back_forearm"};

}  // namespace

// Builds the gallery (true) or takes it down (false). The build fills three local lists in step,
// one entry per customer in each, then moves them into the members, lays the thumbnails out and
// opens one customer's details. The takedown relies on the same index naming the same customer in
// all three lists.
void MainMenuScreen::setupCustomers(bool isSetup) {
  auto page = clip->mc("customers");
  if (!isSetup) {
    destroyPreviousPhoto();
    auto strip = page->mc("thumbholder");
    for (std::size_t i = 0; i < customerThumbClips.size(); ++i) {
      auto& thumb = customerThumbClips[i];
      if (!thumb) continue;
      // Each thumbnail leaves the strip and gives up its bitmap before the bitmap's data is
      // disposed, so nothing on display still draws from those pixels.
      strip->removeChild(thumb);
      if (customerThumbBitmaps[i]) thumb->mc("inside")->removeChild(customerThumbBitmaps[i]);
      if (customerThumbBMP[i]) customerThumbBMP[i]->dispose();
    }
    customerListeners.clear();
    customerThumbClips.clear();
    customerThumbBitmaps.clear();
    customerThumbBMP.clear();
    // Closing the menu in mid-slide would otherwise leave animateCustomerPanel listening for
    // frames of a page that is going away.
    customerSlide.clear();
    return;
  }

  page->child("playnow_btn")->setVisible(false);
  customerThumbClips.clear();
  customerThumbBitmaps.clear();
  customerThumbBMP.clear();

  const data::UserData& user = *gameObj->userData;
  const data::CustomerData& customers = *gameObj->customerData;
  // A restored backup may carry a longer list than there are customers: the
  // gallery never reads past the catalogue.
  const double listed = static_cast<double>(user.customersUnlocked.size());
  // L is one past the last customer shown, because customers count from 1 and entry 0 of the list
  // is skipped. With 40 customers and a saved list of 50 entries, L is min(50, 41) = 41 and the
  // loop runs from 1 to 40. It also never exceeds the list's length, so the lookups by n stay
  // inside it.
  const double L = std::min(listed, customers.getCustomerTotal() + 1);
  if (listed > L)
    Tracer::error("The saved list of unlocked customers has " + rt::numberToText(listed) + " entries; the gallery shows " +
                  rt::numberToText(L - 1) + " customers.");
  // An empty list makes the quotient 0, and the minimum of 1 keeps a first page for the arrows to
  // count from.
  totalCustomerPages = std::max(1.0, std::ceil(L / CUSTOMERS_PER_PAGE));
  // The cells are shown at 41 x 55 whatever scale the sheet was drawn at, even
  // when the window changed since.
  const double sheetScale = customers.thumbScale > 0 ? customers.thumbScale : customers.getThumbScale();

  // The display order is settled in these locals. Every insertion below must go to the same end of
  // all three, or a thumbnail would be paired with another customer's bitmap at takedown.
  std::vector<rt::Ref<rt::MovieClip>> clips;
  std::vector<rt::Ref<rt::Bitmap>> bitmaps;
  std::vector<std::shared_ptr<rt::BitmapData>> datas;
  std::size_t available = 0;
  for (double n = 1; n < L; ++n) {
    // Being unlocked is not enough: a customer who has never ordered still shows as a silhouette.
    const bool isAvailable =
        user.customersUnlocked[static_cast<std::size_t>(n)] != 0 && user.getCustomerTotalOrders(n) != 0;
    std::shared_ptr<rt::BitmapData> data = customers.getCustomerBitmap(n, !isAvailable);
    rt::Ref<rt::Bitmap> bitmap = rt::make<rt::Bitmap>(data, "never", true);
    // The inverse of the sheet's scale undoes its enlargement: a sheet drawn at scale 2 has cells
    // of 82 x 110, and 0.5 brings them back to 41 x 55.
    bitmap->setScaleX(1 / sheetScale);
    bitmap->setScaleY(1 / sheetScale);

    auto thumb = ClipUtility::getNewMovieClip(THUMB_SYMBOL);
    thumb->mc("inside")->addChild(bitmap);
    // The number travels on the thumbnail itself, since its place in the strip does not tell which
    // customer it is. clickCustomerThumb and the opening choice at the end of the setup read it
    // back.
    thumb->prop("whichCustomer") = n;
    const double seal = user.getCustomerSeal(n);
    auto star = thumb->mc("star");
    star->setVisible(seal > 0);
    // A hidden seal is stopped too: left playing it would remake its frames every frame unseen.
    star->gotoAndStop(seal > 0 ? static_cast<int>(seal) : 1);
    customerListeners.listen(*thumb->child("btn"), rt::MouseEvent::MOUSE_DOWN, this,
                             &MainMenuScreen::clickCustomerThumb);
    auto bg = thumb->mc("bg");
    // A backdrop that cannot be shown is logged and costs this thumbnail its colour only; the rest
    // of the gallery is still built.
    try {
      bg->gotoAndStop(customers.getCustomerColor(n));
    } catch (const std::exception& e) {
      Tracer::error("No gallery backdrop for customer " + rt::numberToText(n) + ": " + e.what());
    }
    if (isAvailable) {
      ++available;
      // Served customers go in at the front and the others at the back. If 1 and 3 were served and
      // 2 and 4 were not, the list grows as [1], [1, 2], [3, 1, 2], [3, 1, 2, 4]: the highest
      // served number leads and the silhouettes stay in ascending order.
      clips.insert(clips.begin(), thumb);
      bitmaps.insert(bitmaps.begin(), bitmap);
      datas.insert(datas.begin(), data);
    } else {
      // Hiding the button is what keeps a silhouette from being chosen, as the listener is already
      // attached to it.
      thumb->child("btn")->setVisible(false);
      // This comes after the colour frame was set above and replaces it.
      bg->gotoAndStop("disabled");
      clips.push_back(thumb);
      bitmaps.push_back(bitmap);
      datas.push_back(data);
    }
  }
  customerThumbClips = std::move(clips);
  customerThumbBitmaps = std::move(bitmaps);
  customerThumbBMP = std::move(datas);

  auto strip = page->mc("thumbholder");
  for (std::size_t i = 0; i < customerThumbClips.size(); ++i) {
    const double k = static_cast<double>(i);
    auto& thumb = customerThumbClips[i];
    // Index 27 is column 27 mod 8 = 3 on the second page, so x = 3 * 41 + 1 * 328 = 451. Its place
    // within the page is 27 mod 16 = 11, which is 8 or more, so it takes the lower row at y = 55.
    // Eight widths of 41 make exactly one page of 328, so the pages join without a gap.
    thumb->setX(std::fmod(k, CUSTOMERS_PER_ROW) * THUMB_WIDTH + std::floor(k / CUSTOMERS_PER_PAGE) * CUSTOMER_PAGE_WIDTH);
    thumb->setY(std::fmod(k, CUSTOMERS_PER_PAGE) >= CUSTOMERS_PER_ROW ? THUMB_HEIGHT : 0);
    strip->addChild(thumb);
  }

  customerListeners.listen(*page->child("right_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                           &MainMenuScreen::clickCustomerNext);
  customerListeners.listen(*page->child("left_btn"), rt::MouseEvent::MOUSE_DOWN, this,
                           &MainMenuScreen::clickCustomerPrev);
  page->child("left_btn")->setVisible(false);

  auto masker = page->child("masker");
  page->child("holder")->setMask(masker);
  masker->setVisible(false);
  // The fader plays over the details, so it and its children are taken out of mouse handling and
  // cannot catch presses meant for what lies beneath.
  page->mc("topfader")->setMouseEnabled(false);
  page->mc("topfader")->setMouseChildren(false);

  // With at least one customer served, the front of the list is the highest-numbered one; only
  // silhouettes would stand there otherwise, hence the fixed default.
  if (available > 0)
    showCustomerDetails(customerThumbClips.front()->prop("whichCustomer").toNumber());
  else
    showCustomerDetails(DEFAULT_CUSTOMER);
}

// The listener sits on the thumbnail's button, so the current target is that button and the
// customer number is found on its parent.
void MainMenuScreen::clickCustomerThumb(rt::MouseEvent& event) {
  playScreenSound(*gameObj, "buttonclick.wav");
  auto* target = event.currentTargetAs<rt::DisplayObject>();
  if (!target || !target->parent()) return;
  showCustomerDetails(target->parent()->prop("whichCustomer").toNumber());
}

// Fills the whole details side for one customer: texts, seal, stars, portrait and type label, then
// restarts the fader over the change. It does not ask whether the customer was served, which lets
// the setup open it on the default customer.
void MainMenuScreen::showCustomerDetails(double customer) {
  auto page = clip->mc("customers");
  data::CustomerData& customers = *gameObj->customerData;
  const data::UserData& user = *gameObj->userData;
  page->tf("name_txt")->setText(customers.getCustomerName(customer));
  page->tf("firstvisit_txt")->setText("Day " + rt::numberToText(user.getCustomerFirstDay(customer)));
  page->tf("orders_txt")->setText(rt::numberToText(user.getCustomerTotalOrders(customer)));
  page->tf("firstgame_txt")->setText(customers.getCustomerFirstGame(customer));
  page->tf("favorites_txt")->setText(customers.getCustomerToppingString(customer));
  page->child("playnow_btn")->setVisible(false);

  const double seal = user.getCustomerSeal(customer);
  const double stars = user.getCustomerStars(customer);
  auto sealClip = page->mc("sealMC");
  sealClip->setVisible(seal > 0);
  if (seal > 0) sealClip->gotoAndStop(static_cast<int>(seal));
  // Frame 2 marks a star reached and frame 1 one that is not: with 3 stars, star_1 to star_3 stop
  // on 2 and the last two on 1.
  for (int i = 1; i <= 5; ++i) page->mc("star_" + std::to_string(i))->gotoAndStop(stars >= i ? 2 : 1);

  buildCustomerPhoto(customer);

  auto label = page->mc("typelabel");
  const bool closer = customers.isCloser(customer);
  label->setVisible(closer);
  // Only closers show the label; customer 1 has frame 2 to itself and the other closers share
  // frame 1.
  label->gotoAndStop(closer && customer == 1 ? 2 : 1);  // stopped when hidden too
  page->mc("topfader")->gotoAndPlay(1);
}

// Replaces the portrait on the counter. The clip is dressed completely before it joins the holder,
// so a failure half way leaves nothing on display and dropping the reference is enough.
void MainMenuScreen::buildCustomerPhoto(double customer) {
  destroyPreviousPhoto();
  const data::CustomerData& customers = *gameObj->customerData;
  auto holder = clip->path<rt::MovieClip>("customers.holder");
  try {
    customerClip = ClipUtility::getNewMovieClip(PORTRAIT_SYMBOL);
    data::CustomerDressing::dress(*customerClip, customers.getCustomerClipName(customer));
    // The gallery shows the everyday outfit: parts left playing would flicker into the holiday one.
    data::CustomerDressing::setOutfitFrame(*customerClip, 1);
    customerClip->gotoAndStop("portrait");
  } catch (const std::exception& e) {
    // A customer whose art is missing shows no portrait; the details still read.
    Tracer::error("Error building the portrait of customer " + rt::numberToText(customer) + ": " + e.what());
    customerClip = nullptr;
  }
  // The backdrop has its own try so that it still changes to this customer's colour when the
  // portrait failed, and a missing backdrop does not cost the portrait.
  try {
    holder->gotoAndStop(customers.getCustomerColor(customer));
  } catch (const std::exception& e) {
    Tracer::error("No portrait backdrop for customer " + rt::numberToText(customer) + ": " + e.what());
  }
  if (!customerClip) return;
  holder->addChild(customerClip);
  customerClip->setX(PORTRAIT_X);
}

// Strips the body parts from the portrait's holders, then detaches the portrait. With no portrait
// standing it returns at once, so both the takedown and buildCustomerPhoto can call it without
// checking.
void MainMenuScreen::destroyPreviousPhoto() {
  if (!customerClip) return;
  customerClip->stop();
  try {
    // One try covers all thirteen holders: the first that fails ends the loop and the later ones
    // keep their parts. The portrait is detached below all the same.
    for (const char* holder : kPortraitHolders) customerClip->mc(holder)->removeChildAt(0);
  } catch (const std::exception&) {
    Tracer::error("Error removing parts of customer");
  }
  // Each hair holder is tried by itself, so a customer without "hair" still has "back_hair"
  // emptied. A failure here is normal and is not logged.
  for (const char* holder : {"hair", "back_hair"}) {
    try {
      customerClip->mc(holder)->removeChildAt(0);
    } catch (const std::exception&) {
      // This customer has no such hair.
    }
  }
  rt::detach(customerClip);
  customerClip = nullptr;
}

void MainMenuScreen::clickCustomerNext(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  // The page number changes first, because both the arrows and the slide's target are worked out
  // from it.
  currentCustomerPage += 1;
  updateCustomerArrows();
  startCustomerSlide();
}

void MainMenuScreen::clickCustomerPrev(rt::MouseEvent&) {
  playScreenSound(*gameObj, "buttonclick.wav");
  // Pages count from 1, and a press on the first page ends here after its click sound.
  if (!(currentCustomerPage > 1)) return;
  currentCustomerPage -= 1;
  updateCustomerArrows();
  startCustomerSlide();
}

void MainMenuScreen::updateCustomerArrows() {
  auto page = clip->mc("customers");
  page->child("left_btn")->setVisible(currentCustomerPage > 1);
  page->child("right_btn")->setVisible(currentCustomerPage < totalCustomerPages);
}

// A press during a slide only moves the running slide's target.
void MainMenuScreen::startCustomerSlide() {
  // A non-empty scope means a slide is running. A second listener would move the strip twice a
  // frame.
  if (customerSlide.size() > 0) return;
  customerSlide.listen(*clip->mc("customers"), rt::Event::ENTER_FRAME, this, &MainMenuScreen::animateCustomerPanel);
}

// Eases the strip towards the current page and ends its own listening on arrival. The target is
// worked out anew each frame, which is how a press in mid-slide takes effect.
void MainMenuScreen::animateCustomerPanel(rt::Event&) {
  auto strip = clip->path<rt::MovieClip>("customers.thumbholder");
  // Page 1 rests at 155 and page 2 at 155 - 328 = -173. Going from the first to the second, d
  // starts at -328, so the strip moves by -82 to 73, then by -61.5 to 11.5, and so on in shrinking
  // steps.
  const double target = customerStartX - CUSTOMER_PAGE_WIDTH * (currentCustomerPage - 1);
  const double d = target - strip->x();
  strip->setX(strip->x() + d / customerTweenSpeed);
  // Quarter steps alone would only creep closer, so within one unit the strip is set exactly on
  // the target and the frame listener is dropped.
  if (d >= -1 && d <= 1) {
    strip->setX(target);
    customerSlide.clear();
  }
}

}  // namespace dinerGame::screens
