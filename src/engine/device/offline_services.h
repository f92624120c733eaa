#pragma once
// The services a desktop game has before it reaches a server or a sound device: each does what
// it can alone and logs the rest.

#include <string>

#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/net_match.h"
#include "platform/remote_settings.h"
#include "platform/server_profiles.h"
#include "platform/store.h"

namespace engine {

// Analytics stay on the machine: each event is a log line.
class LogAnalytics final : public platform::Analytics {
 public:
  explicit LogAnalytics(platform::Log& log) : log_(log) {}
  void Event(std::string_view name, const platform::Value& value) override;

 private:
  platform::Log& log_;
};

// Remote settings with nothing set.
class NoRemoteSettings final : public platform::RemoteSettings {
 public:
  std::optional<double> Number(std::string_view, std::string_view) const override { return {}; }
};

// Audio without a device: plays nothing and hands out channels all the same.
class SilentAudio final : public platform::AudioService {
 public:
  std::optional<Channel> PlayFile(std::string_view, int) override { return next_channel_++; }
  void Stop(Channel) override {}
  void PlayMusic(std::string_view, int) override {}
  void SetSoundVolume(double) override {}
  void SetMusicVolume(double) override {}

 private:
  Channel next_channel_ = 1;
};

// No server and no peer: requests are logged and never answered.
class Offline final : public platform::ServerProfiles,
                      public platform::NetMatch,
                      public platform::Store {
 public:
  explicit Offline(platform::Log& log) : log_(log) {}
  void RequestProfiles(std::string_view cue, bool own) override;
  void ReportCueObtained(std::string_view cue) override;
  void SendPlayCommand(int id, double number, std::string_view text) override;
  void SendTableChat(std::string_view text) override;
  void StartPeerMessages() override;
  bool IsHost() const override { return false; }
  void Shutdown() override;
  void RequestPurchase(int product_id) override;

 private:
  platform::Log& log_;
};

}  // namespace engine
