#pragma once
// What the driver's command files share: the frame, the answers and the names of the sheets.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/desktop_phone.h"

namespace apps {

inline constexpr double kFrame = 1.0 / 60;  // seconds
inline constexpr int kDriverTouch = 1;      // the id of the driver's one finger

inline nlohmann::json Ok() {
  return nlohmann::json{{"ok", true}};
}

inline nlohmann::json Error(std::string message) {
  return nlohmann::json{{"ok", false}, {"error", std::move(message)}};
}

inline const char* SheetKind(engine::PhoneSheet::Kind kind) {
  switch (kind) {
    case engine::PhoneSheet::Kind::kTextEntry:
      return "text";
    case engine::PhoneSheet::Kind::kPurchase:
      return "purchase";
    case engine::PhoneSheet::Kind::kVideo:
      return "video";
  }
  return "text";
}

}  // namespace apps
