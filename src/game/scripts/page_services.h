#pragma once
// What the managers ask of pages, by page: each page that offers one of these implements it. A
// manager reaches a page's script through the page manager and never includes a page.

#include <optional>
#include <string>
#include <string_view>

#include "platform/tree.h"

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

// What the menus ask of the network match service before a match, offered by a service that
// has the duel search, LAN rooms and the arena lobby; the menus write a log line when it lacks
// them.
struct LevelData;
struct UserInfo;
class MatchLobby {
 public:
  virtual ~MatchLobby() = default;
  // The coming duel search: its city, and the rank score near which it looks.
  virtual void SetMatchLevel(int city, int desired_score) = 0;
  // Forgets the duel's server link and client state.
  virtual void ClearServerAndClient() = 0;
  // Forgets the LAN rooms seen and made.
  virtual void ResetLan() = 0;
  // Makes a LAN room for a city, hosted by the profile.
  virtual void CreateLanRoom(const LevelData& city, const UserInfo& host) = 0;
  // Asks the arena lobby at a server address how many rooms it has; the answer comes back
  // through the match manager.
  virtual void RequestLobbyRoomCount(std::string_view server, std::string_view channel) = 0;
};

// What the end of a match and the loading page ask of the network match service beyond
// platform::NetMatch (leaving a game is its Shutdown). A service that lacks it is told nothing.
class MatchLink {
 public:
  virtual ~MatchLink() = default;
  // From now on the peer's messages are not handled and none is posted.
  virtual void StopMessages() = 0;
  // An arena round for the arena server: won, the round from 1, and whether the player quit it.
  virtual void ReportArenaRound(bool won, int round, bool quit) = 0;
  // The host's rack order: "ball1" to "ball15", each the ball number on that rack spot.
  virtual void PostRackOrder(const platform::Tree& order) = 0;
  // This side has loaded the match; the service answers "RaceStart" once both sides have.
  virtual void ReportLoadOver() = 0;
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

// What the shot controls ask of the network match service beyond platform::NetMatch: the own
// stroke and the own aim go to the peer, whose side replays them. A service that lacks it is told
// nothing.
class PeerShots {
 public:
  virtual ~PeerShots() = default;
  // The stroke just struck, with the cue force it was struck with.
  virtual void SendStroke(double force) = 0;
  // The cue's aim as it points now, after a turn of the fine-aim wheel.
  virtual void SendAim() = 0;
};

// A player in the room of an online duel, as that player's device sent the profile: the name as
// typed, the head number, the info text ("country_vipexp", or with "_titles" after it) and the
// rank score when it was sent.
struct RoomUser {
  std::string name;
  int head = 0;
  std::string info;
  std::optional<double> rank_score;
};

// What the versus page asks of the network match service for the online duel beyond
// platform::NetMatch (leaving the game is its Shutdown, the room's host its IsHost). The search
// runs by the city and score the menus gave it (MatchLobby); its answers are the desktop events
// "CreateRoom", "RefreshRoom", "UserUpdate", "StartLoading", "JoinRoomFailed", "natlost" and
// "RetryConnection". A service that lacks it has no online duel, and every duel is then played
// against the computer opponent.
class DuelSearch {
 public:
  virtual ~DuelSearch() = default;
  virtual void StartSearch() = 0;
  // Takes this player out of the search; safe when none runs.
  virtual void StopSearch() = 0;
  // A room for the duel in a city, made or joined with the own profile as the peer will see it.
  virtual void CreateRoom(const LevelData& city, const UserInfo& profile) = 0;
  virtual void JoinRoom(int room, const UserInfo& profile) = 0;
  // The players in the room, this device's place among them from 0, and a player by place.
  virtual int RoomUserCount() const = 0;
  virtual int OwnRoomIndex() const = 0;
  virtual std::optional<RoomUser> RoomUserAt(int index) const = 0;
  // The room's host starts the match; both sides then receive "StartLoading".
  virtual void StartRace() = 0;
  // The search goes on through the server when the direct link to a room failed.
  virtual void CloudFallback() = 0;
  // Back in the room after a match, ready for a rematch.
  virtual void SetClientJoin() = 0;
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
