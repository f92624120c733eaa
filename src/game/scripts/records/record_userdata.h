#pragma once
// The player record manager: owns the tree `data`, completes and adopts it at load, fills the
// stored form at save, and holds the rules that read and change the record. Nothing here saves
// unless it says so; callers change the record and then save it whole.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/records/user_data.h"
#include "platform/record_storage.h"

namespace game {

class Game;

// What one chest gives: coins, perhaps an item, perhaps one cue fragment, and the chest's art.
struct ChestContents {
  struct Piece {
    std::string name;
    double count = 0;
  };
  double coins = 0;
  std::optional<Piece> item;
  std::optional<Piece> chip;
  int rank = 1;
};

// The stars of the three daily star chests.
inline constexpr std::array<int, 3> DailyTaskStarTarget{5, 10, 15};

// VIP benefits run for 30 days after the last product.
inline constexpr double kVipPeriodSeconds = 2592000;

class RecordUserdata final : public platform::StoredRecord {
 public:
  explicit RecordUserdata(Game& game) : game_(game) {}

  // Before the load: the lobby server address of the channel.
  void Init();
  // The storage hooks: adopt the stored record (completed from the defaults), fill the stored form.
  std::string Load(const platform::Tree& stored) override;
  void Save(platform::Tree& out) const override;
  UserData& GetRecord() { return data; }

  // Experience, levels and the profile's counters.
  void AddUserInfoCount(std::string_view name, double count = 1);
  int GetLv() const;
  static int GetLv(double exp);
  static double GetLvExp(int lv);

  // VIP.
  int GetVipLv() const;
  static int GetVipLv(double points);
  static double GetVipLvExp(int lv);
  bool IsActiveVip() const { return data.bactive_vip; }
  void CheckVipAcitive();

  // Achievements.
  AchvState& GetAchv(std::string_view name);
  void AddAchvCount(std::string_view name, double count = 1);
  bool IsCanAchv();

  // The login gift.
  LoginState& GetLogin() { return data.login; }
  bool IsCanLogin();

  // Daily tasks.
  void AddDailyTask(std::string_view name, double count);
  double GetDailyTaskCount(std::string_view name);
  bool IsTaskFinish(std::string_view name);
  void SetTaskRewardsTaken(std::string_view name);
  bool GetTaskState(std::string_view name);
  int GetAllDailyStars();
  bool IsDailyTaskChestOpen(int chest);
  void ResetAllDailyCount();

  // Tutorial, rating and options.
  bool IsTutorialDone() const { return data.bTutorial; }
  void SetTutorialDone();
  void Rate();
  void UpdateOption();

  // Cues.
  bool IsUnlockCue(std::string_view name);
  void UnlockCue(std::string_view name);
  CueState& CheckCueData(std::string_view name);
  int GetCueLevel(std::string_view name);
  void SetCueLevel(std::string_view name, int level);
  void AddCueLevel(std::string_view name, int n);
  double GetCueExp(std::string_view name);
  void AddCueExp(std::string_view name, double n);
  void ResetCueExp(std::string_view name);
  double GetCueEnergy(std::string_view name);
  void AddCueEnergy(std::string_view name, double n);
  void ResetCueEnergy(std::string_view name);
  // The cue the player plays: the rented cue in use, else the equipped one.
  std::string CurrentCue() const;

  // Rented cues.
  void Trial(std::string_view name, int days);
  bool IsTrial(std::string_view name);
  double GetTrialTime(std::string_view name);
  void CheckTrialCue();

  // Head icons.
  void UnlockHead(int index);
  bool IsUnlockHead(int index);
  static std::string_view GetHeadIconByIndex(int index);

  // Chests, items, fragments and limited packs; an absent entry reads as 0 and is stored.
  void AddChestCount(std::string_view name, double count = 1);
  double GetChestCount(std::string_view name);
  void AddItemCount(std::string_view name, double count);
  double GetItemCount(std::string_view name);
  void AddCueChip(std::string_view name, double count = 1);
  double GetCueChipCount(std::string_view name);
  int GetCueMakeCount(std::string_view name) const;
  void AddLimitPackCount(std::string_view name);
  double GetLimitPackCount(std::string_view name);
  ChestContents GetChestInfo(std::string_view chest);
  bool GiftPackCanPop(int place);

  UserData data;

 private:
  void PayLevelRewards(int before);

  Game& game_;
};

}  // namespace game
