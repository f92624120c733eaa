#pragma once
// The seven-day login gift "giftday": one gift for each day of play, six rising amounts of coins
// and then a cue; once the player owns that cue the gift is over for good.

#include <string_view>

#include "game/ui/page_script.h"

namespace game {

class Game;

class GiftDayPage final : public ScriptedPage<GiftDayPage> {
 public:
  explicit GiftDayPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void UpdateInfo();

 private:
  int Event_GetReward(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void ShowCueDay();
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
