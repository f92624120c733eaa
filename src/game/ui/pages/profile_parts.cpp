/*
 * Small drawing helpers that work on controls handed in by the pages and keep no state of their
 * own. Most take a null control and do nothing, so a page can pass the result of a lookup straight
 * on. Bars go through two steps: SpanFill or a rate from the cue data gives a raw share, and
 * HoldBar limits it to 0 to 1 and freezes the animation there.
 */
#include "game/ui/pages/profile_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/scripts/common/text_format.h"
#include "game/scripts/data_cue.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/cue_table.h"
#include "game/ui/controls/properties.h"

namespace game {
namespace {

constexpr std::string_view kGradeMark = "lv_dot";
constexpr int kTopSingleMark = 4;  // grade 5 shows two marks of grade 4
constexpr platform::Rgba kLapsedTint{0.4, 0.4, 0.4, 1};
constexpr std::string_view kTopBarPage = "public_bar";
constexpr std::string_view kTopBarHandle = "bar_return_3";

}  // namespace

// The fraction is dropped, so 2.9 gives 2. The bounds are tested before the cast because
// converting NaN or a number too large for int is undefined in C++.
int IdOf(const platform::Value& p0) {
  const double id = platform::AsNumber(p0);
  return std::isfinite(id) && std::abs(id) < 1e9 ? static_cast<int>(id) : 0;
}

void Show(platform::Control* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

// 12.9 is shown as 12, and an infinite or undefined value as 0.
void ShowFigure(platform::Control* control, double value) {
  if (control == nullptr) return;
  control->SetText(FormatNumber(std::isfinite(value) ? std::floor(value) : 0));
}

void ShowSymbol(platform::Control* control, std::string_view symbol) {
  if (control != nullptr) control->SetSymbol(symbol);
}

void ShowTextId(platform::Control* control, std::string_view text_id) {
  if (control != nullptr) control->SetTextId(text_id);
}

// The rate is first written with two decimals, as the boards of the server write it, so a third
// gives 33% and two thirds 67%.
std::string WinPercentText(double wins, double games) {
  // No games would mean a division by zero, so the rate is set to 0 directly.
  const double rate = games == 0 ? 0 : wins / games;
  char two_decimals[32];
  std::snprintf(two_decimals, sizeof two_decimals, "%.2f", std::isfinite(rate) ? rate : 0);
  const double percent = std::strtod(two_decimals, nullptr) * 100;
  // The rounding is needed although two decimals are left: 0.29 * 100 gives 28.999999999999996 in
  // a double, which should read 29.
  return FormatNumber(std::round(percent)) + "%";
}

// The animation serves as a scale: its relative time is the fill. It has to be started first, then
// moved, then paused, or it would run on past the fill.
void HoldBar(platform::Control* bar, std::string_view animation, double fill) {
  if (bar == nullptr) return;
  bar->PlayAnimation(animation, false);
  // A non-finite fill is replaced before the clamp, since NaN would pass through it. 1.4 is held
  // at 1 and -0.2 at 0.
  bar->SetRelativeTime(std::clamp(std::isfinite(fill) ? fill : 0.0, 0.0, 1.0));
  bar->PauseAnimation(true);
}

// The result is not limited: 30 points in a span of 100 from 50 give -0.2, which HoldBar shows as
// empty.
double SpanFill(double value, double from, double span) {
  if (span <= 0) return 1;
  return (value - from) / span;
}

void ShowCueGrade(platform::Control* first, platform::Control* second, int rank) {
  const bool two = rank > kTopSingleMark;
  // A rank of 0 or less is drawn as grade 1. Rank 3 gives one "lv_dot3", rank 5 or 7 two marks
  // "lv_dot4".
  const int grade = two ? kTopSingleMark : std::max(rank, 1);
  const std::string mark = std::string(kGradeMark) + std::to_string(grade);
  ShowSymbol(first, mark);
  if (two) ShowSymbol(second, mark);
  Show(second, two);
}

void ShowCueStats(platform::Control& root, const CueRow& row, std::string_view prefix,
                  std::string_view suffix) {
  // The order fixes which bar shows which stat, and GetBarRate gets the same bar number, so
  // entries must not be moved on their own.
  const double stats[] = {row.force, row.aim, row.spin, row.time};
  for (int bar = 1; bar <= static_cast<int>(std::size(stats)); ++bar) {
    const std::string name = std::string(prefix) + std::to_string(bar) + std::string(suffix);
    HoldBar(root.FindChild(name), kStatBarAnimation, DataCue::GetBarRate(stats[bar - 1], bar));
  }
}

void ShowVipBadge(Game& game, platform::Control* badge, int level, bool lapsed) {
  if (badge == nullptr) return;
  // Set on every call, as the same badge may have been dimmed by an earlier one.
  badge->SetTint(lapsed ? kLapsedTint : kEnabledTint);
  // Level 0 has no symbol set; the badge keeps its old one and is hidden below.
  if (level > 0) badge->SetSymbol("vip_lv" + std::to_string(level));
  badge->SetVisible(level > 0 && !game.channel.m_bcheck);
}

// A player of level 0 is never lapsed, so the absence of VIP is kept apart from an expired one.
bool IsVipLapsed(Game& game) {
  return game.record_userdata.GetVipLv() > 0 && !game.record_userdata.IsActiveVip();
}

// Does nothing when the bar, its handle or a script that can redraw is not there, so pages may
// call it at any time.
void RefreshTopBar(Game& game) {
  platform::Page* bar = game.ui.GetPage(kTopBarPage);
  if (bar == nullptr) return;
  platform::Control* handle = bar->Root().FindChild(kTopBarHandle);
  auto* redraw = handle == nullptr ? nullptr : dynamic_cast<Redrawable*>(handle->Script());
  if (redraw != nullptr) redraw->UpdateInfo();
}

}  // namespace game
