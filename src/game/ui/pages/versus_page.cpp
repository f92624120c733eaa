/*
 * Runs the search half of a staked duel: it waits for an opponent, shows both cards, moves the
 * stakes into the pot, charges the fee and starts the match. Opening the page leads to UpdateInfo,
 * which arms a countdown; its end, or a second user in the room, leads to PortraitDone. From there
 * animation ends drive Aniover through the stake passes to StartGame. A match against the computer
 * starts at once, while a network match waits for the StartLoading event. The flags m_bdone,
 * opponent_known_ and fee_paid_ keep the wait, the choice of opponent and the charge from
 * happening twice.
 */
#include "game/ui/pages/versus_page.h"

#include <algorithm>
#include <cmath>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/front_pages.h"
#include "game/ui/pages/name_fit.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/duel_search.h"

namespace game {
namespace {

constexpr int kScoreJitter = 10;  // rank points either side of the own score
// Brightness of the VIP icon once the VIP is no longer active: the level still shows, but its red,
// green and blue drop to 0.4.
constexpr double kLapsedVipGrey = 0.4;
// Aniover counts the ends: the first starts another coin pass, the second starts the flourish, and
// the flourish's own end is the third, which starts the match.
constexpr int kPassesBeforeFlourish = 2;
constexpr int kPassesToStart = 3;
constexpr int kMinRoomUsers = 2;

}  // namespace

VersusScreen::VersusScreen(Game& game) : game_(game) {
  Bind("btn_return_1_1_1", &VersusScreen::Event_QuitGame);
  Bind("btn_quitgame_vs", &VersusScreen::Event_QuitGame);
  Bind("btn_gambling_room_start", &VersusScreen::Event_Start);
  Bind("btn_rate_game", &VersusScreen::Event_RateGame);
  Bind("btn_return_pkbox", &VersusScreen::Event_Nothing);
  Bind("btn_startgame_vs", &VersusScreen::Event_Nothing);
  Bind("self_out_type1", &VersusScreen::Event_KeyFrame);
  Bind(std::string(kDesktopSender), &VersusScreen::Event_OnDesktop);
}

void VersusScreen::SetType(const Value& first, const Value&) {
  const int type = static_cast<int>(platform::AsNumber(first));
  // Only 2 opens the result view. Any other number falls back to the search, so a 7 is logged and
  // then treated as 1.
  if (type != kTypeSearch && type != kTypeResult) {
    game_.host.log.Print("vs: no page type " + std::to_string(type) + "; the search opens");
  }
  m_type = type == kTypeResult ? kTypeResult : kTypeSearch;
}

// Needs page_, which Init sets. A control the layout lacks comes back null, and Show and SetNumber
// then do nothing.
platform::Control* VersusScreen::Find(std::string_view name) {
  return page_->Root().FindChild(name);
}

void VersusScreen::Show(std::string_view name, bool shown) {
  if (platform::Control* control = Find(name)) control->SetVisible(shown);
}

void VersusScreen::SetNumber(std::string_view name, double value) {
  if (platform::Control* control = Find(name)) control->SetText(CoinText(value));
}

// Null when the network service does not also implement DuelSearch. The search view then still
// runs its timed wait, which ends with the computer opponent.
platform::DuelSearch* VersusScreen::Search() const {
  return dynamic_cast<platform::DuelSearch*>(&game_.host.net);
}

int VersusScreen::EventActive(platform::Page& page) {
  Show("btn_return_1_1_1", true);
  // Cleared before UpdateInfo, because ShowResult may raise it again for this very view.
  m_bpop_pinglun = false;
  game_.game_mgr.m_wait_other_time = 0;
  page.Root().PlayAnimation("ani_vs", false);
  UpdateInfo();
  return 1;
}

// Closing by any path: the rematch count and the passes start over, and nothing the page started
// goes on sounding or calling back while it is away.
int VersusScreen::EventDeactive(platform::Page&) {
  m_replay = 0;
  m_anicount = 0;
  // The watch and the badges hold callbacks that capture this page, so each is replaced by an
  // empty one when the page goes away.
  DropWatch();
  for (const char* control : {"sp_iapboxbg3_5", "dt_vip_bonus", "dt_vip_bonus_2"}) {
    if (platform::Control* found = Find(control)) found->OnAnimationEnd({});
  }
  StopSearchSound();
  return 1;
}

void VersusScreen::UpdateInfo() {
  if (m_type == kTypeResult) {
    ShowResult();
    return;
  }
  m_brate = true;
  fee_paid_ = false;
  // Kept for the visit, so that PortraitDone knows whether there is an online search to stop.
  real_search_ = !game_.game_mgr.IfSwitchAI();
  if (real_search_) {
    if (platform::DuelSearch* search = Search()) {
      search->StartSearch();
    } else {
      game_.host.log.Print("vs: the network match service has no duel search");
    }
  }
  ShowSearch();
  // Seconds until FireWait brings in the computer: 30 for an online search, otherwise a random
  // time from 4 to 10.
  m_time = real_search_ ? kRealSearchSeconds
                        : RandomFloat(game_.host.random, kQuickSearchMin, kQuickSearchMax);
  // Arms the wait just set; Update fires it once and FireWait closes it again.
  m_bdone = false;
  m_maxtime = kStakeCountSeconds;
  m_curtime = 0;
  m_bstartsub = false;
  m_anicount = 0;
  ShowStakes();
  ShowOwnCard();
  if (platform::Control* badge = Find("sp_iapboxbg3_5")) {
    badge->PlayAnimation("ani_vs_badge", false);
    badge->OnAnimationEnd([this] { ani_vs_over(); });
  }
}

// The opponent's side while nobody is known, and every control of the result view put away.
void VersusScreen::ShowSearch() {
  GameMgr& mgr = game_.game_mgr;
  mgr.m_otherinfo = GameMgr::DefaultOpponent();
  // Dropping the flag and the stored score makes PortraitDone choose a new opponent instead of
  // keeping the one of the last visit.
  opponent_known_ = false;
  opponent_score_.reset();
  if (platform::Control* name = Find("other_name")) {
    name->SetText("");
    name->SetSymbol("wenhao");
  }
  Show("vs_icon_vip_other", false);
  if (platform::Control* flag = Find("country2")) flag->SetSymbol(kUnknownCountry);
  if (platform::Control* tier = Find("ladderlv2")) tier->SetSymbol("");
  if (platform::Control* score = Find("ladderscore2")) score->SetText("???");
  if (platform::Control* portrait = Find("other_portrait"))
    portrait->PlayAnimation("ani_tou", true);
  if (platform::Control* reel = Find("other_iconlist")) reel->PlayAnimation("ani_iconlist", true);
  if (platform::Control* reel = Find("other_iconlist_1"))
    reel->PlayAnimation("ani_iconlist_slow", true);
  if (platform::Control* icon = Find("other_icon")) icon->SetSymbol("");
  if (platform::Control* status = Find("txt_vs_status")) {
    status->SetTextId("vs_searching");
    status->SetVisible(true);
  }
  for (const char* hidden :
       {"sp_wintip_1", "sp_wintip_2", "dt_ladder_score_dif", "dt_ladder_score_dif_2",
        "dt_vip_bonus", "dt_vip_bonus_2", "btn_gambling_room_start", "btn_quitgame_vs",
        "win_playagean1", "win_playagean2", "st_vs_hint_drop", "btn_rate_game", "self_in_ani",
        "other_in_ani"}) {
    Show(hidden, false);
  }
}

void VersusScreen::ShowStakes() {
  const LevelData& level = game_.game_mgr.m_level_data;
  m_cash = level.fee;
  m_cash_type = "coin";
  m_total_cash = level.prize;
  if (platform::Control* stake = Find("st_self_cash")) {
    // Started, paused and set to time zero, the animation holds the label at its beginning until a
    // stake pass plays it.
    stake->PlayAnimation("ani_pk", false);
    stake->PauseAnimation(true);
    stake->SetRelativeTime(0);
  }
  if (platform::Control* glow = Find("sp_pkbg_2")) {
    glow->PlayAnimation("ani_numend1", false);
    glow->SetVisible(false);
  }
  ResetCoins(page_->Root(), kCoinDot);
  for (const char* image : {"self_cash_type", "other_cash_type"}) {
    if (platform::Control* control = Find(image)) control->SetSymbol(kCoinDot);
  }
  SetNumber("st_self_cash", m_cash);
  SetNumber("st_other_cash", m_cash);
  SetNumber("st_total_cash", m_total_cash);
}

void VersusScreen::ShowOwnCard() {
  const UserInfo& own = game_.record_userdata.data.userinfo;
  if (platform::Control* flag = Find("country1"))
    flag->SetSymbol(FlagSymbol(game_.host.identity.CountryCode()));
  ShowLadder("ladderlv1", "ladderscore1", own.rank_score);
  if (platform::Control* head = Find("self_portrait"))
    head->SetSymbol(RecordUserdata::GetHeadIconByIndex(own.head));
  ShowName(Find("self_name"), game_.host.identity.DisplayName());
  platform::Control* vip = Find("vs_icon_vip");
  if (vip == nullptr) return;
  const int level = game_.record_userdata.GetVipLv();
  // Done before the level test, so that an icon left visible is hidden at level 0. With m_bcheck
  // set it is hidden at every level.
  vip->SetVisible(level > 0 && !game_.channel.m_bcheck);
  if (level <= 0) return;
  vip->SetSymbol(VipSymbol(level));
  const double grey = game_.record_userdata.IsActiveVip() ? 1 : kLapsedVipGrey;
  vip->SetTint({grey, grey, grey, 1});
}

void VersusScreen::ShowLadder(std::string_view tier, std::string_view score, double rank_score) {
  // The tier follows from the score and the ladder table. The label drops the fraction, so 1234.7
  // reads 1234.
  const int ladder = GetLadderLv(rank_score, game_.record_userdata.data.ladderscore);
  if (platform::Control* icon = Find(tier)) icon->SetSymbol("ld_lv" + std::to_string(ladder));
  if (platform::Control* label = Find(score))
    label->SetText(std::to_string(static_cast<long long>(std::floor(rank_score))));
}

void VersusScreen::Update(double dt) {
  // m_time goes on falling below zero after a wait has fired; m_bdone is what stops Leave or
  // FireWait from running again on each update.
  m_time -= dt;
  if (m_type == kTypeResult) {
    CountPot(dt);
    if (!m_bdone && m_time <= 0) {
      m_bdone = true;
      Leave();
    }
    return;
  }
  if (!m_bdone && m_time <= 0) FireWait();
  if (m_bstartsub) CountStakes(dt);
}

// The search or the wait for the peer's start ran out: the computer opponent plays, under the
// card already shown when there is one.
void VersusScreen::FireWait() {
  m_bdone = true;
  // A peer may have been shown and the stakes counted already, so the money count and the passes
  // go back to zero and play through again.
  m_curtime = 0;
  m_anicount = 0;
  GameMgr& mgr = game_.game_mgr;
  // Turns a network match whose start did not come into one against the computer, so that
  // StartGame takes its local branch.
  mgr.SetLevel(MODE_PK, mgr.m_level, mgr.m_callMode);
  PortraitDone();
}

void VersusScreen::CountStakes(double dt) {
  // The time stops at m_maxtime, so the labels rest on their final values. With a stake of 100, a
  // pot of 180 and 1.5 of 3 seconds gone, t is 0.5: both stakes read 50 and the pot 90.
  m_curtime = std::min(m_curtime + dt, m_maxtime);
  const double t = m_maxtime > 0 ? m_curtime / m_maxtime : 1;
  SetNumber("st_self_cash", m_cash * (1 - t));
  SetNumber("st_other_cash", m_cash * (1 - t));
  SetNumber("st_total_cash", m_total_cash * t);
}

void VersusScreen::PortraitDone() {
  GameMgr& mgr = game_.game_mgr;
  // Already known when a peer was found or a rematch begins, and then the same opponent stays.
  // Otherwise the computer's profile is fetched here.
  if (!opponent_known_) {
    mgr.m_otherinfo = mgr.GetOtherInfo(true);
    opponent_known_ = true;
    opponent_score_ = mgr.m_otherinfo.rank_score;
  }
  // A peer's profile may lack a score. The one made up here is stored, so a second call for the
  // same opponent shows the same number. An own score of 4 with a draw of -10 gives 0, not -6.
  if (!opponent_score_) {
    const double own = game_.record_userdata.data.userinfo.rank_score;
    opponent_score_ =
        std::max(0.0, own + RandomInt(game_.host.random, -kScoreJitter, kScoreJitter));
  }
  mgr.m_otherinfo.rank_score = *opponent_score_;
  // The return button is hidden too: once the stakes move, the player cannot back out with it.
  // EventActive shows it at the next opening.
  for (const char* hidden :
       {"btn_return_1_1_1", "sp_wintip_1", "sp_wintip_2", "dt_ladder_score_dif",
        "dt_ladder_score_dif_2", "win_playagean1", "win_playagean2", "dt_vip_bonus",
        "dt_vip_bonus_2", "self_in_ani", "other_in_ani", "st_vs_hint_drop", "btn_rate_game"}) {
    Show(hidden, false);
  }
  SetNumber("st_self_cash", m_cash);
  SetNumber("st_other_cash", m_cash);
  // Set back to the plain prize, since VipOver may have raised the pot in the result view before a
  // rematch.
  m_total_cash = mgr.m_level_data.prize;
  if (real_search_) {
    if (platform::DuelSearch* search = Search()) search->StopSearch();
  }
  StopSearchSound();
  game_.audio.PlaySound("find");
  if (platform::Control* glow = Find("sp_pkbg_2")) glow->SetVisible(true);
  ShowOpponentCard();
  ShowLadder("ladderlv1", "ladderscore1", game_.record_userdata.data.userinfo.rank_score);
  if (platform::Control* status = Find("txt_vs_status")) status->SetTextId("vs_found");
  ResetCoins(page_->Root(), kCoinDot);
  PlayStakePass();
  // Lets Update run CountStakes. The numbers follow elapsed time, side by side with the coin
  // passes and not driven by them.
  m_bstartsub = true;
  Show("st_total_cash", true);
}

void VersusScreen::ShowOpponentCard() {
  const UserInfo& other = game_.game_mgr.m_otherinfo;
  if (platform::Control* portrait = Find("other_portrait")) portrait->PauseAnimation(true);
  for (const char* reel : {"other_iconlist", "other_iconlist_1"}) {
    if (platform::Control* control = Find(reel)) {
      control->PauseAnimation(true);
      control->SetVisible(false);
    }
  }
  if (platform::Control* icon = Find("other_icon"))
    icon->SetSymbol(RecordUserdata::GetHeadIconByIndex(other.head));
  if (platform::Control* flag = Find("country2")) flag->SetSymbol(FlagSymbol(other.info));
  ShowLadder("ladderlv2", "ladderscore2", other.rank_score);
  if (platform::Control* name = Find("other_name")) {
    // Takes away the placeholder symbol set by ShowSearch. A profile marked bnet carries a literal
    // name; with the mark false or absent, the name is a text id.
    name->SetSymbol("");
    if (other.bnet.value_or(false)) {
      ShowName(name, other.name);
    } else {
      name->SetTextId(other.name);
    }
  }
  platform::Control* vip = Find("vs_icon_vip_other");
  if (vip == nullptr) return;
  const int level = RecordUserdata::GetVipLv(other.vipexp);
  vip->SetVisible(level > 0 && !game_.channel.m_bcheck);
  if (level > 0) vip->SetSymbol(VipSymbol(level));
}

// One pass: both stakes pulse and their coins hop into the pot, one after another; the end of
// the third coin's hop ends the pass.
void VersusScreen::PlayStakePass() {
  for (const char* stake : {"st_self_cash", "st_other_cash"}) {
    if (platform::Control* control = Find(stake)) control->PlayAnimation("ani_pk", false);
  }
  PlayCoinPass(page_->Root());
  Watch(kPassCoin, &VersusScreen::Aniover);
}

void VersusScreen::Watch(std::string_view control, void (VersusScreen::*then)()) {
  // One control is watched at a time. Dropping the earlier watch first keeps a late animation end
  // from being counted as another pass.
  DropWatch();
  watched_ = Find(control);
  if (watched_ != nullptr) watched_->OnAnimationEnd([this, then] { (this->*then)(); });
}

void VersusScreen::DropWatch() {
  if (watched_ != nullptr) watched_->OnAnimationEnd({});
  watched_ = nullptr;
}

void VersusScreen::Aniover() {
  // The end of a stake animation must not advance the passes once the page shows a result.
  if (m_type != kTypeSearch) return;
  DropWatch();
  ++m_anicount;
  if (m_anicount < kPassesBeforeFlourish) {
    PlayStakePass();
  } else if (m_anicount == kPassesBeforeFlourish) {
    for (const char* control : {"st_self_cash", "st_other_cash", "st_total_cash"}) {
      if (platform::Control* found = Find(control)) found->PlayAnimation("ani_numend", false);
    }
    // Set after the flourish has started, because the watch waits for the control's current
    // animation.
    Watch("st_self_cash", &VersusScreen::Aniover);
    StopSearchSound();
  } else if (m_anicount == kPassesToStart) {
    StartGame();
  }
}

// The city page saw the coins cover the fee before the page opened; the match starts in any case.
void VersusScreen::PayFeeOnce() {
  // StartGame and StartLoading can both arrive for one match, and FireWait can replay the passes
  // after the fee was paid. The flag limits them to one charge; UpdateInfo and an agreed rematch
  // clear it.
  if (fee_paid_) return;
  fee_paid_ = true;
  if (!game_.currency.PayCash(m_cash))
    game_.host.log.Print("vs: the fee " + std::to_string(m_cash) + " is more than the coins");
  game_.Save();
}

void VersusScreen::StartGame() {
  GameMgr& mgr = game_.game_mgr;
  PayFeeOnce();
  // Only the host asks for the start, and the page stays open until StartLoading closes it. After
  // PeerFound, the armed wait covers a start that does not come.
  if (mgr.m_mode == MODE_WIFI) {
    if (game_.host.net.IsHost()) {
      if (platform::DuelSearch* search = Search()) search->StartRace();
    }
    return;
  }
  game_.host.ui.Close(*page_);
  mgr.StartLevel();
  game_.EventNotice("pk_enter", mgr.m_level_data.prize);
}

void VersusScreen::ani_vs_over() {
  if (platform::Control* badge = Find("sp_iapboxbg3_5")) badge->OnAnimationEnd({});
  if (opponent_known_) return;  // the card came before the intro ended
  LoopSearchSound();
}

void VersusScreen::LoopSearchSound() {
  // The end of the intro and a key frame can both ask for the loop. Stopping first keeps the
  // earlier channel from playing on with its number lost.
  StopSearchSound();
  if (auto channel = game_.audio.PlaySound("search", true)) m_loopchannel = *channel;
}

void VersusScreen::StopSearchSound() {
  if (m_loopchannel < 0) return;
  game_.audio.StopSound(m_loopchannel);
  m_loopchannel = -1;
}

int VersusScreen::Event_KeyFrame(std::string_view message, const Value&, const Value&) {
  // PortraitDone has stopped the loop, and a key frame brings it back only before the first pass
  // has ended; Aniover stops it again at the flourish.
  if (message == kPassKeyFrame && m_anicount == 0) LoopSearchSound();
  return 1;
}

int VersusScreen::Event_Nothing(std::string_view, const Value&, const Value&) {
  return 1;
}

int VersusScreen::Event_QuitGame(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Leave();
  return 1;
}

// Back to the city selection; a duel whose search would go online leaves the network first.
void VersusScreen::Leave() {
  GameMgr& mgr = game_.game_mgr;
  if (!mgr.IfSwitchAI()) {
    game_.host.net.Shutdown();
    if (platform::DuelSearch* search = Search()) search->StopSearch();
  }
  game_.host.ui.Close(*page_);
  mgr.StopGame();
  game_.ui.OpenWindow("level");
  game_.audio.PlayMusic("bg_1");
}

int VersusScreen::Event_OnDesktop(std::string_view event, const Value&, const Value&) {
  platform::DuelSearch* search = Search();
  if (event == "CreateRoom") {
    if (search != nullptr)
      search->CreateRoom(game_.game_mgr.m_level_data.index, RoomProfile(false));
    return 1;
  }
  if (event == "RefreshRoom") {
    if (search != nullptr) search->JoinRoom(0, RoomProfile(true));
    return 0;
  }
  if (event == "UserUpdate") {
    // Fewer than two users means that no opponent has joined yet.
    if (search == nullptr || search->RoomUserCount() < kMinRoomUsers) return 0;
    PeerFound();
    return 1;
  }
  if (event == "StartLoading") {
    if (m_type != kTypeSearch) return 0;
    // The host may start before this side's passes end; the fee of the match is due all the same.
    PayFeeOnce();
    game_.ui.Close("wifibox1");
    game_.host.ui.Close(*page_);
    game_.game_mgr.StartLevel();
    return 1;
  }
  if (event == "JoinRoomFailed" || event == "natlost") {
    if (search != nullptr) search->CloudFallback();
    return 0;
  }
  if (event == "RetryConnection") {
    RetryConnection();
    return 0;
  }
  return 0;
}

// Two players in the room: the other one is the opponent, and the match is a network match that
// the host starts once the stakes are in; the computer takes over if the start does not come.
void VersusScreen::PeerFound() {
  // User updates can repeat. Once a peer or the computer is on the card, later ones change
  // nothing.
  if (m_type != kTypeSearch || opponent_known_) return;
  // Relies on the caller having found the search service; UserUpdate tests it for null before
  // coming here.
  platform::DuelSearch& search = *Search();
  // The two players hold places 0 and 1, so the peer is at whichever one this player does not
  // hold.
  const int index = search.OwnRoomIndex() == 0 ? 1 : 0;
  const std::optional<platform::RoomUser> peer = search.RoomUserAt(index);
  if (!peer) {
    game_.host.log.Print("vs: the room has no player at " + std::to_string(index));
    return;
  }
  GameMgr& mgr = game_.game_mgr;
  mgr.SetLevel(MODE_WIFI, mgr.m_level, mgr.m_callMode);
  mgr.m_otherinfo = PeerProfile(*peer);
  opponent_known_ = true;
  // A missing, infinite or NaN score stays unset for PortraitDone to fill in, and a negative one
  // becomes 0.
  if (peer->rank_score && std::isfinite(*peer->rank_score))
    opponent_score_ = std::max(0.0, *peer->rank_score);
  // Arms the wait again, now for the host's start. If 30 to 35 seconds pass without it, FireWait
  // plays the computer under the peer's card.
  m_bdone = false;
  m_time = RandomFloat(game_.host.random, kPeerStartMin, kPeerStartMax);
  PortraitDone();
}

void VersusScreen::RetryConnection() {
  game_.game_mgr.m_mode = MODE_PK;
  // While the wait for the peer is armed, m_bdone is false and FireWait will take over by itself.
  // After a rematch no wait is armed, so once the passes have ended the match against the computer
  // has to start here.
  if (m_type == kTypeSearch && m_bdone && m_anicount >= kPassesToStart) StartGame();
}

platform::RoomProfile VersusScreen::RoomProfile(bool with_titles) const {
  // A local copy, so the shorter info text for creating a room, country code and VIP experience
  // joined by an underscore, leaves the player's own profile alone.
  UserInfo profile = game_.GetUserInfo();
  if (!with_titles) {
    profile.info = game_.host.identity.CountryCode() + "_" + FormatNumber(profile.vipexp);
  }
  return RoomProfileOf(profile);
}

}  // namespace game
