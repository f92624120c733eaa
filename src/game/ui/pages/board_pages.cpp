/*
 * Holds what the leaderboard pages share, and registers those pages. BoardList carries a list
 * through its stages: Bind once, Wait on opening, Tick from the page's update until it reports the
 * end, then Draw. The entries and the time of the last request stay with the caller, while
 * BoardList keeps the wait, the row controls and the scroll bar. The free functions fill row cells
 * and set the tabs and the indicator.
 */
#include "game/ui/pages/board_pages.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_parts.h"
#include "platform/server_profiles.h"

namespace game {
namespace {

constexpr int kMedalPlaces = 3;
constexpr std::string_view kButtonPrefix = "btn_";
// The dots of a connecting indicator swell in turn, a third of a cycle apart.
constexpr std::string_view kDotAnimation = "ani_link";
constexpr std::string_view kDots[] = {"connect_dot_1", "connect_dot_2", "connect_dot_3"};

}  // namespace

void BoardList::Bind(platform::Control* list, platform::Control* bar,
                     platform::Control* row_template) {
  bar_ = bar;
  rows_.Bind(list, row_template, true);
}

// Rows are filled, ShowFirst settles how many are shown, and only then is the list laid out, so
// the layout sees the final set. The id given here is the place that AskForCardAt later turns back
// into an entry.
void BoardList::Draw(std::size_t count,
                     const std::function<void(platform::Control&, int place)>& fill,
                     platform::Control* empty_note, const platform::Control* indicator) {
  if (rows_.Bound()) {
    for (std::size_t i = 0; i < count; ++i) {
      platform::Control& row = rows_.Row(i);
      const int place = static_cast<int>(i) + 1;
      SetButtonId(&row, place, rows_.List());
      fill(row, place);
    }
    rows_.ShowFirst(count);
    LayOutList(rows_.List(), bar_);
    // An empty list has nothing to scroll.
    if (bar_ != nullptr) bar_->SetVisible(count > 0);
  }
  Show(empty_note, count == 0 && (indicator == nullptr || !indicator->IsVisible()));
}

void BoardList::Empty() {
  if (!rows_.Bound()) return;
  rows_.ShowFirst(0);
  LayOutList(rows_.List(), bar_);
  if (bar_ != nullptr) bar_->SetVisible(false);
}

// Asked at second 100 and reopened at 103 with the list still empty, the long wait starts afresh
// but nothing is sent; reopened at 105, the request goes out again.
void BoardList::Wait(bool empty, std::optional<double>& asked, const std::function<void()>& ask) {
  if (!empty) {
    wait_ = kBoardCachedWait;
    return;
  }
  wait_ = kBoardRequestWait;
  const double now = game_.host.clock.SteadySeconds();
  // Rows of a request still on its way would come twice if it were sent again.
  if (asked && now - *asked < kBoardRequestWait) return;
  asked = now;
  ask();
}

bool BoardList::Tick(double dt) {
  // A wait already over stays silent, which keeps its end from being reported twice.
  if (wait_ <= 0) return false;
  wait_ -= dt;
  return wait_ <= 0;
}

platform::Leaderboards* BoardList::Service(std::string_view wanted) {
  // The leaderboards are an optional side of the network object, found by a cast at run time.
  auto* boards = dynamic_cast<platform::Leaderboards*>(&game_.host.net);
  if (boards == nullptr) game_.host.log.Print("no leaderboard service for " + std::string(wanted));
  return boards;
}

void BoardList::AskForCard(std::string_view page, double id) {
  // Turned away before the cast to a whole number below, which is undefined for NaN and infinity.
  if (!std::isfinite(id) || id == 0) {
    game_.host.log.Print(std::string(page) + ": no id");
    return;
  }
  game_.host.log.Print(std::string(page) + ": the card of player " +
                       std::to_string(static_cast<long long>(id)));
  if (platform::Leaderboards* boards = Service("a player's card")) boards->RequestProfileById(id);
}

// Text and symbol are both written in either case, so a place shows one or the other and no
// leftover.
void ShowPlace(platform::Control* mark, int place) {
  if (mark == nullptr) return;
  if (place <= kMedalPlaces) {
    mark->SetText("");
    mark->SetSymbol("rank_dot" + std::to_string(place));
  } else {
    mark->SetSymbol("");
    mark->SetText(std::to_string(place));
  }
}

void ShowPlayer(platform::Control& row, const PlayerCells& cells, int place, std::string_view flag,
                std::string_view name) {
  if (platform::Control* label = row.FindChild(cells.name)) label->SetText(name);
  ShowSymbol(row.FindChild(cells.flag), flag);
  ShowPlace(row.FindChild(cells.place), place);
}

void CheckTab(platform::Control* button, int id, bool checked) {
  if (button == nullptr) return;
  if (auto* radio = dynamic_cast<RadioButton*>(button->Script())) {
    radio->SetID(id);
    radio->SetCheck(checked, false);
  }
  // The captions follow from the button's name: btn_ladder3 has txt_ladder3 when unlit and
  // txt_ladder3_on when lit. They switch even if the button has no RadioButton script.
  std::string_view name = button->Name();
  if (name.starts_with(kButtonPrefix)) name.remove_prefix(kButtonPrefix.size());
  const std::string caption = "txt_" + std::string(name);
  Show(button->FindChild(caption), !checked);
  Show(button->FindChild(caption + "_on"), checked);
}

void ShowConnecting(platform::Control* indicator, bool shown) {
  if (indicator == nullptr) return;
  indicator->SetVisible(shown);
  if (!shown) return;
  for (std::size_t i = 0; i < std::size(kDots); ++i) {
    platform::Control* dot = indicator->FindChild(kDots[i]);
    if (dot == nullptr) continue;
    dot->PlayAnimation(kDotAnimation, true);
    // The dots start at 0, 1/3 and 2/3 of the cycle; the cast to double keeps the division from
    // coming out as 0.
    dot->SetRelativeTime(static_cast<double>(i) / std::size(kDots));
  }
}

void RegisterBoardPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("ladder_rank",
                             [&game] { return std::make_unique<LadderRankPage>(game); });
  scripts.RegisterPageScript("rank", [&game] { return std::make_unique<RankPage>(game); });
}

}  // namespace game
