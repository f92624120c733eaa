// The odd-or-even tab of the mini-games page: the ring of fifteen balls, the parity and stake
// choices, the series' progress and its slots.

#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/ring.h"
#include "game/ui/pages/minigames_page.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kProgressAnimation = "ani_cmline";
constexpr std::string_view kResultAnimation = "ani_tip1";
constexpr std::string_view kRingSound = "ballround";

}  // namespace

int MiniGames::Event_ChooseBallType(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  odd_even_.ChooseBallType(IdOf(p0));
  ShowParity();
  return 1;
}

// The chosen parity's name is drawn dark on its lit button, the other light on its dark one.
void MiniGames::ShowParity() {
  for (const int choice : {kChooseOdd, kChooseEven}) {
    const bool chosen = choice == odd_even_.m_single_or_double;
    game::Show(Numbered("txt_balltype", choice), !chosen);
    game::Show(Numbered("txt_balltype", choice, "_on"), chosen);
  }
}

int MiniGames::Event_ChooseCash(std::string_view message, const Value& p0, const Value&) {
  if (IsClick(message)) odd_even_.ChooseCash(IdOf(p0));
  return 1;
}

void MiniGames::StartRingPress() {
  switch (odd_even_.StartPress()) {
    case StartOutcome::ignored:
      return;
    case StartOutcome::revealed:
      UpdateType2();
      return;
    case StartOutcome::short_of_crystals:
      ShortOfCrystals(game_);
      return;
    case StartOutcome::paid_and_turns:
      ClearSeries();
      Show("mini_1_2", false);
      break;
    case StartOutcome::turns:
      break;
  }
  m_desindex = odd_even_.m_desindex;
  BeginTurn(Turn::ring, TargetAngle(m_desindex), kRingSound);
}

void MiniGames::GuessOver() {
  const std::optional<GuessResult> result = odd_even_.RingStopped();
  if (!result) return;
  if (platform::Control* verdict = Find("mini_1_2")) {
    verdict->SetVisible(true);
    verdict->SetTextId(result->right ? "gz_text3" : "gz_text4");
    verdict->PlayAnimation(kResultAnimation, false);
  }
  if (result->right) {
    const double fill = static_cast<double>(result->slot) / kOddEvenGuesses;
    HoldBar(Numbered("win_cdani", odd_even_.m_choosecash_type), kProgressAnimation, fill);
    ShowSymbol(Numbered("win_ballnum", result->slot), "ball_num" + std::to_string(result->ball));
  }
  ShowFigure(Find("total_reward"), result->total);
  EnableButton(true);
}

// The slots and the stakes' progress start empty with each series and each opening.
void MiniGames::ClearSeries() {
  for (int slot = 1; slot <= kOddEvenGuesses; ++slot) ShowSymbol(Numbered("win_ballnum", slot), "");
  for (int stake = 1; stake <= kOddEvenStakes; ++stake)
    HoldBar(Numbered("win_cdani", stake), kProgressAnimation, 0);
}

void MiniGames::UpdateType2() {
  const bool revealed = odd_even_.m_visible;
  ShowFigure(Find("total_reward"), 0);
  Show("list_btn4_1", revealed);
  Show("sdtxt_3", !revealed);
  ShowTextId(Find("text_starttuan"), revealed ? "mini_2" : "mini_1");
  EnsureBalls();
  if (ring_ != nullptr && turn_ != Turn::ring) {
    ring_->SetRotate(0);
    ring_->CalcLayout();
  }
  for (int stake = 1; stake <= kOddEvenStakes; ++stake) {
    for (int prize = 1; prize <= kOddEvenGuesses; ++prize) {
      if (platform::Control* label =
              Find("st_ballreward" + std::to_string(stake) + std::to_string(prize)))
        label->SetText(OddEvenPrizeLabel(stake, prize));
    }
    ShowFigure(Numbered("st_ballprice", stake), OddEvenPrice(stake));
  }
}

// The balls are cloned from the layout's template once and stay in the ring for the run.
void MiniGames::EnsureBalls() {
  platform::Control* ring = Find("list_spin");
  if (ring == nullptr || ball_template_ == nullptr || !m_item.empty()) return;
  for (int ball = 1; ball <= kOddEvenBalls; ++ball) {
    platform::Control& clone = ring->AddClone(*ball_template_);
    clone.SetVisible(true);
    clone.SetSymbol("ball_" + std::to_string(ball));
    m_item.push_back(&clone);
  }
}

void MiniGames::DrawRing() {
  if (ring_ == nullptr) return;
  ring_->SetRotate(-motion_.Angle());
  ring_->CalcLayout();
}

}  // namespace game
