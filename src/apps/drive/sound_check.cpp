/*
 * Stands between the game and the host's audio service and lets a request through just when its
 * file exists under the assets folder. Both play methods ask Present, which looks on the disk the
 * first time a path is named and answers from a map afterwards, so a repeated miss adds no second
 * problem. CheckedServices swaps this check in for the host's audio and leaves the other services
 * as they are.
 */
#include "apps/drive/sound_check.h"

#include <system_error>

namespace apps {

bool SoundCheck::Present(std::string_view path) {
  if (const auto found = present_.find(path); found != present_.end()) return found->second;
  std::error_code error;
  const bool present = !path.empty() && std::filesystem::is_regular_file(assets_ / path, error);
  if (!present) problems_.push_back("sound " + std::string(path));
  return present_.emplace(std::string(path), present).first->second;
}

std::optional<platform::AudioService::Channel> SoundCheck::PlayFile(std::string_view path,
                                                                    int loops) {
  if (!Present(path)) return std::nullopt;
  return inner_.PlayFile(path, loops);
}

void SoundCheck::PlayMusic(std::string_view path, int loops) {
  // A missing track leaves the one that plays.
  if (Present(path)) inner_.PlayMusic(path, loops);
}

namespace {

platform::Services WithAudio(platform::Services& host, platform::AudioService& audio) {
  // Filled by position, so the list must follow the order of the fields in platform::Services.
  return {host.log,       host.clock, host.random,     host.storage,  host.phone,  host.remote,
          host.analytics, audio,      host.camera,     host.identity, host.server, host.net,
          host.store,     host.ui,    host.ui_scripts, host.scene,    host.graphs, host.table};
}

}  // namespace

// The header declares sounds_ before services_, and it must stay so: members are built in that
// order, and services_ is given sounds_.
CheckedServices::CheckedServices(DesktopHost& host, std::filesystem::path assets)
    : sounds_(host.Services().audio, std::move(assets)),
      services_(WithAudio(host.Services(), sounds_)) {}

}  // namespace apps
