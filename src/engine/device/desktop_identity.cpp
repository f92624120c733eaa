/*
 * Settles the player's name and country when constructed, and takes a new name later. The name is
 * the first that is not empty of the one given, the one kept in the folder, the login name and
 * "Player". NameProblem is the one rule for a fit name, used on the stored name here and open to
 * callers before Rename, which writes the file first and changes the name in memory last.
 */
#include "engine/device/desktop_identity.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/storage/durable_files.h"
#include "platform/utf8.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string Env(const char* name) {
  // getenv gives null for an unset variable, and a string must not be built from null.
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

// The result is a view into `text` and lives no longer than it does.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Counts characters rather than bytes, so "Zoë" is 3 although it takes 4 bytes.
int CodePoints(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) platform::utf8::NextCodePoint(text, at);
  return count;
}

// The name kept in the folder, or empty when there is none fit to show.
std::string StoredName(const std::filesystem::path& folder) {
  const files::ReadResult read =
      files::ReadWhole(folder / DesktopIdentity::kFileName, kMaxFileBytes);
  if (read.status != files::ReadResult::kRead) return {};
  const nlohmann::json stored = nlohmann::json::parse(read.bytes, nullptr, false);
  if (!stored.is_object() || !stored.contains("name") || !stored["name"].is_string()) return {};
  const std::string name = stored["name"].get<std::string>();
  // The stored name passes the same check as a typed one: a file edited to hold 17 characters
  // counts as no name, and the login name is used.
  return DesktopIdentity::NameProblem(name).empty() ? std::string(Trimmed(name)) : std::string{};
}

}  // namespace

DesktopIdentity::DesktopIdentity(std::string name) : name_(std::move(name)) {
  if (name_.empty()) name_ = Env("USER");
  if (name_.empty()) name_ = "Player";
  // LC_ALL comes before LANG, as it overrides the other locale settings on POSIX systems.
  std::string locale = Env("LC_ALL");
  if (locale.empty()) locale = Env("LANG");
  country_ = CountryOfLocale(locale);
}

DesktopIdentity::DesktopIdentity(std::string name, std::filesystem::path folder)
    : DesktopIdentity(name.empty() && !folder.empty() ? StoredName(folder) : name) {
  folder_ = std::move(folder);
}

std::string DesktopIdentity::NameProblem(std::string_view name) {
  const std::string_view kept = Trimmed(name);
  if (kept.empty()) return "device_name_empty";
  if (CodePoints(kept) > kMaxNameLength) return "device_name_long";
  return {};
}

// Trims but does not judge the name, so NameProblem has to be asked first. Without a folder the
// name lasts for this run only.
std::string DesktopIdentity::Rename(std::string_view name) {
  const std::string kept(Trimmed(name));
  if (!folder_.empty()) {
    const std::string text = nlohmann::json{{"name", kept}}.dump(
                                 2, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    // Once the file is in place the name is taken, even when the folder's sync fails.
    if (std::string error =
            files::ReplaceSynced(folder_ / kFileName, text, files::FolderSync::kBestEffort);
        !error.empty())
      return error;
  }
  // Reached only once the file is in place, so an error above leaves the old name standing.
  name_ = kept;
  return {};
}

std::string DesktopIdentity::CountryOfLocale(const std::string& locale) {
  const auto underscore = locale.find('_');
  // Two characters must follow the underscore: in "de_AT" it is at 2 and 2 + 3 equals the size 5,
  // which passes, while "de_A" and "C" give "US".
  if (underscore == std::string::npos || underscore + 3 > locale.size()) return "US";
  std::string country = locale.substr(underscore + 1, 2);
  for (char& c : country) {
    // The cast is needed because isalpha and toupper are undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) return "US";
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return country;
}

}  // namespace engine
