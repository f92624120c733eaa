#include "game/scripts/records/record_userdata.h"

#include "game/scripts/game.h"
#include "game/scripts/records/record_tree.h"

namespace game {

void RecordUserdata::Init() {
  const GameConfig& config = game_.config;
  data.serverip = game_.channel.m_channel == "android_my" ? config.lobby_server_android_my
                                                          : config.lobby_server;
}

std::string RecordUserdata::Load(const platform::Tree& stored) {
  // The defaults of a first start, with this start's server address for a record that has none
  // and the start's money for a record without it.
  SavedRecord loaded;
  loaded.data.serverip = data.serverip;
  loaded.cash = game_.currency.m_cash;
  loaded.crystal = game_.currency.m_crystal;
  if (auto error = FromTree(stored, loaded); !error.empty()) return error;

  data = std::move(loaded.data);
  game_.currency.m_cash = loaded.cash;
  game_.currency.m_crystal = loaded.crystal;

  UpdateOption();
  LoginState& login = data.login;
  constexpr int kLoginDays = 7;
  if (!login.breward && login.checktime.IsSet() && game_.host.clock.IsNewDay(login.checktime) &&
      login.step < kLoginDays) {
    login.breward = true;
  }
  CheckVipAcitive();
  CheckTrialCue();
  return {};
}

void RecordUserdata::Save(platform::Tree& out) const {
  out = ToTree(SavedRecord{data, game_.currency.m_cash, game_.currency.m_crystal});
}

std::string RecordUserdata::CurrentCue() const {
  return data.trial_curcue.value_or(data.userinfo.cue);
}

}  // namespace game
