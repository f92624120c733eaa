/*
 * Shows how a tournament match ended and decides where the player goes next. EventActive reads the
 * stage and m_bfirst from the bracket's script and the win from the game manager, sets
 * m_bbacktournament, pays where due and draws. The countdown in Update or the back key then leaves
 * through Event_Close. Nothing here changes the bracket, so its stage must be up to date before
 * the page opens.
 */
#include <string>

#include "game/scripts/game.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/tournament.h"
#include "game/ui/pages/versus_stakes.h"

namespace game {
namespace {

constexpr std::string_view kPage = "tournament_wl";
constexpr std::string_view kBracket = "tournament";
constexpr std::string_view kCities = "level";
constexpr std::string_view kPrizeCueTask = "daily_task_buy_cue";

// The line under the result: "cmp_text" and this number, or nothing.
int ResultLine(int stage, bool won) {
  // The stage is taken as already raised after a win and unchanged after a loss: a win at
  // STAGE_SEMI is a won quarter-final and gives "cmp_text2", while a loss there gives
  // "cmp_text14". A win at STAGE_QUARTER has no line.
  constexpr int kLostFinal = 12, kChampion = 13, kKnockedOut = 14;
  if (stage == STAGE_CHAMPION) return kChampion;
  if (won && (stage == STAGE_SEMI || stage == STAGE_FINAL)) return stage;
  if (!won && stage < STAGE_FINAL) return kKnockedOut;
  if (!won && stage == STAGE_FINAL) return kLostFinal;
  return 0;
}

}  // namespace

TournamentResultPage::TournamentResultPage(Game& game) : game_(game) {}

platform::Control* TournamentResultPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

void TournamentResultPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = first;
}

int TournamentResultPage::Stage() {
  auto* bracket = game_.ui.Script<TournamentPage>(kBracket);
  // Without a bracket script the match counts as a final, so a loss pays the fee back.
  return bracket == nullptr ? STAGE_FINAL : bracket->m_type;
}

int TournamentResultPage::EventActive(platform::Page& page) {
  // Cleared on each opening; left set, it would stop both the countdown and Event_Close.
  leaving_ = false;
  m_time = kShowSeconds;
  page.Root().PlayAnimation("ani_active", false);
  // Hidden before the outcome is known, as only Pay shows it again.
  Show(Find("cashani"), false);
  const int stage = Stage();
  const bool won = game_.game_mgr.m_bWin;
  auto* bracket = game_.ui.Script<TournamentPage>(kBracket);
  const bool first = bracket != nullptr && bracket->m_bfirst;
  // An early loss ends the cup unpaid, unless m_bfirst is still set: then the player returns to
  // the bracket as a winner would.
  if (stage < STAGE_FINAL && !won && !first) {
    m_bbacktournament = false;
  } else if (stage == STAGE_CHAMPION || (!won && stage == STAGE_FINAL)) {
    m_bbacktournament = false;
    // Paid here and not in UpdateInfo, which runs again on a size change and would pay twice.
    Pay(stage, won);
  } else {
    m_bbacktournament = true;
  }
  UpdateInfo();
  return 1;
}

// The coins and the cue reach storage with the record's next save.
void TournamentResultPage::Pay(int stage, bool won) {
  const LevelData& cup = game_.game_mgr.m_level_data;
  RecordUserdata& record = game_.record_userdata;
  if (stage == STAGE_CHAMPION) {
    game_.currency.AddCash(cup.prize);
    // The cue is optional, but the daily task counts the championship either way.
    if (!cup.prize_2.empty()) record.UnlockCue(cup.prize_2);
    record.AddDailyTask(kPrizeCueTask, 1);
  } else if (!won) {
    game_.currency.AddCash(cup.fee);
  }
  if (platform::Control* coins = Find("cashani")) {
    coins->SetVisible(true);
    coins->PlayAnimation("ani_endpk", false);
  }
}

int TournamentResultPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

void TournamentResultPage::Update(double dt) {
  if (leaving_) return;
  m_time -= dt;
  if (m_time <= 0) Event_Close();
}

// The back key goes on at once, as the wait would.
int TournamentResultPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Event_Close();
  return 1;
}

void TournamentResultPage::Event_Close() {
  if (leaving_) return;
  // Set before the page closes, so that a further update or back key cannot open a second window.
  leaving_ = true;
  game_.ui.Close(kPage);
  game_.ui.OpenWindow(m_bbacktournament ? kBracket : kCities);
}

void TournamentResultPage::UpdateInfo() {
  if (page_ == nullptr) return;
  const GameMgr& mgr = game_.game_mgr;
  const bool won = mgr.m_bWin;
  const int stage = Stage();
  Show(Find("playerwin1"), won);
  Show(Find("playerwin2"), !won);
  Show(Find("img_wl_glow"), won);
  if (won) {
    if (platform::Control* banner = Find("playerwin1")) banner->PlayAnimation("ani_yin", false);
  }

  const UserInfo& me = game_.record_userdata.data.userinfo;
  if (platform::Control* name = Find("self_name_1"))
    name->SetText(game_.host.identity.DisplayName());
  ShowSymbol(Find("self_portrait_1"), RecordUserdata::GetHeadIconByIndex(me.head));
  ShowFigure(Find("user_lv1"), RecordUserdata::GetLv(me.exp));
  const UserInfo& other = mgr.m_otherinfo;
  if (platform::Control* name = Find("other_name_1")) {
    // Without bnet the opponent's name is a text id to look up, not text to show as it stands.
    if (other.bnet.value_or(false)) {
      name->SetText(other.name);
    } else {
      name->SetTextId(other.name);
    }
  }
  ShowSymbol(Find("otherhead_1"), RecordUserdata::GetHeadIconByIndex(other.head));
  ShowFigure(Find("user_lv2"), RecordUserdata::GetLv(other.exp));

  if (platform::Control* line = Find("text_wl")) {
    const int number = ResultLine(stage, won);
    // The control may still hold the line of an earlier result, so it is emptied.
    if (number == 0) {
      line->SetText("");
    } else {
      line->SetTextId("cmp_text" + std::to_string(number));
    }
  }
  const LevelData& cup = mgr.m_level_data;
  platform::Control* own = Find("st_self_cash_1");
  // Matches what Pay gives: the prize to the champion, the fee to the beaten finalist. In other
  // cases the amount is still set but stays hidden.
  Show(own, (!won && stage == STAGE_FINAL) || stage == STAGE_CHAMPION);
  if (own != nullptr) own->SetText(CoinText(stage == STAGE_CHAMPION ? cup.prize : cup.fee));
  platform::Control* theirs = Find("st_other_cash_1");
  if (theirs != nullptr) theirs->SetText(CoinText(cup.prize));
  Show(theirs, stage == STAGE_CHAMPION && !won);
}

}  // namespace game
