/*
 * Runs a ranking page that switches between a weekly and a global table owned by the game manager.
 * m_type picks the table, ChangeType points m_ranktable at it and starts the wait, Update polls
 * the list helper, and RequestOver swaps the connecting indicator for the rows. The page keeps no
 * copy of the entries: drawing and card lookups both read through m_ranktable, so ChangeType has
 * to run after a change of m_type and before the rows are drawn.
 */
#include <string>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/ui/pages/board_pages.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/server_profiles.h"

namespace game {
namespace {

constexpr std::string_view kPage = "rank";
constexpr std::string_view kIndicator = "rank_connect";
constexpr std::string_view kListPanel = "list_page";
constexpr std::string_view kEmptyNote = "txt_rank_empty";
constexpr PlayerCells kPlayerCells{"rank_icon", "country", "rankname"};
// The pages ask for a whole list with this score.
constexpr double kWholeList = -1;

// The constructor binds these buttons and CheckTab marks them from the same table, so a button and
// its list type are paired in one place.
struct Tab {
  std::string_view button;
  int type;
};
constexpr Tab kTabs[] = {{"btn_rank_coin", RankPage::kWeekly},
                         {"btn_rank_trophy", RankPage::kGlobal}};

}  // namespace

RankPage::RankPage(Game& game) : game_(game), list_(game) {
  Bind("btn_return", &RankPage::Event_Close);
  Bind("btn_close_rank", &RankPage::Event_Close);
  for (const Tab& tab : kTabs) Bind(std::string(tab.button), &RankPage::Event_GetRank);
  Bind("win_clone_rank", &RankPage::Event_GetUserInfo);
}

platform::Control* RankPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int RankPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  platform::Control* list = root.FindChild("list_rank");
  list_.Bind(list, root.FindChild("changecue_scroll_1"),
             list == nullptr ? nullptr : list->FindChild("win_clone_rank"));
  return 1;
}

// Any id other than kGlobal falls back to the weekly list, so m_type holds one of the two types
// the tabs know.
void RankPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first) == kGlobal ? kGlobal : kWeekly;
}

int RankPage::EventActive(platform::Page& page) {
  ChangeType();
  CheckTab();
  ShowHeader();
  // The panel starts hidden behind the indicator even when the table already has entries;
  // RequestOver reverses both once Tick reports true.
  Show(Find(kListPanel), false);
  ShowConnecting(Find(kIndicator), true);
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int RankPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

void RankPage::Update(double dt) {
  if (list_.Tick(dt)) RequestOver();
}

int RankPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kPage);
  return 1;
}

void RankPage::ChangeType() {
  GameMgr& mgr = game_.game_mgr;
  const bool global = m_type == kGlobal;
  m_ranktable = global ? &mgr.m_ranklist : &mgr.m_week_ranklist;
  // Each list has its own asked_ flag, 0 for weekly and 1 for global. The lambda holds its own
  // copy of global, so a later tab change can't alter which board it requests.
  list_.Wait(m_ranktable->empty(), asked_[global ? 1 : 0], [this, global] {
    platform::Leaderboards* boards = list_.Service(global ? "the global list" : "the weekly list");
    if (boards == nullptr) return;
    if (global) {
      boards->RequestGlobalBoard(kWholeList);
    } else {
      boards->RequestWeekBoard(kWholeList);
    }
  });
}

void RankPage::ShowHeader() {
  ShowTextId(Find("num_7x_3"), m_type == kGlobal ? "ph_text1" : "pro_text4");
}

void RankPage::CheckTab() {
  // The game:: prefix reaches the free function; the plain name would find this member instead.
  for (const Tab& tab : kTabs) game::CheckTab(Find(tab.button), tab.type, tab.type == m_type);
}

void RankPage::RequestOver() {
  Show(Find(kListPanel), true);
  ShowConnecting(Find(kIndicator), false);
  UpdateInfo();
}

void RankPage::UpdateInfo() {
  list_.DrawRows(m_ranktable, *this, &RankPage::FillRow, Find(kEmptyNote), Find(kIndicator));
}

void RankPage::FillRow(platform::Control& row, int place, const RankEntry& entry) const {
  // A weekly row without a country comes as "ZZ"; an empty country shows no flag.
  ShowPlayer(row, kPlayerCells, place, entry.country.empty() ? "" : FlagSymbol(entry.country),
             entry.name);
  if (platform::Control* score = row.FindChild("st_score"))
    score->SetText(FormatNumber(entry.score));
  // The icon follows the page's m_type and not the entry, so rows have to be filled again when the
  // type changes.
  ShowSymbol(row.FindChild("bar_gold_2"), m_type == kGlobal ? "jb_on" : "bar_gold");
}

int RankPage::Event_Close(std::string_view message, const platform::Value&,
                          const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

int RankPage::Event_GetRank(std::string_view message, const platform::Value& p0,
                            const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int type = IdOf(p0);
  // Unlike SetType, an unknown id is ignored here and the current list stays.
  if (type != kWeekly && type != kGlobal) return 1;
  // Set before the calls below, because ShowHeader, CheckTab and ChangeType all read m_type.
  m_type = type;
  ShowHeader();
  ShowConnecting(Find(kIndicator), true);
  Show(Find(kEmptyNote), false);
  CheckTab();
  list_.Empty();
  ChangeType();
  return 1;
}

int RankPage::Event_GetUserInfo(std::string_view message, const platform::Value& p0,
                                const platform::Value&) {
  if (IsClick(message)) list_.AskForCardAt(kPage, m_ranktable, IdOf(p0));
  return 1;
}

}  // namespace game
