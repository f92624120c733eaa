#pragma once
// The clickable row of the reward lists (`rewarditem`): a promoted game with its picture, title,
// description and install reward, or a free gift. A drag that begins on a row goes on to its list,
// so the rows scroll it; a release on the row raises "BN_CLICK" with the row's ID, without a
// click sound.

#include <string>
#include <string_view>

#include "game/ui/controls/widget_services.h"
#include "platform/control_script.h"
#include "platform/ui.h"

namespace game {

class RewardItem final : public platform::ControlScript {
 public:
  // Screen units between two touch events beyond which the drag belongs to the list.
  static constexpr double kHandOverStep = 4;

  explicit RewardItem(WidgetServices services) : services_(services) {}

  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  void EventReleaseCapture() override;

  void EnableButton(bool enabled);
  void SetListBox(platform::Control* list) { m_listbox = list; }
  void SetID(int id) { m_ID = id; }
  int GetID() const { return m_ID; }
  void SetIcon(std::string_view symbol);
  void SetTitle(std::string_view text_id);
  void SetDescription(std::string_view text_id);
  // "crystal" or "gold" with a whole amount; an amount of 0 shows no reward.
  void SetReward(std::string_view kind, double value);
  void SetSymbol(std::string_view normal, std::string_view pressed);

  bool IsPressed() const { return m_pressed; }

 private:
  void ShowPressed(bool pressed);
  platform::Control* Child(std::string_view name) const;

  WidgetServices services_;
  platform::Control* m_object = nullptr;
  platform::Control* m_listbox = nullptr;
  std::string m_normal, m_press, m_disable;
  bool m_pressed = false;
  bool m_touching = false;
  double m_lastX = 0, m_lastY = 0;
  int m_ID = -1;
};

}  // namespace game
