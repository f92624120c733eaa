#pragma once
// The game: one object that owns the managers and the shared values, built on the host's
// services. Nothing of the game lives outside it, so two games can run in one process.

#include <string>
#include <string_view>

#include "game/scripts/audio.h"
#include "game/scripts/channel.h"
#include "game/scripts/currency.h"
#include "game/scripts/data_cue.h"
#include "game/scripts/globals.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/net_replies.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/table_notices.h"
#include "game/scripts/ui.h"
#include "platform/host.h"
#include "platform/value.h"

namespace game {

// Settings of a build that the host may change.
struct GameConfig {
  // The arena lobby server: one address for the channel "android_my", one for the others.
  std::string lobby_server_android_my = "127.0.0.1:28555";
  std::string lobby_server = "127.0.0.1:28555";
};

class Game : public Globals {
 public:
  explicit Game(platform::Services& services, GameConfig config = {});
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start-up, in the host's order: Init once the modules are in place, OnLoaded once the layout
  // packages are.
  void Init();
  void OnLoaded();

  // Every frame, with the frame time in seconds.
  void GlobalUpdate(double dt);

  // Entry points of the host.
  void OnConsole(std::string_view command, const platform::Value& value);
  void OnGiftCode(std::string_view kind, double amount);
  // The table's entry points: a shot is over (every ball at rest), the cue ball touched a ball
  // (balls touched at one instant share the order), a ball touched a cushion.
  void ChangePlayer();
  void WhiteBallHitBall(int ball, int order);
  void BallHitEdge(int ball);

  // The own profile as peers and servers see it; the stored profile is not changed.
  UserInfo GetUserInfo() const;

  // Drops every reference into a match scene that is being torn down.
  void ForgetScene();

  // Writes the whole player record; false when storage could not.
  bool Save();
  void Load();
  // One analytics event; an absent value sends none.
  void EventNotice(std::string_view name, const platform::Value& value = {});

  // The gift-pack popup: by chance, the first pack on offer; or the pack at one place from 1.
  bool PopGift(double chance);
  bool PopGiftByIndex(int place);

  platform::Services& host;
  const GameConfig config;
  Channel channel;
  Audio audio;
  Ui ui;
  DataCue data_cue;
  DataItem data_item;
  Currency currency;
  RecordUserdata record_userdata;
  GameMgr game_mgr;
  TableNotices table_notices{*this};
  // What the host's network service tells the game and reads of it.
  NetReplies net_replies{*this};

 private:
  void GameStart();
  void LoadOver();
  void GrantVideo();
  void RemoveOnePottedBall(double dt);
  // The entity classes of the level scenes and the node kinds of the flow graphs.
  void RegisterMatchKinds();
};

// Calendar numbers: year x 10000 + month x 100 + day, and that x 100 + hour.
long long TimeToNumberDay(const platform::TimeRecord& t);
long long TimeToNumberHour(const platform::TimeRecord& t);

}  // namespace game
