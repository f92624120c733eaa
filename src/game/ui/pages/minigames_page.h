#pragma once
// The mini-games page "minigames": three tabs, the prize wheel (1), the odd-or-even game (2) and
// the chests (3). The wheel and the ring of fifteen balls turn by one motion; the page draws it,
// the economy's rules decide what a turn draws and pays.
//
// A turn is settled exactly once. It ends on its own while the page shows it; when the page
// closes, another tab is chosen or a new spin is granted before it ends, it is settled at once
// (the prize or the guess paid as if the motion had run out) and the controls come back. A spin
// granted while the page is closed is paid at once; one granted while another tab shows brings
// the wheel tab forward and turns there.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/scripts/economy/motion.h"
#include "game/scripts/economy/odd_even.h"
#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/audio.h"

namespace game {

class Game;
class PrizeRing;

class MiniGames final : public ScriptedPage<MiniGames>,
                        public PrizeWheel,
                        public ChestCounts,
                        public Redrawable {
 public:
  using Value = platform::Value;

  static constexpr int kWheelTab = 1;
  static constexpr int kOddEvenTab = 2;
  static constexpr int kChestTab = 3;
  static constexpr int m_maxtype = 3;

  explicit MiniGames(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  void SetType(const Value& first, const Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  // A spin of the wheel now current: a rewarded video's grant or the golden spin bought.
  void StartSpin1() override;
  void UpdateType3() override;
  void UpdateInfo() override;
  void UpdateType1();
  void UpdateType2();

  // The tabs, the start buttons and the parity choice; the stakes only between series.
  void EnableButton(bool enable);

  int m_type = kWheelTab;
  bool m_bstart = false;  // a turn runs
  int m_desindex = -1;    // the sector or ball the running turn stops on

 private:
  enum class Turn { none, wheel, ring };

  int Event_Rbtn(std::string_view, const Value& p0, const Value&);
  int Event_StartSpin(std::string_view, const Value&, const Value&);
  int Event_ChooseBallType(std::string_view, const Value& p0, const Value&);
  int Event_ChooseCash(std::string_view, const Value& p0, const Value&);
  int Event_OpenChest(std::string_view, const Value& p0, const Value&);
  int Event_KeyFrame(std::string_view message, const Value&, const Value&);
  int Event_Close(std::string_view, const Value&, const Value&);

  void Close();
  void TakeTopBar();
  // Tab 1.
  void StartWheelPress();
  void BeginSpin(int sector);
  void SpinOver();
  void ShowPrize(const struct SpinPrize& prize);
  void FlipIfDue();
  void ShowFreeTime();
  void ShowPrizeLine();
  void DrawWheel();
  // Tab 2.
  void StartRingPress();
  void GuessOver();
  void ClearSeries();
  void ShowParity();
  void EnsureBalls();
  void DrawRing();
  void ShowBallRing();
  // The turn, from either tab.
  void BeginTurn(Turn turn, double target, std::string_view sound);
  void Run(double dt);
  void EndTurn();
  void SettleTurn();
  void StopTurnSound();

  platform::Control* Find(std::string_view name);
  platform::Control* Numbered(std::string_view prefix, int n, std::string_view suffix = {});
  void Show(std::string_view name, bool shown);

  Game& game_;
  platform::Page* page_ = nullptr;
  bool open_ = false;
  WheelMotion motion_;
  OddEven odd_even_;
  Turn turn_ = Turn::none;
  std::optional<bool> prize_shown_;  // as the prize line was last drawn
  bool flip_due_ = false;  // the wheel flips at the flip animation's key frame, or at the latest
                           // when the page closes
  std::optional<platform::AudioService::Channel> m_channel;  // the looping turn sound
  PrizeRing* wheel_ = nullptr;
  PrizeRing* ring_ = nullptr;
  platform::Control* ball_template_ = nullptr;
  std::vector<platform::Control*> m_item;  // the fifteen balls, made once for the run
};

}  // namespace game
