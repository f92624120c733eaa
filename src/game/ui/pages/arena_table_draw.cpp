// The table room's drawing: both seats, the round, the pool with its bar, and the seat clock.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/scripts/game.h"
#include "game/ui/pages/arena_table.h"
#include "game/ui/pages/arena_table_fees.h"
#include "game/ui/pages/name_fit.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"

namespace game {
namespace {

constexpr std::string_view kPoolBarAnimation = "ani_gan";
// The pool bar's fill moves by at most its whole length in this many seconds.
constexpr double kPoolBarEaseSeconds = 0.6;

// The controls of one chair: chair 1 the champion, chair 2 the challenger.
struct SeatControls {
  // `mark` is the ready text beside the seat; `card` is a stem to which ShowSeat adds "_empty".
  std::string_view name, flag, head, score, mark, card;
};
constexpr SeatControls kSeats[2] = {
    {"dt_aroom_name_champion", "arena_inside_country1", "icon_player0_1", "dt_aroom_score_champion",
     "dt_arena_ready_state_self", "card_champion"},
    {"dt_aroom_name_challenger", "arena_inside_country2", "icon_player1_1",
     "dt_aroom_score_challenger", "dt_arena_ready_state_other", "card_challenger"},
};

// Any chair but 1 gets the second row, so the index stays inside the array.
const SeatControls& SeatOf(int chair) {
  return kSeats[chair == ArenaTablePage::kChampion ? 0 : 1];
}

// Rounds down and turns NaN or infinity into 0: 30.9 gives "30".
std::string Whole(double value) {
  return std::to_string(static_cast<long long>(std::floor(std::isfinite(value) ? value : 0)));
}

}  // namespace

void ArenaTablePage::ShowMark(int chair, std::string_view text_id) {
  platform::Control* mark = Find(SeatOf(chair).mark);
  if (mark == nullptr) return;
  mark->SetTextId(text_id);
  mark->SetVisible(true);
}

void ArenaTablePage::HideMark(int chair) {
  Show(SeatOf(chair).mark, false);
}

// Blanks both seats first, so a player who has left leaves no name or picture behind. The own seat
// is then filled from the local profile, the other one from the server's table. It also changes
// state: the seat wait, m_client_ready and the buttons depend on who is seated.
void ArenaTablePage::UpdateUser() {
  if (page_ == nullptr) return;
  for (const SeatControls& seat : kSeats) {
    if (platform::Control* name = Find(seat.name)) name->SetText("");
    if (platform::Control* head = Find(seat.head)) head->SetSymbol("");
    if (platform::Control* flag = Find(seat.flag)) flag->SetSymbol(kUnknownCountry);
    if (platform::Control* score = Find(seat.score)) score->SetText("");
  }
  const int own = OwnChair();
  // The chairs add up to 3, so 1 gives 2 and 2 gives 1.
  const int other = 3 - own;
  const TableInfo* table = Table();
  const SeatControls& mine = SeatOf(own);
  const UserInfo& user = game_.record_userdata.data.userinfo;
  if (platform::Control* flag = Find(mine.flag)) {
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of this block. An empty country falls back to the device's own code.
    const std::string& country =
        table == nullptr ? std::string() : (own == kChampion ? table->country1 : table->country2);
    flag->SetSymbol(FlagSymbol(country.empty() ? game_.host.identity.CountryCode() : country));
  }
  ShowName(Find(mine.name), game_.host.identity.DisplayName());
  if (platform::Control* head = Find(mine.head))
    head->SetSymbol(RecordUserdata::GetHeadIconByIndex(user.head));
  if (platform::Control* score = Find(mine.score)) score->SetText(Whole(user.rank_score));
  HideMark(own);

  const bool both = BothSeated();
  Show("win_waiting_1", !both);
  Show("btn_ready", !IsChampion());
  if (IsChampion()) {
    // Repeats the rule of EventActive, so that a redraw in round 1 also leaves the champion
    // without a deadline.
    if (Round() < 2) m_bdone = true;
    Show("dt_arena_continue_fee", false);
  } else {
    Show("dt_arena_continue_fee", true);
    if (platform::Control* fee = Find("dt_arena_continue_fee"))
      fee->SetText(CoinText(table == nullptr ? 0 : ArenaRoundFee(*table, Round())));
  }
  // The seat count and the table's description are looked up separately, and the opponent is drawn
  // only when both are there.
  if (both && table != nullptr) {
    const SeatControls& theirs = SeatOf(other);
    const bool champion_seat = other == kChampion;
    const double score = champion_seat ? table->rank_score1 : table->rank_score2;
    if (platform::Control* label = Find(theirs.score))
      label->SetText(score > 0 ? Whole(score) : "");
    if (platform::Control* name = Find(theirs.name))
      ShowName(name, champion_seat ? table->name1 : table->name2);
    if (platform::Control* head = Find(theirs.head))
      head->SetSymbol(
          RecordUserdata::GetHeadIconByIndex(champion_seat ? table->head1 : table->head2));
    if (platform::Control* flag = Find(theirs.flag))
      flag->SetSymbol(FlagSymbol(champion_seat ? table->country1 : table->country2));
    // The champion sees the challenger as getting ready until m_client_ready is set. A challenger
    // sees the champion as ready from the start, and himself only once he is.
    if (IsChampion()) {
      HideMark(kChampion);
      ShowMark(kChallenger, m_client_ready ? "wifi_text6" : "wifi_getting_ready");
    } else {
      ShowMark(kChampion, "wifi_text6");
      if (m_client_ready) {
        ShowMark(kChallenger, "wifi_text6");
      } else {
        HideMark(kChallenger);
      }
    }
  } else {
    // Readiness belongs to the pair now seated; kept, it would pass to the next challenger.
    m_client_ready = false;
    HideMark(kChampion);
    HideMark(kChallenger);
    EnableReady(false);
    EnableReturn(true);
  }
  ShowSeat(own, true);
  ShowSeat(other, both);
  if (platform::Control* label = Find("st_readyorstart"))
    label->SetTextId(IsChampion() ? "gd_play_now" : "tourna_start");
}

// An empty chair shows its place card, a seated one the player on it.
void ArenaTablePage::ShowSeat(int chair, bool shown) {
  const std::string card(SeatOf(chair).card);
  Show(card + "_empty", !shown);
}

// Draws the whole room. `landing` is passed on to the fee count and also decides whether the bar
// starts from empty.
void ArenaTablePage::UpdateInfo(bool landing) {
  if (page_ == nullptr) return;
  const TableInfo* table = Table();
  const int round = Round();
  const int maxround = table == nullptr ? 0 : table->maxround;
  if (platform::Control* label = Find("dt_aroom_round"))
    label->SetText(std::to_string(round) + "/" + std::to_string(maxround));
  // A challenger counts the champion's fee from the start; the champion counts it only after his
  // own coins have taken off.
  const bool champion_counted = !IsChampion() || m_server_aniover;
  const int fees = ArenaFeesInPool(round, champion_counted, m_client_ready, landing);
  const double pool = table == nullptr ? 0 : ArenaPool(*table, fees);
  const double total = table == nullptr ? 0 : table->prizeTotal;
  if (platform::Control* label = Find("dt_aroom_prize"))
    label->SetText(CoinText(pool) + "/" + CoinText(total));
  // A fresh drawing fills the bar from empty; a landing fee moves it on from where it stands.
  if (!landing) bar_shown_ = 0;
  // A pool of 300 out of 1200 gives 0.25. Without a total the target is 0, which also avoids
  // dividing by zero.
  bar_target_ = total > 0 ? std::clamp(pool / total, 0.0, 1.0) : 0;
  // A step of 0 draws the bar where it stands; Update then moves it frame by frame.
  ShowPoolBar(0);
  UpdateUser();
}

void ArenaTablePage::ShowPoolBar(double dt) {
  const double step = dt / kPoolBarEaseSeconds;
  bar_shown_ = bar_shown_ < bar_target_ ? std::min(bar_target_, bar_shown_ + step)
                                        : std::max(bar_target_, bar_shown_ - step);
  HoldBar(Find("win_ani_prize"), kPoolBarAnimation, bar_shown_);
}

// The start countdown takes precedence over the seat wait. Because Whole rounds down, the 4 s
// countdown reads 3, 2, 1, 0, and the clock with its background disappears once neither count
// runs.
void ArenaTablePage::ShowClock() {
  platform::Control* clock = Find("st_time");
  if (clock == nullptr) return;
  const bool counting = m_type == kTypeStarting && m_start_time > 0;
  const bool waiting = !m_bdone && m_time >= 0 && !WaitPaused();
  if (counting) {
    clock->SetText(Whole(m_start_time));
  } else if (waiting) {
    clock->SetText(Whole(m_time));
  } else {
    clock->SetText("");
  }
  Show("bg_time", counting || waiting);
}

}  // namespace game
