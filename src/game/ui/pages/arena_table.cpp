/*
 * Runs the arena table room for one visit: it resets the visit's flags, counts down the seat wait
 * and the start, takes the round's fee and plays the coins flying into the pool. SetType has to
 * come before EventActive, which reads the type. Update drives the clock: a finished start
 * countdown makes the champion start the race, and an expired seat wait leaves through
 * Quitarena_inside. TakeFee remembers the paid round, and a coin flight ends in Aniover, which
 * redraws the pool. Table, round and chair are read from game_mgr at each use.
 */
#include "game/ui/pages/arena_table.h"

#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/arena_table_fees.h"
#include "platform/arena_lobby.h"
#include "platform/duel_search.h"

namespace game {
namespace {

constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarShortcuts = "down_bar";
constexpr std::string_view kBarReturn = "btn_return";
constexpr std::string_view kRankingPage = "arena_ranking";

}  // namespace

ArenaTablePage::ArenaTablePage(Game& game) : game_(game) {
  Bind("btn_ready", &ArenaTablePage::Event_Ready);
  Bind(std::string(kBarReturn), &ArenaTablePage::Event_Close);
  Bind("btn_chat", &ArenaTablePage::Event_OpenChatBox);
  Bind(std::string(kDesktopSender), &ArenaTablePage::Event_OnDesktop);
}

void ArenaTablePage::SetType(const Value& first, const Value&) {
  const int type = static_cast<int>(platform::AsNumber(first));
  // Any other value falls back to the hall. That includes kTypeStarting (4), which is a state of
  // the running room and not a way to open it.
  if (type != kTypeFromHall && type != kTypeAfterMatch) {
    game_.host.log.Print("arena_inside: no page type " + std::to_string(type) + "; from the hall");
  }
  m_type = type == kTypeAfterMatch ? kTypeAfterMatch : kTypeFromHall;
  // A seat taken in the hall is a new seat: no fee of it is paid yet.
  if (m_type == kTypeFromHall) paid_round_ = 0;
}

platform::Control* ArenaTablePage::Find(std::string_view name) const {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

void ArenaTablePage::Show(std::string_view name, bool shown) const {
  if (platform::Control* control = Find(name)) control->SetVisible(shown);
}

const TableInfo* ArenaTablePage::Table() const {
  const GameMgr& mgr = game_.game_mgr;
  const auto found = mgr.m_tableinfo.find(mgr.m_tableid);
  if (found != mgr.m_tableinfo.end()) return &found->second;
  game_.host.log.Print("arena_inside: no arena table " + std::to_string(mgr.m_tableid));
  return nullptr;
}

// The arena calls are found on the network service by a cast at run time, so a caller has to
// handle nullptr.
platform::ArenaLobby* ArenaTablePage::Lobby() const {
  auto* lobby = dynamic_cast<platform::ArenaLobby*>(&game_.host.net);
  if (lobby == nullptr) game_.host.log.Print("arena_inside: the network service has no arena");
  return lobby;
}

platform::DuelSearch* ArenaTablePage::Search() const {
  auto* search = dynamic_cast<platform::DuelSearch*>(&game_.host.net);
  if (search == nullptr) game_.host.log.Print("arena_inside: the network service has no rooms");
  return search;
}

// Every chair number but 1 counts as the challenger's, an unset one included.
int ArenaTablePage::OwnChair() const {
  return game_.game_mgr.m_chairid == kChampion ? kChampion : kChallenger;
}

int ArenaTablePage::Round() const {
  return game_.game_mgr.m_curround;
}

bool ArenaTablePage::BothSeated() const {
  return game_.game_mgr.GetTableUserCount(game_.game_mgr.m_tableid) >= 2;
}

// While this holds, Update leaves m_time where it stands and ShowClock hides it. A challenger who
// sits down with 40 s left stops the count at 40.
bool ArenaTablePage::WaitPaused() const {
  return IsChampion() && Round() >= 2 && BothSeated();
}

// Searches the table itself instead of calling Table(), so an undescribed table gives 0 without a
// log line. A chair other than 1 or 2 gives 0 too.
int ArenaTablePage::SeatHead(int chair) const {
  const GameMgr& mgr = game_.game_mgr;
  const auto found = mgr.m_tableinfo.find(mgr.m_tableid);
  if (found == mgr.m_tableinfo.end()) return 0;
  if (chair == kChampion) return found->second.head1;
  if (chair == kChallenger) return found->second.head2;
  return 0;
}

int ArenaTablePage::EventActive(platform::Page& page) {
  GameMgr& mgr = game_.game_mgr;
  mgr.m_ohherleave = false;
  m_baddcash = false;
  m_bstart = false;
  m_client_ready = false;
  m_server_aniover = false;
  m_start_time = 0;
  if (IsChampion()) {
    // In round 1 the champion waits as long as it takes; the seat drawing ends the wait.
    m_time = kChampionWait;
    // With m_bdone set, Update stops short of the expiry however far m_time has sunk; from round 2
    // on the 91 s count.
    m_bdone = Round() < 2;
  } else {
    m_time = kChallengerWait;
    m_bdone = false;
    if (m_type == kTypeAfterMatch) OfferGiftPack();
  }
  EnableChat(BothSeated());
  TakeTopBar();
  page.Root().PlayAnimation("ani_active", false);
  TakeRanking();
  bar_shown_ = 0;
  UpdateInfo(false);
  EnableReturn(true);
  // Has to follow UpdateInfo: with a chair empty, UpdateUser turns the ready button off, and this
  // turns it on again for a challenger.
  EnableReady(!IsChampion());
  for (const char* hidden : {"in_1", "in_2", "out_1", "out_2", "chatbox1", "chatbox2"})
    Show(hidden, false);
  return 1;
}

// Back after a lost round: a challenger short of the next fee is offered the first pack, one who
// can pay now and then the first pack on offer.
void ArenaTablePage::OfferGiftPack() {
  const TableInfo* table = Table();
  // An undescribed table counts as a fee of 0. With a fee of 500, 499 coins bring up the first
  // pack and exactly 500 already take the other branch.
  const long long fee = table == nullptr ? 0 : ArenaRoundFee(*table, Round());
  if (game_.currency.GetCash() < fee) {
    game_.PopGiftByIndex(1);
  } else {
    game_.PopGift(0.5);
  }
}

int ArenaTablePage::EventDeactive(platform::Page&) {
  // The button belongs to the top bar's page, so a disabled state could outlast this room.
  EnableReturn(true);
  // The callback holds this page and would still run Aniover, with its redraw, after the room has
  // closed.
  if (landing_coin_ != nullptr) landing_coin_->OnAnimationEnd({});
  landing_coin_ = nullptr;
  // The match starts with the server's round.
  if (const TableInfo* table = Table()) game_.game_mgr.m_curround = table->round;
  return 1;
}

void ArenaTablePage::TakeTopBar() {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  if (bar == nullptr || page_ == nullptr) return;
  platform::Control* slot = page_->Root().DirectChild("bar_slot");
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*bar);
  if (platform::Control* shortcuts = bar->Root().DirectChild(kBarShortcuts))
    shortcuts->SetVisible(false);
}

void ArenaTablePage::TakeRanking() {
  platform::Page* ranking = game_.ui.GetPage(kRankingPage);
  if (ranking == nullptr || page_ == nullptr) return;
  platform::Control* slot = page_->Root().DirectChild("ranking_slot");
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*ranking);
}

void ArenaTablePage::EnableReturn(bool enabled) {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  platform::Control* back = bar == nullptr ? nullptr : bar->Root().FindChild(kBarReturn);
  if (auto* button = back == nullptr ? nullptr : dynamic_cast<Button*>(back->Script()))
    button->EnableButton(Value(enabled));
}

void ArenaTablePage::EnableReady(bool enabled) {
  platform::Control* ready = Find("btn_ready");
  if (auto* button = ready == nullptr ? nullptr : dynamic_cast<Button*>(ready->Script()))
    button->EnableButton(Value(enabled));
}

void ArenaTablePage::EnableChat(bool enabled) {
  platform::Control* chat = Find("btn_chat");
  if (auto* button = chat == nullptr ? nullptr : dynamic_cast<Button*>(chat->Script()))
    button->EnableButton(Value(enabled));
}

void ArenaTablePage::Update(double dt) {
  if (!WaitPaused()) m_time -= dt;
  m_start_time -= dt;
  ShowClock();
  if (bar_shown_ != bar_target_) ShowPoolBar(dt);
  // During the start countdown the seat wait no longer applies; the return below keeps an expired
  // m_time from making the player leave.
  if (m_type == kTypeStarting) {
    // m_start_time stays below zero on later frames, so m_bstart makes the end of the countdown
    // act once. Only the champion's side calls StartRace.
    if (m_start_time <= 0 && !m_bstart) {
      m_bstart = true;
      if (IsChampion()) {
        if (platform::DuelSearch* search = Search()) search->StartRace();
      }
    }
    return;
  }
  if (m_bdone || m_time > 0) return;
  // Set before leaving, so that the next frame does not leave a second time.
  m_bdone = true;
  m_baddcash = IsChampion();
  Quitarena_inside();
}

// ---------------------------------------------------------------------------------------------
// Fees.

bool ArenaTablePage::FeePaid() const {
  return paid_round_ == Round();
}

// A failed try leaves paid_round_ alone and can be repeated. Once round 2 is paid, another call in
// round 2 returns true without charging, while round 3 no longer matches and charges its own fee.
bool ArenaTablePage::TakeFee() {
  if (FeePaid()) return true;
  const TableInfo* table = Table();
  const long long fee = table == nullptr ? 0 : ArenaRoundFee(*table, Round());
  // A missing table ends here as well, and PayFee then makes the player leave.
  if (fee <= 0) {
    game_.host.log.Print("arena_inside: round " + std::to_string(Round()) + " has no fee");
    return false;
  }
  if (!game_.currency.PayCash(static_cast<double>(fee))) {
    game_.host.log.Print("arena_inside: the fee " + std::to_string(fee) +
                         " is more than the coins");
    return false;
  }
  paid_round_ = Round();
  return true;
}

void ArenaTablePage::PayFee() {
  if (!TakeFee()) Quitarena_inside();
}

void ArenaTablePage::FlyMoneyToPool(int side) {
  if (page_ == nullptr) return;
  if (platform::Control* pot = Find("pot_arena")) pot->PlayAnimation("ani_pk", false);
  game_.audio.PlaySound("chip");
  // A coin still in flight loses its callback, so an earlier flight cannot hide the new coins when
  // it ends.
  if (landing_coin_ != nullptr) landing_coin_->OnAnimationEnd({});
  landing_coin_ = Find("self_out_type3_1");
  if (landing_coin_ != nullptr) {
    landing_coin_->PlayAnimation("ani_arena_coin_land", false);
    landing_coin_->OnAnimationEnd([this] { Aniover(); });
  }
  // Side 1 sends only the champion's coins, side 2 only the challenger's, and any other value
  // sends both.
  const bool champion = side != kChallenger;
  const bool challenger = side != kChampion;
  // Set at take-off; the pool on screen follows with the next UpdateInfo, normally the one at
  // landing.
  if (side == kChampion) m_server_aniover = true;
  Show("in_1", champion);
  Show("in_2", challenger);
  for (int coin = 1; coin <= 3; ++coin) {
    const std::string n = std::to_string(coin);
    if (platform::Control* c = Find("in_1_coin" + n); c != nullptr && champion)
      c->PlayAnimation("ani_arena_fly_right_" + n, false);
    if (platform::Control* c = Find("in_2_coin" + n); c != nullptr && challenger)
      c->PlayAnimation("ani_arena_fly_left_" + n, false);
  }
}

void ArenaTablePage::Aniover() {
  if (landing_coin_ != nullptr) landing_coin_->OnAnimationEnd({});
  landing_coin_ = nullptr;
  Show("in_1", false);
  Show("in_2", false);
  UpdateInfo(true);
}

}  // namespace game
