/*
 * Turns touch events on one control into symbol changes, clicks and sounds. The shared base keeps
 * the control, the shown state and m_bTouchBegin, which tells the later handlers whether a touch
 * is held. Properties are read at construction and again in Init when the layout brings its own;
 * EventInit then shows the normal symbol and takes the layout's ID. The touch and enable calls use
 * m_object without a check, so a control must be attached first.
 */
#include "game/ui/controls/button.h"

#include <cmath>

#include "game/ui/controls/properties.h"

namespace game {

namespace {

constexpr std::string_view kSteerAnimation = "ani_rightbtn";

platform::Rgba Grey(double level) {
  return {level, level, level, 1};
}

}  // namespace

bool IsBooleanTrue(const platform::Value& value) {
  // get_if yields null when the value holds another type, so the number 1 reads as false.
  const bool* b = std::get_if<bool>(&value);
  return b != nullptr && *b;
}

ButtonCore::ButtonCore(WidgetServices services, const platform::Tree& properties)
    : services_(services) {
  // Named with its class because a virtual call during construction would not reach Button's
  // override; Button's constructor makes its own call.
  ButtonCore::Configure(properties);
}

void ButtonCore::Configure(const platform::Tree& properties) {
  m_normal = PropertyText(properties, "normal", "");
  m_press = PropertyText(properties, "press", "");
  m_sound = PropertyText(properties, "sound", "");
  m_pressAnim = PropertyText(properties, "press_anim", "");
}

void ButtonCore::Init(platform::Control& control) {
  m_object = &control;
  // Configure is virtual, so a Button rereads its disable symbol and hit size here too. The
  // layout's set replaces the earlier one whole: a key it lacks falls back to the default, not to
  // the value given at construction.
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

void ButtonCore::SetSymbol(std::string_view normal, std::string_view press) {
  m_normal = normal;
  m_press = press;
  // Without a control the names are just stored, and TakeControl shows the normal one later.
  // m_state is not changed, so a held button still counts as pressed.
  if (m_object != nullptr) m_object->SetSymbol(m_normal);
}

void ButtonCore::TakeControl(platform::Control& control) {
  m_object = &control;
  Show(BUTTON_NORMAL);
  // Overwrites an ID given earlier through SetID, so an ID meant to last has to be set after
  // EventInit.
  m_ID = control.LayoutId();
}

// Steer buttons pass their own constants; both enums use 0 and 1, so this comparison and IsPress
// serve them as well.
void ButtonCore::Show(int state) {
  m_state = state;
  m_object->SetSymbol(state == BUTTON_PRESS ? m_press : m_normal);
}

void ButtonCore::SetEnabled(bool enabled, platform::Rgba tint) {
  m_bEnAble = enabled;
  m_object->SetInputEnabled(enabled);
  m_object->SetTint(tint);
}

void ButtonCore::RaiseClick() {
  m_object->Raise("BN_CLICK", static_cast<double>(m_ID), 0.0);
}

// Acts when the animation that ended is the one press_anim names. Rewinding before pausing leaves
// it resting at its start, not its end.
void ButtonCore::RestPressAnimation(std::string_view animation) {
  if (m_pressAnim.empty() || animation != m_pressAnim) return;
  m_object->SetRelativeTime(0);
  m_object->PauseAnimation(true);
}

Button::Button(WidgetServices services, const platform::Tree& properties)
    : ButtonCore(services, properties) {
  Button::Configure(properties);
}

void Button::Configure(const platform::Tree& properties) {
  // The qualified name matters: a plain Configure call here would call this method again without
  // end.
  ButtonCore::Configure(properties);
  m_disable = PropertyText(properties, "disable", "");
  m_hitSize = {PropertyNumber(properties, "ht_size_wid", 0),
               PropertyNumber(properties, "ht_size_hei", 0)};
}

int Button::EventInit(platform::Control& control) {
  TakeControl(control);
  control.SetHitSize(m_hitSize);
  return 1;
}

int Button::EventTouchBegin(int id, double /*x*/, double /*y*/) {
  // A second finger is swallowed while the first is held, so the capture stays with the first id.
  if (m_bTouchBegin) return 1;
  Show(BUTTON_PRESS);
  m_object->CaptureTouch(id);
  m_bTouchBegin = true;
  return 1;
}

int Button::EventTouchMove(int /*id*/, double x, double y) {
  if (!m_bTouchBegin) return 1;
  // Sliding off lifts the button and sliding back presses it again, while the touch stays
  // captured.
  Show(Hits(x, y) ? BUTTON_PRESS : BUTTON_NORMAL);
  return 1;
}

int Button::EventTouchEnd(int id, double x, double y) {
  if (!m_bTouchBegin) return 0;
  // Cleared before ReleaseTouch, so a lost-capture event arriving from that call would find no
  // touch to cancel.
  m_bTouchBegin = false;
  m_object->ReleaseTouch(id);
  if (Hits(x, y)) Pressed();
  return 1;
}

// Losing the touch cancels the press: the symbol goes back and no click is raised.
void Button::EventReleaseCapture() {
  if (!m_bTouchBegin) return;
  m_bTouchBegin = false;
  Show(BUTTON_NORMAL);
}

void Button::EventAnimOver(std::string_view animation) {
  RestPressAnimation(animation);
}

void Button::EnableButton(const platform::Value& enable, const platform::Value& grey) {
  const bool enabled = IsBooleanTrue(enable);
  // Absent and false both mean that no level was given. The number 0 is a level, and tints the
  // button black.
  const bool grey_given =
      !platform::IsAbsent(grey) && !(std::get_if<bool>(&grey) != nullptr && !std::get<bool>(grey));
  if (grey_given) {
    SetEnabled(enabled, Grey(platform::AsNumber(grey)));
  } else {
    SetEnabled(enabled, enabled ? kEnabledTint : kDisabledTint);
  }
}

// Leaves m_state as it was. Without a disable symbol, a disabled button keeps the symbol it was
// showing.
void Button::Enable(bool enable) {
  m_bEnAble = enable;
  m_object->SetInputEnabled(enable);
  if (enable) {
    m_object->SetSymbol(m_normal);
  } else if (!m_disable.empty()) {
    m_object->SetSymbol(m_disable);
  }
}

// The symbol is normal again before the message goes out. The control and this script are used
// after RaiseClick, so a click handler must not destroy them.
void Button::Pressed() {
  Show(BUTTON_NORMAL);
  RaiseClick();
  // Playing shows the control: a button that its own click put away stays away.
  if (!m_pressAnim.empty() && m_object->IsVisible()) m_object->PlayAnimation(m_pressAnim, false);
  if (platform::Control* hand = m_object->DirectChild(kPointingHand)) hand->SetVisible(false);
  PlaySoundFile(services_.audio, m_sound);
}

bool Button::IsHandAnimOn() const {
  return m_object != nullptr && m_object->DirectChild(kPointingHand) != nullptr;
}

SteerButton::SteerButton(WidgetServices services, const platform::Tree& properties)
    : ButtonCore(services, properties) {}

int SteerButton::EventInit(platform::Control& control) {
  TakeControl(control);
  return 1;
}

int SteerButton::EventTouchBegin(int id, double /*x*/, double /*y*/) {
  if (m_bTouchBegin) return 1;
  // No handler of this class tests for a hit, so the pressed state set here lasts until the
  // release or the loss of capture, wherever the finger is.
  Show(STEER_BUTTON_PRESS);
  m_object->CaptureTouch(id);
  m_bTouchBegin = true;
  m_object->PlayAnimation(kSteerAnimation, false);
  return 1;
}

int SteerButton::EventTouchMove(int /*id*/, double /*x*/, double /*y*/) {
  return 1;
}

int SteerButton::EventTouchEnd(int id, double /*x*/, double /*y*/) {
  if (!m_bTouchBegin) return 0;
  m_bTouchBegin = false;
  m_object->ReleaseTouch(id);
  Show(STEER_BUTTON_NORMAL);
  return 1;
}

void SteerButton::EventReleaseCapture() {
  // The state is tested as well as the flag, so a button left showing pressed without a held touch
  // is also put back.
  if (!m_bTouchBegin && m_state != STEER_BUTTON_PRESS) return;
  m_bTouchBegin = false;
  Show(STEER_BUTTON_NORMAL);
}

void SteerButton::EventAnimOver(std::string_view animation) {
  RestPressAnimation(animation);
}

void SteerButton::EnableButton(const platform::Value& enable) {
  const bool enabled = IsBooleanTrue(enable);
  SetEnabled(enabled, enabled ? kEnabledTint : kDisabledTint);
}

ListButton::ListButton(WidgetServices services, const platform::Tree& properties)
    : ButtonCore(services, properties) {}

int ListButton::EventInit(platform::Control& control) {
  TakeControl(control);
  return 1;
}

int ListButton::EventTouchBegin(int id, double x, double y) {
  if (m_bTouchBegin) return 1;
  Show(BUTTON_PRESS);
  m_object->CaptureTouch(id);
  m_bTouchBegin = true;
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int ListButton::EventTouchMove(int id, double x, double y) {
  if (!m_bTouchBegin) return 1;
  // Each axis is tested alone, against the previous event and not the touch-down point. From (100,
  // 100) a move to (105, 100) counts as far, one to (103, 103) does not, and a slow drag of 3
  // units per event stays with the button.
  const bool far = std::abs(x - m_lastX) > kHandOverStep || std::abs(y - m_lastY) > kHandOverStep;
  if (far && m_listbox != nullptr && m_listbox->IsInputEnabled()) {
    Show(BUTTON_NORMAL);
    // The button gives the touch up before the list captures the same id. A KineticList takes the
    // injected begin as its drag's origin, so the distance already travelled causes no jump.
    m_object->ReleaseTouch(id);
    m_listbox->CaptureTouch(id);
    m_bTouchBegin = false;
    m_listbox->InjectTouch(platform::TouchKind::kBegin, id, x, y);
    m_listbox->InjectTouch(platform::TouchKind::kMove, id, x, y);
    return 1;
  }
  Show(Hits(x, y) ? BUTTON_PRESS : BUTTON_NORMAL);
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int ListButton::EventTouchEnd(int id, double x, double y) {
  if (!m_bTouchBegin) return 0;
  m_bTouchBegin = false;
  m_object->ReleaseTouch(id);
  if (!Hits(x, y)) return 1;
  Show(BUTTON_NORMAL);
  RaiseClick();
  PlaySoundFile(services_.audio, m_sound);
  return 1;
}

// Neither tests nor changes m_bTouchBegin, so a call made during a held touch leaves that touch
// running.
int ListButton::EventPress() {
  Show(BUTTON_NORMAL);
  RaiseClick();
  PlaySoundFile(services_.audio, m_sound);
  return 1;
}

void ListButton::EventReleaseCapture() {
  if (!m_bTouchBegin) return;
  m_bTouchBegin = false;
  Show(BUTTON_NORMAL);
}

void ListButton::EnableButton(const platform::Value& enable) {
  const bool enabled = IsBooleanTrue(enable);
  SetEnabled(enabled, enabled ? kEnabledTint : kDisabledTint);
}

}  // namespace game
