/*
 * Checks typed gift codes against those of the settings and puts a code on disk as used before its
 * grant goes out. Typed, configured and stored codes all pass through Canonical, so they compare
 * in one form.
 */
#include "engine/device/gift_codes.h"

namespace engine {

// " ab-c1 " becomes "AB-C1"; only the letters a to z change, and blanks alone give "".
std::string GiftCodeBook::Canonical(std::string_view code) {
  const auto first = code.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = code.find_last_not_of(" \t\r\n");
  std::string out(code.substr(first, last - first + 1));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

GiftCodeBook::GiftCodeBook(std::filesystem::path folder, platform::Log& log)
    : log_(log),
      used_(folder, kFileName, log,
            std::string("gift codes: ") + kFileName +
                " is unreadable; it is replaced at the next code redeemed",
            &Canonical) {}

GiftCodeBook::Redeemed GiftCodeBook::Redeem(std::string_view typed) {
  const std::string code = Canonical(typed);
  const GiftCode* grant = nullptr;
  // The keys keep the settings' spelling, so each is made canonical here before comparing.
  for (const auto& [name, entry] : codes_) {
    if (Canonical(name) == code) grant = &entry;
  }
  if (code.empty() || grant == nullptr) return {Outcome::kUnknown, {}};
  if (used_.Contains(code)) return {Outcome::kUsed, {}};
  used_.Add(code);
  if (const std::string error = used_.Save(); !error.empty()) {
    // Taken back so that the code can be tried again in this run.
    used_.Remove(code);
    log_.Print("gift codes: cannot keep the code as used (" + error + "); nothing is granted");
    return {Outcome::kNotSaved, {}};
  }
  return {Outcome::kGranted, *grant};
}

}  // namespace engine
