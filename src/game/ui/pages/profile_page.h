#pragma once
// The player's own profile "userinfo": a card with the figures, the level, the ladder tier, the
// VIP badge and the cue in use, and a tab with the achievements, where a reached one is collected
// for experience. The legacy head picker "changehead" returns to it.

#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"

namespace game {

class Game;

class ProfilePage final : public ScriptedPage<ProfilePage>, public Redrawable {
 public:
  static constexpr int kCardTab = 1;
  static constexpr int kAchievementTab = 2;
  static constexpr int kDebugAchievementKey = 187;
  static constexpr double kDebugAchievementSteps = 10;

  explicit ProfilePage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void UpdateInfo() override;
  // The dot of the achievement tab alone.
  void UpdateNotice();

  // The tab shown: 1 the card, 2 the achievements; kept from one opening to the next.
  int m_type = kCardTab;

 private:
  int Event_Rbtn(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_ChangeHead(std::string_view, const platform::Value&, const platform::Value&);
  int Event_ChangeName(std::string_view, const platform::Value&, const platform::Value&);
  int Event_ClickCue(std::string_view, const platform::Value&, const platform::Value&);
  int Event_GetAchvReward(std::string_view, const platform::Value&, const platform::Value&);

  platform::Control* Find(std::string_view name);
  void Close();
  void ShowTabs();
  void DrawExperience();
  void DrawCard();
  void DrawCue();
  // The list, the achievements that can be collected first.
  void DrawAchievements();
  void BuildRows(platform::Control& list);
  void DrawRow(platform::Control& row, int index);
  void RedrawRowOf(int index);
  void Collect(int index);
  void AddDebugSteps();

  Game& game_;
  platform::Page* page_ = nullptr;
  // The row controls, made once, in list order, and the achievement each one shows (from 1).
  std::vector<platform::Control*> m_rows;
  std::vector<int> m_shown;
};

// The head picker that no page opens: a carousel of the first eight heads.
class ChangeHeadPage final : public ScriptedPage<ChangeHeadPage> {
 public:
  static constexpr int kHeads = 8;

  explicit ChangeHeadPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  int EventKeyUp(int key) override;

 private:
  int Event_ChooseHead(std::string_view, const platform::Value&, const platform::Value&);
  void Choose();

  Game& game_;
  platform::Page* page_ = nullptr;
  std::vector<platform::Control*> m_rows;
};

}  // namespace game
