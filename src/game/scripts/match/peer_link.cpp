// The link to a peer during a network match, the end of a stroke replay, and the arena server's
// refusals.

#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/page_services.h"

namespace game {
namespace {

constexpr const char* kMatchPage = "game";
constexpr const char* kReconnectNotice = "link_texttip";

}  // namespace

void GameMgr::Pause() {
  if (!game_.ui.IsOpen(kMatchPage)) return;
  m_bPause = true;
  game_.host.scene.Pause(true);
  // EnablePage names no page, so the match page is made the current one before it.
  game_.ui.SetCurPage(kMatchPage);
  game_.ui.EnablePage(false, true);
  if (m_hud == nullptr) return;
  if (platform::Control* notice = m_hud->Object().FindChild(kReconnectNotice)) {
    notice->SetVisible(true);
    notice->SetTint(platform::Rgba{});
  }
}

void GameMgr::Resume() {
  if (!game_.ui.IsOpen(kMatchPage)) return;
  // Takes back each step of Pause, so a step added to one belongs in the other.
  m_bPause = false;
  game_.host.scene.Pause(false);
  game_.ui.SetCurPage(kMatchPage);
  game_.ui.EnablePage(true, false);
  if (m_hud == nullptr) return;
  if (platform::Control* notice = m_hud->Object().FindChild(kReconnectNotice)) {
    notice->SetVisible(false);
  }
}

void GameMgr::RetryConnectionSuccess() {
  if (!game_.ui.IsOpen(kMatchPage) || m_playerInfoList.size() < 2) return;
  // Puts back the mode and the human opponent, the two values RetryConnectionFail changes, before
  // play goes on.
  m_mode = MODE_WIFI;
  m_playerInfoList[1].playerType = TYPE_HUMAN;
  Resume();
}

void GameMgr::RetryConnectionFail() {
  // The pause ends first, whichever way the match continues. Without a network on this device the
  // match is then over; with one, the computer takes the opponent's place.
  Resume();
  if (m_playerInfoList.size() < 2) return;
  if (!game_.host.phone.Request(platform::SystemEvent::SE_NET_AVAILABLE)) {
    GameOver(m_playerInfoList[1]);
    return;
  }
  m_mode = MODE_PK;
  // No peer will report the end of its replay any more, so it is set as reported here.
  m_bclientSimulateover = true;
  m_playerInfoList[1].playerType = TYPE_ROBOT;
  const bool peer_turn = !LocalTurn();
  if (peer_turn) {
    ShowLines(false);
    // If the cue ball has already been struck, the turn is passed on; otherwise the computer plays
    // the stroke the peer still owed.
    if (m_bHitWhiteBall) {
      game_.ChangePlayer();
    } else {
      AITurn(true);
    }
    SetCameraFromOption();
  }
  // Asked anew instead of using `peer_turn`, because the turn may have changed hands above.
  if (m_hud != nullptr) m_hud->ShowLRBar(LocalTurn());
}

void GameMgr::ClientSimulateOver() {
  m_bclientSimulateover = true;
  const bool call = IfCallBalls();
  game_.host.log.Print(call ? "ClientSimulateOver: a pocket is to be called"
                            : "ClientSimulateOver: the next stroke may be played");
  // While a pocket is to be called, the cue and the bar stay hidden. Without a call the cue shows
  // on either side's turn, but the bar only on this side's.
  BeginSelectBall(call);
  if (game_.g_player != nullptr) game_.g_player->ShowCue(!call);
  if (m_hud != nullptr) m_hud->ShowLRBar(!call && LocalTurn());
}

void GameMgr::VerMismatching() {
  game_.ui.Close("in_out_room");
  game_.ui.OpenWindow("gamemodel");
  game_.ui.OpenDialog("info");
  // The dialog is opened before its script is looked up by name; if none is found, no text or
  // action is set.
  if (auto* info = game_.ui.Script<InfoBox>("info")) {
    info->SetText("", "tip_version", "tips_inf4");
    info->SetFunc("UpdateGame");
  }
}

void GameMgr::ServerMaintain() {
  game_.ui.Close("in_out_room");
  game_.ui.OpenWindow("gamemodel");
  game_.ui.OpenDialog("info");
  if (auto* info = game_.ui.Script<InfoBox>("info"))
    info->SetText("", "tipr_maintain", "tips_inf4");
}

}  // namespace game
