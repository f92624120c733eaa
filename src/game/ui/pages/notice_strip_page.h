#pragma once
// The notice strip "notice": a one-line banner that scrolls announcements across the top of
// whatever is showing, one announcement a pass, oldest first, and closes itself when none is left.
// The page manager keeps it above the windows opened after it; it lets every touch through.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/scripts/notice_strip.h"
#include "game/ui/page_script.h"

namespace game {

class Game;

// One announcement waiting for its pass. Names and typed texts are plain UTF-8; colours are
// fractions from 0 to 1, and a missing one takes its kind's own.
struct NoticeBeat {
  std::string player1, player2;
  bool bFinal = false;  // the winner took the table's last round
  bool bClear = false;  // the winner cleared the table
};
struct NoticeRank {
  std::string player;
  int rank = 0;  // the place reached in the arena ranking, from 1
};
struct NoticeCue {
  std::string player;
  std::string cueName;  // a cue row's name, "cue_22"
};
struct NoticeTextId {
  std::string textSymbol;
  std::optional<platform::Rgba> color;
};
struct NoticePlain {
  std::string text;
  std::optional<platform::Rgba> color;
};
struct NoticeMaintain {
  double time = 0;  // shown as it is given
};
using Notice =
    std::variant<NoticeBeat, NoticeRank, NoticeCue, NoticeTextId, NoticePlain, NoticeMaintain>;

class NoticeStripPage final : public ScriptedPage<NoticeStripPage>, public NoticeStrip {
 public:
  explicit NoticeStripPage(Game& game) : game_(game) {}

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  // A strip closed from outside lets the next announcement open it again.
  int EventDeactive(platform::Page& page) override;
  int EventTouchBegin(int, double, double) override { return 0; }
  int EventTouchMove(int, double, double) override { return 0; }
  int EventTouchEnd(int, double, double) override { return 0; }

  void AddNoticeABeatB(std::string_view winner, std::string_view loser, bool final_match,
                       bool clear) override;
  void AddNoticeABeatBFinal(std::string_view winner, std::string_view loser) override;
  void AddNoticeAGetRank(std::string_view player, int rank) override;
  void AddNotice(std::string_view text_id, std::optional<platform::Rgba> colour) override;
  void AddNoticeText(std::string_view text, std::optional<platform::Rgba> colour) override;
  void AddNoticeGetCue(std::string_view player, std::string_view cue) override;
  void AddMaintain(double number) override;

  // The announcements still to come, not the one scrolling.
  const std::deque<Notice>& Queue() const { return queue_; }

  bool m_bOpen = false;  // from the first pass of a run until the strip closes after the last

 private:
  void Add(Notice notice);
  // Starts the pass of the oldest announcement, or closes the strip when none is left.
  void ShowHead();
  void EndOfPass();
  void Compose(const Notice& notice, platform::Control& label);
  // Why an announcement cannot be shown, or nothing.
  std::optional<std::string> Unshowable(const Notice& notice) const;

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* dt_notice_ = nullptr;
  std::deque<Notice> queue_;
};

}  // namespace game
