#pragma once
// Who plays, from the user's environment: the login name and the country of the locale.

#include <string>

#include "platform/identity.h"

namespace engine {

class DesktopIdentity final : public platform::UserIdentity {
 public:
  // An empty name takes the user's login name.
  explicit DesktopIdentity(std::string name = {});

  std::string DisplayName() const override { return name_; }
  std::string CountryCode() const override { return country_; }

  // The country of a locale text such as "de_AT.UTF-8"; "US" when it names none.
  static std::string CountryOfLocale(const std::string& locale);

 private:
  std::string name_;
  std::string country_;
};

}  // namespace engine
