#pragma once
// The window's open dialog: while a FolderDialogService waits for the player, its
// list of backup files is drawn over the game, newest first, the selection
// highlighted. A click on a file chooses it; Up and Down move the selection,
// Enter chooses it, Escape or the "Cancel" line cancels. A backdrop over the
// whole stage keeps clicks from reaching the game underneath.
#include "rt/display/Ref.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/ListenerScope.hpp"
#include "rt/net/FileDialogService.hpp"

namespace rt {

class FileChooserOverlay {
 public:
  static constexpr int kVisibleRows = 12;
  static constexpr double kRowHeight = 26;

  FileChooserOverlay(FolderDialogService& dialogs, Stage& stage);
  ~FileChooserOverlay();
  FileChooserOverlay(const FileChooserOverlay&) = delete;
  FileChooserOverlay& operator=(const FileChooserOverlay&) = delete;

  // The overlay's root while it is shown (a child of the stage), else null.
  const Ref<Sprite>& root() const { return root_; }

 private:
  void refresh();
  void onKey(Event& e);

  FolderDialogService& dialogs_;
  Stage& stage_;
  Ref<Sprite> root_;
  std::size_t firstRow_ = 0;  // scrolled so that the selection stays visible
  ListenerScope scope_;
};

}  // namespace rt
