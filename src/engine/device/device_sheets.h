#pragma once
// The device's sheets and notices on the screen: pages of the host's own layout package
// (ui/device), drawn by the engine's UI over the game and never part of the game's pages. A sheet
// dims the game and takes every touch that begins while it is open; a notice stands at the top
// for a few seconds and takes none. What the pages show follows the phone: Sync brings them in
// line with its sheet and notice.

#include <filesystem>
#include <memory>
#include <set>

#include "engine/device/desktop_phone.h"
#include "engine/ui/desktop.h"
#include "engine/ui/draw_list.h"

namespace engine {

class DeviceSheets {
 public:
  // What a key does on an open sheet.
  enum class Key { kAccept, kCancel, kBackspace };

  // The game's UI gives the language, the channel and the screen; what the sheets ask for and
  // do not find is recorded there too, for the audit. `assets` holds ui/device and lang/.
  DeviceSheets(DesktopPhone& phone, ui::Desktop& game_ui, std::filesystem::path assets);
  ~DeviceSheets();

  void Sync();
  // Runs the pages' animations on; seconds.
  void Update(double dt);
  // What is shown now, over the game's pages; empty when nothing is.
  ui::DrawList Draw();
  // A touch in screen units, y upward; true when the sheets took it, so that the game must not
  // get it. A touch that began on the game stays the game's.
  bool Touch(platform::TouchKind kind, int id, double x, double y);
  // True when an open sheet took the key.
  bool Press(Key key);
  bool SheetOpen() const { return phone_.Sheet().has_value(); }
  // The sheets' own UI, made when first needed; nullptr before.
  ui::Desktop* Ui() { return ui_.get(); }

 private:
  void Ensure();
  void Fill(platform::Page& page, const PhoneSheet& sheet);
  void FillText(platform::Control& root, const PhoneSheet& sheet);
  void FillVideo(platform::Control& root, const PhoneSheet& sheet);
  void Show(const char* page, bool shown, platform::Layer layer);

  DesktopPhone& phone_;
  ui::Desktop& game_ui_;
  std::filesystem::path assets_;
  std::unique_ptr<ui::Desktop> ui_;
  std::set<int> touches_;  // ids of the touches that began on a sheet
};

}  // namespace engine
