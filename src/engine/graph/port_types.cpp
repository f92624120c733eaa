/*
 * Matches port types with the values that travel over wires and names both for messages; FindPort
 * looks up the port such a check is made against.
 */
#include "engine/graph/port_types.h"

#include <variant>

namespace engine::graph {

std::string_view TypeName(platform::PortType type) {
  switch (type) {
    case platform::PortType::kAny:
      return "any";
    case platform::PortType::kFloat:
      return "float";
    case platform::PortType::kString:
      return "string";
  }
  // Reached just for a value outside the enumerators.
  return "any";
}

bool Fits(platform::PortType type, const platform::Value& value) {
  switch (type) {
    case platform::PortType::kAny: {
      // The flag false does not fit, although it is a bool.
      const bool* flag = std::get_if<bool>(&value);
      return flag != nullptr && *flag;
    }
    case platform::PortType::kFloat:
      return std::holds_alternative<double>(value);
    case platform::PortType::kString:
      return std::holds_alternative<std::string>(value);
  }
  return false;
}

bool Connects(platform::PortType output, platform::PortType input) {
  // A float output may feed an "any" input, but an "any" output may not feed a float input.
  return input == platform::PortType::kAny || input == output;
}

std::string_view KindOf(const platform::Value& value) {
  if (std::holds_alternative<bool>(value)) return "a flag";
  if (std::holds_alternative<double>(value)) return "a number";
  if (std::holds_alternative<std::string>(value)) return "a text";
  return "nothing";
}

const platform::Port* FindPort(const std::vector<platform::Port>& ports, std::string_view name) {
  for (const platform::Port& port : ports) {
    // The first match wins, and the pointer stays good while the vector is unchanged.
    if (port.name == name) return &port;
  }
  return nullptr;
}

}  // namespace engine::graph
