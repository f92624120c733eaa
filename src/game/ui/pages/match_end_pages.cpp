// The end of a match (result flow, result and leave dialogs) and the loading page.

#include "game/ui/pages/match_end_pages.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/match/match_rewards.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/loading_page.h"
#include "game/ui/pages/match_end_flow.h"
#include "game/ui/pages/pages.h"

namespace game {
namespace {

constexpr const char* kResultDialog = "winlose";
constexpr const char* kLeaveDialog = "quitgame";
constexpr const char* kHudPage = "game";
constexpr const char* kModeHub = "gamemodel";
constexpr const char* kArenaHall = "arena";
constexpr const char* kMenuMusic = "bg_1";
constexpr const char* kOpenAnimation = "ani_active";
constexpr const char* kCloseAnimation = "ani_deactive";
constexpr const char* kCupAnimation = "ani_match_end_cup";
constexpr const char* kGlowAnimation = "ani_match_end_glow";
// The second player of a match on one device, as the result names him.
constexpr const char* kSecondPlayer = "Player2";

bool IsClick(std::string_view message) {
  return message == "BN_CLICK";
}

// A null page gives nullptr, and the callers test the result, so a control the layout lacks is
// passed over.
platform::Control* Child(platform::Page* page, std::string_view name) {
  return page == nullptr ? nullptr : page->Root().FindChild(name);
}

// Does nothing for a missing control or one whose script is not a Button, which spares UpdateInfo
// a check of its own.
void EnableButton(platform::Control* control, bool enable) {
  if (control == nullptr) return;
  if (auto* button = dynamic_cast<Button*>(control->Script())) button->EnableButton(enable);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

WinLoseDialog::WinLoseDialog(Game& game) : game_(game) {
  Bind("btn_exit", &WinLoseDialog::Event_Exit);
  Bind("btn_again", &WinLoseDialog::Event_Again);
}

int WinLoseDialog::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kOpenAnimation, false);
  // Both animations start whatever the result was; UpdateInfo then sets the picture's symbol and
  // hides the glow for a lost network match.
  if (platform::Control* art = Child(page_, "img_result")) art->PlayAnimation(kCupAnimation, false);
  if (platform::Control* glow = Child(page_, "img_result_glow")) {
    glow->PlayAnimation(kGlowAnimation, true);
  }
  UpdateInfo();
  return 1;
}

int WinLoseDialog::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

int WinLoseDialog::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Leave();
  return 1;
}

// Everything is derived again from GameMgr, so the call can be repeated, as EventSizeChanged does.
// MODE_WIFI shows the prize; other modes hide it, show the practice note and enable the again
// button.
void WinLoseDialog::UpdateInfo() {
  const GameMgr& mgr = game_.game_mgr;
  const bool network = mgr.m_mode == MODE_WIFI;
  const bool won = mgr.m_bWin;
  if (platform::Control* prize = Child(page_, "st_addcash")) {
    prize->SetVisible(network);
    if (network) prize->SetText(FormatNumber(won ? mgr.m_level_data.prize : 0));
  }
  if (platform::Control* exp = Child(page_, "st_addexp")) {
    // A counted match's experience, as the end of the match added it to the profile.
    const bool counted = CountingFor(game_.g_gamemodel, mgr.m_mode).recorded;
    exp->SetVisible(counted);
    if (counted) {
      // The value is rounded down before it is formatted, so 12.7 experience goes in as 12, with a
      // plus sign in front.
      exp->SetText("+" + FormatNumber(std::floor(
                             MatchExperience(mgr.m_level_data.index, won, mgr.m_addexp))));
    }
  }
  // Event_Again checks no mode itself and relies on this line to keep it out of network matches.
  EnableButton(Child(page_, "btn_again"), !network);
  std::string winner = game_.host.identity.DisplayName();
  // When the local player lost, a network match names entry 1 of the player list, but only if the
  // list holds two. A shorter list, or a match on one device, falls back to the fixed name.
  if (!won) {
    winner = network && mgr.m_playerInfoList.size() >= 2 ? mgr.m_playerInfoList[1].playerName
                                                         : kSecondPlayer;
  }
  if (platform::Control* name = Child(page_, "playname")) name->SetText(winner);
  if (platform::Control* note = Child(page_, "txt_practice_note")) note->SetVisible(!network);
  ShowTitle(network);
}

// A match on one device gets the neutral title whoever won. Since lost needs a network match, it
// also keeps the trophy and the glow when the second player wins.
void WinLoseDialog::ShowTitle(bool network) {
  const bool lost = network && !game_.game_mgr.m_bWin;
  if (platform::Control* title = Child(page_, "txt_result")) {
    title->SetTextId(!network ? "winlose_title_frame"
                              : (lost ? "winlose_title_lose" : "winlose_title_win"));
  }
  if (platform::Control* art = Child(page_, "img_result")) {
    art->SetSymbol(lost ? "match_end_eight" : "match_end_trophy");
  }
  if (platform::Control* glow = Child(page_, "img_result_glow")) glow->SetVisible(!lost);
}

int WinLoseDialog::Event_Exit(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (IsClick(message)) Leave();
  return 1;
}

// The exit button and the back key both end here. The scene stops and both pages close before the
// mode hub opens; the network comes last, after the early return for the other modes.
void WinLoseDialog::Leave() {
  GameMgr& mgr = game_.game_mgr;
  mgr.StopGame();
  game_.ui.Close(kResultDialog);
  // A LAN match keeps its HUD beneath this dialog; with the scene gone it has nothing to show,
  // and left open it would still take the peer's late events.
  game_.ui.Close(kHudPage);
  game_.ui.OpenWindow(kModeHub);
  game_.audio.PlayMusic(kMenuMusic);
  // m_mode and m_bWin are read after StopGame, so this relies on that call leaving both unchanged.
  if (mgr.m_mode != MODE_WIFI) return;
  StopPeerMessages(game_);
  // Only the losing side shuts the service down here; the winner merely stops the peer's messages.
  if (!mgr.m_bWin) game_.host.net.Shutdown();
}

int WinLoseDialog::Event_Again(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (!IsClick(message)) return 1;
  // No page is opened here: whatever the new match has to show is left to StartLevel.
  game_.game_mgr.StartLevel();
  game_.ui.Close(kResultDialog);
  return 1;
}

int WinLoseDialog::Event_Colse(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kResultDialog);
  return 1;
}

// ---------------------------------------------------------------------------------------------

QuitGameDialog::QuitGameDialog(Game& game) : game_(game) {
  // Two buttons share one handler, and both simply let the match go on.
  Bind("btn_continue", &QuitGameDialog::Event_Close);
  Bind("btn_close_quitgame", &QuitGameDialog::Event_Close);
  Bind("btn_sureleave", &QuitGameDialog::Event_Leave);
}

int QuitGameDialog::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kOpenAnimation, false);
  return 1;
}

int QuitGameDialog::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

// Here the back key means staying: it closes the dialog and nothing else, while in the result
// dialog it leaves.
int QuitGameDialog::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kLeaveDialog);
  return 1;
}

int QuitGameDialog::Event_Close(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kLeaveDialog);
  return 1;
}

int QuitGameDialog::Event_Leave(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (!IsClick(message)) return 1;
  // The ad request, the closing of both pages, the stop of the scene and the menu music are common
  // to all modes. After that a local match goes to the hub, a LAN match shuts the network down
  // first, and an arena match reports its round and returns to the hall.
  GameMgr& mgr = game_.game_mgr;
  AskForInterstitial(game_);
  game_.ui.Close(kLeaveDialog);
  game_.ui.Close(kHudPage);
  mgr.StopGame();
  game_.audio.PlayMusic(kMenuMusic);
  if (mgr.m_mode == MODE_LOCAL) {
    game_.ui.OpenWindow(kModeHub);
    return 1;
  }
  // The menu mode is asked as well because m_mode may be MODE_WIFI in the arena too. Without this
  // test such a match would shut the network down before its report below.
  const bool arena = game_.g_gamemodel == G_MODE_ARENA;
  if (mgr.m_mode == MODE_WIFI && !arena) {
    StopPeerMessages(game_);
    game_.host.net.Shutdown();
  }
  if (arena) {
    // Leaving counts as a lost round whatever the score: won is false and quit is true, with the
    // number of the current round.
    ReportArenaRound(game_, false, mgr.m_curround, true);
    game_.ui.OpenWindow(kArenaHall);
  } else {
    game_.ui.OpenWindow(kModeHub);
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------

void RegisterMatchEndPages(platform::UiScripts& scripts, Game& game) {
  // The factories hold game by reference, so it must outlive the registered scripts. The names
  // registered must be the same ones that are passed to OpenDialog and Close.
  scripts.RegisterPageScript(kResultDialog,
                             [&game] { return std::make_unique<WinLoseDialog>(game); });
  scripts.RegisterPageScript(kLeaveDialog,
                             [&game] { return std::make_unique<QuitGameDialog>(game); });
  scripts.RegisterPageScript("loading", [&game] { return std::make_unique<LoadingPage>(game); });
}

}  // namespace game
