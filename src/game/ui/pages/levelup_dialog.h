#pragma once
// The level-up dialog "lvupbox": the new level and the coins already paid for it, with the offer
// to be paid them once more for watching a rewarded video.

#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"

namespace game {

class Game;

class LevelUpDialog final : public ScriptedPage<LevelUpDialog>, public VideoReward {
 public:
  explicit LevelUpDialog(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  // The coins paid for the rise and the new level.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Draw(); }
  int EventKeyUp(int key) override;

  // A rewarded video asked for here has ended: the coins once more, at most once an opening.
  void Video() override;

  double m_type = 0;  // coins
  int m_lv = 0;
  bool m_bcan_double = false;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Video(std::string_view, const platform::Value&, const platform::Value&);
  void Draw();
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
