// The answers to the device's sheets: a text typed, a purchase taken, a video watched.

#include "apps/drive/driver.h"
#include "apps/drive/driver_common.h"

namespace apps {

using nlohmann::json;

json Driver::Accept(const std::string& text) {
  const std::optional<engine::PhoneSheet>& sheet = Phone().Sheet();
  if (!sheet) return Error("no sheet is open");
  const engine::PhoneSheet::Kind kind = sheet->kind;
  if (kind == engine::PhoneSheet::Kind::kVideo) {
    // A video grants only by running out, so accepting one is watching it to the end.
    for (double left = sheet->seconds_left; left > -kFrame && Phone().Sheet(); left -= kFrame)
      Frame();
  } else if (const std::string error = Phone().Accept(text); !error.empty()) {
    return Error(error);
  }
  Frame();
  json out = Ok();
  out["sheet"] = SheetKind(kind);
  return out;
}

json Driver::Decline() {
  const std::optional<engine::PhoneSheet>& sheet = Phone().Sheet();
  if (!sheet) return Error("no sheet is open");
  const engine::PhoneSheet::Kind kind = sheet->kind;
  Phone().Decline();
  Frame();
  json out = Ok();
  out["sheet"] = SheetKind(kind);
  return out;
}

}  // namespace apps
