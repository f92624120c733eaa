#pragma once
// The reward popups: the free-reward popup "pop_main" (timed free coins, a rewarded video and
// the promoted games whose install reward is unpaid), the reward popup "pop_get" that shows what
// was just received, the gain popup "getbox" that the currency opens for every shown grant, and
// the promoted-games picture dialog "pop_pic".

#include <string>
#include <string_view>
#include <vector>

#include "game/ui/page_script.h"
#include "platform/ui.h"

namespace game {

class Game;
class PromotedGames;

// The promotions service of the host, or nullptr when it has none: then no game is promoted.
PromotedGames* PromotionsOf(Game& game);

// The timed free gifts that the free-reward popup offers; the game counts them down.
void DefineTimedGifts(Game& game);

class PopMainPage final : public ScriptedPage<PopMainPage> {
 public:
  static constexpr double kAutoAdSeconds = 120;  // of open time between two automatic ads

  explicit PopMainPage(Game& game);
  void Init(platform::Page& page) override;
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Refresh(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  // Rebuilds the list: the free gifts (while the remote setting allows them), then the promoted
  // games not yet paid.
  void Refresh();
  void AniOver();

  double m_time = 0;  // seconds open since the last automatic ad; kept across openings

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_WatchVideo(std::string_view, const platform::Value&, const platform::Value&);
  int Event_GetReward(std::string_view, const platform::Value& p0, const platform::Value&);
  int Event_InstallOrGetReward(std::string_view, const platform::Value& p0, const platform::Value&);
  void ShowGot(std::string_view kind, double value);
  void PayInstallReward(int place);
  void LayOut();
  void EnableWatchVideo(bool enabled);
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* m_list = nullptr;
  platform::Control* m_watch = nullptr;
  platform::Control* m_game_template = nullptr;
  platform::Control* m_gift_template = nullptr;
  std::vector<platform::Control*> m_item;      // the free-gift rows, made once for the run
  std::vector<platform::Control*> game_rows_;  // the promoted games' rows of the last rebuild
};

// Shows what was just received: coins in gold, crystals in blue.
class PopGetPage final : public ScriptedPage<PopGetPage> {
 public:
  explicit PopGetPage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  int EventKeyUp(int key) override;
  // Kinds other than "gold" and "crystal" leave the display as it was.
  void SetReward(std::string_view kind, double value);

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  Game& game_;
  platform::Page* page_ = nullptr;
};

// The gain popup: opened with (1 coins or 2 crystals, amount) whenever a grant is shown.
class GetBoxPage final : public ScriptedPage<GetBoxPage> {
 public:
  static constexpr int kCoins = 1;

  explicit GetBoxPage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Fill(); }
  int EventKeyUp(int key) override;

  int m_type = kCoins;
  double m_count = 0;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void Fill();

  Game& game_;
  platform::Page* page_ = nullptr;
};

// One promoted game at a time, with its picture and install button; it pays nothing.
class PopMoreGamePage final : public ScriptedPage<PopMoreGamePage> {
 public:
  explicit PopMoreGamePage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Show(); }
  int EventKeyUp(int key) override;

  int m_moregame_count = 0;
  int m_moregame_index = 0;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Next(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Prev(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Install(std::string_view, const platform::Value&, const platform::Value&);
  void Show();

  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
