/*
 * Chooses how strong the computer plays and whom the player meets, by handing the saved record,
 * the level, the remote settings and the host's random source to free functions that do the
 * calculation. The members here only gather those inputs, so the rules can be changed without
 * touching the manager.
 */
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/game.h"
#include "game/scripts/match/ai_strength.h"
#include "game/scripts/match/game_mgr.h"

namespace game {

std::optional<double> GameMgr::RemoteTarget(int level) const {
  // Level 3 reads "level_3" in the "dif" group; an empty result is passed on as it is.
  return game_.host.remote.Number("dif", "level_" + std::to_string(level));
}

void GameMgr::SetAIPlayer(AiPlayer& ai) {
  m_aiPlayer = &ai;
  // The level is drawn once and kept, and the properties are made from that same value, so the two
  // agree.
  m_aiLevel = GetAILevel();
  ai.SetProperty(GetAIProperty(*m_aiLevel));
}

int GameMgr::GetAILevel() {
  // The `game::` prefix is needed: inside the class the bare name would find this member instead
  // of the free function.
  return game::GetAILevel(game_.record_userdata.data, m_level, RemoteTarget(m_level),
                          game_.host.random);
}

AIProperty GameMgr::GetAIProperty(int lv) {
  return game::GetAIProperty(lv, game_.host.random);
}

bool GameMgr::IfSwitchAI() const {
  return game::IfSwitchAI(m_level, LevelHistory(game_.record_userdata.data, m_level),
                          RemoteTarget(m_level), game_.host.remote.Number("dif", "switchToAI"));
}

int GameMgr::GetDesireRivalScore(int level) const {
  const UserData& data = game_.record_userdata.data;
  return game::GetDesireRivalScore(
      data.userinfo.rank_score,
      GetDesireWinRate(level, LevelHistory(data, level), RemoteTarget(level)));
}

UserInfo GameMgr::GetOtherInfo(bool bnet) {
  UserData& data = game_.record_userdata.data;
  OpponentSetting setting;
  setting.level = m_level;
  setting.remote_target = RemoteTarget(m_level);
  setting.fee = m_level_data.fee;
  setting.own_cash = game_.currency.m_cash;
  setting.country = game_.host.identity.CountryCode();
  if (bnet) {
    // A cached opponent is used first. On a miss the profiles are requested, but nothing waits for
    // them: this call still returns a generated opponent.
    if (auto cached = TakeCachedOpponent(data, setting, game_.host.random)) return *cached;
    game_.host.server.RequestProfiles("cue_1", false);
  }
  return GenerateOpponent(data, setting, game_.host.random,
                          [this](int lv) { return game_.data_cue.GetRandCueNameByAILv(lv); });
}

}  // namespace game
