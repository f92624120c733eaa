#pragma once
// What the managers ask of pages, by page: each page that offers one of these implements it. A
// manager reaches a page's script through the page manager and never includes a page.

#include <string>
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

// The arena table room "arena_inside" as the hall and the match manager reach it: both seats
// redrawn, the fee of the player's round taken, and the coins of a side (1 the champion, 2 the
// challenger, any other both) flown to the pool.
class ArenaTableRoom {
 public:
  virtual ~ArenaTableRoom() = default;
  virtual void UpdateUser() = 0;
  virtual void PayFee() = 0;
  virtual void FlyMoneyToPool(int side) = 0;
};

// The arena hall "arena": one table's row redrawn (the whole list is Redrawable).
class ArenaHall {
 public:
  virtual ~ArenaHall() = default;
  virtual void UpdateInfoSingle(int table) = 0;
};

// The arena ranking panel, the script of the control "bg_arenarank_list" of the page
// "arena_ranking": slid in or out (its rows are Redrawable).
class ArenaRankingPanel {
 public:
  virtual ~ArenaRankingPanel() = default;
  virtual void SetOpen(bool open) = 0;
};

// The arena reward dialog "rewards": the place reached, the reward's kind and its amount, given
// before it opens.
class ArenaReward {
 public:
  virtual ~ArenaReward() = default;
  virtual void SetData(int place, std::string_view kind, std::string_view amount) = 0;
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

// The promotions service's promoted games, at places 0 to MoreGameCount() - 1. The service keeps
// in its own file which install rewards were paid, apart from the player record, so that each is
// paid once on a device. Its pictures and texts are the symbols "_game_icon_", "_game_tile_",
// "_game_desc_" and "_game_image_" followed by the place.
class PromotedGames {
 public:
  virtual ~PromotedGames() = default;
  virtual int MoreGameCount() const = 0;
  // "crystal" or "gold", and a whole number; 0 shows no reward.
  virtual std::string_view RewardKind(int place) const = 0;
  virtual double RewardValue(int place) const = 0;
  virtual bool RewardPaid(int place) const = 0;
  virtual bool Installed(int place) const = 0;
  virtual void OpenInstallPage(int place) = 0;
  virtual void MarkRewardPaid(int place) = 0;
  // Writes the service's own file of paid rewards.
  virtual void SaveRewards() = 0;
};

// The tournament bracket "tournament": whether its first match is still to end.
class TournamentBracket {
 public:
  virtual ~TournamentBracket() = default;
  virtual void SetFirst(bool first) = 0;
};

// The match screen "game": the lock that keeps touches on the table from turning the cue for a
// while after a stroke, so the finger that let go of the power bar does not swing the aim.
class AimLock {
 public:
  virtual ~AimLock() = default;
  // Touches on the table reach the cue again once `seconds` have run out.
  virtual void SetAimLock(double seconds) = 0;
};

// The arena table room "arena_inside": the head number of the player seated in a chair (1 the
// champion, 2 the challenger); 0 while the chair is empty. The chat history shows it beside the
// other chair's lines.
class ArenaSeats {
 public:
  virtual ~ArenaSeats() = default;
  virtual int SeatHead(int chair) const = 0;
};

// The top bar "public_bar", one page for the run that pages embed, reached through the field
// public_bar of the page manager. Its script is Redrawable (UpdateInfo redraws all but the live
// counters), and so is the script of its control "bar_return_3", which hands the call on to the
// bar: a page that holds only the control reaches the bar through it. CheckDailyTask performs the
// new day's reset of the daily tasks when it is due and sets the daily-task shortcut's call for
// attention.
class DailyTaskCheck {
 public:
  virtual ~DailyTaskCheck() = default;
  virtual void CheckDailyTask() = 0;
};

// The shop "iapshop": the cue list that its cue tab shows when it next opens (4 lists the
// player's owned and rented cues), and the cue tab redrawn after a cue changed elsewhere (its
// lists are not rebuilt).
class ShopCueList {
 public:
  virtual ~ShopCueList() = default;
  virtual void SetCueType(int type) = 0;
  virtual void UpdateType1() = 0;
};

// The chest opening dialog "chestopen": the content of a chest, granted and saved at once, before
// the dialog is opened to reveal it.
struct ChestContents;
class ChestOpening {
 public:
  virtual ~ChestOpening() = default;
  virtual void SetContent(const ChestContents& content) = 0;
};

// The mini-games page "minigames": its chest tab redrawn from the chest counts.
class ChestCounts {
 public:
  virtual ~ChestCounts() = default;
  virtual void UpdateType3() = 0;
};

}  // namespace game
