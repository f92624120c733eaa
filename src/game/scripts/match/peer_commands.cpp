/*
 * Carries out the play commands that arrive from the peer, sends this side's own, and gathers the
 * announced rack and the contacts of a shot. PeerCommand picks the handler by id, and numbers that
 * would become an order, a pocket or a ball are tested before they change the match. The handlers
 * work on the shared player list, the HUD and the open pages, and pass over a HUD or page that is
 * not there. Talk serves both directions, with `bclient` telling a received line from one typed
 * here.
 */
#include "game/scripts/match/peer_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/scripts/entity/rack_layout.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/tables/cue_table.h"

namespace game {
namespace {

constexpr std::size_t kLocalPlayer = 0;
constexpr std::size_t kOpponent = 1;
constexpr int kNoOrder = -1;                    // the guest's order command: ready, no order
constexpr double kCollisionSoundSpacing = 0.1;  // seconds of game time
constexpr int kPockets = 6;
constexpr int kRackSize = 15;
constexpr int kOwnSide = 1;
constexpr int kPeerSide = 2;

template <typename Interface>
Interface* PageAs(Ui& ui, std::string_view name) {
  platform::Page* page = ui.GetPage(name);
  // Null stands both for a page that is not there and for one whose script does not implement the
  // interface, so callers need a single test.
  return page == nullptr ? nullptr : dynamic_cast<Interface*>(&page->Script());
}

bool IsWhole(double value) {
  // Infinity equals its own floor, so without the finite test it would count as whole and reach a
  // cast to int.
  return std::isfinite(value) && value == std::floor(value);
}

std::string Num(double value) {
  return std::to_string(value);
}

}  // namespace

void GameMgr::PeerCommand(int id, double number, std::string_view text) {
  switch (id) {
    case kCmdServerTime:
      return ServerTime(number);
    case kCmdOrder:
      return CleintOrder(number);
    case kCmdChangeCue:
      return WIFIChangeCue(text);
    case kCmdCallPocket:
      // The range is tested on the double, before the cast: 0, 2.5 and 7 are all refused, and 6 is
      // the last pocket accepted.
      if (!IsWhole(number) || number < 1 || number > kPockets) {
        game_.host.log.Print("PeerCommand: refused pocket " + Num(number));
        return;
      }
      return SelectBag(static_cast<int>(number), true);
    case kCmdTalk:
      return Talk(text, true);
    case kCmdReplay:
      return Replay();
    case kCmdEmoticon:
      return Emoticon(number, text);
    default:
      game_.host.log.Print("PeerCommand: unknown command " + std::to_string(id));
  }
}

void GameMgr::SendPeerCommand(int id, double number, std::string_view text) {
  // Outside a network match this does nothing, so callers need not test the mode.
  if (m_mode != MODE_WIFI) return;
  game_.host.net.SendPlayCommand(id, number, text);
}

void GameMgr::ServerTime(double t) {
  if (!std::isfinite(t)) {
    game_.host.log.Print("ServerTime: refused " + Num(t));
    return;
  }
  m_servertime = t;
}

void GameMgr::CleintOrder(double order) {
  platform::Log& log = game_.host.log;
  log.Print("CleintOrder: " + Num(order));
  const bool sets_order = order == 1 || order == 2;
  if (!sets_order && order != kNoOrder) {
    log.Print("CleintOrder: refused order " + Num(order));
    return;
  }
  if (m_playerInfoList.size() != 2) {
    log.Print("CleintOrder: no match is set up");
    return;
  }
  PlayerInfo& own = m_playerInfoList[kLocalPlayer];
  PlayerInfo& other = m_playerInfoList[kOpponent];
  // Every accepted command marks the opponent ready, including -1, which leaves both orders as
  // they were. A refused one has returned by now and changes nothing.
  other.bready = true;
  if (sets_order) {
    own.order = static_cast<int>(order);
    // The two orders always add up to 3: receiving 2 makes this side second and the opponent
    // first, so the opponent becomes the current player.
    other.order = 3 - own.order;
    m_curPlayerInfo = own.order == 1 ? &own : &other;
    m_waitingPlayerInfo = own.order == 1 ? &other : &own;
  }
  log.Print("CleintOrder: orders " + std::to_string(own.order) + " and " +
            std::to_string(other.order));
  // The bar waits until this side is ready too and holds the turn; a command that comes before
  // that leaves it alone.
  if (own.bready.value_or(false) && m_curOrder == own.order && m_hud != nullptr) {
    m_hud->ShowLRBar(true);
  }
  GameInfoBreaking();
  ResetCueData();
}

void GameMgr::WIFIChangeCue(std::string_view cue) {
  // An unknown name leaves the opponent's present cue in place, so the name stored is one the cue
  // lookup has found.
  if (FindCue(cue) == nullptr) {
    game_.host.log.Print("WIFIChangeCue: unknown cue " + std::string(cue));
    return;
  }
  m_otherinfo.cue = std::string(cue);
  // On the peer's turn the new cue is his at once; otherwise from his next turn.
  if (m_playerInfoList.size() == 2 && !LocalTurn()) ResetCueData();
}

void GameMgr::Talk(std::string_view text, bool bclient) {
  if (text.empty()) return;
  game_.audio.PlaySound("achiv");
  Ui& ui = game_.ui;
  // A received line already carries its type, so it is shown as it came. Returning here keeps it
  // from being sent out again.
  if (bclient) {
    if (auto* chat = PageAs<ChatLines>(ui, "talkbox")) chat->InsertMessage(text, false);
    if (ui.IsOpen("game")) {
      if (m_hud != nullptr) m_hud->Talk(text, kPeerSide);
    } else if (ui.IsOpen("arena_inside")) {
      // The other chair of the table: 3 - 1 is 2, and 3 - 2 is 1.
      if (auto* table = PageAs<ArenaTable>(ui, "arena_inside")) table->Talk(text, 3 - m_chairid);
    }
    return;
  }
  ui.Close("talkbox");
  std::string payload(text);
  // The underscore separates the line from its type, so it is taken out of the typed text first:
  // "good_shot" with type 2 is sent as "goodshot_2".
  payload.erase(std::remove(payload.begin(), payload.end(), '_'), payload.end());
  payload += "_" + std::to_string(game_.g_chat_type);
  if (auto* chat = PageAs<ChatLines>(ui, "talkbox")) chat->InsertMessage(payload, true);
  if (ui.IsOpen("game")) {
    SendPeerCommand(kCmdTalk, -1, payload);
    if (m_hud != nullptr) m_hud->Talk(payload, kOwnSide);
  } else if (ui.IsOpen("arena_inside")) {
    game_.host.net.SendTableChat(payload);
    if (auto* table = PageAs<ArenaTable>(ui, "arena_inside")) table->Talk(payload, m_chairid);
  }
}

void GameMgr::Emoticon(double n, std::string_view name) {
  if (m_hud == nullptr) return;
  // A positive number names a static emoticon and takes precedence over the text; zero, a negative
  // or a non-finite number falls through to the text.
  if (std::isfinite(n) && n > 0) {
    if (!IsWhole(n)) {
      game_.host.log.Print("Emoticon: refused " + Num(n));
      return;
    }
    // Going through an integer gives "4" rather than "4.000000".
    m_hud->Emoticon(std::to_string(static_cast<long long>(n)), kPeerSide);
    return;
  }
  m_hud->Emoticon(name, kPeerSide);
}

void GameMgr::Replay() {
  if (auto* versus = PageAs<VersusPage>(game_.ui, "vs")) versus->Replay(kPeerSide);
}

void GameMgr::ClearBallLayout() {
  m_ballLayoutIn.clear();
  game_.g_ball_layout.reset();
}

void GameMgr::BallLayout(double n) {
  platform::Log& log = game_.host.log;
  // Tested before the cast, so a fraction or a non-finite number never becomes a ball number.
  const bool in_rack = IsWhole(n) && n >= 1 && n <= kRackSize;
  const int ball = in_rack ? static_cast<int>(n) : 0;
  // Refuses a sixteenth ball and a repeated one as well. A refused ball leaves those gathered so
  // far as they are, and the next one may still be accepted.
  if (!in_rack || m_ballLayoutIn.size() >= kRackSize ||
      std::find(m_ballLayoutIn.begin(), m_ballLayoutIn.end(), ball) != m_ballLayoutIn.end()) {
    log.Print("BallLayout: refused " + Num(n) + " after " + std::to_string(m_ballLayoutIn.size()));
    return;
  }
  m_ballLayoutIn.push_back(ball);
  log.Print("BallLayout: " + std::to_string(m_ballLayoutIn.size()) + " " + std::to_string(ball));
  if (m_ballLayoutIn.size() < kRackSize) return;
  RackLayout rack{};
  std::copy(m_ballLayoutIn.begin(), m_ballLayoutIn.end(), rack.begin());
  if (!IsLegalRack(rack)) {
    log.Print("BallLayout: refused a rack that is not legal");
    // Emptying the list lets the next fifteen balls start afresh. After a legal rack the list
    // stays full, so further balls are refused until ClearBallLayout runs.
    m_ballLayoutIn.clear();
    return;
  }
  game_.g_ball_layout = rack;
}

void GameMgr::CueHitBall(bool start_peer_messages) {
  game_.audio.PlaySound("shoot");
  if (!start_peer_messages) return;
  game_.host.log.Print("CueHitBall: handling the peer's messages");
  game_.host.net.StartPeerMessages();
}

void GameMgr::BallHitBall() {
  // The time is kept only when the sound plays. After a sound at 5.00, a collision at 5.05 is
  // silent and one at 5.12 is heard again.
  if (game_.g_gametime - m_limithitballtime <= kCollisionSoundSpacing) return;
  m_limithitballtime = game_.g_gametime;
  game_.audio.PlaySound("ball_collision");
}

void GameMgr::OnWhiteBallHitBall(int ball, int order) {
  if (!IsBallNumber(ball) || ball == kCueBall) {
    game_.host.log.Print("OnWhiteBallHitBall: no ball " + std::to_string(ball));
    return;
  }
  m_shotRecord.AddCueContact(ball, order);
  game_.host.log.Print("OnWhiteBallHitBall: " + std::to_string(ball) + " at " +
                       std::to_string(order));
}

void GameMgr::OnBallHitEdge(int ball) {
  // The cue ball is not singled out here, as it is for contacts above.
  if (!IsBallNumber(ball)) return;
  m_shotRecord.AddCushion(ball);
}

}  // namespace game
