#pragma once
// The top bar "public_bar": one page for the whole run that the menu pages embed along their top
// and bottom edges. Its upper strip shows who plays (head, name, level, ladder tier, VIP badge)
// and what they hold (trophies, coins, crystals); its lower strip holds the shortcuts to the shop,
// the daily tasks, the bag, the gift packs, the leaderboards, the VIP page and the free coins. It
// keeps nothing of its own: every drawing reads the player record, the currencies and the
// channel. It is also where a new day resets the daily tasks.

#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/control_script.h"

namespace game {

class Game;

class TopBar final : public ScriptedPage<TopBar>, public Redrawable, public DailyTaskCheck {
 public:
  explicit TopBar(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  // Each time a host page embeds the bar.
  int EventActive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  // The counters that change at any moment: trophies, name, head, coins and crystals.
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  // Everything but the live counters, after the daily check. Asks the phone again whether a
  // rewarded video is ready.
  void UpdateInfo() override;
  void CheckDailyTask() override;

  // VIP earned once and not renewed within its period.
  bool VipLapsed() const;

 private:
  int Event_AddCash(std::string_view, const platform::Value&, const platform::Value&);
  int Event_AddCry(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OpenShop(std::string_view, const platform::Value&, const platform::Value&);
  int Event_UserInfo(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Free(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Rank(std::string_view, const platform::Value&, const platform::Value&);
  int Event_WeekRank(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Ladder(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Vip(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OpenGift(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OpenDaily(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OpenInventory(std::string_view, const platform::Value&, const platform::Value&);

  void OpenShop(int tab);
  void OpenDialog(std::string_view page);
  // Whether a daily reward waits or the list is unread; each reason goes to the log.
  bool DailyAttentionDue();
  void ShowFreeCoins();
  // The shown shortcuts of the lower strip side by side in its places, centred.
  void PackShortcuts();
  platform::Control* Find(std::string_view name);
  void Show(std::string_view name, bool shown);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* st_cash_ = nullptr;
  platform::Control* st_crystal_ = nullptr;
  platform::Control* headpic_ = nullptr;
  platform::Control* username_ = nullptr;
  platform::Control* userlv_ = nullptr;
  platform::Control* pic_ladder_ = nullptr;
  platform::Control* self_viplv_ = nullptr;
  platform::Control* dt_trophy_ = nullptr;
  // The places of the lower strip's shortcuts, left to right, as the layout sets them.
  std::vector<platform::Vec2> slots_;
};

// The script of the bar's control "bar_return_3": whoever holds the control redraws the bar
// through it.
class TopBarLink final : public platform::ControlScript, public Redrawable {
 public:
  void Init(platform::Control& control) override { control_ = &control; }
  void UpdateInfo() override;

 private:
  platform::Control* control_ = nullptr;
};

}  // namespace game
