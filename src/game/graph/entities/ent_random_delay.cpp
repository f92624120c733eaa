#include "game/graph/entities/ent_random_delay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "game/scripts/common/random_draws.h"

namespace game {
namespace {

// A decimal text as a number; nothing for a text that is not one.
std::optional<double> Decimal(const platform::Value& value) {
  const std::string text = platform::AsText(value);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

platform::PortList ent_random_delay::Ports() const {
  using platform::PortType;
  return {{{"In", PortType::kAny}, {"Min", PortType::kString}, {"Max", PortType::kString}},
          {{"Out", PortType::kAny}}};
}

void ent_random_delay::Update(double dt) {
  if (!m_bBegin) return;
  m_timer += dt;
  if (m_timer <= m_randomDur) return;
  m_bBegin = false;
  if (m_object != nullptr) m_object->Fire("Out");
}

void ent_random_delay::Input(std::string_view port, const platform::Value& value) {
  if (port == "In") {
    Event_In();
  } else if (port == "Min" || port == "Max") {
    // A text that is no number leaves the bound as it was.
    if (const auto number = Decimal(value)) (port == "Min" ? m_min : m_max) = *number;
  }
}

void ent_random_delay::Event_In() {
  m_bBegin = true;
  m_timer = 0;
  // Bounds given the wrong way round still span the same wait.
  m_randomDur = RandomFloat(random_, std::min(m_min, m_max), std::max(m_min, m_max));
}

}  // namespace game
