/*
 * Drives one list row from raw touch events to a click. Init and EventInit bind the control and
 * draw its resting look, and until then the setters find no control and do nothing. A touch begin
 * captures the finger and sets m_touching, which the move, end and lost-capture handlers check
 * first. ShowPressed picks the art for a press, a hand-over to the list or a change of symbols,
 * while EnableButton sets the look of a disabled row.
 */
#include "game/ui/pages/reward_item.h"

#include <cmath>

#include "game/scripts/common/text_format.h"
#include "game/ui/controls/properties.h"

namespace game {
namespace {

// A row without pressed art darkens a little under the finger.
constexpr platform::Rgba kPressedTint{0.82, 0.82, 0.82, 1};

}  // namespace

void RewardItem::Init(platform::Control& control) {
  m_object = &control;
  const platform::Tree& properties = control.Properties();
  m_normal = PropertyText(properties, "normal", "");
  m_press = PropertyText(properties, "press", "");
  m_disable = PropertyText(properties, "disable", "");
}

// The layout's ID replaces one given by SetID earlier, so a caller's own ID has to be set after
// this event.
int RewardItem::EventInit(platform::Control& control) {
  m_object = &control;
  m_ID = control.LayoutId();
  ShowPressed(false);
  return 1;
}

platform::Control* RewardItem::Child(std::string_view name) const {
  return m_object == nullptr ? nullptr : m_object->FindChild(name);
}

// The state is stored even without a control, and SetSymbol redraws from it. An empty symbol
// leaves the current picture alone. The tint changes only while input is enabled, so a disabled
// row keeps its disabled tint.
void RewardItem::ShowPressed(bool pressed) {
  m_pressed = pressed;
  if (m_object == nullptr) return;
  const std::string& symbol = pressed && !m_press.empty() ? m_press : m_normal;
  if (!symbol.empty()) m_object->SetSymbol(symbol);
  if (m_object->IsInputEnabled()) {
    m_object->SetTint(pressed && m_press.empty() ? kPressedTint : kEnabledTint);
  }
}

int RewardItem::EventTouchBegin(int id, double x, double y) {
  if (m_touching) return 1;
  ShowPressed(true);
  m_object->CaptureTouch(id);
  m_touching = true;
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int RewardItem::EventTouchMove(int id, double x, double y) {
  if (!m_touching) return 1;
  // Measured from the previous touch event, not from the start of the press: x going 100, 103, 106
  // stays with the row, while 100 to 105 hands over.
  const bool far = std::abs(x - m_lastX) > kHandOverStep || std::abs(y - m_lastY) > kHandOverStep;
  if (far && m_listbox != nullptr && m_listbox->IsInputEnabled()) {
    ShowPressed(false);
    m_object->ReleaseTouch(id);
    m_touching = false;
    m_listbox->CaptureTouch(id);
    // The original begin went to the row, so the list gets its own begin at the current point
    // before the move.
    m_listbox->InjectTouch(platform::TouchKind::kBegin, id, x, y);
    m_listbox->InjectTouch(platform::TouchKind::kMove, id, x, y);
    return 1;
  }
  ShowPressed(m_object->HitTest(x, y));
  m_lastX = x;
  m_lastY = y;
  return 1;
}

int RewardItem::EventTouchEnd(int id, double x, double y) {
  if (!m_touching) return 0;
  // Cleared before the release, so that EventReleaseCapture returns at once if the release
  // triggers it.
  m_touching = false;
  m_object->ReleaseTouch(id);
  if (!m_object->HitTest(x, y)) return 1;
  ShowPressed(false);
  m_object->Raise("BN_CLICK", static_cast<double>(m_ID), 0.0);
  return 1;
}

void RewardItem::EventReleaseCapture() {
  if (!m_touching) return;
  m_touching = false;
  ShowPressed(false);
}

void RewardItem::EnableButton(bool enabled) {
  if (m_object == nullptr) return;
  m_object->SetInputEnabled(enabled);
  m_object->SetTint(enabled ? kEnabledTint : kDisabledTint);
  // Without disabled art the picture stays and the tint alone marks the row.
  if (!enabled && !m_disable.empty()) m_object->SetSymbol(m_disable);
  if (enabled && !m_normal.empty()) m_object->SetSymbol(m_normal);
}

void RewardItem::SetIcon(std::string_view symbol) {
  if (platform::Control* icon = Child("icon_pop_game_icon")) icon->SetSymbol(symbol);
}

void RewardItem::SetTitle(std::string_view text_id) {
  if (platform::Control* title = Child("text_pop_game_title")) title->SetTextId(text_id);
}

void RewardItem::SetDescription(std::string_view text_id) {
  if (platform::Control* description = Child("text_pop_game_desc")) description->SetTextId(text_id);
}

void RewardItem::SetReward(std::string_view kind, double value) {
  platform::Control* icon = Child("icon_install_reward_type");
  platform::Control* amount = Child("text_install_reward_value");
  // Hides both parts, which a later nonzero amount makes visible again.
  if (value == 0) {
    if (icon != nullptr) icon->SetVisible(false);
    if (amount != nullptr) amount->SetVisible(false);
    return;
  }
  if (icon != nullptr) {
    if (kind == "crystal") icon->SetSymbol("pop_addia");
    if (kind == "gold") icon->SetSymbol("pop_adgold");
    icon->SetVisible(true);
  }
  if (amount != nullptr) {
    amount->SetText(FormatNumber(value));
    amount->SetVisible(true);
  }
}

void RewardItem::SetSymbol(std::string_view normal, std::string_view pressed) {
  m_normal = normal;
  m_press = pressed;
  ShowPressed(m_pressed);
}

}  // namespace game
