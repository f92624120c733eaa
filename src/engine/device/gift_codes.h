#pragma once
// The gift codes a player may redeem, each once: the codes come from the settings, and those
// redeemed are kept in a file of the data folder beside the record, so that a code pays once for
// this player however often the game starts. Codes are matched without regard to the case of
// their letters or the blanks around them.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/device/device_settings.h"
#include "engine/device/stored_names.h"
#include "platform/log.h"

namespace engine {

class GiftCodeBook {
 public:
  static constexpr const char* kFileName = "gift_codes_used.json";

  enum class Outcome { kGranted, kUnknown, kUsed, kNotSaved };
  struct Redeemed {
    Outcome outcome = Outcome::kUnknown;
    GiftCode grant;  // set when granted
  };

  // An empty folder keeps the redeemed codes for this run only.
  GiftCodeBook(std::filesystem::path folder, platform::Log& log);

  void SetCodes(std::map<std::string, GiftCode, std::less<>> codes) { codes_ = std::move(codes); }
  // Grants a known code that this player has not redeemed yet, and remembers it first: when the
  // file cannot be written, nothing is granted.
  Redeemed Redeem(std::string_view typed);
  bool WasRedeemed(std::string_view typed) const { return used_.Contains(Canonical(typed)); }

  // Upper-case letters, no blanks around.
  static std::string Canonical(std::string_view code);

 private:
  platform::Log& log_;
  std::map<std::string, GiftCode, std::less<>> codes_;
  StoredNames used_;
};

}  // namespace engine
