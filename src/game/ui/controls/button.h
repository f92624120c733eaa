#pragma once
// The three buttons: the push button (`button`), the hold button (`steerbutton`), whose owner
// reads whether it is held, and the list button (`listbutton`), a push button inside a kinetic
// list that hands a drag over to the list.

#include <string>
#include <string_view>

#include "game/ui/controls/widget_services.h"
#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"
#include "platform/value.h"

namespace game {

enum ButtonState { BUTTON_NORMAL = 0, BUTTON_PRESS = 1 };
enum SteerButtonState { STEER_BUTTON_NORMAL = 0, STEER_BUTTON_PRESS = 1 };
// The kinds of the touch events a list button hands to its list.
enum TouchEventKind { EVENT_TOUCHBEGIN = 3, EVENT_TOUCHMOVE = 4, EVENT_TOUCHEND = 5 };

// The child that the page manager attaches to a button to point at it.
inline constexpr std::string_view kPointingHand = "ani_hand";

// What the three buttons share: the control, its two symbols, the ID its click carries and the
// one touch it holds at a time.
class ButtonCore : public platform::ControlScript {
 public:
  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;

  void SetID(int id) { m_ID = id; }
  int GetID() const { return m_ID; }
  // Both symbols are kept and the normal one is shown at once.
  void SetSymbol(std::string_view normal, std::string_view press);
  bool GetEnable() const { return m_bEnAble; }
  bool IsPress() const { return m_state == BUTTON_PRESS; }

 protected:
  ButtonCore(WidgetServices services, const platform::Tree& properties);
  virtual void Configure(const platform::Tree& properties);

  // Takes the control at EventInit: normal symbol and state, the layout ID.
  void TakeControl(platform::Control& control);
  void Show(int state);
  // Switches the control's events and sets its tint.
  void SetEnabled(bool enabled, platform::Rgba tint);
  bool Hits(double x, double y) const { return m_object->HitTest(x, y); }
  void RaiseClick();
  void RestPressAnimation(std::string_view animation);

  WidgetServices services_;
  std::string m_normal, m_press, m_sound, m_pressAnim;
  platform::Control* m_object = nullptr;
  int m_state = BUTTON_NORMAL;
  bool m_bTouchBegin = false;
  bool m_bEnAble = true;
  int m_ID = -1;
};

// Raises "BN_CLICK" when released on itself or pressed from code.
class Button final : public ButtonCore {
 public:
  explicit Button(WidgetServices services, const platform::Tree& properties = {});

  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  void EventReleaseCapture() override;
  void EventAnimOver(std::string_view animation) override;

  // Only the boolean true enables. A grey level given (anything but absent or false) sets the
  // tint in both cases; without one a disabled button is tinted 0.4.
  void EnableButton(const platform::Value& enable, const platform::Value& grey = {});
  // Shows the normal symbol, or the disable symbol when the layout names one; no tint.
  void Enable(bool enable);
  // A click: the message, then the press animation, the pointing hand hidden, the sound.
  void Pressed();
  int EventPress() override {
    Pressed();
    return 1;
  }
  // True once the page manager has attached a pointing hand, shown or not.
  bool IsHandAnimOn() const;

 private:
  void Configure(const platform::Tree& properties) override;

  std::string m_disable;
  platform::Vec2 m_hitSize;
};

// Held from touch-down to release wherever the finger goes; raises nothing.
class SteerButton final : public ButtonCore {
 public:
  explicit SteerButton(WidgetServices services, const platform::Tree& properties = {});

  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  void EventReleaseCapture() override;
  void EventAnimOver(std::string_view animation) override;

  void EnableButton(const platform::Value& enable);
};

// A push button in a kinetic list: a finger that moves more than kHandOverStep between two
// events is handed to the list, which scrolls from there.
class ListButton final : public ButtonCore {
 public:
  // Screen units between two touch events beyond which the drag belongs to the list.
  static constexpr double kHandOverStep = 4;

  explicit ListButton(WidgetServices services, const platform::Tree& properties = {});

  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;
  void EventReleaseCapture() override;

  // A click from code, as a release on the button.
  int EventPress() override;
  void EnableButton(const platform::Value& enable);
  // The list that receives this button's drags; nullptr keeps every drag on the button.
  void SetListBox(platform::Control* list) { m_listbox = list; }

 private:
  double m_lastX = 0, m_lastY = 0;
  platform::Control* m_listbox = nullptr;
};

// The enable flag as the buttons read it: only the boolean true enables.
bool IsBooleanTrue(const platform::Value& value);

}  // namespace game
