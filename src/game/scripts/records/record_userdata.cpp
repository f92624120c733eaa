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
  if (!stored.IsObject()) return "the record is not a group";
  // The defaults of a first start, with this start's server address for a record that has none.
  UserData loaded;
  loaded.serverip = data.serverip;
  double cash = game_.currency.m_cash;
  double crystal = game_.currency.m_crystal;
  if (const platform::Tree* tree = stored.Find("data")) {
    if (auto error = FromTree(*tree, loaded, "data"); !error.empty()) return error;
  }
  if (const platform::Tree* tree = stored.Find("cash")) {
    if (auto error = FromTree(*tree, cash, "cash"); !error.empty()) return error;
  }
  if (const platform::Tree* tree = stored.Find("crystal")) {
    if (auto error = FromTree(*tree, crystal, "crystal"); !error.empty()) return error;
  }

  data = std::move(loaded);
  game_.currency.m_cash = cash;
  game_.currency.m_crystal = crystal;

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
  out["data"] = ToTree(data);
  out["cash"] = game_.currency.m_cash;
  out["crystal"] = game_.currency.m_crystal;
}

std::string RecordUserdata::CurrentCue() const {
  return data.trial_curcue.value_or(data.userinfo.cue);
}

}  // namespace game
