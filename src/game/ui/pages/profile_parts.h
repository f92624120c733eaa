#pragma once
// What the profile, the player card and the VIP pages draw alike: figures as whole numbers, the
// win percentage, bars held at a fill, a cue's grade marks and stat bars, and the VIP badge.

#include <string>
#include <string_view>

#include "platform/ui.h"
#include "platform/value.h"

namespace game {

class Game;
struct CueRow;

// The animations that hold a bar at its fill: the stat bars, the battery and the VIP bar share
// one width; the experience bar of the profile is wider.
inline constexpr std::string_view kStatBarAnimation = "ani_gan";
inline constexpr std::string_view kExpBarAnimation = "ani_expline";

inline bool IsClick(std::string_view message) {
  return message == "BN_CLICK";
}

// A whole number from a control message's id, or 0.
int IdOf(const platform::Value& p0);

void Show(platform::Control* control, bool shown);
// A figure rounded down, as every count is shown.
void ShowFigure(platform::Control* control, double value);
void ShowSymbol(platform::Control* control, std::string_view symbol);
void ShowTextId(platform::Control* control, std::string_view text_id);

// The share of games won as a whole percentage: 2 wins in 3 games give "67%", no games "0%".
std::string WinPercentText(double wins, double games);

// Plays a bar's animation and holds it at a fill from 0 to 1.
void HoldBar(platform::Control* bar, std::string_view animation, double fill);

// The fill of a bar over a span of points that begins at `from` and holds `span` points; a span
// of nothing (the top level) is full.
double SpanFill(double value, double from, double span);

// The grade of a cue as one or two marks: grades 1 to 4 one mark, grade 5 and above two marks of
// grade 4.
void ShowCueGrade(platform::Control* first, platform::Control* second, int rank);

// The four stat bars of a cue's base stats: the bars are named prefix + 1..4 + suffix.
void ShowCueStats(platform::Control& root, const CueRow& row, std::string_view prefix,
                  std::string_view suffix);

// A VIP badge of a level: hidden at level 0 and in the review build, dimmed when lapsed.
void ShowVipBadge(Game& game, platform::Control* badge, int level, bool lapsed);

// The player's VIP level is above 0 and its benefits have run out.
bool IsVipLapsed(Game& game);

// The top bar redrawn, through the controller its layout names for it.
void RefreshTopBar(Game& game);

}  // namespace game
