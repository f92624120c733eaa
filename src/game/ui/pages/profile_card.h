#pragma once
// The player card "userinfo1": a small card for the player (type 1) or for another player (type
// 2): the opponent of the last match, or a player picked on a leaderboard.

#include <string_view>

#include "game/ui/page_script.h"

namespace game {

class Game;
struct UserInfo;

class PlayerCardPage final : public ScriptedPage<PlayerCardPage> {
 public:
  static constexpr int kOwnCard = 1;
  static constexpr int kOtherCard = 2;

  explicit PlayerCardPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void UpdateInfo();

  int m_type = kOwnCard;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  platform::Control* Find(std::string_view name);
  // Whether the card shows the player's own record: his own card, and in a match of two players
  // on this device every card, except a card picked on a leaderboard.
  bool ShowsOwnRecord();
  void DrawName(const UserInfo& profile, bool own_record);
  void DrawFigures(const UserInfo& profile);
  void DrawMoneyAndBadge(const UserInfo& profile, bool own);
  void DrawCue(const UserInfo& profile, bool own);

  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
