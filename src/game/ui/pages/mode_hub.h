#pragma once
// The mode hub "gamemodel": where the player picks how to play — a practice match for two on one
// device, a staked duel through the city page, the mini games, LAN play or the arena — and the
// page the menus come back to. It sets the menu mode that the following pages read.

#include <array>
#include <string>
#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/match_lobby.h"

namespace game {

class Game;

class ModeHub final : public ScriptedPage<ModeHub>, public Redrawable {
 public:
  explicit ModeHub(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  // The duel needs the network; LAN and the arena are left out of a review build; a mode whose
  // page is not installed cannot be entered.
  void UpdateInfo() override;

  // Debug keys: a server address setting each, and a batch of sample notices.
  static constexpr std::array<int, 3> kServerKeys = {49, 50, 51};
  static constexpr int kSampleNoticesKey = 84;

  platform::Page* m_public_bar = nullptr;  // the shared top bar, once it was taken in

 private:
  int Event_Local(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Pk(std::string_view, const platform::Value&, const platform::Value&);
  int Event_MiniGame(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Wifi(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Arena(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Return(std::string_view, const platform::Value&, const platform::Value&);

  void Return();
  void StartPractice();
  void TakeTopBar();
  void ChooseServer(std::size_t place);
  void QueueSampleNotices();
  void Show(std::string_view control, bool shown);
  void Close();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* own_back_ = nullptr;  // the page's own back button, for a run without the bar
};

// What the menus ask of the network match service, when it offers them.
platform::MatchLobby* LobbyOf(Game& game, std::string_view asker);

}  // namespace game
