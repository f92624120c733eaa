#pragma once
// The online leaderboards, both dialogs opened from the top bar: the ladder boards "ladder_rank"
// (one board for each of the six ladder tiers) and the rank lists "rank" (the week's coins won and
// the all-time list). The rows are the match manager's lists, which the leaderboard service fills
// row by row and never empties, so each list is fetched once a run and then shown from memory.
// A page asks for a list, shows its connecting indicator for a while, and draws what has come;
// a tapped row asks for that player's card.

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/scripts/match/server_callbacks.h"
#include "game/scripts/match/server_records.h"
#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/server_profiles.h"
#include "platform/ui.h"

namespace game {

class Game;

// Seconds the indicator stays after a request, and after opening a list already in memory.
inline constexpr double kBoardRequestWait = 5;
inline constexpr double kBoardCachedWait = 1;

// What both boards do alike: the kept rows of the list, the wait of the indicator, the requests
// (a list is asked for while it is empty, but not again while an earlier request for it may
// still be answered, so its rows never arrive twice), and the road from a row to a card.
class BoardList {
 public:
  explicit BoardList(Game& game) : game_(game) {}

  void Bind(platform::Control* list, platform::Control* bar, platform::Control* row_template);
  // The rows of the first `count` places, each given its place from 1 as its id and filled;
  // the list laid out afresh with its scroll bar. With no row, `empty_note` says so once the
  // wait is over and `indicator` has gone.
  void Draw(std::size_t count, const std::function<void(platform::Control&, int place)>& fill,
            platform::Control* empty_note, const platform::Control* indicator);
  // The same for every entry of a page's list, each row filled by the page's `fill`.
  template <class Page, class Entry>
  void DrawRows(const std::vector<Entry>* entries, const Page& page,
                void (Page::*fill)(platform::Control&, int place, const Entry&) const,
                platform::Control* empty_note, const platform::Control* indicator) {
    if (entries == nullptr) return;
    Draw(
        entries->size(),
        [&](platform::Control& row, int place) {
          (page.*fill)(row, place, (*entries)[static_cast<std::size_t>(place - 1)]);
        },
        empty_note, indicator);
  }
  // No row shown until the next drawing.
  void Empty();

  // Starts the wait: the long one when the list is still empty (asking through `ask` when no
  // earlier request for it is still running), the short one when it is already in memory.
  // `asked` is when this list was last asked for, on the steady clock.
  void Wait(bool empty, std::optional<double>& asked, const std::function<void()>& ask);
  // Counts the wait down; true once, when it runs out.
  bool Tick(double dt);
  double Remaining() const { return wait_; }

  // The leaderboard service, or nullptr with a log line naming what was wanted.
  platform::Leaderboards* Service(std::string_view wanted);
  // A tapped row's player: asked for when the id is usable, else only logged.
  void AskForCard(std::string_view page, double id);
  // The same for the row of a place (a row's id) among `rows`; a place outside them is ignored.
  template <class Entry>
  void AskForCardAt(std::string_view page, const std::vector<Entry>* rows, int place) {
    if (rows == nullptr || place < 1 || place > static_cast<int>(rows->size())) return;
    AskForCard(page, (*rows)[static_cast<std::size_t>(place - 1)].id);
  }

 private:
  Game& game_;
  RowCache rows_;
  platform::Control* bar_ = nullptr;
  double wait_ = 0;
};

// A row's place: a medal for the first three ("rank_dot" and the place), the number after that.
void ShowPlace(platform::Control* mark, int place);

// The cells of a row that tell whose place it is, by name: the place, the flag and the name.
struct PlayerCells {
  std::string_view place, flag, name;
};
// Those cells of a row filled: the place, the flag symbol as given and the name as plain text.
void ShowPlayer(platform::Control& row, const PlayerCells& cells, int place, std::string_view flag,
                std::string_view name);

// A board or tab button checked or not, without a click message, its caption lit to match: dark
// words ("txt_" and the button's name after "btn_", then "_on") on the lit button, light ones on
// the others.
void CheckTab(platform::Control* button, int id, bool checked);
// A connecting indicator shown with its dots swelling in turn, or hidden.
void ShowConnecting(platform::Control* indicator, bool shown);

// The ladder boards: board m_type (1 to 6) of the six tiers, each row with the player's place,
// flag, name, ladder score, games, share of wins, and wins and losses.
class LadderRankPage final : public ScriptedPage<LadderRankPage>, public RankBoard {
 public:
  static constexpr int kBoards = 6;

  explicit LadderRankPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  // The end of the wait: the indicator hidden, the list drawn.
  void RequestOver() override;
  void UpdateInfo();

  // Small operations on a named child control, for whoever drives the page by name.
  void Visible(std::string_view control, bool shown);
  void Symbol(std::string_view control, std::string_view symbol);
  // Plain text when `utf8`, else a text id.
  void SymbolText(std::string_view control, std::string_view text, bool utf8);
  void SetAmbient(std::string_view control, platform::Rgba colour);
  void Animation(std::string_view control, std::string_view animation, bool loop);

  int m_type = 1;
  const std::vector<LadderEntry>* m_ranktable = nullptr;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_LadderIndex(std::string_view, const platform::Value&, const platform::Value&);
  int Event_GetUserInfo(std::string_view, const platform::Value&, const platform::Value&);
  platform::Control* Find(std::string_view name);
  // The activation without the page's animation: the list of board m_type, asked for while it
  // is empty, and the indicator until the wait ends.
  void ShowBoard();
  void CheckBoardButtons();
  void FillRow(platform::Control& row, int place, const LadderEntry& entry) const;

  Game& game_;
  platform::Page* page_ = nullptr;
  BoardList list_;
  std::array<std::optional<double>, kBoards> asked_{};
};

// The rank lists: the week's list (type 1, the coins won this week) and the all-time list (type
// 2), each row with the player's place, flag, name and score.
class RankPage final : public ScriptedPage<RankPage>, public RankBoard {
 public:
  static constexpr int kWeekly = 1;
  static constexpr int kGlobal = 2;

  explicit RankPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  // Shows the list of m_type and asks for it when it is still empty.
  void ChangeType();
  void RequestOver() override;
  void UpdateInfo();

  int m_type = kWeekly;
  const std::vector<RankEntry>* m_ranktable = nullptr;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_GetRank(std::string_view, const platform::Value&, const platform::Value&);
  int Event_GetUserInfo(std::string_view, const platform::Value&, const platform::Value&);
  platform::Control* Find(std::string_view name);
  void ShowHeader();
  void CheckTab();
  void FillRow(platform::Control& row, int place, const RankEntry& entry) const;

  Game& game_;
  platform::Page* page_ = nullptr;
  BoardList list_;
  std::array<std::optional<double>, 2> asked_{};
};

}  // namespace game
