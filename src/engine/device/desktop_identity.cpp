#include "engine/device/desktop_identity.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

}  // namespace

DesktopIdentity::DesktopIdentity(std::string name) : name_(std::move(name)) {
  if (name_.empty()) name_ = Env("USER");
  if (name_.empty()) name_ = "Player";
  std::string locale = Env("LC_ALL");
  if (locale.empty()) locale = Env("LANG");
  country_ = CountryOfLocale(locale);
}

std::string DesktopIdentity::CountryOfLocale(const std::string& locale) {
  const auto underscore = locale.find('_');
  if (underscore == std::string::npos || underscore + 3 > locale.size()) return "US";
  std::string country = locale.substr(underscore + 1, 2);
  for (char& c : country) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "US";
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return country;
}

}  // namespace engine
