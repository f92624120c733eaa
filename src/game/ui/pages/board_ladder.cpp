/*
 * Runs the dialog of the ladder boards, from choosing a board to asking for a tapped player's
 * card. Opening the page or picking another board goes through ShowBoard, which points m_ranktable
 * at the match manager's rows for m_type, has them requested if there are none and clears the
 * list. Update counts the wait down, and RequestOver then hides the indicator and draws whatever
 * has arrived. The wait is timed and not ended by a reply, so rows that come later show at the
 * next drawing.
 */
#include <cmath>
#include <string>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/ui/pages/board_pages.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/server_profiles.h"

namespace game {
namespace {

constexpr std::string_view kPage = "ladder_rank";
constexpr std::string_view kIndicator = "ladder_rank_connect";
// Said in place of the rows when a board has none once the wait is over.
constexpr std::string_view kEmptyNote = "txt_rank_empty_1";
constexpr PlayerCells kPlayerCells{"rank_icon_1", "country_1", "rankname_1"};

std::string BoardButton(int board) {
  return "btn_ladder" + std::to_string(board);
}

// Rounds down, and shows 0 for a NaN or infinite figure.
std::string Whole(double value) {
  return FormatNumber(std::isfinite(value) ? std::floor(value) : 0);
}

}  // namespace

LadderRankPage::LadderRankPage(Game& game) : game_(game), list_(game) {
  Bind("btn_return", &LadderRankPage::Event_Close);
  Bind("btn_close_rank_1", &LadderRankPage::Event_Close);
  for (int board = 1; board <= kBoards; ++board)
    Bind(BoardButton(board), &LadderRankPage::Event_LadderIndex);
  Bind("win_clone_rank_1", &LadderRankPage::Event_GetUserInfo);
}

platform::Control* LadderRankPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int LadderRankPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  platform::Control* list = root.FindChild("list_rank_1");
  // The row template is looked up inside the list, so without a list it is passed as null too.
  list_.Bind(list, root.FindChild("changecue_scroll_1_1"),
             list == nullptr ? nullptr : list->FindChild("win_clone_rank_1"));
  return 1;
}

// A value outside 1 to 6 keeps the current board, since ShowBoard uses m_type - 1 as an array
// index.
void LadderRankPage::SetType(const platform::Value& first, const platform::Value&) {
  const int board = IdOf(first);
  if (board >= 1 && board <= kBoards) m_type = board;
}

int LadderRankPage::EventActive(platform::Page& page) {
  ShowBoard();
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

void LadderRankPage::ShowBoard() {
  const std::size_t board = static_cast<std::size_t>(m_type - 1);
  // Set before Wait, which is told whether these rows are empty. asked_ holds a time for each
  // board, so going from board 2 to 3 and back within five seconds does not request board 2 twice.
  m_ranktable = &game_.game_mgr.m_ladder_rank[board];
  CheckBoardButtons();
  list_.Wait(m_ranktable->empty(), asked_[board], [this] {
    if (platform::Leaderboards* boards = list_.Service("a ladder board"))
      boards->RequestLadderBoard(m_type);
  });
  // Rows already in memory are hidden as well; they return when the short wait ends.
  list_.Empty();
  Show(Find(kEmptyNote), false);
  ShowConnecting(Find(kIndicator), true);
}

int LadderRankPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

void LadderRankPage::Update(double dt) {
  if (list_.Tick(dt)) RequestOver();
}

int LadderRankPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kPage);
  return 1;
}

void LadderRankPage::CheckBoardButtons() {
  for (int board = 1; board <= kBoards; ++board)
    CheckTab(Find(BoardButton(board)), board, board == m_type);
}

void LadderRankPage::RequestOver() {
  ShowConnecting(Find(kIndicator), false);
  UpdateInfo();
}

// Also runs on a size change, perhaps in mid-wait: rows already there are then drawn early, while
// a visible indicator holds back the empty note. Before the first activation m_ranktable is null
// and nothing is drawn.
void LadderRankPage::UpdateInfo() {
  list_.DrawRows(m_ranktable, *this, &LadderRankPage::FillRow, Find(kEmptyNote), Find(kIndicator));
}

void LadderRankPage::FillRow(platform::Control& row, int place, const LadderEntry& entry) const {
  ShowPlayer(row, kPlayerCells, place, FlagSymbol(entry.country), entry.name);
  ShowFigure(row.FindChild("st_score_1"), entry.score);
  ShowFigure(row.FindChild("game_total"), entry.game_total);
  if (platform::Control* rate = row.FindChild("game_win"))
    rate->SetText(WinPercentText(entry.game_win, entry.game_total));
  // Losses are derived from the total: 10 games with 7 wins read as 7/3.
  if (platform::Control* record = row.FindChild("game_wl"))
    record->SetText(Whole(entry.game_win) + "/" + Whole(entry.game_total - entry.game_win));
}

int LadderRankPage::Event_Close(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

// The new board is shown as on opening, without the page easing in again.
int LadderRankPage::Event_LadderIndex(std::string_view message, const platform::Value& p0,
                                      const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int board = IdOf(p0);
  // Tapping the board already shown changes nothing, so a wait under way is not restarted.
  if (board < 1 || board > kBoards || board == m_type) return 1;
  m_type = board;
  ShowBoard();
  return 1;
}

int LadderRankPage::Event_GetUserInfo(std::string_view message, const platform::Value& p0,
                                      const platform::Value&) {
  // The id on a row is its place from 1, set by BoardList::Draw, and not a player id; AskForCardAt
  // finds the entry by it.
  if (IsClick(message)) list_.AskForCardAt(kPage, m_ranktable, IdOf(p0));
  return 1;
}

void LadderRankPage::Visible(std::string_view control, bool shown) {
  Show(Find(control), shown);
}

void LadderRankPage::Symbol(std::string_view control, std::string_view symbol) {
  ShowSymbol(Find(control), symbol);
}

void LadderRankPage::SymbolText(std::string_view control, std::string_view text, bool utf8) {
  platform::Control* target = Find(control);
  if (target == nullptr) return;
  if (utf8) {
    target->SetText(text);
  } else {
    target->SetTextId(text);
  }
}

void LadderRankPage::SetAmbient(std::string_view control, platform::Rgba colour) {
  if (platform::Control* target = Find(control)) target->SetTint(colour);
}

void LadderRankPage::Animation(std::string_view control, std::string_view animation, bool loop) {
  if (platform::Control* target = Find(control)) target->PlayAnimation(animation, loop);
}

}  // namespace game
