// The result view of the versus screen and the rematch handshake.

#include <algorithm>
#include <cmath>

#include "game/scripts/game.h"
#include "game/scripts/match/peer_commands.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/pages/front_pages.h"
#include "game/ui/pages/shop_kit.h"
#include "game/ui/pages/versus_page.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/duel_search.h"
#include "platform/net_match.h"

namespace game {
namespace {

constexpr int kRatingFromView = 3;  // the rating dialog waits for the third result view of a run
constexpr double kGiftChanceAfterWin = 0.3;
constexpr double kGiftChanceAfterLosses = 1;
// Compared with m_lost_count after RaceOver has added the current loss.
constexpr int kLossesBeforeOffer = 2;
// Thresholds for m_replay, which counts both sides together. In a network match RaceOver sends one
// request per side by itself; the second enables the button, and the presses that follow make the
// third and fourth.
constexpr int kRematchEnables = 2, kRematchShows = 3, kRematchStarts = 4;
// The ladder change reads green for a rise and red otherwise.
constexpr platform::Rgba kRise{10.0 / 255, 1, 10.0 / 255, 1};
constexpr platform::Rgba kFall{1, 10.0 / 255, 10.0 / 255, 1};

// Levels outside the table are pulled to its ends: -1 reads row 0 and 9 reads row 6.
const VipRow& VipRowOf(int level) {
  return exl_vip_data[static_cast<std::size_t>(std::clamp(level, 0, 6))];
}

}  // namespace

void VersusScreen::ShowResult() {
  GameMgr& mgr = game_.game_mgr;
  // No wait is armed yet, so Update cannot call Leave because of an old m_time. Replay arms one
  // when it shows a rematch request.
  m_bdone = true;
  ++m_play_count;
  if (mgr.m_mode == MODE_WIFI) {
    if (auto* link = dynamic_cast<platform::MatchLink*>(&game_.host.net)) link->StopMessages();
  }
  game_.audio.PlaySound(mgr.m_bWin ? "win" : "lose");
  // The count includes this view. m_brate stays false through rematches, which skip UpdateInfo, so
  // the dialog opens at most once until a new search.
  if (m_brate && !game_.record_userdata.data.brate && m_play_count >= kRatingFromView) {
    m_brate = false;
    game_.ui.OpenDialog("pinglun");
    m_bpop_pinglun = true;
  }
  for (const char* hidden : {"st_vs_hint_drop", "win_playagean1", "win_playagean2", "dt_vip_bonus",
                             "dt_vip_bonus_2", "dt_ladder_score_dif", "dt_ladder_score_dif_2",
                             "btn_quitgame_vs", "btn_gambling_room_start", "txt_vs_status"}) {
    Show(hidden, false);
  }
  for (const char* marker : {"self_in_ani", "other_in_ani"}) {
    if (platform::Control* found = Find(marker)) found->PlayAnimation("ani_vs_marker", true);
  }
  m_curtime = 0;
  m_maxtime = kPotCountSeconds;
  m_bstartsub = true;
  // Both stakes went into the pot, also when the match's start closed the page before their
  // count ran out; the winner's counts up from nothing.
  SetNumber("st_self_cash", 0);
  SetNumber("st_other_cash", 0);
  if (platform::Control* pot = Find("st_total_cash")) pot->PlayAnimation("ani_endpk", false);
  if (platform::Control* glow = Find("sp_pkbg_2")) glow->PlayAnimation("ani_numend1", false);
  Show("sp_wintip_1", mgr.m_bWin);
  Show("sp_wintip_2", !mgr.m_bWin);
  if (platform::Control* tip = Find(mgr.m_bWin ? "sp_wintip_1" : "sp_wintip_2"))
    tip->PlayAnimation("ani_vs_tip", false);
  const int winner = mgr.m_bWin ? kSideSelf : kSideOpponent;
  PlayPayout(page_->Root(), winner);
  // The bonus, the offers and the buttons wait for the winner's payout coin: the end of its
  // animation calls RaceOver.
  Watch(PayoutCoin(winner), &VersusScreen::RaceOver);
  Show(mgr.m_bWin ? "other_in_ani" : "self_in_ani", false);
  Show("btn_rate_game", game_.channel.m_bRate && !game_.record_userdata.data.brate);
}

// The pot moves to the winner's stake; the labels follow the pot after the count, so that a later
// bonus shows at once.
void VersusScreen::CountPot(double dt) {
  if (!m_bstartsub) return;
  m_curtime += dt;
  // With a pot of 180 and 0.75 of 1.5 seconds gone, t is 0.5 and both the pot and the winner's
  // stake read 90. From 1.5 seconds on, t stays at 1.
  const double t = std::min(m_curtime, kPotCountSeconds) / kPotCountSeconds;
  SetNumber("st_total_cash", m_total_cash * (1 - t));
  SetNumber(game_.game_mgr.m_bWin ? "st_self_cash" : "st_other_cash", m_total_cash * t);
}

void VersusScreen::RaceOver() {
  DropWatch();
  GameMgr& mgr = game_.game_mgr;
  if (mgr.m_bWin) {
    // VipOver runs only from the end of this badge's animation, so with m_bcheck set, or at level
    // 0, the pot is not raised either.
    if (!game_.channel.m_bcheck) ShowVipBonus("dt_vip_bonus", game_.record_userdata.GetVipLv());
    game_.audio.PlaySound("forwin");
    if (!m_bpop_pinglun) OfferAfterWin();
  } else {
    if (!game_.channel.m_bcheck)
      ShowVipBonus("dt_vip_bonus_2", RecordUserdata::GetVipLv(mgr.m_otherinfo.vipexp));
    ++m_lost_count;
    if (!m_bpop_pinglun) OfferAfterLoss();
  }
  Show("btn_quitgame_vs", true);
  Show("st_vs_hint_drop", mgr.m_bDropLosePoint);
  Show("btn_gambling_room_start", true);
  if (platform::Control* again = Find("btn_gambling_room_start")) {
    // In a network match the button stays disabled until Replay has counted a second request.
    // Against the computer it can be pressed at once.
    if (mgr.m_mode == MODE_WIFI) {
      game_.ui.EnableButtonObject(*again, false);
      Replay(kSideSelf);
      game_.host.net.SendPlayCommand(kCmdReplay, -1, "cue");
    } else {
      game_.ui.EnableButtonObject(*again, true);
    }
  }
  ShowLadderChanges();
}

// The badge names the winner's VIP level and the share of the pot it adds.
void VersusScreen::ShowVipBonus(std::string_view badge, int vip_level) {
  if (vip_level <= 0) return;
  platform::Control* control = Find(badge);
  if (control == nullptr) return;
  // Rounded because the product can fall just short of a whole number: 100 times 0.29 is slightly
  // under 29 in binary and would be cut to 28.
  const long long percent = std::llround(100 * VipRowOf(vip_level).prize);
  control->SetText(std::to_string(percent) + "%");
  if (platform::Control* tag = control->Child(0)) tag->SetSymbol(VipSymbol(vip_level));
  control->PlayAnimation("ani_vip", false);
  control->OnAnimationEnd([this] { VipOver(); });
}

void VersusScreen::OfferAfterWin() {
  // At most one thing follows a win: a gift pack that opened ends the method before the advert is
  // considered, and a VIP row with ad set skips the advert.
  if (game_.PopGift(kGiftChanceAfterWin)) return;
  if (!VipRowOf(game_.record_userdata.GetVipLv()).ad)
    game_.host.phone.Request(platform::SystemEvent::SE_SHOW_INTER);
}

// A second loss offers a spin lesson while none is done, every time; once one is done, a gift
// pack comes instead and the count starts again.
void VersusScreen::OfferAfterLoss() {
  bool offered = false;
  if (m_lost_count >= kLossesBeforeOffer) {
    const UserData& data = game_.record_userdata.data;
    if (!data.training_topspin_1 && !data.training_backspin_1) {
      game_.ui.OpenWindow("info");
      if (auto* info = game_.ui.Script<InfoBox>("info")) {
        info->SetText("", "gd_you_need_tut", "gd_go_tut");
        info->SetFunc("func_lose_to_tut");
      }
      offered = true;
    } else {
      offered = game_.PopGift(kGiftChanceAfterLosses);
      m_lost_count = 0;
    }
  }
  // Reached without an offer after a first loss, or when no gift pack opened.
  if (!offered && !VipRowOf(game_.record_userdata.GetVipLv()).ad)
    game_.host.phone.Request(platform::SystemEvent::SE_SHOW_INTER);
}

void VersusScreen::ShowLadderChanges() {
  GameMgr& mgr = game_.game_mgr;
  // With no change for this player, neither label shows and the rival's score stays as it is.
  if (mgr.m_scoreToAdd == 0) return;
  const auto show = [this](std::string_view name, double change) {
    platform::Control* label = Find(name);
    if (label == nullptr) return;
    label->SetVisible(true);
    label->SetText(ScoreChangeText(change));
    label->SetTextColour(change > 0 ? kRise : kFall);
  };
  show("dt_ladder_score_dif", mgr.m_scoreToAdd);
  show("dt_ladder_score_dif_2", mgr.m_rivalScoreToAdd);
  mgr.m_otherinfo.rank_score += mgr.m_rivalScoreToAdd;
  // PortraitDone writes this stored score back into the profile. Without the update, a rival who
  // went from 1200 to 1215 would show 1200 again in a rematch.
  opponent_score_ = mgr.m_otherinfo.rank_score;
}

// The bonus counts only while the player's own VIP is active, whoever won.
void VersusScreen::VipOver() {
  GameMgr& mgr = game_.game_mgr;
  if (!game_.record_userdata.IsActiveVip()) return;
  const int level = mgr.m_bWin ? game_.record_userdata.GetVipLv()
                               : RecordUserdata::GetVipLv(mgr.m_otherinfo.vipexp);
  // A pot of 200 and a prize share of 0.1 give 220, which CountPot writes to the winner's label at
  // the next update.
  m_total_cash *= 1 + VipRowOf(level).prize;
}

int VersusScreen::Event_Start(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  GameMgr& mgr = game_.game_mgr;
  mgr.StopGame();
  // Checked before any request is counted or sent, so a player short of coins leaves the handshake
  // untouched. The fee itself is charged later, by PayFeeOnce.
  if (game_.currency.GetCash() < mgr.m_level_data.fee) {
    ShortOfCoins(game_);
    return 1;
  }
  if (mgr.m_mode == MODE_WIFI) {
    if (platform::DuelSearch* search = Search()) search->SetClientJoin();
    game_.host.net.SendPlayCommand(kCmdReplay, -1, "cue");
  }
  Replay(kSideSelf);
  // Must follow Replay, which enables the button when this request is the second one counted.
  if (platform::Control* again = Find("btn_gambling_room_start"))
    game_.ui.EnableButtonObject(*again, false);
  return 1;
}

void VersusScreen::Replay(int side) {
  if (side != kSideSelf && side != kSideOpponent) return;
  ++m_replay;
  if (m_replay == kRematchEnables) {
    if (platform::Control* again = Find("btn_gambling_room_start"))
      game_.ui.EnableButtonObject(*again, true);
  }
  // In a network match the first two requests stay silent, as they are the automatic ones. Against
  // the computer each request shows its bubble.
  if (m_replay >= kRematchShows || game_.game_mgr.m_mode == MODE_PK) {
    const std::string bubble = "win_playagean" + std::to_string(side);
    if (platform::Control* text = Find("againtxt" + std::to_string(side)))
      text->SetTextId("lucky_text5");
    if (platform::Control* found = Find(bubble)) found->PlayAnimation("ani_talk1", false);
    // Each request shown starts the ten seconds afresh; when they run out, Update leaves the page.
    m_time = kRematchWaitSeconds;
    m_bdone = false;
  }
  if (m_replay != kRematchStarts) return;
  m_replay = 0;
  m_maxtime = kStakeCountSeconds;
  // Disarms the rematch wait. Left armed, it would reach FireWait under the search type and turn a
  // network rematch into a match against the computer.
  m_bdone = true;
  m_curtime = 0;
  m_anicount = 0;
  // Back to the search type without a search: Update then counts the stakes and Aniover accepts
  // pass ends, while opponent_known_ keeps the same rival.
  m_type = kTypeSearch;
  // The rematch is a new match and owes its own fee.
  fee_paid_ = false;
  Show("btn_quitgame_vs", false);
  Show("btn_gambling_room_start", false);
  PortraitDone();
}

int VersusScreen::Event_RateGame(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) game_.record_userdata.Rate();
  return 1;
}

}  // namespace game
