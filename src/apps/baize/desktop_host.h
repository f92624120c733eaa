#pragma once
// The desktop host: the real services behind the game, for one data folder.

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/camera/camera_director.h"
#include "engine/device/desktop_identity.h"
#include "engine/device/desktop_phone.h"
#include "engine/device/offline_services.h"
#include "engine/graph/graph_runtime.h"
#include "engine/scene/scene_runtime.h"
#include "engine/storage/json_record_storage.h"
#include "engine/system/random_source.h"
#include "engine/system/spdlog_log.h"
#include "engine/system/system_clock.h"
#include "engine/table/match_table.h"
#include "engine/ui/desktop.h"
#include "platform/host.h"

namespace apps {

struct HostOptions {
  std::filesystem::path data_folder;
  std::string channel = "desktop";
  std::string language;          // "en" or "chs"
  std::string name;              // empty: the user's login name
  std::filesystem::path assets;  // scenes, graphs, layouts and the rest
};

class DesktopHost {
 public:
  explicit DesktopHost(const HostOptions& options);

  platform::Services& Services() { return services_; }
  engine::ui::Desktop& Ui() { return desktop_; }
  platform::Log& Log() { return log_; }
  // One frame of the match scene around the table's step, in seconds.
  void Frame(double dt);
  // The game asked to leave.
  bool ExitRequested() const { return exit_requested_; }

 private:
  engine::SpdlogLog log_;
  engine::SystemClock clock_;
  engine::RandomSource random_;
  engine::JsonRecordStorage storage_;
  engine::DesktopPhone phone_;
  engine::NoRemoteSettings remote_;
  engine::LogAnalytics analytics_;
  engine::SilentAudio audio_;
  engine::CameraDirector camera_;
  engine::DesktopIdentity identity_;
  engine::Offline offline_;
  engine::ui::Desktop desktop_;
  engine::graph::GraphRuntime graphs_;
  engine::scene::SceneRuntime scene_;
  engine::table::MatchTable table_;
  bool exit_requested_ = false;
  platform::Services services_;
};

// The language of the user's environment: "chs" for a Chinese locale, else "en".
std::string LanguageOfEnvironment();

}  // namespace apps
