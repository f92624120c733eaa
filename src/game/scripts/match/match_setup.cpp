/*
 * Prepares a match, from the chosen level to the first aim at the break. SetLevelData and SetLevel
 * store the choice, StartLevel tears down the old scene and loads the new one, AddBall and the
 * training calls fill the registries, InitGame builds the two players and resets the per-match
 * fields, and GameHud opens the match page and points the cue. The registries hold plain pointers
 * to scene entities, so StopGame has to empty them together with the scene.
 */
#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/match_hud.h"

namespace game {
namespace {

constexpr int kBreakAimBall = 8;  // the cue points at the 8 before the break

}  // namespace

GameMgr::GameMgr(Game& game) : game_(game) {}

UserInfo GameMgr::DefaultOpponent() {
  UserInfo opponent;
  opponent.head = 1;
  opponent.cue = "cue_1";
  opponent.name = "ai";
  opponent.bself = false;
  return opponent;
}

void GameMgr::SetLevelData(const LevelData& row) {
  // Needed before StartLevel, which loads the scene named in this row.
  m_level_data = row;
}

void GameMgr::SetLevel(int mode, int level, std::optional<int> call_mode) {
  m_mode = mode;
  m_level = level;
  m_bTutorial = mode == MODE_TUTORIAL;
  m_bTraining = mode == MODE_TRAINING;
  // An absent call mode becomes CALL_NONE, so the last match's choice does not carry over.
  m_callMode = call_mode.value_or(CALL_NONE);
  game_.host.log.Print("SetLevel: level " + std::to_string(level));
}

void GameMgr::StartLevel() {
  game_.ui.OpenWindow("loading");
  StopGame();
  // Only a network match's rack comes from elsewhere (the host's, through the loading page).
  if (m_mode != MODE_WIFI) {
    game_.g_ball_layout.reset();
    game_.g_balls.clear();
  }
  // The loading page starts the loaded scene once it has shown its progress (and, in a network
  // match, once both sides are ready and the rack order is in).
  if (!game_.host.scene.Load(m_level_data.scene)) {
    game_.host.log.Print("StartLevel: the scene " + std::string(m_level_data.scene) +
                         " cannot be loaded");
  }
}

void GameMgr::StopGame() {
  game_.ForgetScene();
  game_.host.scene.Stop();
  game_.host.table.Clear();
  ent_game_timer = nullptr;
  ent_tutorial = nullptr;
  ent_training = nullptr;
  m_aiPlayer = nullptr;
  // The entities are gone with the scene; their registry must not outlive them.
  m_allBalls.clear();
  m_ballsForTraining.reset();
  m_trainingArea.reset();
}

void GameMgr::LoadScene() {
  m_allBalls.clear();
}

void GameMgr::AddBall(BallEntity& ball, int number) {
  // A number added twice keeps the later entity.
  m_allBalls[number] = &ball;
}

void GameMgr::AddTrainingBall(BallEntity& ball, int number) {
  if (!m_ballsForTraining) m_ballsForTraining.emplace();
  (*m_ballsForTraining)[number] = &ball;
  game_.host.log.Print("AddTrainingBall: " + std::to_string(number));
}

void GameMgr::AddTrainingArea(ent_area_trigger& area, std::string_view id) {
  if (!m_trainingArea) m_trainingArea.emplace();
  (*m_trainingArea)[std::string(id)] = &area;
}

ent_area_trigger* GameMgr::GetArea(std::string_view id) const {
  // No areas at all and an unknown id both give null, so callers must test the result.
  if (!m_trainingArea) return nullptr;
  const auto it = m_trainingArea->find(id);
  return it == m_trainingArea->end() ? nullptr : it->second;
}

void GameMgr::AddCalls(int index) {
  if (!m_calls) m_calls.emplace();
  m_calls->push_back(index);
  game_.host.log.Print("AddCalls: " + std::to_string(index));
}

PlayerInfo& GameMgr::CurPlayerInfo() {
  // The orders are 1 and 2, one for each player: if the local player has 2 and m_curOrder is 1,
  // index 1 is returned. at() throws while the list is empty, before InitPlayerData has run.
  return m_playerInfoList.at(m_playerInfoList.at(0).order == m_curOrder ? 0 : 1);
}

// Goes by the mode alone: in MODE_PK, InitPlayerData still starts the opponent as TYPE_ROBOT.
bool GameMgr::IsNetMode() const {
  return m_mode == MODE_PK || m_mode == MODE_CHANMPIN || m_mode == MODE_WIFI;
}

void GameMgr::InitGame() {
  game_.host.log.Print("InitGame");
  last_rule_message_.clear();
  platform::Page* hud = game_.ui.GetPage("game");
  // Null without the page or when its script is no MatchHud; DeclareWinner tests for that.
  m_hud = hud == nullptr ? nullptr : dynamic_cast<MatchHud*>(&hud->Script());
  InitPlayerData();
  ResetMatchFields();
  RecordUserdata& record = game_.record_userdata;
  if (game_.g_gamemodel == G_MODE_PK) {
    record.AddDailyTask("daily_task_entry_fee", m_level_data.fee);
  } else if (game_.g_gamemodel == G_MODE_ARENA) {
    const auto table = m_tableinfo.find(m_tableid);
    // The round indexes prizeList, so an unknown table or a round outside the list counts no fee.
    if (table != m_tableinfo.end() && m_curround >= 0 &&
        m_curround < static_cast<int>(table->second.prizeList.size())) {
      record.AddDailyTask("daily_task_entry_fee",
                          table->second.prizeList[static_cast<std::size_t>(m_curround)]);
    }
  }
  // The verdict lasts one match; m_arenaCollusion is not reset with it, so its memory of the last
  // opponent reaches the next match.
  m_bArenaCheating = false;
}

void GameMgr::InitPlayerData() {
  const UserData& data = game_.record_userdata.data;
  PlayerInfo own;
  own.order = RandomInt(game_.host.random, 1, 2);
  if (m_mode == MODE_TRAINING) {
    own.order = 1;
    own.ballSide = SIDE_SMALL;
  }
  own.playerType = TYPE_LOCAL;
  own.cueStick = data.userinfo.cue;
  own.playerName = game_.host.identity.DisplayName();
  own.bSymbolName = true;
  own.bready = false;

  PlayerInfo other;
  other.order = 3 - own.order;
  other.playerName = "Player2";
  other.bSymbolName = true;
  switch (m_mode) {
    case MODE_WIFI:
      other.playerType = TYPE_HUMAN;
      other.cueStick = data.userinfo.cue;
      other.bready = false;
      break;
    case MODE_LOCAL:
    case MODE_TUTORIAL:
    case MODE_TRAINING:
      other.playerType = TYPE_LOCAL;
      other.cueStick = data.userinfo.cue;
      break;
    default:
      other.playerType = TYPE_ROBOT;
      other.cueStick = "cue_1";
      break;
  }
  m_playerInfoList = {own, other};
  const std::size_t first = own.order == 1 ? 0 : 1;
  // Taken after the list is assigned, since both point into it; replacing or growing the list
  // would leave them dangling. The current player is the one with order 1, matching the m_curOrder
  // that ResetMatchFields sets.
  m_curPlayerInfo = &m_playerInfoList[first];
  m_waitingPlayerInfo = &m_playerInfoList[1 - first];
}

void GameMgr::ResetMatchFields() {
  m_ballsInPocketCurRound.clear();
  m_curOrder = 1;
  m_ballsMark.clear();
  m_bGameOver = false;
  m_curRound = 0;
  m_bBigBallsFinished = m_bSmallBallsFinished = false;
  m_bBreaking = true;
  m_entertount = 0;
  m_bfirstover = true;
  m_b8OffTable = false;
  m_addexp = 0;
  m_servertime = 30;
  m_bclientSimulateover = true;
  m_bOneShotFirstHit = false;
  m_bLose8 = false;
  // Zeroed here because an unranked match skips ResetRankScore and would otherwise keep the last
  // duel's numbers.
  m_scoreToAdd = m_rivalScoreToAdd = 0;
  m_bInGameTutShowed = false;
  m_comboPotCount = m_maxComboPotCount = 0;
}

void GameMgr::GameHud() {
  game_.ui.OpenWindow("game");
  platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr) return;
  cue_ball->SetCameraType(game_.record_userdata.data.camera);
  // Lessons leave here, with the page open and the camera set but no move enabled and no aim at
  // the rack.
  if (m_mode == MODE_TRAINING) return;
  SetMove(true);
  cue_ball->TurnCueToBall(kBreakAimBall);
}

}  // namespace game
