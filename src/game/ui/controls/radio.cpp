/*
 * Runs radio buttons, the group that unchecks the others when one is checked, and check boxes,
 * each choice control being a small state and a symbol that shows it. A touch or a SetCheck call
 * checks a radio button, which sends its layout ID to its parent; the group finds the child with
 * that ID and sends the other children a message that unchecks them. Unchecking sends nothing
 * back, so the exchange ends there. Both ends ignore senders whose names they do not expect. Most
 * methods use the control stored by Init or EventInit, so one of these must run first.
 */
#include "game/ui/controls/radio.h"

#include "game/ui/controls/button.h"
#include "game/ui/controls/properties.h"

namespace game {

namespace {

constexpr std::string_view kRadioCheck = "RADIO_CHECK";
constexpr std::string_view kRadioSetCheck = "RADIO_SETCHECK";

// Message parameters carry the ID as a number; the group casts it back to int before comparing.
double IdOf(const platform::Control& control) {
  return static_cast<double>(control.LayoutId());
}

// Whether a direct send came from the control's parent.
bool FromParent(platform::Control* control, std::string_view sender) {
  platform::Control* parent = control == nullptr ? nullptr : control->Parent();
  return parent != nullptr && parent->Name() == sender;
}

// A control without a parent simply tells no one, and its own check still stands.
void SendCheckToParent(platform::Control& control) {
  if (platform::Control* parent = control.Parent()) {
    control.Send(*parent, kRadioCheck, IdOf(control), 0.0);
  }
}

}  // namespace

RadioButton::RadioButton(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  Configure(properties);
}

void RadioButton::Configure(const platform::Tree& properties) {
  m_normal = PropertyText(properties, "normal", "");
  m_selected = PropertyText(properties, "selected", "");
  m_disable = PropertyText(properties, "disable", "");
  m_sound = PropertyText(properties, "sound", "");
}

void RadioButton::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

int RadioButton::EventInit(platform::Control& control) {
  m_object = &control;
  m_object->SetSymbol(m_normal);
  m_state = RADIO_NORMAL;
  // Replaces an ID given earlier through SetID, so a custom ID has to be set after this event.
  m_ID = control.LayoutId();
  return 1;
}

void RadioButton::EventSizeChanged() {
  m_object->SetSymbol(m_state == RADIO_CHECKED ? m_selected : m_normal);
}

int RadioButton::EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) {
  // A checked or disabled button takes the touch and does nothing, so a touch cannot uncheck a
  // radio button; only a check elsewhere in the group or code does.
  if (m_state != RADIO_NORMAL) return 1;
  m_object->SetSymbol(m_selected);
  m_state = RADIO_CHECKED;
  SendCheckToParent(*m_object);
  // The click carries m_ID, which SetID may change, while the message to the parent carries the
  // layout ID, the one the group searches by.
  m_object->Raise("BN_CLICK", static_cast<double>(m_ID), 0.0);
  PlaySoundFile(services_.audio, m_sound);
  return 1;
}

int RadioButton::EventMessage(std::string_view sender, std::string_view message,
                              const platform::Value& p0, const platform::Value& p1) {
  if (!FromParent(m_object, sender)) return 0;
  return Event_Radio_SetCheck(message, p0, p1);
}

void RadioButton::SetCheck(bool check, bool send_click) {
  if (!check) {
    m_object->SetSymbol(m_normal);
    // Only a checked button goes back to normal, so an uncheck sent by the group does not enable a
    // disabled one.
    if (m_state == RADIO_CHECKED) m_state = RADIO_NORMAL;
    return;
  }
  m_object->SetSymbol(m_selected);
  // Checking a button that is already checked ends here, without telling the parent or raising the
  // click again.
  if (m_state != RADIO_NORMAL) return;
  m_state = RADIO_CHECKED;
  SendCheckToParent(*m_object);
  if (send_click) m_object->Raise("BN_CLICK", static_cast<double>(m_ID), 0.0);
}

void RadioButton::Enable(bool enable) {
  if (!enable) {
    m_object->SetSymbol(m_disable);
    m_state = RADIO_DISABLE;
    m_object->Raise("RADIO_DISABLE", IdOf(*m_object), 0.0);
    return;
  }
  // Enabling a normal or checked button changes nothing, so a check survives it; a button that
  // leaves the disabled state comes back unchecked.
  if (m_state != RADIO_DISABLE) return;
  m_object->SetSymbol(m_normal);
  m_state = RADIO_NORMAL;
  m_object->Raise("RADIO_ENABLE", IdOf(*m_object), 0.0);
}

// Works apart from Enable: it changes the input, the tint and m_bEnAble but leaves m_state alone,
// so GetState does not show it.
void RadioButton::EnableButton(const platform::Value& enable, const platform::Value& grey) {
  m_bEnAble = IsBooleanTrue(enable);
  m_object->SetInputEnabled(m_bEnAble);
  const bool* grey_flag = std::get_if<bool>(&grey);
  // An absent grey or a plain false selects the standard tint. A number is used as the level: 0.5
  // gives the tint 0.5, 0.5, 0.5 with full alpha, whether the button is enabled or not.
  if (!platform::IsAbsent(grey) && !(grey_flag != nullptr && !*grey_flag)) {
    const double level = platform::AsNumber(grey);
    m_object->SetTint({level, level, level, 1});
  } else {
    m_object->SetTint(m_bEnAble ? kEnabledTint : kDisabledTint);
  }
}

int RadioButton::Event_Radio_SetCheck(std::string_view message, const platform::Value& /*p0*/,
                                      const platform::Value& /*p1*/) {
  if (message != kRadioSetCheck) return 0;
  SetCheck(false, false);
  return 1;
}

MaterialRadioButton::MaterialRadioButton(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  Configure(properties);
}

void MaterialRadioButton::Configure(const platform::Tree& properties) {
  m_normal = PropertyText(properties, "normal", "");
  m_selected = PropertyText(properties, "selected", "");
  m_disable = PropertyText(properties, "disable", "");
  m_sound = PropertyText(properties, "sound", "");
}

void MaterialRadioButton::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

int MaterialRadioButton::EventInit(platform::Control& control) {
  m_object = &control;
  m_object->SetSymbol(m_normal);
  m_state = MATERIAL_RADIO_NORMAL;
  return 1;
}

int MaterialRadioButton::EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) {
  // Read before Check, which overwrites the state; the sound then plays only when the touch checks
  // a normal button, though the messages go out on each touch.
  const bool was_normal = m_state == MATERIAL_RADIO_NORMAL;
  Check();
  if (was_normal) PlaySoundFile(services_.audio, m_sound);
  return 1;
}

int MaterialRadioButton::EventMessage(std::string_view sender, std::string_view message,
                                      const platform::Value& p0, const platform::Value& p1) {
  if (!FromParent(m_object, sender)) return 0;
  return Event_Radio_SetCheck(message, p0, p1);
}

void MaterialRadioButton::Check() {
  m_object->SetSymbol(m_selected);
  m_state = MATERIAL_RADIO_CHECKED;
  SendCheckToParent(*m_object);
  m_object->Raise("BN_CLICK", IdOf(*m_object), 0.0);
}

void MaterialRadioButton::SetCheck(bool check) {
  if (check) {
    Check();
    return;
  }
  m_object->SetSymbol(m_normal);
  m_state = MATERIAL_RADIO_NORMAL;
}

void MaterialRadioButton::Enable(bool enable) {
  // Returns when the button is already on the requested side, so repeated calls raise nothing and
  // enabling keeps a check.
  if (enable == (m_state != MATERIAL_RADIO_DISABLE)) return;
  m_object->SetSymbol(enable ? m_normal : m_disable);
  m_state = enable ? MATERIAL_RADIO_NORMAL : MATERIAL_RADIO_DISABLE;
  m_object->Raise(enable ? "RADIO_ENABLE" : "RADIO_DISABLE", IdOf(*m_object), 0.0);
}

int MaterialRadioButton::Event_Radio_SetCheck(std::string_view message,
                                              const platform::Value& /*p0*/,
                                              const platform::Value& /*p1*/) {
  if (message != kRadioSetCheck) return 0;
  SetCheck(false);
  return 1;
}

// Records the names of the direct children present now. The group drops messages from any other
// name, so a child added later should come through AddChild.
int GroupBox::EventInit(platform::Control& control) {
  m_object = &control;
  for (int i = 0; i < control.ChildCount(); ++i) {
    if (platform::Control* child = control.Child(i)) m_bound.emplace(child->Name());
  }
  return 1;
}

int GroupBox::EventMessage(std::string_view sender, std::string_view message,
                           const platform::Value& p0, const platform::Value& p1) {
  if (!m_bound.contains(sender)) return 0;
  return Event_Radio_Check(message, p0, p1);
}

platform::Control& GroupBox::AddChild(platform::Control& child) {
  platform::Control& copy = m_object->AddClone(child);
  // The copy's own name is recorded, since that is the name its messages will arrive under.
  m_bound.emplace(copy.Name());
  return copy;
}

int GroupBox::Event_Radio_Check(std::string_view message, const platform::Value& p0,
                                const platform::Value& /*p1*/) {
  if (message != kRadioCheck) return 0;
  const int sender_id = static_cast<int>(platform::AsNumber(p0));
  std::string sender_name;
  // Turns the ID into a name. The first child with the ID wins, so IDs should be unique within a
  // group; if none matches, the name stays empty and every child with a name is unchecked.
  for (int i = 0; i < m_object->ChildCount(); ++i) {
    platform::Control* child = m_object->Child(i);
    if (child != nullptr && child->LayoutId() == sender_id) {
      sender_name = child->Name();
      break;
    }
  }
  for (int i = 0; i < m_object->ChildCount(); ++i) {
    platform::Control* child = m_object->Child(i);
    if (child != nullptr && child->Name() != sender_name) {
      // Goes to all other children, whatever their kind; a radio button accepts it because the
      // sender is its parent.
      m_object->Send(*child, kRadioSetCheck, 0.0, 0.0);
    }
  }
  return 0;
}

CheckBox::CheckBox(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  Configure(properties);
}

void CheckBox::Configure(const platform::Tree& properties) {
  m_normal = PropertyText(properties, "normal", "");
  m_checked = PropertyText(properties, "checked", "");
  m_sound = PropertyText(properties, "sound", "");
}

void CheckBox::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

int CheckBox::EventInit(platform::Control& control) {
  m_object = &control;
  m_state = CHECKBOX_NORMAL;
  Show();
  return 1;
}

void CheckBox::EventSizeChanged() {
  Show();
}

int CheckBox::EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) {
  // A touch counts as the first use, so a later SetCheck to the same value raises nothing.
  m_bInit = true;
  if (m_state == CHECKBOX_NORMAL) {
    Check(true);
    m_object->Raise("BN_CHECK", 0.0, 0.0);
    PlaySoundFile(services_.audio, m_sound);
  } else {
    Check(false);
    m_object->Raise("BN_UNCHECK", 0.0, 0.0);
  }
  return 1;
}

void CheckBox::SetCheck(bool checked) {
  // Compared before Check changes the state. On a fresh box SetCheck(false) still raises
  // "BN_UNCHECK", which lets listeners learn the starting value; a second SetCheck(false) is
  // silent.
  const bool changes = !m_bInit || GetCheck() != checked;
  m_bInit = true;
  Check(checked);
  if (changes) m_object->Raise(checked ? "BN_CHECK" : "BN_UNCHECK", 0.0, 0.0);
}

void CheckBox::Check(bool checked) {
  m_state = checked ? CHECKBOX_CHECKED : CHECKBOX_NORMAL;
  Show();
}

void CheckBox::Show() {
  m_object->SetSymbol(m_state == CHECKBOX_CHECKED ? m_checked : m_normal);
}

}  // namespace game
