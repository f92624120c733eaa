#pragma once
// The cue care dialog "cueupdate": one owned cue with its grade, level stars, stats (lowered while
// the cue is broken) and battery, where the player equips it, repairs it for coins or for a
// rewarded video, and upgrades it with experience, upgrade woods and coins or crystals. While it
// is open it holds the shared top bar, and gives it back to the page it came from when it closes.

#include <string>
#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/ui.h"

namespace game {

class Game;
struct CueRow;

class CueCarePage final : public ScriptedPage<CueCarePage>, public Redrawable, public VideoReward {
 public:
  explicit CueCarePage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  // The cue shown: its name as the first open parameter.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void UpdateInfo() override;
  // A rewarded video asked for here has run to its end: the cue last shown gets its full energy,
  // also when the dialog was closed meanwhile.
  void Video() override;

  // Development keys of the test channel; neither saves.
  static constexpr int kReadyToUpgradeKey = 187;  // the next level's experience and woods
  static constexpr int kBreakCueKey = 189;        // the whole energy taken

  std::string m_type;  // the name of the cue shown; the equipped cue until an opener gives one
  std::string m_public_bar_parent_name;  // the page that held the top bar before this dialog

 private:
  int Event_UseCue(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Fix(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Video(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Upgrade(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  void Close();
  void TakeTopBar();
  void GiveTopBarBack();
  // The row of the cue shown when the player owns it; nullptr otherwise, and nothing is changed.
  const CueRow* OwnedRow();
  void DrawStats(const CueRow& row);
  void DrawStars(int level, bool owned);
  void DrawBattery(const CueRow& row, bool owned);
  void DrawUpgrade(const CueRow& row);
  void DrawUseState();
  void Warn(std::string_view text_id);
  // After every change of the cue: the dialog and the shop's cue tab.
  void Redraw();
  void MakeReadyToUpgrade();
  void BreakCue();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* icon_cue_ = nullptr;
  platform::Control* cue_name_ = nullptr;
  platform::Control* rank_1_ = nullptr;
  platform::Control* rank_2_ = nullptr;
  platform::Control* battery_ = nullptr;
  platform::Control* battery_bar_ = nullptr;
  platform::Control* battery_icon_ = nullptr;
  platform::Control* broken_ = nullptr;
  platform::Control* btn_fix_ = nullptr;
  bool fix_offered_ = false;  // whether the last drawing showed the repair button
  bool on_top_ = false;       // whether the dialog stood on top of the dialogs last frame
  platform::Control* repair_price_ = nullptr;
  platform::Control* btn_video_ = nullptr;
  platform::Control* panel_upgrade_ = nullptr;
  platform::Control* max_label_ = nullptr;
  platform::Control* exp_bar_ = nullptr;
  platform::Control* exp_text_ = nullptr;
  platform::Control* item_icon_ = nullptr;
  platform::Control* item_name_ = nullptr;
  platform::Control* item_count_ = nullptr;
  platform::Control* price_icon_ = nullptr;
  platform::Control* price_ = nullptr;
  platform::Control* price_old_ = nullptr;
  platform::Control* price_new_ = nullptr;
  platform::Control* vip_badge_ = nullptr;
  platform::Control* use_state_ = nullptr;
  platform::Control* btn_use_ = nullptr;
  platform::Control* warning_ = nullptr;
};

}  // namespace game
