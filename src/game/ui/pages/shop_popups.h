#pragma once
// The small popups that follow a purchase in the shop: the cue-obtained popup "info_getcue" and
// the one-time coin pack offer "jetonpack". The gain popup "getbox" stands with the reward
// popups.

#include <string_view>

#include "game/ui/page_script.h"
#include "platform/ui.h"

namespace game {

class Game;
struct CueRow;

// A cue that has just been bought, rented or made from fragments, opened with the cue's name as
// its open parameter. While the cue is on a rental the time left counts down.
class InfoGetCuePage final : public ScriptedPage<InfoGetCuePage> {
 public:
  explicit InfoGetCuePage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Fill(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  const CueRow* m_type = nullptr;  // the cue shown

 private:
  int Event_Ok(std::string_view, const platform::Value&, const platform::Value&);
  void Fill();
  bool Counting();
  bool OnRental();

  Game& game_;
  platform::Page* page_ = nullptr;
};

// The one-time coin pack, offered after the player ran short of coins until it has been taken.
class JetonPackPage final : public ScriptedPage<JetonPackPage> {
 public:
  explicit JetonPackPage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Fill(); }
  int EventKeyUp(int key) override;

  double m_type = 0;  // an opener's number; nothing reads it

 private:
  int Event_Buy(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void Fill();

  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
