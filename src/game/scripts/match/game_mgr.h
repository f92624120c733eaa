#pragma once
// The match manager: the coming or running match — its mode, level row, players and whose turn
// it is, the record of the current shot and the result — and the opponent pool and arena clock
// that outlive matches. Each topic has its own file; this is the front.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/match/ai_strength.h"
#include "game/scripts/match/arena_collusion.h"
#include "game/scripts/match/player_info.h"
#include "game/scripts/match/server_records.h"
#include "game/scripts/match/shot_record.h"
#include "game/scripts/records/user_data.h"
#include "game/scripts/tables/level_table.h"
#include "platform/arena_lobby.h"
#include "platform/server_profiles.h"

namespace game {

class Game;
class MatchHud;
class MatchTick;

// An arena table. The rules come with the server's description of the table, the seats with its
// seat update, which it holds as it came; the table is drawn once both have arrived.
struct TableInfo : platform::TableSeats {
  int maxround = 0;               // rounds of the table; round maxround is the final
  double trophy = 0;              // trophies for winning the final
  std::vector<double> prizeList;  // the fee chain: entry r (from 0) is the fee of round r
  double prizeTotal = 0;          // the sum of the chain: the pool of the final
  int sceneindex = 0;             // the table's city row "level_" followed by this number
  bool described = false;         // the description has arrived
  bool seated = false;            // the seat update (the seats this table holds) has arrived
};

// The most rounds a table may have; a description with more is refused.
inline constexpr int kMaxArenaRounds = 50;

// The fee chain of a table, maxround + 1 amounts in coins: the first two are the round-1 fee, each
// later one the one before it times the factor, rounded up to whole hundreds. Empty when the
// numbers make no chain: maxround outside 1 to kMaxArenaRounds, a fee below 0, a factor not above
// 0, or an amount that is not finite.
std::vector<double> FeeChain(double initprize, double mutipower, int maxround);
// The fee of a round from 1, entry round + 1 of the chain; nothing when the table has no such
// round or has not been described.
std::optional<double> RoundFee(const TableInfo& table, int round);

class BallEntity;
class ent_area_trigger;
class AiPlayer;

// A lesson that judges its own shots in place of the 8-ball judge; while one is registered no turn
// clock runs and no ball in hand is given.
class LessonCheck {
 public:
  virtual ~LessonCheck() = default;
  // At the end of every shot, from RoundOver.
  virtual void CheckPocket() = 0;
};

class GameMgr {
 public:
  explicit GameMgr(Game& game);

  // Set-up, by the menus: the level row, the mode, the level and the call mode, then the start.
  void SetLevelData(const LevelData& row);
  void SetLevel(int mode, int level, std::optional<int> call_mode = std::nullopt);
  void StartLevel();
  // Tears the match scene down with its registries; safe when no match runs.
  void StopGame();
  void LoadScene();

  // The match's start, from the match tick: the players and the match fields, then the HUD.
  void InitGame();
  void GameHud();

  // Registrations by the scene's entities while the level loads.
  void AddBall(BallEntity& ball, int number);
  void AddTrainingBall(BallEntity& ball, int number);
  void AddTrainingArea(ent_area_trigger& area, std::string_view id);
  ent_area_trigger* GetArea(std::string_view id) const;
  void AddCalls(int index);

  // Ends the match for the winner, one of the two players, once: a later call in the same match
  // changes nothing. The flag is set when the match ends because the opponent left.
  void GameOver(PlayerInfo& winner, bool opponent_left = false);
  // Scores a ranked duel on the ladder: the local player's result, a loss on the 8 by either
  // player, and player 1's potted balls minus player 2's. The match's end saves the record.
  void ResetRankScore(bool bWin, bool bBlackIn, int ballDif);

  // The turn cycle. RoundBegin starts a turn; the host's end of a shot reaches RoundOver, which has
  // the shot judged and begins the next turn; the judge passes the turn with ChangePlayer.
  void RoundBegin();
  void RoundOver(std::optional<bool> client = std::nullopt);
  void ChangePlayer();
  void AITurn(bool on);
  // Every frame, from the match tick: the peer wait, the turn clock and the in-game hints.
  void Update(double dt);
  void TimeUp();
  void CheckInGameTut(double used);
  void PointToRandomBall();
  void SetAllBallsBreakingBouncing();
  void SetAllBallsNormalBouncing();
  // The cue ball back on its start spot, with ball in hand unless a lesson runs.
  void ResetWhiteBall();

  // Ball in hand for the player at the table; behind the break line while the break is to come.
  void SetMove(bool on);
  // The stroke: the cue ball was struck, and the turn clock and its countdown stop.
  void HitWhiteBall() { m_bHitWhiteBall = true; }
  void BallHit();
  void StopCountDown();
  // Gives both players their cues for the turn and loads the current player's into the table.
  void ResetCueData();

  // Whether a ball is a legal target of the player at the table, and whether he must call a
  // pocket before he shoots.
  bool CheckSide(int ball) const;
  bool IfCallBalls() const;

  // The judge: the shot's records from the table, then the verdict applied when it is at rest.
  void Logic(int ball, int pocket);
  void OnBallOffTable(int ball);
  void CheckBallsInPocket();
  // The pocket call: the choice switched on or off, and a pocket called (client set when the call
  // came from the peer).
  void BeginSelectBall(bool on);
  void SelectBag(int pocket, std::optional<bool> client = std::nullopt);
  // The break message: who breaks, outside the lessons.
  void GameInfoBreaking();
  // The first text id of the last rule message shown in this match; empty when none.
  const std::string& LastRuleMessage() const { return last_rule_message_; }

  PlayerInfo& CurPlayerInfo();
  // Modes in which the opponent counts as an online one.
  bool IsNetMode() const;

  // The computer opponent: its level and strength for this match, drawn when the scene's AI
  // player registers; whether a duel is played against it; the opponent profile to show.
  void SetAIPlayer(AiPlayer& ai);
  int GetAILevel();
  AIProperty GetAIProperty(int lv);
  bool IfSwitchAI() const;
  int GetDesireRivalScore(int level) const;
  // A cached real player's profile (bnet) when there is one, else a generated one.
  UserInfo GetOtherInfo(bool bnet);

  // The cache of real players' profiles (bnet) or the computer opponent's name pool.
  int GetOtherCount(bool bnet) const;
  // The i-th key from 1 in the map's order, or nothing.
  std::optional<std::string> GetOtherName(int i, bool bnet) const;
  void RemoveOhterName(std::string_view key, bool bnet);
  // Copies every name of the name table into the pool.
  void InitOtherName();

  // Answers of the profile server; each refuses what it cannot use with a log line.
  void GetUserInfoResult(const ServerProfile& p);
  // The profile of a row picked on a leaderboard, while the board is still open.
  void GetUserInfo(const ServerProfile& p);
  // The owned cues, "index/level_" each.
  void GetAllCueResult(std::string_view text);
  // The score range of ladder tier place + 1, place 0 to 5; the last one saves.
  void GetLadderScoreResult(int place, double minscore, double maxscore);
  void AddLadderRank(const platform::LadderRow& row);
  void AddRankList(std::string_view name, double score, std::string_view country, double id);
  void AddWeekRankList(std::string_view row, double score);
  // A board has arrived whole.
  void RequestOver();
  // The peer's profile, when the match page opens in a network match; its info is
  // "country_vipexp_titles".
  void GetWifiUserInfoResult(const UserInfo& p);

  // The arena server.
  void GetLobblyRoomCount(int room, double users, double tables);
  // The room list is complete: the room list page shows it.
  void GetLobblyRoomCountOver();
  // A table's rules and fee chain; entries above the current room's table count are dropped
  // first. A description out of range is refused with a log line.
  void GetTableInfo(int table, const platform::TableDescription& description);
  // A table's seats, for a described table and a round it has; the open hall and table room
  // redraw it.
  void UpdateTableInfo(int table, const platform::TableSeats& seats);
  // The opponent left: the first open of the table room, the match screen and the loading page
  // hears of it, or it waits in m_ohherleave for the match screen.
  void OtherLeave();
  // The link to the arena server is lost; the service's NAT punch-through server is lost.
  void LostServer();
  void LostNatServer();
  // Notices of the arena for everyone: a round won, maintenance to come, a rank reached.
  void MsgArenaRoundOver(std::string_view winner, std::string_view loser, bool final_round);
  void MsgMaintenance();
  void MsgRankChange(std::string_view player, int rank);
  // A ranking reward for the player: the place reached, the reward's kind and amount.
  void GetAreanaReward(int place, std::string_view kind, std::string_view amount);
  void ArenaRankReward(std::string_view kinds, std::string_view amounts, double seconds);
  void ArenaRank(int place, std::string_view name, std::string_view country, double trophy,
                 double id);
  // Another arena player got a notable cue.
  void MsgBuyCue(std::string_view player, std::string_view cue);
  // The occupied chairs of an arena table: 0, 1 or 2; 0 for a table not known.
  int GetTableUserCount(int table) const;
  // The link to the peer: interrupted, back, or lost (the computer then takes the peer's place,
  // or the player loses when the network is gone).
  void Pause();
  void Resume();
  void RetryConnectionSuccess();
  void RetryConnectionFail();
  // The platform found a foul in a replayed stroke; the replay of the last stroke is over.
  void Foul() { m_bFoul = true; }
  void ClientSimulateOver();
  // The arena server refused this version, or is down for maintenance.
  void VerMismatching();
  void ServerMaintain();
  // The peer's app went to the background or came back.
  void OtherEnterBack();
  void OtherEnterFront();

  // Play commands of a network match. Received ones arrive through PeerCommand or by their own
  // names; every value is the peer's and is checked before it is used.
  void PeerCommand(int id, double number, std::string_view text);
  void ServerTime(double t);
  void CleintOrder(double order);
  void WIFIChangeCue(std::string_view cue);
  // A chat line: the own one (bclient false) goes to the peer or the arena table; a peer's is
  // shown.
  void Talk(std::string_view text, bool bclient);
  void Emoticon(double n, std::string_view name);
  void Replay();
  // Sends a play command; only a network match has a peer.
  void SendPeerCommand(int id, double number, std::string_view text);

  // The host's rack order, one ball number per rack spot in spot order.
  void ClearBallLayout();
  void BallLayout(double n);

  // Notices of the table while a stroke runs.
  void CueHitBall(bool start_peer_messages);
  void BallHitBall();
  void OnWhiteBallHitBall(int ball, int order);
  void OnBallHitEdge(int ball);

  // Set-up.
  int m_mode = 0;   // 0 until SetLevel
  int m_level = 0;  // 0 until SetLevel
  LevelData m_level_data;
  int m_callMode = CALL_NONE;
  bool m_bTutorial = false;
  bool m_bTraining = false;

  // Players: slot 0 is the player of this device, slot 1 the opponent.
  std::vector<PlayerInfo> m_playerInfoList;
  int m_curOrder = 1;
  PlayerInfo* m_curPlayerInfo = nullptr;
  PlayerInfo* m_waitingPlayerInfo = nullptr;
  UserInfo m_otherinfo = DefaultOpponent();
  AiPlayer* m_aiPlayer = nullptr;
  // The level the computer opponent of the match scene plays at, drawn when it registered.
  std::optional<int> m_aiLevel;

  // Registries of the running scene.
  std::map<int, BallEntity*> m_allBalls;
  std::optional<std::map<int, BallEntity*>> m_ballsForTraining;
  std::optional<std::map<std::string, ent_area_trigger*, std::less<>>> m_trainingArea;
  std::optional<std::vector<int>> m_calls;
  MatchHud* m_hud = nullptr;
  MatchTick* ent_game_timer = nullptr;  // the running match tick node; dropped with the scene
  LessonCheck* ent_tutorial = nullptr;  // the running tutorial node
  LessonCheck* ent_training = nullptr;  // the running spin lesson node

  // Turn.
  int m_curRound = 0;
  double m_roundTimer = 0;  // seconds of the turn used
  double m_roundDur = 30;   // seconds of the turn
  double m_sendmsglimit_time = 0;
  bool m_bPause = false;
  bool m_bInGameTutRound = false;
  int m_callPockIndex = 0;  // the called pocket; 0 when none
  double m_servertime = 30;
  bool m_bclientSimulateover = true;
  bool m_bMovable = false;     // the cue ball is in hand
  bool m_bRoundBegin = false;  // the turn clock runs
  bool m_bHitWhiteBall = false;
  int m_playcountdownchannel = -1;  // the looping countdown sound; -1 when none plays
  bool m_bInGameTutShowed = false;

  // Shot record: the balls that left play in this shot, in order (the lessons read it), beside
  // the facts the judge reads in m_shotRecord.
  std::vector<int> m_ballsInPocketCurRound;
  bool m_bFoul = false;
  bool m_bTimeUp = false;
  bool m_bBallOffTable = false;
  bool m_bHitWrongBall = false;
  std::map<int, bool> m_ballsMark;
  bool m_bOneShotFirstHit = true;
  bool m_b8OffTable = false;
  bool m_bBreaking = true;
  bool m_bSmallBallsFinished = false;
  bool m_bBigBallsFinished = false;

  // Result.
  bool m_bGameOver = false;
  bool m_bWin = false;
  bool m_bLose8 = false;
  double m_addexp = 0;
  int m_entertount = 0;
  int m_comboPotCount = 0;
  int m_maxComboPotCount = 0;
  bool m_bfirstover = true;
  bool m_bDropLosePoint = false;  // this match's start took the unfinished-duel penalty
  double m_scoreToAdd = 0;
  double m_rivalScoreToAdd = 0;
  bool m_bArenaCheating = false;
  bool m_bOtherLeave = false;  // the last match ended because the opponent left
  ArenaCollusion m_arenaCollusion;

  // Where a counted match's profile goes; the log when no server takes it.
  platform::ProfileUploads* m_profileUploads = nullptr;

  // Arena: the table and round of an arena match, and the ranking period.
  int m_tableid = -1;
  int m_chairid = -1;
  int m_curround = 1;
  std::map<int, TableInfo> m_tableinfo;
  // An opponent-left report that no page has taken up yet.
  bool m_ohherleave = false;
  // The server announced maintenance since the last complete room list; the hall seats nobody.
  bool m_bserver_maintain = false;
  // The lobby room the player last asked to enter, until the hall leaves it: the room of the
  // tables described when the network match service knows of none (it has no server).
  int m_lobby_roomid = 0;
  // Seconds left in the arena ranking period; the frame update counts it down.
  double m_arena_time = 0;

  // Leaderboards, as downloaded; kept for the whole run. Board b of the ladder is entry b - 1.
  std::vector<RankEntry> m_ranklist;
  std::vector<RankEntry> m_week_ranklist;
  std::array<std::vector<LadderEntry>, 6> m_ladder_rank;
  // The arena ranking by place from 1, and field i ("_"-joined) of the reward texts for place i.
  std::map<int, RankEntry> m_arena_ranklist;
  std::string m_arena_reward_name;
  std::string m_arena_reward_count;
  std::map<int, LobbyRoom> m_lobby_room;
  // Seconds left of the wait for a peer whose app is in the background; 0 when none.
  double m_wait_other_time = 0;

  // The rack numbers received so far; the rack becomes g_ball_layout once all fifteen are in.
  std::vector<int> m_ballLayoutIn;
  // Game time of the last ball-collision sound, seconds.
  double m_limithitballtime = 0;
  // The facts of the running shot, from the table's notices.
  ShotRecord m_shotRecord;

  // The opponent profile before any menu set one.
  static UserInfo DefaultOpponent();

 private:
  // The operator's target win rate for a level, when the remote settings give one.
  std::optional<double> RemoteTarget(int level) const;
  void InitPlayerData();
  void ResetMatchFields();
  // The match in the player's profile; for duels, LAN and arena matches.
  void AddPkCount();
  void JudgeArenaCheating(bool opponent_left);
  // The player of this device is at the table.
  bool LocalTurn() const;
  // Shows a rule message on the HUD.
  void ShowRule(std::string_view first, std::string_view second = {});
  void ShowLines(bool guide);
  void SetCameraFromOption();
  bool LessonRuns() const { return ent_tutorial != nullptr || ent_training != nullptr; }

  Game& game_;
  std::string last_rule_message_;
};

}  // namespace game
