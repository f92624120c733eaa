#pragma once
// The pack panel "public_pack": one gift pack of the channel's list with its contents, the time
// left in its window and the button that takes it. It is a page of its own that the gift-pack
// page "giftshop" holds inside its frame.

#include <string>
#include <string_view>

#include "game/ui/page_script.h"

namespace game {

class Game;
struct GiftPack;

// Seconds left of a pack's window `since` seconds after the gift clock started (negative when
// the device's clock was set before it): the time into the current round is taken from 0, and
// past the window's end the countdown holds at 0 until the round ends.
double PackSecondsLeft(const GiftPack& pack, double since);

class PackPanel final : public ScriptedPage<PackPanel> {
 public:
  explicit PackPanel(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void Update(double dt) override;

  // The pack at a place of the channel's list, from 1; 0 or a place past the list shows none.
  void SetData(int place);
  int Place() const { return m_place; }
  void UpdateInfo();

 private:
  int Event_BuyGift(std::string_view, const platform::Value&, const platform::Value&);
  platform::Control* Find(std::string_view name);
  void ShowCuePack(const GiftPack& pack);
  void ShowMoneyPack(const GiftPack& pack);
  void ShowTimeLeft();

  Game& game_;
  platform::Page* page_ = nullptr;
  int m_place = 0;
  const GiftPack* m_data = nullptr;
  std::string m_shown_time;  // the countdown as last written
};

}  // namespace game
