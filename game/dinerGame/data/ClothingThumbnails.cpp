// ClothingData's thumbnails: one item on a grey mannequin, fitted into a box.
#include <cmath>

#include "dinerGame/core/GameModule.hpp"
#include "dinerGame/data/ClothingData.hpp"
#include "dinerGame/data/WorkerData.hpp"
#include "marrowby/api/utils/ClipUtility.hpp"
#include "marrowby/api/utils/Tracer.hpp"
#include "rt/core/NumberOps.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"

namespace dinerGame::data {

using marrowby::api::utils::ClipUtility;
using marrowby::api::utils::Tracer;
using rt::MovieClip;
using rt::Ref;
using C = ClothingItem;

namespace {

Ref<MovieClip> newClip(const std::string& name) { return ClipUtility::getNewMovieClip(name); }

// Female skins for "female", the male ones for anything else.
void showSkinsFor(MovieClip& mannequin, const std::string& gender) {
  const bool female = gender == ClothingItem::GENDER_FEMALE;
  mannequin.path("body.male_skin")->setVisible(!female);
  mannequin.path("body.female_skin")->setVisible(female);
}

// Paths are dotted child names starting from the picture's root, so "body.male_skin" is the
// male_skin child of body.
void colour(MovieClip& m, std::initializer_list<const char*> paths, const rt::ColorTransform& ct) {
  for (const char* p : paths) m.path(p)->setColorTransform(ct);
}

// Hats, face accessories and hair without a back piece drop this holder before the picture is
// measured for fitting.
void removeBackHair(MovieClip& head) { head.removeChild(head.child("back_hair")); }

// Scales the picture until its longer side fills the box, then pushes it back inside:
// the bottom is tested before the top, the right before the left, one of each pair.
// False when the picture has no extent to fit.
bool fitIntoBox(MovieClip& pic, double maxWidth, double maxHeight) {
  rt::Rectangle box = pic.getBounds(nullptr);
  // The test is negated so that a NaN extent is refused along with zero; it also keeps the ratios
  // below from dividing by zero.
  if (!(box.width > 0 && box.height > 0)) return false;
  if (box.width > box.height) {
    // In a 64 x 64 box, art of 200 x 100 has ratio 0.5 and becomes 64 x 32. The ratio is taken
    // from the unscaled size, before either setter runs.
    const double ratio = box.height / box.width;
    pic.setWidth(maxWidth);
    pic.setHeight(maxWidth * ratio);
  } else {
    const double ratio = box.width / box.height;
    pic.setHeight(maxHeight);
    pic.setWidth(maxHeight * ratio);
  }
  // Scaling has moved the edges, so they are measured again. The box is taken as centred on (0, 0)
  // here; the caller adds the real centre afterwards.
  box = pic.getBounds(nullptr);
  const double top = box.y, bottom = box.y + box.height, left = box.x, right = box.x + box.width;
  // With maxHeight 64 and a bottom edge at 40, y becomes 32 - 40 = -8. The setter replaces y
  // instead of adding to it, so the picture must still stand at 0 when it gets here.
  if (bottom > maxHeight / 2) pic.setY(maxHeight / 2 - bottom);
  else if (top < -maxHeight / 2) pic.setY(-maxHeight / 2 - top);
  if (right > maxWidth / 2) pic.setX(maxWidth / 2 - right);
  else if (left < -maxWidth / 2) pic.setX(-maxWidth / 2 - left);
  return true;
}

}  // namespace

rt::ColorTransform ClothingData::createColorTransform(double color) {
  // Only the low 24 bits count, as 0xRRGGBB. 0xFF8000 gives multipliers 1, 128/255 (about 0.5) and
  // 0, with alpha left at 1.
  const auto c = static_cast<uint32_t>(rt::num::toInt32(color));
  return rt::ColorTransform(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
}

// A tag outside the catalogue counts as not tinting.
bool ClothingData::clothingIsTinting(const std::string& tag) const {
  const ClothingItem* item = getItemFromSKU(tag);
  return item != nullptr && item->isTinting();
}

void ClothingData::tintThumbnailPart(bool isTinting, const Ref<MovieClip>& part, const ClothingItem& item) const {
  if (!isTinting) return;
  const std::pair<double, const char*> colours[] = {
      {item.tintColor1, "color1"}, {item.tintColor2, "color2"}, {item.tintColor3, "color3"}};
  for (const auto& [c, name] : colours) {
    // -1 marks an unused colour slot, while 0 is a real colour, black.
    if (c == -1) continue;
    auto child = part->getChildByName(name);
    if (!child) continue;
    child->setColorTransform(createColorTransform(c));
    // The colour layer follows the frame of its piece, so the piece must be put on its frame
    // before it is tinted, as the piece helper in generateClothingThumb does.
    child.as<MovieClip>()->gotoAndStop(part->currentFrame());
  }
}

// Chooses a mannequin by the item's type, hangs the item's pieces on its named holders, colours
// the skin, then fits and centres the result. The option bits decide which pieces are asked for,
// so an item's bits and its art must agree.
Ref<MovieClip> ClothingData::generateClothingThumb(const std::string& sku, const std::string& gender, double centerX,
                                                   double centerY, double maxWidth, double maxHeight,
                                                   uint32_t tintColor) {
  // The default argument is this same value, so workerData must exist even when the item has no
  // hair to colour.
  if (tintColor == 0xFF0000) tintColor = gameObj->workerData->hairColor;
  const ClothingItem* item = getItemFromSKU(sku);
  const rt::ColorTransform skin = createColorTransform(mannequinColor);
  const rt::ColorTransform hairTint = createColorTransform(tintColor);
  const bool tinting = clothingIsTinting(sku);
  // The piece names below are this base plus a suffix such as "_upperarm", so the gender ending
  // comes before the piece's own.
  const std::string art = "worker_" + formatTag(sku, gender);
  auto has = [&](uint32_t mask) { return clothingHasOption(sku, mask); };

  // A piece at frame 1, tinted when its item tints, on top of its holder.
  auto piece = [&](const std::string& name, bool tintPart = true) {
    auto p = newClip(name);
    p->gotoAndStop(1);
    if (tintPart) tintThumbnailPart(tinting, p, *item);
    return p;
  };
  auto hairPiece = [&](const std::string& name, bool tintPart = true) {
    auto p = piece(name, tintPart);
    p->mc("hair")->gotoAndStop(1);
    return p;
  };
  // A hair piece that cannot be coloured stays in the picture with its own colours. Without this
  // inner catch the error would reach the outer one and replace the whole thumbnail.
  auto colourHair = [&](const Ref<MovieClip>& p, bool logged) {
    try {
      p->child("hair")->setColorTransform(hairTint);
    } catch (const std::exception&) {
      if (logged) Tracer::log("Error coloring hair.");
    }
  };
  auto add = [](MovieClip& m, const char* holder, const Ref<MovieClip>& p) { m.path<rt::MovieClip>(holder)->addChild(p); };

  Ref<MovieClip> pic;
  // An unknown sku leaves the type empty, which matches no branch below and ends at the "no
  // picture" symbol. That is why piece may dereference item without a check.
  const std::string type = item ? item->type : "";
  // Art the library lacks (or a mannequin without a holder) draws the "no picture" symbol.
  try {
    if (type == C::TYPE_SHIRT || type == C::TYPE_JACKET) {
      pic = newClip("worker_mannequin_torso");
      showSkinsFor(*pic, gender);
      add(*pic, "body", piece(art + "_body"));
      if (has(C::OPTIONS_HAS_BICEP)) {
        // Front and back arm each get their own instance of the same art.
        add(*pic, "front_bicep", piece(art + "_upperarm"));
        add(*pic, "back_bicep", piece(art + "_upperarm"));
      }
      if (has(C::OPTIONS_HAS_FOREARM)) {
        add(*pic, "front_forearm", piece(art + "_forearm"));
        add(*pic, "back_forearm", piece(art + "_forearm"));
      }
      if (has(C::OPTIONS_HAS_CUFF)) {
        add(*pic, "front_cuff", piece(art + "_cuff"));
        add(*pic, "back_cuff", piece(art + "_cuff"));
      }
      if (has(C::OPTIONS_HAS_NECK)) add(*pic, "neck", piece(art + "_neck"));
    } else if (type == C::TYPE_PANTS || type == C::TYPE_ACC_BELT) {
      pic = newClip("worker_mannequin_pants");
      showSkinsFor(*pic, gender);
      add(*pic, "body", piece(art));
      colour(*pic, {"body.male_skin", "body.female_skin"}, skin);
    } else if (type == C::TYPE_ACC_BODY && has(C::OPTIONS_IS_NECKLACE)) {
      // The bust has no male and female choice; gender matters here only through the art name.
      pic = newClip("worker_mannequin_bust");
      if (has(C::OPTIONS_HAS_FRONTBODY)) add(*pic, "body", piece(art + "_front"));
      if (has(C::OPTIONS_HAS_NECK)) add(*pic, "neck", piece(art + "_neck"));
      colour(*pic, {"body.male_skin", "neck.skin"}, skin);
    } else if (type == C::TYPE_ACC_BODY) {
      pic = newClip("worker_mannequin_torso");
      showSkinsFor(*pic, gender);
      if (has(C::OPTIONS_HAS_FRONTBODY)) add(*pic, "body", piece(art + "_front"));
      if (has(C::OPTIONS_HAS_BACKBODY)) add(*pic, "back_acca", piece(art + "_back"));
      if (has(C::OPTIONS_HAS_NECK)) add(*pic, "neck", piece(art + "_neck"));
    } else if (type == C::TYPE_ACC_ARMS) {
      pic = newClip("worker_mannequin_forearm");
      // SHIRT_LONG needs both the bicep and the forearm bit. An item with the forearm bit alone
      // (0x10 of 0x18) fails the test and uses its plain art name.
      add(*pic, "front_forearm", piece(has(C::SHIRT_LONG) ? art + "_forearm" : art));
      colour(*pic, {"front_forearm.skin", "front_hand.skin"}, skin);
      if (has(C::OPTIONS_HAS_CUFF)) add(*pic, "front_hand.cuffholder", piece(art + "_cuff"));
    } else if (type == C::TYPE_HAIR || type == C::TYPE_BANGS) {
      pic = newClip("worker_mannequin_head");
      if (type == C::TYPE_BANGS) {
        // Bangs are shown over a stock bun. The bun goes in first so that the bangs lie on top,
        // and it takes the hair colour but none of the item's own tints.
        auto bun = hairPiece("worker_hair_bun_fg", false);
        add(*pic, "head.inside", bun);
        colourHair(bun, true);
      }
      auto front = hairPiece(art + "_fg");
      add(*pic, "head.inside", front);
      if (has(C::OPTIONS_HAS_BACK_HAIR)) {
        auto back = hairPiece(art + "_bg");
        add(*pic, "back_hair", back);
        colourHair(back, false);
      } else {
        removeBackHair(*pic);
      }
      colour(*pic, {"head.inside.skin"}, skin);
      colourHair(front, true);
    } else if (type == C::TYPE_FACIALHAIR) {
      pic = newClip("worker_mannequin_head");
      if (has(C::OPTIONS_HAS_BASE_FACIALHAIR)) {
        // Facial hair takes the hair colour on the whole piece, not on a "hair" child, and skips
        // the item's tints. The base is added before the mouth piece, which therefore lies above
        // it.
        auto base = piece(art + "_base", false);
        base->setColorTransform(hairTint);
        add(*pic, "head.inside", base);
      }
      if (has(C::OPTIONS_HAS_MOUTH_FACIALHAIR)) {
        auto mouth = piece(art + "_mouth", false);
        // The mouth piece is moved to a fixed spot within the head; the base piece stays at its
        // own origin.
        mouth->setX(-26);
        mouth->setY(-9);
        mouth->setColorTransform(hairTint);
        add(*pic, "head.inside", mouth);
      }
      colour(*pic, {"head.inside.skin"}, skin);
    } else if (type == C::TYPE_ACC_FACE || type == C::TYPE_HAT) {
      pic = newClip("worker_mannequin_head");
      auto p = piece(art);
      auto inside = pic->path<MovieClip>("head.inside");
      // A hat whose only hat bit is OPTIONS_HAT_SOMBRERO matches none of these and goes to index
      // 0, beneath the rest of the head.
      const bool onHead = type == C::TYPE_ACC_FACE || has(C::OPTIONS_HAT_CAP) || has(C::OPTIONS_HAT_HELMET) ||
                          has(C::OPTIONS_HAT_HAIRCLIP) || has(C::OPTIONS_HAT_FULLMASK);
      if (onHead) inside->addChild(p);
      else inside->addChildAt(p, 0);  // a plain hat sits behind the head
      removeBackHair(*pic);
      colour(*pic, {"head.inside.skin"}, skin);
    } else if (type == C::TYPE_SHOES) {
      pic = newClip("worker_mannequin_foot");
      add(*pic, "front_foot", piece(art));
      pic->path<MovieClip>("front_foot.skin")->gotoAndStop(1);
    } else {
      pic = newClip("clothesthumb_none");
    }
    // These are the types drawn on the torso mannequin, so they share one list of skin paths. The
    // step is inside the try, so a path that throws also leads to the "no picture" symbol.
    if (type == C::TYPE_SHIRT || type == C::TYPE_JACKET || (type == C::TYPE_ACC_BODY && !has(C::OPTIONS_IS_NECKLACE)))
      colour(*pic,
             {"body.male_skin", "body.female_skin", "neck.skin", "front_forearm.skin", "front_bicep.skin",
              "back_forearm.skin", "back_bicep.skin"},
             skin);
  } catch (const std::exception& e) {
    Tracer::error("Error drawing clothing thumbnail " + sku + ": " + e.what());
    // The half-built picture is dropped. Its replacement still goes through the fitting and
    // centring below.
    pic = newClip("clothesthumb_none");
  }
  if (fitIntoBox(*pic, maxWidth, maxHeight)) {
    // Fitting may have left an offset, so the centre is added to it: y at -8 with centerY 32 ends
    // at 24. A picture with no extent has no offset to keep and goes straight to the centre.
    pic->setX(pic->x() + centerX);
    pic->setY(pic->y() + centerY);
  } else {
    pic->setX(centerX);
    pic->setY(centerY);
  }
  pic->setMouseEnabled(false);
  pic->setMouseChildren(false);
  pic->stop();
  return pic;
}

Ref<rt::Bitmap> ClothingData::generateClothingThumbBitmap(const std::string& sku, const std::string& gender,
                                                         double centerX, double centerY, double maxWidth,
                                                         double maxHeight, uint32_t tintColor) {
  const double u = gameObj->upscaleAmount;
  auto pic = generateClothingThumb(sku, gender, centerX, centerY, maxWidth, maxHeight, tintColor);
  // Measured in the picture's own coordinates, which leave out the scale that fitting gave it; sx
  // and sy put that scale back together with the upscale factor.
  const rt::Rectangle own = pic->getBounds(pic.get());
  const double sx = u * pic->scaleX(), sy = u * pic->scaleY();
  // With upscale 2, scaleX 0.5 and an own width of 100, sx is 1 and the bitmap is 100 pixels wide.
  // Shown at 1/2 scale it covers 50 units, the same as the clip.
  const double w = rt::num::round(sx * own.width), h = rt::num::round(sy * own.height);
  auto bitmap = rt::make<rt::Bitmap>(nullptr, "auto", true);
  // Nothing to draw: an empty bitmap at the centre rather than a refused zero-size allocation.
  if (!(w >= 1 && h >= 1)) {
    bitmap->setX(centerX);
    bitmap->setY(centerY);
    return bitmap;
  }
  auto data = std::make_shared<rt::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0);
  // The translation brings the art's top left corner to pixel (0, 0): own.x maps to sx * own.x -
  // sx * own.x = 0. Without it, art left of or above its origin would be cut off.
  const rt::Matrix m(sx, 0, 0, sy, -sx * own.x, -sy * own.y);
  data->draw(*pic, &m, nullptr, nullptr, true);
  bitmap->setBitmapData(data);
  bitmap->setScaleX(1 / u);
  bitmap->setScaleY(1 / u);
  // Width and height are read after the 1/u scale is set, so they are display sizes; centring
  // before scaling would misplace the bitmap.
  bitmap->setX(centerX - bitmap->width() / 2);
  bitmap->setY(centerY - bitmap->height() / 2);
  return bitmap;
}

}  // namespace dinerGame::data
