// The in-match screen "game" with the emoticon windows "bqb" and the pointing hand "ani_hand":
// the end of a match on the screen, the desktop events of a match, and the registrations.

#include <memory>

#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/ui/pages/hud_page.h"
#include "game/ui/pages/match_end_flow.h"
#include "game/ui/pages/pages.h"

namespace game {
namespace {

constexpr int kChampionChair = 1;

}  // namespace

void HudPage::GameOver() {
  if (win_gameover_ == nullptr) return;
  const bool won = game_.game_mgr.m_bWin;
  win_gameover_->SetSymbol(won ? "youwin" : "youlose");
  if (txt_gameover_ != nullptr) txt_gameover_->SetTextId(won ? "hud_you_win" : "hud_you_lose");
  win_gameover_->PlayAnimation("ani_endtext", false);
  // EventActive left this banner paused, so it has to be released for its end to be reached and
  // GameOverAni to be called.
  win_gameover_->PauseAnimation(false);
  win_gameover_->OnAnimationEnd([this] { GameOverAni(); });
}

void HudPage::GameOverAni() {
  // The callback is removed first, so another end of this animation does not start the flow a
  // second time.
  if (win_gameover_ != nullptr) win_gameover_->OnAnimationEnd({});
  MatchEndFlow(game_);
}

// Dispatches by event name; "ApplyForce" returns 0, just as an unknown event does.
int HudPage::Event_OnDesktop(std::string_view event, const Value&, const Value&) {
  GameMgr& mgr = game_.game_mgr;
  if (event == "ApplyForce") {
    platform::Entity* entity = game_.host.scene.FindRegistered("Player");
    // Null when nothing is registered under the name or its script is not a ball, and then the
    // stroke is dropped.
    if (auto* ball = entity != nullptr ? dynamic_cast<BallEntity*>(entity->Script()) : nullptr)
      ball->PullAndPush();
    return 0;
  }
  if (event == "LanGameExit") {
    if (PlayerInfo* own = Slot(1)) mgr.GameOver(*own);
    return 1;
  }
  if (event == "OtherLeave") return OnOtherLeave();
  if (event == "MoveBegin") {
    if (game_.g_player != nullptr) game_.g_player->ShowCue(false);
    return 1;
  }
  if (event == "MoveDone") return OnMoveDone();
  if (event == "GameOver") return OnArenaRoundOver();
  return 0;
}

// Reached from the desktop event and also from EventActive, for a departure noted earlier. A match
// already over goes on to the arena flow; otherwise it is ended with the own player passed in.
int HudPage::OnOtherLeave() {
  GameMgr& mgr = game_.game_mgr;
  mgr.m_chairid = kChampionChair;
  if (mgr.m_bGameOver) return OnArenaRoundOver();
  if (PlayerInfo* own = Slot(1)) mgr.GameOver(*own, true);
  return 1;
}

int HudPage::OnArenaRoundOver() {
  return ArenaGameOver(game_);
}

int HudPage::OnMoveDone() {
  const GameMgr& mgr = game_.game_mgr;
  // With two players, a call required and m_callPockIndex still 0, the cue hidden by "MoveBegin"
  // stays hidden.
  const bool pocket_due =
      mgr.m_playerInfoList.size() == 2 && mgr.IfCallBalls() && mgr.m_callPockIndex == 0;
  if (game_.g_player != nullptr && !pocket_due) game_.g_player->ShowCue(true);
  return 1;
}

void RegisterHudPages(platform::UiScripts& scripts, Game& game) {
  // The factory keeps a reference, so the Game must outlive these registrations and the pages they
  // make.
  scripts.RegisterPageScript("game", [&game] { return std::make_unique<HudPage>(game); });
  // Pages of pieces that others borrow; they have no script of their own.
  scripts.RegisterPageScript("bqb", [] { return std::make_unique<platform::PageScript>(); });
  scripts.RegisterPageScript("ani_hand", [] { return std::make_unique<platform::PageScript>(); });
  scripts.RegisterControlScript("hud_aim_area", [] { return std::make_unique<AimArea>(); });
}

}  // namespace game
