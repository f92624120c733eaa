#pragma once
// Everything the game asks of its host, handed over once. Each service outlives the game.

#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "platform/net_match.h"
#include "platform/phone.h"
#include "platform/random.h"
#include "platform/record_storage.h"
#include "platform/remote_settings.h"
#include "platform/scene.h"
#include "platform/server_profiles.h"
#include "platform/store.h"
#include "platform/table.h"
#include "platform/ui.h"

namespace platform {

struct Services {
  Log& log;
  Clock& clock;
  Random& random;
  RecordStorage& storage;
  PhoneBridge& phone;
  RemoteSettings& remote;
  Analytics& analytics;
  AudioService& audio;
  CameraService& camera;
  UserIdentity& identity;
  ServerProfiles& server;
  NetMatch& net;
  Store& store;
  UiManager& ui;
  UiScripts& ui_scripts;  // where the game registers its page and control scripts
  SceneService& scene;
  GraphService& graphs;
  Table& table;
};

}  // namespace platform
