#pragma once
// Who plays, from the user's environment: the login name and the country of the locale. A name
// the player chose is kept in the data folder and stands at the next start, unless a name is
// given on the command line.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/identity.h"

namespace engine {

class DesktopIdentity final : public platform::UserIdentity {
 public:
  static constexpr const char* kFileName = "identity.json";
  static constexpr int kMaxNameLength = 16;  // characters, not bytes

  // An empty name takes the user's login name.
  explicit DesktopIdentity(std::string name = {});
  // The same, but a name kept in `folder` stands over the login name.
  DesktopIdentity(std::string name, std::filesystem::path folder);

  std::string DisplayName() const override { return name_; }
  std::string CountryCode() const override { return country_; }

  // Why a name cannot be taken, as a text id ("device_name_empty", "device_name_long"); empty
  // when it can. Blanks around it do not count.
  static std::string NameProblem(std::string_view name);
  // Takes a new name (blanks around it dropped) and keeps it in the folder. Returns "" or why it
  // could not be kept; the name is then unchanged.
  std::string Rename(std::string_view name);

  // The country of a locale text such as "de_AT.UTF-8"; "US" when it names none.
  static std::string CountryOfLocale(const std::string& locale);

 private:
  std::string name_;
  std::string country_;
  std::filesystem::path folder_;
};

}  // namespace engine
