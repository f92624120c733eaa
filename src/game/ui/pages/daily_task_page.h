#pragma once
// The daily task dialog "daily_task": the eighteen tasks of the day with their progress, the coins
// of a finished task collected with a tap, a jump to the place where an unfinished one is done,
// and the star bar with its three star chests. The top bar opens it and resets the day; this page
// only reads the progress and pays.

#include <array>
#include <string_view>

#include "game/scripts/economy/daily_tasks.h"
#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/ui.h"

namespace game {

class Game;

class DailyTaskPage final : public ScriptedPage<DailyTaskPage> {
 public:
  explicit DailyTaskPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdatePage(); }
  int EventKeyUp(int key) override;

  // The list in its current order and the star area, drawn afresh.
  void UpdatePage();
  // One row by its place in the current order.
  void UpdateSingle(int position);

  // On the test channel: the first unfinished task in the current order becomes finished.
  static constexpr int kFinishTaskKey = 187;

 private:
  int EventClose(std::string_view, const platform::Value&, const platform::Value&);
  int EventBtnCollect(std::string_view, const platform::Value&, const platform::Value&);
  int EventChest_1(std::string_view, const platform::Value&, const platform::Value&);
  int EventChest_2(std::string_view, const platform::Value&, const platform::Value&);
  int EventChest_3(std::string_view, const platform::Value&, const platform::Value&);

  void Close();
  void DrawStars();
  void DrawChest(int chest);
  void OpenChest(int chest);
  void FinishFirstOpenTask();

  struct StarChest {
    platform::Control* button = nullptr;
    platform::Control* stars = nullptr;  // the stars it needs
    platform::Control* glow = nullptr;   // shown while it may be opened
  };

  Game& game_;
  platform::Page* page_ = nullptr;
  DailyTasks tasks_;
  RowCache rows_;
  platform::Control* m_list = nullptr;
  platform::Control* m_scrollbar = nullptr;
  platform::Control* m_star_total = nullptr;
  platform::Control* m_star_bar = nullptr;
  std::array<StarChest, kDailyStarChests> m_chests{};
};

// Sends the player where a task is done, once every page is closed: a duel's cities (scrolled to
// the cities that count, for the task that asks for them), the arena, the shop's cues, the prize
// wheel or the chests. A place whose page this build lacks is not gone to: nothing closes.
void GoToTask(Game& game, GoTo place);
// Whether the page where a task is done is installed, so that its go button may lead there.
bool CanGoTo(Game& game, GoTo place);

}  // namespace game
