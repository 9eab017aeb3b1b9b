/*
 * Draws the file chooser over the stage and turns keys and clicks into calls on the dialog
 * service. The service owns the entries, the selection and the pending question; the overlay keeps
 * its sprite tree and the first visible row. Input goes to the service, which calls its changed
 * callback, and refresh() then rebuilds the whole picture from the service's state.
 */
#include "rt/net/FileChooserOverlay.hpp"

#include <chrono>
#include <ctime>

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace rt {

namespace {

constexpr uint32_t kKeyEnter = 13, kKeyEscape = 27, kKeyUp = 38, kKeyDown = 40;
constexpr double kPanelWidth = 520, kPad = 12;

// Selection and mouse input are off, so the text does not take the clicks meant for the row or
// button it sits on.
Ref<TextField> label(const std::string& text, double x, double y, double w, uint32_t color, bool bold = false) {
  auto t = make<TextField>();
  TextFormat f;
  f.font = "DejaVu Sans";
  f.size = 14;
  f.color = color;
  f.bold = bold;
  t->setDefaultTextFormat(f);
  t->selectable = false;
  t->setMouseEnabled(false);
  t->setText(text);
  t->setX(x);
  t->setY(y);
  t->setWidth(w);
  t->setHeight(FileChooserOverlay::kRowHeight - 4);
  return t;
}

// File times run on their own clock, so they are converted to the system clock before being split
// into local calendar fields.
std::string dateText(std::filesystem::file_time_type t) {
  auto sys = std::chrono::file_clock::to_sys(t);
  std::time_t secs = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(sys));
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

}  // namespace

// Takes over the service's single changed callback. The closing refresh() shows a question that
// was already pending.
FileChooserOverlay::FileChooserOverlay(FolderDialogService& dialogs, Stage& stage) : dialogs_(dialogs), stage_(stage) {
  dialogs_.changed = [this] { refresh(); };
  scope_.listen(stage_, KeyboardEvent::KEY_DOWN, [this](Event& e) { onKey(e); });
  refresh();
}

// The callback captures this, so it is removed before the overlay goes away.
FileChooserOverlay::~FileChooserOverlay() {
  dialogs_.changed = nullptr;
  scope_.clear();
  if (root_) detach(root_);
}

// While a question is pending the four handled keys stop here; other keys, and all keys at other
// times, pass on untouched.
void FileChooserOverlay::onKey(Event& e) {
  auto* key = dynamic_cast<KeyboardEvent*>(&e);
  if (!key || !dialogs_.choosing()) return;
  switch (key->keyCode) {
    case kKeyEscape: dialogs_.cancel(); break;
    case kKeyEnter: dialogs_.confirm(); break;
    case kKeyUp: dialogs_.moveSelection(-1); break;
    case kKeyDown: dialogs_.moveSelection(1); break;
    default: return;
  }
  e.stopPropagation();
}

// This can run inside a row's own click handler: choose() ends the question, which calls changed,
// which comes back here and detaches the tree.
void FileChooserOverlay::refresh() {
  if (!dialogs_.choosing()) {
    if (root_) detach(root_);
    root_ = nullptr;
    firstRow_ = 0;
    return;
  }
  if (!root_) root_ = make<Sprite>();
  root_->removeChildren();
  stage_.addChild(root_);  // on top of everything, also when already shown

  const auto& entries = dialogs_.entries();
  std::size_t selected = dialogs_.selected();
  // Scrolls just far enough to keep the selection in view. If kVisibleRows were 10, selecting
  // entry 12 with firstRow_ at 0 would give 3, showing entries 3 to 12.
  if (selected < firstRow_) firstRow_ = selected;
  if (selected >= firstRow_ + kVisibleRows) firstRow_ = selected + 1 - kVisibleRows;
  // The inner min keeps the unsigned subtraction from wrapping when the list is shorter than
  // firstRow_.
  std::size_t shown = std::min<std::size_t>(kVisibleRows, entries.size() - std::min(firstRow_, entries.size()));

  double w = stage_.stageWidth(), h = stage_.stageHeight();
  auto backdrop = make<Sprite>();
  backdrop->graphics().beginFill(0x000000, 0.5);
  backdrop->graphics().drawRect(0, 0, w, h);
  root_->addChild(backdrop);

  // An empty list still takes one row, for its message. The two extra rows are the title and the
  // cancel button, so three files need five row heights plus padding.
  double rows = static_cast<double>(std::max<std::size_t>(shown, 1));
  double panelH = kPad * 2 + kRowHeight * (rows + 2);
  // On a stage lower than the panel the top edge stays at 0, which keeps the title visible.
  double px = (w - kPanelWidth) / 2, py = std::max(0.0, (h - panelH) / 2);
  auto panel = make<Sprite>();
  panel->graphics().lineStyle(1, 0x404040);
  panel->graphics().beginFill(0xF4F4F4);
  panel->graphics().drawRect(0, 0, kPanelWidth, panelH);
  panel->setX(px);
  panel->setY(py);
  root_->addChild(panel);

  double inner = kPanelWidth - 2 * kPad;
  panel->addChild(label("Open a backup file", kPad, kPad, inner, 0x202020, true));
  double y = kPad + kRowHeight;
  if (entries.empty()) {
    panel->addChild(label("No backup files in " + dialogs_.folder().string(), kPad, y, inner, 0x606060));
  }
  for (std::size_t i = firstRow_; i < firstRow_ + shown; ++i) {
    auto row = make<Sprite>();
    row->graphics().beginFill(i == selected ? 0x3366CC : 0xFFFFFF);
    row->graphics().drawRect(0, 0, inner, kRowHeight - 2);
    row->setX(kPad);
    row->setY(y);
    row->setMouseChildren(false);
    row->buttonMode = true;
    row->setName("file" + std::to_string(i));
    uint32_t ink = i == selected ? 0xFFFFFF : 0x202020;
    row->addChild(label(entries[i].name, 6, 3, inner - 150, ink));
    row->addChild(label(dateText(entries[i].modified), inner - 140, 3, 134, ink));
    // The index is captured by value and refers to the entries this row was drawn from; each
    // refresh makes new rows with new indexes.
    row->addEventListener(MouseEvent::MOUSE_DOWN, [this, i](Event&) { dialogs_.choose(i); });
    panel->addChild(row);
    y += kRowHeight;
  }
  if (entries.empty()) y += kRowHeight;
  auto cancel = make<Sprite>();
  cancel->graphics().beginFill(0xE0E0E0);
  cancel->graphics().drawRect(0, 0, inner, kRowHeight - 2);
  cancel->setX(kPad);
  cancel->setY(y);
  cancel->setMouseChildren(false);
  cancel->buttonMode = true;
  cancel->setName("cancel");
  cancel->addChild(label("Cancel (Esc)", 6, 3, inner - 12, 0x202020));
  cancel->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { dialogs_.cancel(); });
  panel->addChild(cancel);
}

}  // namespace rt
