#pragma once
// The player record: the whole persistent state of the player, as the tree `data` that is stored
// with the coins and crystals. Every field is described once (Fields) and both the stored form and
// the completion of an older record are derived from that description.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/time_record.h"

namespace game {

using platform::TimeRecord;

// An owned or looked-up cue's upgrade state. Energy is absent in records of older builds; the
// first use gives the full energy.
struct CueState {
  int level = 0;
  double exp = 0;
  std::optional<double> energy;

  template <typename V>
  void Fields(V&& v) {
    v("level", level);
    v("exp", exp);
    v("energy", energy);
  }
};

// A rented cue: rented now, the rental's length in seconds, its start.
struct TrialState {
  bool btrial = false;
  double trial_maxtime = 0;
  TimeRecord trial_time;

  template <typename V>
  void Fields(V&& v) {
    v("btrial", btrial);
    v("trial_maxtime", trial_maxtime);
    v("trial_time", trial_time);
  }
};

// An achievement's progress and whether its reward was collected.
struct AchvState {
  double step = 0;
  bool bget = false;

  template <typename V>
  void Fields(V&& v) {
    v("step", step);
    v("bget", bget);
  }
};

// The seven-day login gift: rewards taken, a reward can be taken now, when the last was taken.
struct LoginState {
  int step = 0;
  bool breward = true;
  TimeRecord checktime;

  template <typename V>
  void Fields(V&& v) {
    v("step", step);
    v("breward", breward);
    v("checktime", checktime);
  }
};

// A ladder tier's score range, both ends included.
struct LadderTier {
  double minscore = 0;
  double maxscore = 0;

  template <typename V>
  void Fields(V&& v) {
    v("minscore", minscore);
    v("maxscore", maxscore);
  }
};

inline constexpr int kProfileFlags = 64;  // "archv1" to "archv64" in an uploaded profile

// A public profile: the own one, an opponent's, a peer's or a cached one.
struct UserInfo {
  int head = 9;
  double exp = 0;
  double game_win = 0;
  double game_total = 0;
  double balls_potted = 0;
  double total_winning = 0;
  double win_streak = 0;
  std::string info;
  std::string cue = "cue_1";
  std::string name;
  bool bself = true;
  double rank_score = 1000;
  double vipexp = 0;
  double trophy = 0;
  double total_trophy = 0;
  double champion = 0;
  // Written only into profiles that travel: money before an upload or a LAN join, the typed name
  // and peer flag of a network profile, and the collected-achievement flags.
  std::optional<double> jeton;
  std::optional<double> cash;
  std::optional<double> crystal;
  std::optional<bool> bnet;
  std::array<std::optional<bool>, kProfileFlags> archv{};

  template <typename V>
  void Fields(V&& v) {
    v("head", head);
    v("exp", exp);
    v("game_win", game_win);
    v("game_total", game_total);
    v("balls_potted", balls_potted);
    v("total_winning", total_winning);
    v("win_streak", win_streak);
    v("info", info);
    v("cue", cue);
    v("name", name);
    v("bself", bself);
    v("rank_score", rank_score);
    v("vipexp", vipexp);
    v("trophy", trophy);
    v("total_trophy", total_trophy);
    v("champion", champion);
    v("jeton", jeton);
    v("cash", cash);
    v("crystal", crystal);
    v("bnet", bnet);
    for (int i = 0; i < kProfileFlags; ++i) {
      v("archv" + std::to_string(i + 1), archv[static_cast<std::size_t>(i)]);
    }
  }
};

inline constexpr int kWinHistories = 10;  // PK levels and AI levels 1 to 10

// The record's tree. Defaults are those of a first start.
struct UserData {
  // Server address and one-time flags
  std::string serverip;
  bool bbuyjetonpack = false;
  bool brate = false;
  // Prize wheel
  std::string spin_index = "spin_reward";
  double spin_freetime = 0;
  // Cues and other possessions; an absent key reads as its zero value
  std::map<std::string, bool> cue;
  std::map<std::string, CueState> cueData;
  std::map<std::string, double> cue_chips;
  std::map<std::string, TrialState> trial_cue;
  std::optional<std::string> trial_curcue;
  std::map<std::string, bool> head;
  std::map<std::string, double> itemData{{"item_upgrade_1", 0}};
  std::map<std::string, double> chest;
  std::map<std::string, double> limit_pack;
  TimeRecord gift_save_time;
  // Daily tasks
  std::map<std::string, double> dailyTask;
  std::map<std::string, bool> dailyTaskState;
  std::map<std::string, bool> dailyTaskChestOpen;
  std::optional<TimeRecord> daily_task_time;
  bool bTodayTaskRead = false;
  // Options and display
  int sound = 1;
  int music = 1;
  int cue_sensibility = 1;
  int vibrate = 1;
  int line = 1;
  int camera = 1;
  int glaph_level = 0;
  bool bchangegraph = true;
  // The hidden counter of the odd-or-even game
  double exp = 0;
  // Online
  std::map<std::string, LadderTier> ladderscore{
      {"ladder1", {0, 1099}},    {"ladder2", {1100, 1299}}, {"ladder3", {1300, 1499}},
      {"ladder4", {1500, 1699}}, {"ladder5", {1700, 1899}}, {"ladder6", {1900, 5000}}};
  bool bupdateinfo = true;
  bool bupdateAllCueinfo = true;
  std::map<std::string, UserInfo> otherinfo;
  std::map<std::string, double> othername;
  bool bRaceBegin = false;
  // Profile
  UserInfo userinfo;
  // Progress
  std::map<std::string, AchvState> achv;
  double wincount = 0;
  bool bTutorial = false;
  double buyiapcount = 0;
  LoginState login;
  // Newest result first, "w" a win and "_" a loss.
  std::array<std::string, kWinHistories> levelWinRate = DefaultLevelWinRates();
  std::array<std::string, kWinHistories> aiWinRateCode = DefaultAiWinRates();
  int tut_spin = 2;
  int tut_bar = 2;
  int tut_cue = 2;
  int tut_head = 1;
  bool training_topspin_1 = false;
  bool training_backspin_1 = false;
  bool trail_maya = false;
  // Chat and VIP
  bool block_emotion = true;
  bool block_girl_emotion = true;
  TimeRecord vip_time;
  bool bactive_vip = true;

  static std::array<std::string, kWinHistories> DefaultLevelWinRates() {
    std::array<std::string, kWinHistories> rates;
    for (std::size_t i = 0; i < rates.size(); ++i) rates[i] = i < 2 ? "___" : "www";
    return rates;
  }

  // Level L: 11 - L wins, then L - 1 losses.
  static std::array<std::string, kWinHistories> DefaultAiWinRates() {
    std::array<std::string, kWinHistories> rates;
    for (std::size_t i = 0; i < rates.size(); ++i) {
      rates[i] = std::string(kWinHistories - i, 'w') + std::string(i, '_');
    }
    return rates;
  }

  template <typename V>
  void Fields(V&& v) {
    v("serverip", serverip);
    v("bbuyjetonpack", bbuyjetonpack);
    v("brate", brate);
    v("spin_index", spin_index);
    v("spin_freetime", spin_freetime);
    v("cue", cue);
    v("cueData", cueData);
    v("cue_chips", cue_chips);
    v("trial_cue", trial_cue);
    v("trial_curcue", trial_curcue);
    v("head", head);
    v("itemData", itemData);
    v("chest", chest);
    v("limit_pack", limit_pack);
    v("gift_save_time", gift_save_time);
    v("dailyTask", dailyTask);
    v("dailyTaskState", dailyTaskState);
    v("dailyTaskChestOpen", dailyTaskChestOpen);
    v("daily_task_time", daily_task_time);
    v("bTodayTaskRead", bTodayTaskRead);
    v("sound", sound);
    v("music", music);
    v("cue_sensibility", cue_sensibility);
    v("vibrate", vibrate);
    v("line", line);
    v("camera", camera);
    v("glaph_level", glaph_level);
    v("bchangegraph", bchangegraph);
    v("exp", exp);
    v("ladderscore", ladderscore);
    v("bupdateinfo", bupdateinfo);
    v("bupdateAllCueinfo", bupdateAllCueinfo);
    v("otherinfo", otherinfo);
    v("othername", othername);
    v("bRaceBegin", bRaceBegin);
    v("userinfo", userinfo);
    v("achv", achv);
    v("wincount", wincount);
    v("bTutorial", bTutorial);
    v("buyiapcount", buyiapcount);
    v("login", login);
    for (int i = 0; i < kWinHistories; ++i) {
      const std::string level = std::to_string(i + 1);
      v("levelWinRate_" + level, levelWinRate[static_cast<std::size_t>(i)]);
      v("aiWinRateCode_" + level, aiWinRateCode[static_cast<std::size_t>(i)]);
    }
    v("tut_spin", tut_spin);
    v("tut_bar", tut_bar);
    v("tut_cue", tut_cue);
    v("tut_head", tut_head);
    v("training_topspin_1", training_topspin_1);
    v("training_backspin_1", training_backspin_1);
    v("trail_maya", trail_maya);
    v("block_emotion", block_emotion);
    v("block_girl_emotion", block_girl_emotion);
    v("vip_time", vip_time);
    v("bactive_vip", bactive_vip);
  }
};

// The stored form: exactly the tree, the coins and the crystals.
struct SavedRecord {
  UserData data;
  double cash = 500;
  double crystal = 0;

  template <typename V>
  void Fields(V&& v) {
    v("data", data);
    v("cash", cash);
    v("crystal", crystal);
  }
};

}  // namespace game
