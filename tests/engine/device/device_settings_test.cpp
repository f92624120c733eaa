// The settings file: the shipped defaults, a player's file laid over them key by key, and files
// that change nothing because they are unfit.

#include "engine/device/device_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/scripts/match/ai_strength.h"

namespace engine {
namespace {

using nlohmann::json;

class Folder {
 public:
  Folder()
      : path_(std::filesystem::temp_directory_path() /
              ("baize-settings-" + std::to_string(getpid()) + "-" + std::to_string(count_++))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  // Returns the full path for the loader. The temporary stream has closed by then, so the text is
  // complete on disk.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return path_ / name;
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  static inline int count_ = 0;
  std::filesystem::path path_;
};

// The real file from the assets folder, so an edit to the shipped settings can fail these tests.
const std::filesystem::path kShipped = std::filesystem::path(BAIZE_ASSETS) / "settings.json";

TEST(DeviceSettings, TheShippedDefaultsKeepTheTimedGiftOnAVideoReadyAndTheGamesOwnTargets) {
  // The empty path stands for no player's file, and false says that none was named.
  const SettingsLoad load = LoadDeviceSettings(kShipped, {}, false);
  ASSERT_EQ(load.problems, std::vector<std::string>{});
  const DeviceSettings& s = load.settings;
  EXPECT_GT(s.Number("dif", "time_gift").value_or(0), 0);
  EXPECT_TRUE(s.video_ready);
  // Shipping the targets must not change a duel: they are the game's own fallbacks.
  for (int level = 1; level <= 8; ++level) {
    // Levels count from 1 and the table from 0, so level_1 is compared with WinRate[0] and level_8
    // with WinRate[7]. Number gives an optional, so a missing key fails the comparison too.
    EXPECT_EQ(s.Number("dif", "level_" + std::to_string(level)),
              game::WinRate[static_cast<std::size_t>(level - 1)])
        << level;
  }
  // With no setting passed in, the game's function returns its own fallback, which the shipped
  // value must equal.
  EXPECT_EQ(s.Number("dif", "switchToAI"), game::GetWinRateDifSwitchToAI(std::nullopt));
  EXPECT_FALSE(s.Number("dif", "level_9"));
  EXPECT_TRUE(s.announcement.Empty());
  EXPECT_TRUE(s.promoted_games.empty());
}

TEST(DeviceSettings, APlayersFileOverridesKeyByKeyAndNullTakesADefaultAway) {
  Folder folder;
  // One file with the kinds of change the merge must handle: a value replaced (time_gift), a group
  // added (release), a default removed with null (WELCOME) and an entry added beside the shipped
  // ones (SPRING).
  const auto player = folder.Write("mine.json", R"({
    "remote": {"dif": {"time_gift": 0}, "release": {"state": 1}},
    "gift_codes": {"WELCOME": null, "SPRING": {"kind": "crystal", "amount": 3}},
    "promoted_games": [{"name": {"en": "Snooker Hall", "chs": "斯诺克馆"},
                        "picture": "art/front/logo1.svg",
                        "reward": {"kind": "gold", "amount": 200},
                        "install": "https://example.org/hall"}],
    "announcement": {"text": "Club night", "picture": "🎱"},
    "video_ready": false})");
  const SettingsLoad load = LoadDeviceSettings(kShipped, player, true);
  ASSERT_EQ(load.problems, std::vector<std::string>{});
  const DeviceSettings& s = load.settings;
  EXPECT_EQ(s.Number("dif", "time_gift"), 0);
  EXPECT_EQ(s.Number("dif", "switchToAI"), 0.2) << "a key the file leaves out stands";
  EXPECT_EQ(s.Number("release", "state"), 1);
  EXPECT_EQ(s.gift_codes.count("WELCOME"), 0u);
  // CLUBNIGHT is not mentioned in the player's file, so its survival shows that gift_codes is
  // merged by key and not replaced as a whole.
  EXPECT_EQ(s.gift_codes.count("CLUBNIGHT"), 1u);
  ASSERT_EQ(s.gift_codes.count("SPRING"), 1u);
  EXPECT_EQ(s.gift_codes.at("SPRING").kind, "crystal");
  ASSERT_EQ(s.promoted_games.size(), 1u);
  const PromotedGame& game = s.promoted_games[0];
  EXPECT_EQ(game.name.In("chs"), "斯诺克馆");
  EXPECT_EQ(game.name.In("fr"), "Snooker Hall") << "English stands in";
  EXPECT_EQ(game.icon.source, "art/front/logo1.svg") << "the icon defaults to the picture";
  EXPECT_FALSE(game.picture.glyph);
  EXPECT_EQ(game.reward_amount, 200);
  // The announcement's text is a plain string, not a table of languages, and answers for any
  // language asked here.
  EXPECT_EQ(s.announcement.text.In("chs"), "Club night");
  // A picture can be a path to a file or a character to draw; the ball is taken as a character,
  // the .svg path above is not.
  EXPECT_TRUE(s.announcement.picture.glyph);
  EXPECT_FALSE(s.video_ready);
}

TEST(DeviceSettings, AnUnfitFileGivesOneClearLineAndTheShippedSettingsStand) {
  struct Case {
    const char* text;
    const char* told;  // a part of the one line
  };
  // The first row lacks two closing braces. The third pairs a good time_gift of 0 with a bad
  // level_1, so a loader that kept the good keys would be caught by the time_gift check below.
  const Case cases[] = {
      {"{\"remote\": {\"dif\": {\"time_gift\": 0}", "is not valid JSON"},
      {"[1, 2]", "must hold one JSON object"},
      {R"({"remote": {"dif": {"time_gift": 0, "level_1": "high"}}})",
       "remote.dif.level_1 must be a number"},
      {R"({"gift_codes": {"FREE": {"kind": "gold"}}})",
       "gift_codes.FREE needs a kind and an amount"},
      {R"({"gift_codes": {"FREE": {"kind": "gold", "amount": -5}}})", "must not be below 0"},
      {R"({"promoted_games": [{"name": "X", "picture": "../../etc/x.svg"}]})",
       "must not climb out of the assets"},
      {R"({"promoted_games": [{"name": "X", "picture": "/usr/share/x.svg"}]})",
       "must be a path under the assets"},
      {R"({"promoted_games": [{"name": "X", "reward": {"kind": "gems", "amount": 1}}]})",
       "must be crystal or gold"},
      {R"({"promoted_games": [{"name": "X", "reward": {"kind": "gold", "amount": 1.5}}]})",
       "must be a whole number"},
      {R"({"video_ready": "yes"})", "video_ready must be true or false"},
  };
  // Loaded without a player's file, as the measure for what must remain after each refusal.
  const DeviceSettings shipped = LoadDeviceSettings(kShipped, {}, false).settings;
  for (const Case& c : cases) {
    Folder folder;
    const auto file = folder.Write("bad.json", c.text);
    const SettingsLoad load = LoadDeviceSettings(kShipped, file, true);
    // One problem for the whole file, on one line that names the file, the fault and the outcome.
    ASSERT_EQ(load.problems.size(), 1u) << c.text;
    const std::string& line = load.problems[0];
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.told), std::string::npos) << line;
    EXPECT_NE(line.find("the shipped settings stand"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(load.settings.Number("dif", "time_gift"), shipped.Number("dif", "time_gift"))
        << "nothing of the file is taken: " << c.text;
    // A FREE code taken from a refused file would make this count one higher.
    EXPECT_EQ(load.settings.gift_codes.size(), shipped.gift_codes.size());
  }
}

TEST(DeviceSettings, AMissingFileIsAProblemOnlyWhenItWasNamed) {
  Folder folder;
  const auto absent = folder.Path() / "none.json";
  // The last argument tells whether the player named the file. Absence at the usual place is
  // normal and silent; absence of a named file is reported, yet the shipped settings still load.
  EXPECT_EQ(LoadDeviceSettings(kShipped, absent, false).problems, std::vector<std::string>{});
  const SettingsLoad named = LoadDeviceSettings(kShipped, absent, true);
  ASSERT_EQ(named.problems.size(), 1u);
  EXPECT_NE(named.problems[0].find("does not exist"), std::string::npos);
  EXPECT_GT(named.settings.Number("dif", "time_gift").value_or(0), 0);
}

TEST(DeviceSettings, ThePlayersFileIsTheOptionElseTheConfigFolder) {
  struct Case {
    const char* option;
    const char* xdg;
    const char* home;
    const char* file;
  };
  // The option wins over both folders. Then comes the XDG folder, but only as an absolute path, as
  // the XDG rules require, so "relative" falls through to .config under home. With nothing set the
  // result is an empty path, meaning no player's file.
  const Case cases[] = {
      {"my.json", "/cfg", "/home/a", "my.json"},
      {"", "/cfg", "/home/a", "/cfg/baize/settings.json"},
      {"", "relative", "/home/a", "/home/a/.config/baize/settings.json"},
      {"", nullptr, "/home/a", "/home/a/.config/baize/settings.json"},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSettingsFile(c.option, c.xdg, c.home), std::filesystem::path(c.file))
        << c.option << " " << (c.xdg ? c.xdg : "-");
  }
}

}  // namespace
}  // namespace engine
