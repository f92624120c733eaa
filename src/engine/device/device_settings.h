#pragma once
// The desktop's settings file: what a phone would hear from the operator's servers (remote
// numbers, the announcement, gift codes, promoted games) and whether a rewarded video is ready.
// The shipped defaults stand under a player's own file, which overrides them key by key: an
// object's keys are taken one by one, any other value replaces the default whole, and null takes
// a default key away.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text by language code ("en", "chs"); a text given as a plain string serves every language.
struct LocalText {
  std::map<std::string, std::string, std::less<>> by_language;
  // The text of the language, else the English one, else any; empty when there is none.
  std::string In(std::string_view language) const;
  bool Empty() const;
};

// What a gift code grants: "crystal", or coins under any other kind.
struct GiftCode {
  std::string kind;
  double amount = 0;
};

// A picture: an SVG file under the assets, or an emoji glyph.
struct SettingsPicture {
  std::string source;
  bool glyph = false;
  bool Empty() const { return source.empty(); }
};

struct PromotedGame {
  LocalText name;
  LocalText description;
  SettingsPicture picture;   // the large one of the picture dialog
  SettingsPicture icon;      // the row's; the picture when not given
  std::string reward_kind;   // "crystal" or "gold"
  double reward_amount = 0;  // whole; 0 shows no reward
  std::string install;       // the install page's address; a desktop only logs it
};

struct Announcement {
  LocalText text;
  SettingsPicture picture;
  bool Empty() const { return text.Empty() && picture.Empty(); }
};

struct DeviceSettings {
  // Numbers by section and key.
  std::map<std::string, std::map<std::string, double, std::less<>>, std::less<>> remote;
  Announcement announcement;
  std::map<std::string, GiftCode, std::less<>> gift_codes;
  std::vector<PromotedGame> promoted_games;
  bool video_ready = true;

  std::optional<double> Number(std::string_view section, std::string_view key) const;
};

// The settings in force and what went wrong on the way, one line each. A file that cannot be
// read or does not hold valid settings changes nothing: the defaults stand (or, when the defaults
// themselves are unusable, empty settings).
struct SettingsLoad {
  DeviceSettings settings;
  std::vector<std::string> problems;
};

// `player_file` may be empty (none). A player's file that does not exist is a problem only when
// `required` (it was named on the command line).
SettingsLoad LoadDeviceSettings(const std::filesystem::path& defaults_file,
                                const std::filesystem::path& player_file, bool required);

// The defaults with the player's values laid over them, key by key.
nlohmann::json MergeSettings(nlohmann::json defaults, const nlohmann::json& player);

// The settings a JSON value holds; nothing, with a one-line reason, when it holds none.
std::optional<DeviceSettings> SettingsFromJson(const nlohmann::json& json, std::string& error);

// The player's settings file: `option` (the --settings value) when not empty, else
// $XDG_CONFIG_HOME/baize/settings.json when that is an absolute path, else
// $HOME/.config/baize/settings.json; empty when none names a place. The environment values are
// passed in (nullptr when unset).
std::filesystem::path ChooseSettingsFile(std::string_view option, const char* xdg_config_home,
                                         const char* home);

}  // namespace engine
