#pragma once
// What the managers ask of pages, by page: each page that offers one of these implements it. A
// manager reaches a page's script through the page manager and never includes a page.

#include <string_view>

namespace game {

// The info dialog "info": texts by id, and a named callback run once by its button.
class InfoBox {
 public:
  virtual ~InfoBox() = default;
  virtual void SetText(std::string_view title, std::string_view content,
                       std::string_view button) = 0;
  virtual void SetFunc(std::string_view callback) = 0;
};

// A page that redraws itself from the player record and changes nothing.
class Redrawable {
 public:
  virtual ~Redrawable() = default;
  virtual void UpdateInfo() = 0;
};

// A page that pays a rewarded video's grant: the level-up doubling, the cue repair.
class VideoReward {
 public:
  virtual ~VideoReward() = default;
  virtual void Video() = 0;
};

// The mini-games page: a spin of the wheel now offered.
class PrizeWheel {
 public:
  virtual ~PrizeWheel() = default;
  virtual void StartSpin1() = 0;
};

// The gift-pack page, told which pack of the channel's list to show alone (place from 1).
class GiftShop {
 public:
  virtual ~GiftShop() = default;
  virtual void SetSingleData(int place) = 0;
};

// The two-choice dialog "dual_choice": a question by text id, two answers by text id, and a named
// callback for either answer, run once when it is chosen.
class DualChoice {
 public:
  virtual ~DualChoice() = default;
  virtual void SetContent(std::string_view text, std::string_view choice1, std::string_view choice2,
                          bool show_close) = 0;
  virtual void SetChoice1Func(std::string_view callback) = 0;
  virtual void SetChoice2Func(std::string_view callback) = 0;
};

// The rules dialog "rulesdialog": one long text by id, which may be given before it opens.
class RulesText {
 public:
  virtual ~RulesText() = default;
  virtual void SetRuleText(std::string_view text_id) = 0;
};

// The city page "level": the player's match figures read afresh, then straight into a city's
// online duel, with no fee check or beginner guard.
class CityEntry {
 public:
  virtual ~CityEntry() = default;
  virtual void InitLevelData() = 0;
  virtual void EnterLevel(int city) = 0;
};

// The arena table room "arena_inside": the player leaves the table.
class ArenaTableExit {
 public:
  virtual ~ArenaTableExit() = default;
  virtual void Quitarena_inside() = 0;
};

// The start-up requests of the connecting page beyond the own profile, offered by a profile server
// that keeps them; their answers come back through the match manager.
class StartupRequests {
 public:
  virtual ~StartupRequests() = default;
  // The owned cues with their levels.
  virtual void RequestAllCue() = 0;
  // A board's score ranges; board -1 is the ladder tiers.
  virtual void RequestLadderScore(int board) = 0;
};

// The settings page "option": whether it shows the lesson launchers when it next opens.
class LessonSettings {
 public:
  virtual ~LessonSettings() = default;
  virtual void SetShowTut(bool shown) = 0;
};

// The promotions service: whether an announcement waits to be read.
class Announcements {
 public:
  virtual ~Announcements() = default;
  virtual bool HasAnnouncement() const = 0;
};

// The rented-cue end offer "endtrial": the cue it offers.
class TrialOffer {
 public:
  virtual ~TrialOffer() = default;
  virtual void SetCue(std::string_view cue) = 0;
};

}  // namespace game
