/*
 * Reads the shipped and the player's JSON files, merges them and turns the result into typed
 * settings. The readers throw Unfit at the first bad value, and SettingsFromJson turns that into
 * an error text, so a caller gets whole settings or none. LoadDeviceSettings checks the defaults
 * alone and then the merged result, which lets it drop a bad player's file without losing the
 * defaults.
 */
#include "engine/device/device_settings.h"

#include <cmath>
#include <stdexcept>

#include "engine/storage/durable_files.h"

namespace engine {
namespace {

using nlohmann::json;

// No settings file comes near this; reading an arbitrary file whole must not exhaust memory.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

// A value of the wrong kind, told by its place in the file ("gift_codes.WELCOME.amount").
struct Unfit : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Call this only from code running under SettingsFromJson, whose try block catches Unfit. As it
// never returns, the readers go on after a check without an else, for example using a pointer just
// tested for null.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw Unfit(where + " " + what);
}

// A null counts as absent, so an optional setting can be blanked with null. The pointer leads into
// `object` and holds only while that stays alive and unchanged.
const json* Member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

double FiniteNumber(const json& value, const std::string& where) {
  if (!value.is_number()) Refuse(where, "must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) Refuse(where, "must be a finite number");
  return number;
}

std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) Refuse(where, "must be a text");
  return value.get<std::string>();
}

// A plain string is kept under the empty language code, which LocalText::In tries after the
// language asked for and English. Inside an object of languages a null is refused, because Text
// takes only strings.
LocalText LocalTextOf(const json* value, const std::string& where) {
  LocalText text;
  if (value == nullptr) return text;
  if (value->is_string()) {
    text.by_language[""] = value->get<std::string>();
    return text;
  }
  if (!value->is_object()) Refuse(where, "must be a text or an object of texts by language");
  for (const auto& [language, entry] : value->items())
    text.by_language[language] = Text(entry, where + "." + language);
  return text;
}

// A picture must stay inside the assets: a relative SVG path that never climbs out, or a glyph.
SettingsPicture PictureOf(const json* value, const std::string& where) {
  SettingsPicture picture;
  if (value == nullptr) return picture;
  const std::string source = Text(*value, where);
  if (source.empty()) return picture;
  const std::filesystem::path path(source);
  if (path.extension() != ".svg") {
    // The limit is in bytes, not characters: a single emoji takes 4 in UTF-8, and two joined by a
    // zero-width joiner take 4 + 3 + 4 = 11.
    if (source.find('/') != std::string::npos || source.size() > 16)
      Refuse(where, "must be an SVG file under the assets or one emoji");
    return {source, true};
  }
  if (path.is_absolute()) Refuse(where, "must be a path under the assets, not " + source);
  // Whole path components are compared, so "ui/../x.svg" is refused while "ui/a..b.svg" passes.
  for (const auto& part : path) {
    if (part == "..") Refuse(where, "must not climb out of the assets (" + source + ")");
  }
  return {source, false};
}

void ReadRemote(const json& remote, DeviceSettings& out) {
  if (!remote.is_object()) Refuse("remote", "must be an object of sections");
  for (const auto& [section, keys] : remote.items()) {
    if (keys.is_null()) continue;
    if (!keys.is_object()) Refuse("remote." + section, "must be an object of numbers");
    for (const auto& [key, value] : keys.items()) {
      if (value.is_null()) continue;
      // The section is created here by its first number, so a section that is empty or holds only
      // nulls leaves no entry in `remote`.
      out.remote[section][key] = FiniteNumber(value, "remote." + section + "." + key);
    }
  }
}

// The kind may be any text and the amount may be 0 or a fraction; only a negative one is refused.
// The reward of a promoted game is held to stricter rules in GameOf.
void ReadGiftCodes(const json& codes, DeviceSettings& out) {
  if (!codes.is_object()) Refuse("gift_codes", "must be an object of codes");
  for (const auto& [code, grant] : codes.items()) {
    if (grant.is_null()) continue;
    const std::string where = "gift_codes." + code;
    if (code.empty()) Refuse("gift_codes", "must not hold an empty code");
    if (!grant.is_object()) Refuse(where, "must be an object with kind and amount");
    const json* kind = Member(grant, "kind");
    const json* amount = Member(grant, "amount");
    if (kind == nullptr || amount == nullptr) Refuse(where, "needs a kind and an amount");
    GiftCode entry{Text(*kind, where + ".kind"), FiniteNumber(*amount, where + ".amount")};
    if (entry.amount < 0) Refuse(where + ".amount", "must not be below 0");
    out.gift_codes[code] = std::move(entry);
  }
}

PromotedGame GameOf(const json& value, const std::string& where) {
  if (!value.is_object()) Refuse(where, "must be an object");
  PromotedGame game;
  game.name = LocalTextOf(Member(value, "name"), where + ".name");
  if (game.name.Empty()) Refuse(where, "needs a name");
  game.description = LocalTextOf(Member(value, "description"), where + ".description");
  game.picture = PictureOf(Member(value, "picture"), where + ".picture");
  game.icon = PictureOf(Member(value, "icon"), where + ".icon");
  // This has to follow the reading of both pictures. An icon given as null or as an empty text
  // also ends up as the large picture.
  if (game.icon.Empty()) game.icon = game.picture;
  if (const json* install = Member(value, "install"))
    game.install = Text(*install, where + ".install");
  if (const json* reward = Member(value, "reward")) {
    const std::string at = where + ".reward";
    if (!reward->is_object()) Refuse(at, "must be an object with kind and amount");
    const json* kind = Member(*reward, "kind");
    const json* amount = Member(*reward, "amount");
    if (kind == nullptr || amount == nullptr) Refuse(at, "needs a kind and an amount");
    game.reward_kind = Text(*kind, at + ".kind");
    if (game.reward_kind != "crystal" && game.reward_kind != "gold")
      Refuse(at + ".kind", "must be crystal or gold");
    game.reward_amount = FiniteNumber(*amount, at + ".amount");
    // Comparing with the floor finds fractions: 2.5 differs from 2 and is refused, while 3.0
    // passes as whole.
    if (game.reward_amount < 0 || game.reward_amount != std::floor(game.reward_amount))
      Refuse(at + ".amount", "must be a whole number from 0");
  }
  return game;
}

// Returns a JSON object or nothing. When it returns nothing it has added a line to `problems`,
// except for a missing file that was not required; LoadDeviceSettings relies on that difference.
std::optional<json> ReadJson(const std::filesystem::path& file, bool required,
                             std::vector<std::string>& problems) {
  const files::ReadResult read = files::ReadWhole(file, kMaxSettingsBytes);
  if (read.status == files::ReadResult::kMissing) {
    if (required) problems.push_back("settings: " + file.string() + " does not exist");
    return std::nullopt;
  }
  if (read.status == files::ReadResult::kFailed) {
    problems.push_back("settings: " + file.string() + " cannot be read: " + read.error);
    return std::nullopt;
  }
  // The false turns off exceptions, so bad JSON comes back as a discarded value to be tested for.
  json parsed = json::parse(read.bytes, nullptr, false);
  if (parsed.is_discarded()) {
    problems.push_back("settings: " + file.string() + " is not valid JSON");
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    problems.push_back("settings: " + file.string() + " must hold one JSON object");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

// The keys are tried in the order language, "en", "". If none is there, the first by key order
// serves: with "chs" and "fr" stored, asking for "de" gives the "chs" text. An entry that is found
// but empty is returned as it is, without trying the next key.
std::string LocalText::In(std::string_view language) const {
  for (std::string_view key : {language, std::string_view("en"), std::string_view("")}) {
    const auto it = by_language.find(key);
    if (it != by_language.end()) return it->second;
  }
  return by_language.empty() ? std::string{} : by_language.begin()->second;
}

// Looks at the texts, not at the number of entries: a lone "en" entry holding an empty string
// still counts as empty.
bool LocalText::Empty() const {
  for (const auto& [language, text] : by_language) {
    if (!text.empty()) return false;
  }
  return true;
}

std::optional<double> DeviceSettings::Number(std::string_view section, std::string_view key) const {
  const auto keys = remote.find(section);
  if (keys == remote.end()) return std::nullopt;
  const auto value = keys->second.find(key);
  if (value == keys->second.end()) return std::nullopt;
  return value->second;
}

// Recurses only where both sides are objects. Defaults {"a": {"x": 1, "y": 2}} under a player's
// {"a": {"x": 5, "y": null}} give {"a": {"x": 5}}. Lists are not merged: a player's promoted_games
// replaces the whole default list.
json MergeSettings(json defaults, const json& player) {
  if (!defaults.is_object() || !player.is_object()) return player;
  for (const auto& [key, value] : player.items()) {
    if (value.is_null()) {
      defaults.erase(key);
    } else if (defaults.contains(key)) {
      defaults[key] = MergeSettings(defaults[key], value);
    } else {
      // The value is copied without a look inside, so nulls nested in a key new to the defaults
      // survive the merge. The readers therefore have to cope with nulls themselves.
      defaults[key] = value;
    }
  }
  return defaults;
}

// The settings are built in a local value, so a refusal halfway leaks nothing half-filled. `error`
// is written only on failure, and keys that are not known here are ignored.
std::optional<DeviceSettings> SettingsFromJson(const json& value, std::string& error) {
  DeviceSettings out;
  try {
    if (!value.is_object()) Refuse("the settings", "must be one JSON object");
    if (const json* remote = Member(value, "remote")) ReadRemote(*remote, out);
    if (const json* announcement = Member(value, "announcement")) {
      if (!announcement->is_object()) Refuse("announcement", "must be an object");
      out.announcement.text = LocalTextOf(Member(*announcement, "text"), "announcement.text");
      out.announcement.picture =
          PictureOf(Member(*announcement, "picture"), "announcement.picture");
    }
    if (const json* codes = Member(value, "gift_codes")) ReadGiftCodes(*codes, out);
    if (const json* games = Member(value, "promoted_games")) {
      if (!games->is_array()) Refuse("promoted_games", "must be a list");
      for (std::size_t i = 0; i < games->size(); ++i)
        out.promoted_games.push_back(
            GameOf((*games)[i], "promoted_games[" + std::to_string(i) + "]"));
    }
    if (const json* video = Member(value, "video_ready")) {
      if (!video->is_boolean()) Refuse("video_ready", "must be true or false");
      out.video_ready = video->get<bool>();
    }
  } catch (const Unfit& unfit) {
    error = unfit.what();
    return std::nullopt;
  }
  return out;
}

SettingsLoad LoadDeviceSettings(const std::filesystem::path& defaults_file,
                                const std::filesystem::path& player_file, bool required) {
  SettingsLoad load;
  json merged = json::object();
  std::string error;
  // The defaults are checked before the player's file is laid over them, so that an error is
  // blamed on the right file. If they fail, `merged` stays an empty object and the player's file
  // is laid over that.
  if (std::optional<json> defaults = ReadJson(defaults_file, true, load.problems)) {
    if (SettingsFromJson(*defaults, error)) {
      merged = std::move(*defaults);
    } else {
      load.problems.push_back("settings: " + defaults_file.string() + ": " + error);
    }
  }
  if (!player_file.empty()) {
    // ReadJson returns nothing both for a reported failure and for an optional file that is
    // missing. Comparing the count tells them apart; without it, the ending below could be added
    // to a line about the defaults, or back() be called on an empty list.
    const std::size_t problems_before = load.problems.size();
    if (std::optional<json> player = ReadJson(player_file, required, load.problems)) {
      // The merge works on a copy, and `merged` is replaced only once the copy has passed. One bad
      // value thus discards the player's whole file, not just its own key.
      json candidate = MergeSettings(merged, *player);
      if (SettingsFromJson(candidate, error)) {
        merged = std::move(candidate);
      } else {
        load.problems.push_back("settings: " + player_file.string() + ": " + error +
                                "; the shipped settings stand");
      }
    } else if (load.problems.size() > problems_before) {
      load.problems.back() += "; the shipped settings stand";
    }
  }
  // `merged` is either an object that has already passed the same check or an empty one, which
  // gives default settings; value_or is only a last resort.
  load.settings = SettingsFromJson(merged, error).value_or(DeviceSettings{});
  return load;
}

std::filesystem::path ChooseSettingsFile(std::string_view option, const char* xdg_config_home,
                                         const char* home) {
  if (!option.empty()) return std::filesystem::path(option);
  const std::filesystem::path file = std::filesystem::path("baize") / "settings.json";
  // An empty or relative XDG_CONFIG_HOME fails is_absolute and falls through to HOME, just as an
  // unset one does.
  if (xdg_config_home != nullptr && std::filesystem::path(xdg_config_home).is_absolute())
    return std::filesystem::path(xdg_config_home) / file;
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".config" / file;
  return {};
}

}  // namespace engine
