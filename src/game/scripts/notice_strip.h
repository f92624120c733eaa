#pragma once
// What the page manager asks of the notice strip page: a queue of announcements.

#include <optional>
#include <string_view>

#include "platform/ui.h"

namespace game {

class NoticeStrip {
 public:
  virtual ~NoticeStrip() = default;
  virtual void AddNoticeABeatB(std::string_view winner, std::string_view loser, bool final_match,
                               bool clear) = 0;
  virtual void AddNoticeABeatBFinal(std::string_view winner, std::string_view loser) = 0;
  virtual void AddNoticeAGetRank(std::string_view player, int rank) = 0;
  virtual void AddNotice(std::string_view text_id, std::optional<platform::Rgba> colour) = 0;
  virtual void AddNoticeText(std::string_view text, std::optional<platform::Rgba> colour) = 0;
  virtual void AddNoticeGetCue(std::string_view player, std::string_view cue) = 0;
  virtual void AddMaintain(double number) = 0;
};

}  // namespace game
