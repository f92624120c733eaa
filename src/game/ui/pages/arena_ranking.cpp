/*
 * Shows the arena ranking with a reward for each place, in a panel that slides in and out.
 * ArenaRankingPage finds the panel script on its page and passes UpdateInfo and SetOpen on to it.
 * ArenaRankingList draws one row per entry of GameMgr's ranking map and looks up each reward in
 * two separated lists, one of kinds and one of amounts, by the same place number. m_bopen holds
 * the panel's state, which the hide button toggles and a touch on the open panel ends.
 */
#include "game/ui/pages/arena_ranking.h"

#include <cmath>
#include <string>

#include "game/scripts/common/text_fields.h"
#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/scripts/match/server_records.h"
#include "game/ui/pages/name_fit.h"
#include "game/ui/pages/versus_stakes.h"

namespace game {
namespace {

constexpr std::string_view kPanel = "bg_arenarank_list";
constexpr std::string_view kHideButton = "btn_arenarank_hide";
constexpr int kMedalPlaces = 3;            // places shown by a medal rather than a number
constexpr std::size_t kRewardColumns = 7;  // a reward shown as its own text

void Show(platform::Control* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

// A field of a separated list; nothing when there is none or it is empty.
std::optional<std::string> Field(std::string_view list, int place) {
  // An empty field is turned into nothing, so that callers test one condition for both cases.
  std::optional<std::string> field = GetStringDataSingle(list, place);
  if (!field || field->empty()) return std::nullopt;
  return field;
}

}  // namespace

// Maps a reward kind to its pair of pictures. An unknown kind gives nothing, and ShowRow then
// shows the kind as text.
std::optional<ArenaRewardKind> FindArenaRewardKind(std::string_view kind) {
  if (kind == "jeton") return ArenaRewardKind{"bar_gold", "bar_gold"};
  if (kind == "cash") return ArenaRewardKind{"bar_dia", "bar_dia"};
  if (kind == "huafei") return ArenaRewardKind{"huafei_mini", "huafei_max"};
  return std::nullopt;
}

// Each half is looked up by itself, so a place can have a kind without an amount, or an amount
// without a kind.
PlaceReward RewardOfPlace(std::string_view kinds, std::string_view amounts, int place) {
  return {Field(kinds, place), Field(amounts, place)};
}

// A finite number from 0 up is written as coins. Anything else, such as "-5" or a word, is shown
// as plain text limited to 7 columns.
std::string RewardAmountText(std::string_view amount) {
  const std::optional<double> number = FiniteNumber(amount);
  if (number && *number >= 0) return CoinText(*number);
  return SafePlainText(amount, kRewardColumns);
}

// ---------------------------------------------------------------------------------------------

int ArenaRankingList::EventInit(platform::Control& control) {
  list_ = control.FindChild("list_arenarank");
  time_ = control.FindChild("st_arena_time");
  if (list_ != nullptr) m_item.Bind(list_, list_->FindChild("item_arenarank"));
  // Makes the panel the owner of its hide button, whose clicks ControlEvent then handles.
  if (platform::Control* hide = control.FindChild(kHideButton)) hide->SetOwner(&control);
  return 1;
}

int ArenaRankingList::EventActive(platform::Control&) {
  UpdateInfo();
  return 1;
}

void ArenaRankingList::UpdateInfo() {
  if (!m_item.Bound()) return;
  const std::map<int, RankEntry>& ranking = game_.game_mgr.m_arena_ranklist;
  std::size_t count = 0;
  // Rows are filled without gaps while the place comes from the map's key: places 1, 2 and 5 go to
  // rows 0, 1 and 2, and the last still shows "5". The map is sorted, so the best place comes
  // first.
  for (const auto& entry : ranking) ShowRow(m_item.Row(count++), entry.first);
  m_item.ShowFirst(count);
  if (control_ != nullptr) Show(control_->FindChild("st_arenarank_empty"), count == 0);
  LayOutList(list_);
}

// The place must be a key of the ranking map, since at() throws for any other; UpdateInfo passes
// only such keys.
void ArenaRankingList::ShowRow(platform::Control& row, int place) {
  const GameMgr& mgr = game_.game_mgr;
  const RankEntry& entry = mgr.m_arena_ranklist.at(place);
  if (platform::Control* rank = row.FindChild("dt_arenarank_item_rank")) {
    // Place 2 gets the picture "rank_dot2" and no text, place 4 the text "4" and no picture. Both
    // are set each time, because a row can change from one kind to the other between two drawings.
    if (place <= kMedalPlaces) {
      rank->SetText("");
      rank->SetSymbol("rank_dot" + std::to_string(place));
    } else {
      rank->SetSymbol("");
      rank->SetText(std::to_string(place));
    }
  }
  if (platform::Control* flag = row.FindChild("icon_arenarank_item_country"))
    flag->SetSymbol(FlagSymbol(entry.country));
  if (platform::Control* name = row.FindChild("dt_arenarank_item_name")) ShowName(name, entry.name);
  if (platform::Control* trophy = row.FindChild("dt_arenarank_item_trophy"))
    trophy->SetText(CoinText(std::isfinite(entry.trophy) ? entry.trophy : 0));

  const PlaceReward reward =
      RewardOfPlace(mgr.m_arena_reward_name, mgr.m_arena_reward_count, place);
  platform::Control* amount = row.FindChild("rewardcount_arena");
  platform::Control* icon = row.FindChild("reward_type_anena");
  Show(amount, reward.amount.has_value());
  if (amount != nullptr && reward.amount) amount->SetText(RewardAmountText(*reward.amount));
  Show(icon, reward.kind.has_value());
  // Without a kind the icon stays hidden, and an amount, if there is one, stands alone.
  if (!reward.kind) return;
  if (const std::optional<ArenaRewardKind> kind = FindArenaRewardKind(*reward.kind)) {
    if (icon != nullptr) icon->SetSymbol(kind->panel_icon);
    return;
  }
  // The kind has no picture, so its own text takes the place of the amount and is made visible
  // even when the place has no amount.
  Show(icon, false);
  if (amount == nullptr) return;
  amount->SetText(SafePlainText(*reward.kind, kRewardColumns));
  amount->SetVisible(true);
}

// Writes the countdown anew at each update, so it follows m_arena_time without a call to
// UpdateInfo.
void ArenaRankingList::Update(double) {
  if (time_ != nullptr) time_->SetText(CountdownText(game_.host.ui, game_.game_mgr.m_arena_time));
}

void ArenaRankingList::SetOpen(bool open) {
  // The state is stored before the check for the control, so m_bopen changes even when there is
  // nothing to animate.
  m_bopen = open;
  if (control_ == nullptr) return;
  control_->PlayAnimation(open ? "ani_in" : "ani_out", false);
  // The tab's arrow points the way the panel goes next.
  if (platform::Control* arrow = control_->FindChild("txt_arenarank_hide"))
    arrow->SetText(open ? "›" : "‹");
}

// A touch closes an open panel but does not open a closed one; only the button does that.
int ArenaRankingList::EventTouchBegin(int, double, double) {
  if (m_bopen) SetOpen(false);
  return 1;
}

int ArenaRankingList::ControlEvent(std::string_view control, std::string_view message,
                                   const platform::Value&, const platform::Value&) {
  if (control == kHideButton && message == "BN_CLICK") SetOpen(!m_bopen);
  return 1;
}

// ---------------------------------------------------------------------------------------------

ArenaRankingList* ArenaRankingPage::Panel() const {
  // Looked up at each call and not kept; null when there is no page, no panel or a script of
  // another type, and the callers then do nothing.
  platform::Control* panel = page_ == nullptr ? nullptr : page_->Root().FindChild(kPanel);
  return panel == nullptr ? nullptr : dynamic_cast<ArenaRankingList*>(panel->Script());
}

void ArenaRankingPage::UpdateInfo() {
  if (ArenaRankingList* panel = Panel()) panel->UpdateInfo();
}

void ArenaRankingPage::SetOpen(bool open) {
  if (ArenaRankingList* panel = Panel()) panel->SetOpen(open);
}

}  // namespace game
