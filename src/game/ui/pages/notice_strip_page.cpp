/*
 * Queues announcements and shows them one after another on a scrolling label. The public calls
 * wrap their arguments in a Notice and append it; if the strip is closed, ShowHead opens it at
 * once. ShowHead drops what cannot be shown, takes the head off the queue, starts the scroll and
 * lets Compose fill the label. The end of the scroll calls ShowHead again, until the queue is
 * empty and the page closes. m_bOpen links the two ways in: while it is set, new announcements
 * only wait.
 */
#include "game/ui/pages/notice_strip_page.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "game/scripts/game.h"
#include "game/scripts/tables/cue_table.h"

namespace game {
namespace {

constexpr std::string_view kScroll = "ani_notice";

// Takes channels from 0 to 255 and gives 0 to 1, always opaque: 113 becomes about 0.443. The
// parameters are doubles, so the division keeps its fraction.
constexpr platform::Rgba Colour(double r, double g, double b) {
  return {r / 255, g / 255, b / 255, 1};
}
constexpr platform::Rgba kWhite = Colour(255, 255, 255);
constexpr platform::Rgba kFinalWin = Colour(255, 113, 44);
constexpr platform::Rgba kNews = Colour(46, 248, 231);
constexpr platform::Rgba kNewCue = Colour(244, 162, 32);
constexpr platform::Rgba kPlain = Colour(196, 40, 55);
constexpr platform::Rgba kMaintenance = Colour(255, 0, 0);

// The grade letter of a cue row's rank 1 to 5.
std::string_view Grade(int rank) {
  switch (rank) {
    case 1:
      return "C";
    case 2:
      return "B";
    case 3:
      return "A";
    case 4:
      return "S";
    // Rank 5 has no case of its own; it lands here with any rank outside 1 to 4.
    default:
      return "SS";
  }
}

// A number as it was given: whole numbers without a fraction.
std::string NumberText(double value) {
  // The finite test and the bound keep the cast within the range of long long. 10.0 gives "10";
  // 2.5 goes through the stream, which keeps six significant digits, so 1234.5678 gives "1234.57".
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Bracketed(std::string_view name) {
  return "[" + std::string(name) + "]";
}

// What the log calls an announcement.
struct Describe {
  // std::visit needs an overload for every kind a Notice can hold, so a new kind must get one here
  // as well as a branch in Compose.
  std::string operator()(const NoticeBeat& n) const {
    return "beat " + n.player1 + " over " + n.player2;
  }
  std::string operator()(const NoticeRank& n) const {
    return "rank " + n.player + " at " + std::to_string(n.rank);
  }
  std::string operator()(const NoticeCue& n) const { return "cue " + n.player + " " + n.cueName; }
  std::string operator()(const NoticeTextId& n) const { return "text id " + n.textSymbol; }
  std::string operator()(const NoticePlain& n) const { return "text " + n.text; }
  std::string operator()(const NoticeMaintain& n) const {
    return "maintenance " + NumberText(n.time);
  }
};

}  // namespace

int NoticeStripPage::EventInit(platform::Page& page) {
  dt_notice_ = page.Root().FindChild("dt_notice");
  return 1;
}

int NoticeStripPage::EventDeactive(platform::Page&) {
  // The queue is kept: after this the next Add calls ShowHead, which goes on with the oldest
  // announcement waiting.
  m_bOpen = false;
  return 1;
}

// The names are copied into the notice, since it may wait in the queue long after the caller's
// views have ended.
void NoticeStripPage::AddNoticeABeatB(std::string_view winner, std::string_view loser,
                                      bool final_match, bool clear) {
  Add(NoticeBeat{std::string(winner), std::string(loser), final_match, clear});
}

void NoticeStripPage::AddNoticeABeatBFinal(std::string_view winner, std::string_view loser) {
  AddNoticeABeatB(winner, loser, true, false);
}

void NoticeStripPage::AddNoticeAGetRank(std::string_view player, int rank) {
  Add(NoticeRank{std::string(player), rank});
}

// Without a colour the choice is left to Compose, which falls back to kPlain.
void NoticeStripPage::AddNotice(std::string_view text_id, std::optional<platform::Rgba> colour) {
  Add(NoticeTextId{std::string(text_id), colour});
}

void NoticeStripPage::AddNoticeText(std::string_view text, std::optional<platform::Rgba> colour) {
  Add(NoticePlain{std::string(text), colour});
}

void NoticeStripPage::AddNoticeGetCue(std::string_view player, std::string_view cue) {
  Add(NoticeCue{std::string(player), std::string(cue)});
}

void NoticeStripPage::AddMaintain(double number) {
  Add(NoticeMaintain{number});
}

void NoticeStripPage::Add(Notice notice) {
  queue_.push_back(std::move(notice));
  // During a pass the notice only waits, so it cannot cut off the one on screen; EndOfPass gets to
  // it in turn.
  if (!m_bOpen) ShowHead();
}

// Gives the reason for dropping a notice, or nullopt when it can be shown. Only cue notices can
// fail; Compose relies on this check when it uses the cue's row.
std::optional<std::string> NoticeStripPage::Unshowable(const Notice& notice) const {
  const auto* cue = std::get_if<NoticeCue>(&notice);
  if (cue == nullptr || FindCue(cue->cueName) != nullptr) return std::nullopt;
  return "no cue named " + cue->cueName;
}

void NoticeStripPage::ShowHead() {
  // A cue the table does not know has no name or grade to tell; the next announcement follows.
  while (!queue_.empty()) {
    const std::optional<std::string> why = Unshowable(queue_.front());
    if (!why) break;
    // Logged before the pop, because the description reads the head of the queue.
    game_.host.log.Print("notice: dropped " + std::visit(Describe{}, queue_.front()) + ": " + *why);
    queue_.pop_front();
  }
  // Before the page is set, announcements that can be shown stay queued for a later call.
  if (page_ == nullptr) return;
  if (queue_.empty()) {
    if (m_bOpen) game_.host.ui.Close(*page_);
    m_bOpen = false;
    return;
  }
  if (!m_bOpen) game_.ui.OpenWindow(page_->Name());
  m_bOpen = true;
  // Taken off the queue before it is shown, so the next ShowHead starts with the following
  // announcement.
  const Notice notice = std::move(queue_.front());
  queue_.pop_front();
  if (dt_notice_ != nullptr) {
    // The old handler is removed before the animation restarts, so that an end reported for the
    // previous pass cannot call EndOfPass and skip this announcement.
    dt_notice_->OnAnimationEnd({});
    dt_notice_->PlayAnimation(kScroll, false);
    dt_notice_->OnAnimationEnd([this] { EndOfPass(); });
    Compose(notice, *dt_notice_);
  }
  game_.host.log.Print("notice: showing " + std::visit(Describe{}, notice));
}

void NoticeStripPage::EndOfPass() {
  ShowHead();
}

void NoticeStripPage::Compose(const Notice& notice, platform::Control& label) {
  platform::UiManager& texts = game_.host.ui;
  const std::string news = texts.Text("notice");
  // A common starting state for the reused label; each branch below then sets its own text and
  // colour.
  label.SetTextColour(kWhite);
  label.SetTextId("notice");
  if (const auto* beat = std::get_if<NoticeBeat>(&notice)) {
    // For A beating B with bClear set and bFinal not, the line is the news text, "[A]",
    // notice_beat_clear, notice_beat_1, "[B]" and notice_beat_2.
    std::string line = news + Bracketed(beat->player1);
    if (beat->bClear) line += texts.Text("notice_beat_clear");
    line += texts.Text("notice_beat_1") + Bracketed(beat->player2);
    line += texts.Text(beat->bFinal ? "notice_beat_4" : "notice_beat_2");
    label.SetText(line);
    label.SetTextColour(beat->bFinal ? kFinalWin : kNews);
  } else if (const auto* rank = std::get_if<NoticeRank>(&notice)) {
    label.SetText(news + Bracketed(rank->player) + texts.Text("notice_ranking_1") +
                  texts.Text("arena_ranking_" + std::to_string(rank->rank)) +
                  texts.Text("notice_ranking_2"));
    label.SetTextColour(kNews);
  } else if (const auto* cue = std::get_if<NoticeCue>(&notice)) {
    // The row is used without a null test because ShowHead has already dropped cues the table
    // lacks. A row of rank 4 ends the line with " (S)".
    const CueRow* row = FindCue(cue->cueName);
    label.SetText(Bracketed(cue->player) + texts.Text("notice_getcue") + texts.Text(row->ui_name) +
                  " (" + std::string(Grade(row->rank)) + ")");
    label.SetTextColour(kNewCue);
  } else if (const auto* id = std::get_if<NoticeTextId>(&notice)) {
    // Set by its id, whereas the plain notice below brings its finished text.
    label.SetTextId(id->textSymbol);
    label.SetTextColour(id->color.value_or(kPlain));
  } else if (const auto* plain = std::get_if<NoticePlain>(&notice)) {
    label.SetText(plain->text);
    label.SetTextColour(plain->color.value_or(kPlain));
  } else if (const auto* maintain = std::get_if<NoticeMaintain>(&notice)) {
    label.SetText(texts.Text("notice_maintain_1") + NumberText(maintain->time) +
                  texts.Text("notice_maintain_2"));
    label.SetTextColour(kMaintenance);
  }
}

}  // namespace game
