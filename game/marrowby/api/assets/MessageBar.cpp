#include "marrowby/api/assets/MessageBar.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "dinerGame/core/GameModule.hpp"
#include "marrowby/api/MarrowbyAPI.hpp"
#include "marrowby/api/utils/APIUtility.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/SimpleButton.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"
#include "rt/text/TextFormat.hpp"
#include "rt/text/TextLayout.hpp"
#include "rt/text/Utf8.hpp"

namespace marrowby::api::assets {

MessageBar::MessageBar(MarrowbyAPI* api, const rt::Value& text, bool isHtml) : formatted(isHtml), api(api) {
  setupScreen(text);
}

MessageBar::~MessageBar() { scope.clear(); }

namespace {

// How wide `text` is on one line in `field`'s format.
double lineWidth(const rt::TextField& field, std::string_view text) {
  rt::TextFormat format = rt::TextFormat::defaults();
  format.applyFrom(field.defaultTextFormat());
  return rt::TextLayout(text, {rt::TextRun{0, rt::utf8::length(text), format}}, 0, false).textWidth();
}

// A line that is a path ("/…" or "~/…") too wide for one line of the field, with
// characters taken out of its middle for a "…" until it fits: its start and,
// twice as long, its end, which names the file's own folders.
std::string fittedPath(const rt::TextField& field, const std::string& line) {
  const double room = field.width() - 2 * rt::TextLayout::kMargin;
  if ((line.rfind('/', 0) != 0 && line.rfind("~/", 0) != 0) || lineWidth(field, line) <= room) return line;
  const std::size_t length = rt::utf8::length(line);
  auto kept = [&](std::size_t n) {
    const std::size_t head = n / 3;
    return rt::utf8::substr(line, 0, head) + "…" + rt::utf8::substr(line, length - (n - head), length);
  };
  // The most characters kept that still fit.
  std::size_t low = 0, high = length - 1;
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (lineWidth(field, kept(mid)) <= room) low = mid;
    else high = mid - 1;
  }
  return kept(low);
}

std::string withPathsFitted(const rt::TextField& field, const std::string& text) {
  std::string out;
  for (std::size_t begin = 0;;) {
    const std::size_t end = text.find('\n', begin);
    out += fittedPath(field, text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return out;
    out += '\n';
    begin = end + 1;
  }
}

}  // namespace

void MessageBar::setupScreen(const rt::Value& text) {
  clip = utils::APIUtility::getNewMovieClip("saveBannerMC");
  auto field = clip->tf("message_txt");
  if (formatted)
    field->setHtmlText(text.toText());
  else
    field->setText(withPathsFitted(*field, text.toText()));
  // A message of more lines than the bar holds makes the bar taller, so no line
  // is lost under its edge; the close button stays at its top.
  if (const double more = field->textHeight() + 2 * rt::TextLayout::kMargin - field->height(); more > 0) {
    field->setHeight(field->height() + more);
    if (auto look = clip->placeholderLook()) {
      look->bounds.height += more;
      clip->setPlaceholderLook(look);
    }
  }
  scope.listen(*clip->child("close_btn"), rt::MouseEvent::MOUSE_DOWN, this, &MessageBar::closeBanner);
  // Above every layer of the game, panels included.
  if (api && api->rootDisplay) api->rootDisplay->addChild(clip);
  placeBar();
  // Panels come and go under it: it moves when one puts a control beneath it.
  scope.listen(*clip, rt::Event::ENTER_FRAME, [this](rt::Event&) { placeBar(); });
}

namespace {

// What the player can press under `root`, as rectangles in its space: buttons,
// button-mode sprites and anything listening for a press. A press catcher as big
// as half the frame is a backdrop, not a control.
void collectControls(const rt::DisplayObject& object, const rt::DisplayObject& root, const rt::DisplayObject* skip,
                     double frameArea, std::vector<rt::Rectangle>& out) {
  if (&object == skip || !object.visible()) return;
  if (const auto* interactive = dynamic_cast<const rt::InteractiveObject*>(&object);
      interactive && interactive->mouseEnabled()) {
    const auto* sprite = dynamic_cast<const rt::Sprite*>(&object);
    const bool control = dynamic_cast<const rt::SimpleButton*>(&object) != nullptr || (sprite && sprite->buttonMode) ||
                         object.hasEventListener(rt::MouseEvent::MOUSE_DOWN) ||
                         object.hasEventListener(rt::MouseEvent::CLICK);
    if (control) {
      const rt::Rectangle box = object.getBounds(&root);
      if (!box.isEmpty() && box.width * box.height < frameArea / 2) out.push_back(box);
    }
  }
  const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object);
  if (!container || !container->mouseChildren()) return;
  for (int i = 0; i < container->numChildren(); ++i)
    collectControls(*container->getChildAt(i), root, skip, frameArea, out);
}

// The words shown under `root`, as rectangles in its space, as collectControls finds controls.
void collectTexts(const rt::DisplayObject& object, const rt::DisplayObject& root, const rt::DisplayObject* skip,
                  std::vector<rt::Rectangle>& out) {
  if (&object == skip || !object.visible() || object.alpha() <= 0) return;
  if (const auto* text = dynamic_cast<const rt::TextField*>(&object)) {
    if (!text->text().empty()) {
      const rt::Rectangle box = text->getBounds(&root);
      if (!box.isEmpty()) out.push_back(box);
    }
    return;
  }
  if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
    for (int i = 0; i < container->numChildren(); ++i) collectTexts(*container->getChildAt(i), root, skip, out);
}

double coveredArea(const rt::Rectangle& bar, const std::vector<rt::Rectangle>& controls) {
  double area = 0;
  for (const auto& c : controls) {
    const rt::Rectangle shared = bar.intersection(c);
    area += shared.isEmpty() ? 0 : shared.width * shared.height;
  }
  return area;
}

}  // namespace

// The bar lies outside the scaled frame but takes its scale. It goes where it
// covers no control the player may need (the shop's tabs, a panel's buttons, the
// corner buttons): the frame's top centre when that is free, else the free place
// nearest to it, else the place that covers the least. Among places that cover
// as few controls, it takes one that covers the fewest words shown (the slot
// list's titles under a bar of several lines).
void MessageBar::placeBar() {
  if (!clip || !api || !api->gameRoot) return;
  const auto& game = *api->gameRoot;
  const double scale = game.upscaleAmount;
  const rt::Rectangle own = clip->getBounds(clip.get());
  clip->setScaleX(scale);
  clip->setScaleY(scale);
  const rt::DisplayObject* root = clip->parent() ? static_cast<const rt::DisplayObject*>(clip->parent())
                                                 : api->rootDisplay.get();
  std::vector<rt::Rectangle> controls;
  if (root) collectControls(*root, *root, clip.get(), api->gameWidth * api->gameHeight * scale * scale, controls);
  auto placed = [&](double x, double y) {
    return rt::Rectangle(game.appLeftOffset + x * scale, y * scale, own.width * scale, own.height * scale);
  };
  const double centre = (api->gameWidth - own.width) / 2;
  std::vector<rt::Rectangle> texts;
  if (root) collectTexts(*root, *root, clip.get(), texts);
  // Where it stands now, while it covers no more than when it was put there: no
  // jumping about. While the screen it came with slides in, that counts the words
  // beneath it too; later, text moving under it (a ticket, a count) never moves it.
  const bool settling = framesShown_++ < kSettlingFrames;
  if (placedOnce_ && coveredArea(placed(frameX_, frameY_), controls) <= covered_ &&
      (!settling || coveredArea(placed(frameX_, frameY_), texts) <= coveredWords_)) {
    clip->setX(game.appLeftOffset + frameX_ * scale);
    clip->setY(frameY_ * scale);
    return;
  }
  double bestX = centre, bestY = 0, best = -1, bestWords = 0, bestDistance = 0;
  for (double y = 0; y <= api->gameHeight - own.height; y += 4) {
    for (double x = 0; x <= api->gameWidth - own.width; x += 4) {
      const rt::Rectangle here = placed(x, y);
      const double covered = coveredArea(here, controls);
      if (best >= 0 && covered > best) continue;
      const double words = coveredArea(here, texts);
      const double distance = std::abs(x - centre) + y;
      if (best < 0 || covered < best || words < bestWords || (words == bestWords && distance < bestDistance)) {
        best = covered;
        bestWords = words;
        bestDistance = distance;
        bestX = x;
        bestY = y;
      }
    }
  }
  frameX_ = bestX;
  frameY_ = bestY;
  covered_ = best;
  coveredWords_ = bestWords;
  placedOnce_ = true;
  clip->setX(game.appLeftOffset + bestX * scale);
  clip->setY(bestY * scale);
}

void MessageBar::closeBanner(rt::MouseEvent&) {
  if (api) api->removeMessageBar();
}

void MessageBar::destroy() {
  scope.clear();
  rt::detach(clip);
  clip = nullptr;
}

}  // namespace marrowby::api::assets
