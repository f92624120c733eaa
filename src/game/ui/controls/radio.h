#pragma once
// Choice controls: the radio button (`radiobutton`) shown by image symbols, the material radio
// button (`mradiobutton`) shown by materials, the group box (`groupbox`) that keeps the radio
// buttons inside it mutually exclusive, and the check box (`checkbox`).
//
// A radio button tells its parent of a check with "RADIO_CHECK"; a group box answers every other
// child with "RADIO_SETCHECK", which unchecks it. Both travel as direct sends, told apart by the
// sender's name.

#include <set>
#include <string>
#include <string_view>

#include "game/ui/controls/widget_services.h"
#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"
#include "platform/value.h"

namespace game {

enum RadioState { RADIO_NORMAL = 0, RADIO_CHECKED = 1, RADIO_DISABLE = 2 };
enum MaterialRadioState {
  MATERIAL_RADIO_NORMAL = 0,
  MATERIAL_RADIO_CHECKED = 1,
  MATERIAL_RADIO_DISABLE = 2
};
enum CheckBoxState { CHECKBOX_NORMAL = 0, CHECKBOX_CHECKED = 1 };

class RadioButton final : public platform::ControlScript {
 public:
  explicit RadioButton(WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  void EventSizeChanged() override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int /*id*/, double /*x*/, double /*y*/) override { return 1; }
  int EventTouchEnd(int /*id*/, double /*x*/, double /*y*/) override { return 1; }
  int EventMessage(std::string_view sender, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override;

  void SetID(int id) { m_ID = id; }
  int GetID() const { return m_ID; }
  // A check tells the parent; `send_click` also raises "BN_CLICK". A disabled button shows the
  // selected image and stays disabled.
  void SetCheck(bool check, bool send_click);
  // Switches the radio's state between disabled and normal, raising "RADIO_DISABLE" at every
  // disabling and "RADIO_ENABLE" when it leaves the disabled state.
  void Enable(bool enable);
  // As the push button's: events on or off and a tint, the grey level when one is given.
  void EnableButton(const platform::Value& enable, const platform::Value& grey = {});
  bool GetEnable() const { return m_bEnAble; }
  int GetState() const { return m_state; }
  // Answers the parent's messages: "RADIO_SETCHECK" unchecks (1); anything else is left (0).
  int Event_Radio_SetCheck(std::string_view message, const platform::Value& p0,
                           const platform::Value& p1);

 private:
  void Configure(const platform::Tree& properties);
  void TellParent();

  WidgetServices services_;
  std::string m_normal, m_selected, m_disable, m_sound;
  platform::Control* m_object = nullptr;
  int m_state = RADIO_NORMAL;
  int m_ID = -1;
  bool m_bEnAble = true;
};

// The material radio button: every check, by touch or code, raises its messages again.
// Materials are shown as the control's symbol, which is the only look a control offers.
class MaterialRadioButton final : public platform::ControlScript {
 public:
  explicit MaterialRadioButton(WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventMessage(std::string_view sender, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override;

  void SetCheck(bool check);
  void Enable(bool enable);
  int GetState() const { return m_state; }
  int Event_Radio_SetCheck(std::string_view message, const platform::Value& p0,
                           const platform::Value& p1);

 private:
  void Configure(const platform::Tree& properties);
  void Check();

  WidgetServices services_;
  std::string m_normal, m_selected, m_disable, m_sound;
  platform::Control* m_object = nullptr;
  int m_state = MATERIAL_RADIO_NORMAL;
};

class GroupBox final : public platform::ControlScript {
 public:
  void Init(platform::Control& control) override { m_object = &control; }
  int EventInit(platform::Control& control) override;
  int EventMessage(std::string_view sender, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override;

  // Adds a copy of the control as the last child and listens to controls of its name.
  platform::Control& AddChild(platform::Control& child);
  // On "RADIO_CHECK", unchecks every child whose name differs from the checked one's. Never
  // consumes the message (0).
  int Event_Radio_Check(std::string_view message, const platform::Value& p0,
                        const platform::Value& p1);

 private:
  platform::Control* m_object = nullptr;
  std::set<std::string, std::less<>> m_bound;
};

class CheckBox final : public platform::ControlScript {
 public:
  explicit CheckBox(WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  void EventSizeChanged() override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int /*id*/, double /*x*/, double /*y*/) override { return 1; }
  int EventTouchEnd(int /*id*/, double /*x*/, double /*y*/) override { return 1; }

  // Raises "BN_CHECK" or "BN_UNCHECK" on a change, and always at the first use.
  void SetCheck(bool checked);
  // Sets the state and its image without a message.
  void Check(bool checked);
  bool GetCheck() const { return m_state == CHECKBOX_CHECKED; }

 private:
  void Configure(const platform::Tree& properties);
  void Show();

  WidgetServices services_;
  std::string m_normal, m_checked, m_sound;
  platform::Control* m_object = nullptr;
  int m_state = CHECKBOX_NORMAL;
  bool m_bInit = false;
};

}  // namespace game
