#pragma once
// The arena's connection pages: the wait "in_out_room" shown while the arena is entered (until
// the room list arrives, 15 s at most) or left (always 5 s), and the dialog "lostserver" for a
// lost link to the arena server, with its retry.

#include <string_view>

#include "game/ui/page_script.h"
#include "game/ui/pages/system_dialogs.h"
#include "platform/arena_lobby.h"
#include "platform/ui.h"

namespace game {

class Game;

class InOutRoomPage final : public ScriptedPage<InOutRoomPage> {
 public:
  static constexpr int kEntering = 1, kLeaving = 2;
  static constexpr double kEnterSeconds = 15, kLeaveSeconds = 5;

  explicit InOutRoomPage(Game& game) : game_(game) {}

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void Update(double dt) override;
  // The wait cannot be cut short by a key, the back key included.
  int EventKeyUp(int) override { return 1; }

  int m_type = kEntering;
  double m_wait = 0;  // seconds left

 private:
  void TimeUp();
  void ShowDots(bool shown);

  Game& game_;
  platform::Page* page_ = nullptr;
  bool timed_out_ = true;  // the wait of this activation has run out, or none runs
};

// Both buttons leave what the player was doing: the link is closed, a match scene is torn down
// and every page closes. Closing goes back to the mode hub; the retry connects again.
class LostServerPage final : public SmallDialog<LostServerPage> {
 public:
  explicit LostServerPage(Game& game);

  int EventKeyUp(int key) override;

 private:
  int Event_Leave(std::string_view, const platform::Value&, const platform::Value&);
  int Event_TryAgain(std::string_view, const platform::Value&, const platform::Value&);
  void Leave();
  void Reset();
};

// The arena server's lobby on the network match service, when it offers one; a log line names
// the asker when it does not.
platform::ArenaLobby* ArenaOf(Game& game, std::string_view asker);

// Asks the arena server again for its rooms, at the player's server address and channel.
void RequestArenaRooms(Game& game, std::string_view asker);

}  // namespace game
