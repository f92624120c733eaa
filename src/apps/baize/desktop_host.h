#pragma once
// The desktop host: the real services behind the game, for one data folder.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/baize/host_remote.h"
#include "engine/camera/camera_director.h"
#include "engine/camera/match_camera.h"
#include "engine/device/cloud_backup.h"
#include "engine/device/desktop_identity.h"
#include "engine/device/desktop_phone.h"
#include "engine/device/device_promotions.h"
#include "engine/device/device_settings.h"
#include "engine/device/device_sheets.h"
#include "engine/device/gift_codes.h"
#include "engine/device/offline_services.h"
#include "engine/graph/graph_runtime.h"
#include "engine/scene/scene_runtime.h"
#include "engine/storage/json_record_storage.h"
#include "engine/system/manual_clock.h"
#include "engine/system/random_source.h"
#include "engine/system/spdlog_log.h"
#include "engine/system/system_clock.h"
#include "engine/table/match_table.h"
#include "engine/ui/desktop.h"
#include "platform/host.h"

namespace game {
class Game;
}

namespace online {
class OnlineService;
}

namespace apps {

struct HostOptions {
  std::filesystem::path data_folder;
  std::string channel = "desktop";
  std::string language;          // "en" or "chs"
  std::string name;              // empty: the user's login name
  std::filesystem::path assets;  // scenes, graphs, layouts and the rest
  // The driver's: a seeded source of chance and a clock that moves only with the frames, from
  // that date and time.
  std::optional<std::uint64_t> seed;
  std::optional<platform::TimeRecord> virtual_now;
  bool sound = true;  // false: the silent stand-in, whatever devices there are
  // The player's settings file over the shipped assets/settings.json; empty: none. A missing file
  // is a problem only when it was asked for by name.
  std::filesystem::path settings;
  bool settings_named = false;
  // The server as "HOST:PORT"; it holds over the address in the player's record.
  std::string server;
  // Without a named server: true, the game runs its own on loopback and speaks to the one its
  // record names; false, it has no server at all and no request to one is answered.
  bool own_server = false;
  // The driver's: real time each frame gives the server link while it is up (0: none).
  int network_wait_ms = 0;
};

// The match table as the game is handed it: the moves of the ball in hand also reach the pages as
// the desktop events "MoveBegin" and "MoveDone", after the game has heard them.
class HostTable final : public platform::Table, private platform::TableEvents {
 public:
  HostTable(engine::table::MatchTable& table, platform::UiManager& ui);

  platform::CueBall& Cue() override { return table_.Cue(); }
  platform::BallObject& ObjectBall(int number) override { return table_.ObjectBall(number); }
  void Clear() override { table_.Clear(); }
  void SetEvents(platform::TableEvents* events) override { game_ = events; }

 private:
  void OnStrike() override;
  void OnCueBallHitBall(int ball, int order) override;
  void OnBallHitCushion(int ball) override;
  void OnBallsTouched(int a, int b) override;
  void OnBallInPocket(int ball, int pocket, bool fell) override;
  void OnShotOver() override;
  void OnMoveBegin() override;
  void OnMoveDone() override;
  void OnPocketChosen(int pocket) override;

  engine::table::MatchTable& table_;
  platform::UiManager& ui_;
  platform::TableEvents* game_ = nullptr;
};

// The table seen through the match camera on the UI's screen.
class ScreenTableView final : public engine::table::TableView {
 public:
  ScreenTableView(const engine::camera::MatchCamera& camera, const engine::ui::Desktop& ui)
      : camera_(camera), ui_(ui) {}
  std::optional<engine::table::Flat> TableAt(double x, double y, double height) const override;
  std::optional<engine::table::ScreenPoint> ScreenAt(engine::table::Flat point,
                                                     double height) const override;

 private:
  const engine::camera::MatchCamera& camera_;
  const engine::ui::Desktop& ui_;
};

class DesktopHost {
 public:
  explicit DesktopHost(const HostOptions& options);
  ~DesktopHost();

  platform::Services& Services() { return services_; }
  engine::ui::Desktop& Ui() { return desktop_; }
  platform::Log& Log() { return log_; }
  // The development channel "test": keys beyond the back key reach the pages, and the window
  // logs what input it hands on.
  bool OnTestChannel() const { return development_keys_; }
  // One frame of the match scene around the table's step, in seconds; a virtual clock moves with
  // it.
  void Frame(double dt);
  // Turns the virtual wall clock on, as a player setting the device's time would, without a
  // frame; false on the system's clock.
  bool AdvanceWallClock(double seconds);
  engine::table::MatchTable& Table() { return table_; }
  engine::scene::SceneRuntime& Scene() { return scene_; }
  engine::graph::GraphRuntime& Graphs() { return graphs_; }
  const engine::CameraDirector& Camera() const { return camera_; }
  // The view of the match that the player sees, and through which touches find the table. It
  // follows the match every frame while a match scene runs, whether or not a frame is drawn.
  const engine::camera::MatchCamera& MatchView() const { return match_camera_; }
  const engine::table::TableView& TableView() const { return table_view_; }
  // The view shows what it is moving toward, at once.
  void SnapMatchView();
  // The graphics level the game last asked for, 0 to 2.
  int GraphicsLevel() const { return phone_.GraphicsLevel(); }
  // The game asked to leave.
  bool ExitRequested() const { return exit_requested_; }
  // The driver's: the request is forgotten and the game goes on.
  void RefuseExit() { exit_requested_ = false; }
  // The device: the phone bridge with its sheets, the settings in force and what was wrong with
  // the settings files (each also logged).
  engine::DesktopPhone& Phone() { return phone_; }
  engine::DeviceSheets& Sheets() { return sheets_; }
  const engine::DeviceSettings& Settings() const { return settings_; }
  const std::vector<std::string>& SettingsProblems() const { return settings_problems_; }
  engine::CloudBackup& Cloud() { return cloud_; }
  // The sheets' answers go into this game: gift codes, chat lines, videos and purchases.
  void AnswerInto(game::Game& game);
  // The network service's answers go into this game; until then they are dropped.
  void BindNetwork(game::Game& game);
  online::OnlineService& Network() { return *online_; }
  // The app went to the background (its window minimised or hidden) or came back in front. The
  // game keeps running either way; the other player of a match is told, and waits a while.
  void SetAppAway(bool away);
  // The window's touches: the device's sheets first, then the game's pages.
  int Touch(platform::TouchKind kind, int id, double x, double y);
  // A key released, by its code (letters and digits as their upper-case character, F1 to F12 from
  // 112, the back key 27). Only the back key reaches the pages except on the channel "test": the
  // pages' development keys would otherwise act on a player's keyboard. 1 when a page took it.
  int KeyUp(int code);

 private:
  engine::SpdlogLog log_;
  engine::SystemClock system_clock_;
  engine::ManualClock virtual_clock_;
  bool virtual_ = false;
  engine::RandomSource random_;
  engine::JsonRecordStorage storage_;
  engine::CloudBackup cloud_;
  std::vector<std::string> settings_problems_;
  engine::DeviceSettings settings_;
  engine::DevicePromotions promotions_;
  engine::GiftCodeBook gift_codes_;
  HostRemote remote_;
  engine::LogAnalytics analytics_;
  std::unique_ptr<platform::AudioService> audio_;
  engine::CameraDirector camera_;
  engine::DesktopIdentity identity_;
  engine::DesktopPhone phone_;
  std::unique_ptr<online::OnlineService> online_;
  engine::ui::Desktop desktop_;
  engine::DeviceSheets sheets_;
  engine::graph::GraphRuntime graphs_;
  engine::scene::SceneRuntime scene_;
  engine::table::MatchTable table_;
  HostTable host_table_;
  engine::camera::MatchCamera match_camera_;
  ScreenTableView table_view_;
  std::string view_scene_;  // the scene the match view last followed
  bool exit_requested_ = false;
  bool development_keys_ = false;
  bool app_away_ = false;
  platform::Services services_;
};

// The language of the user's environment: "chs" for a Chinese locale, else "en".
std::string LanguageOfEnvironment();

}  // namespace apps
