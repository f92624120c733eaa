// The device's services on the real host and game, driven as a player drives them: gift codes
// from the main menu, a new name from the profile, the backup from the cloud dialog, the
// settings file with its promoted games, and the sheets on the screen taking touches and keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/render/text_fit.h"
#include "engine/ui/draw_list_builder.h"
#include "game/scripts/game.h"
#include "support/driven_options.h"

namespace apps {
namespace {

using nlohmann::json;
using platform::SystemEvent;
using platform::TouchKind;

// A data folder that outlives the runs played on it.
struct Player {
  // The channel is the one thing a test chooses here; other options, such as the language or the
  // settings file, are changed on options afterwards and must be set before a GameRun is built
  // from them.
  explicit Player(std::string channel = "desktop")
      : options(test::DrivenOptions("device", 5, std::move(channel))) {}
  // Each test declares its Player before its runs, so C++ destroys the runs first, and the folder
  // is removed only after their hosts are gone.
  ~Player() { std::filesystem::remove_all(options.data_folder); }
  std::filesystem::path File(const std::string& name) const { return options.data_folder / name; }
  HostOptions options;
};

// One start of the game on the player's folder, as the program starts it.
struct GameRun {
  // Builds the members in their declared order, then initialises the game before telling it that
  // loading is over. The tests build a second run on the same options to see what the first one
  // left on disk.
  explicit GameRun(const HostOptions& options) : host(options), checked(host, options.assets) {
    game.Init();
    game.OnLoaded();
  }
  // An answer without an "ok" field counts as a failure. The check is an EXPECT, so the test goes
  // on and the caller still gets the answer to read.
  json Do(const std::string& command) {
    json answer = driver.Run(command);
    EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
    return answer;
  }
  // The mirror of Do: here a missing "ok" is read as success and fails the check, so a refusal has
  // to be stated. The answer comes back for its "error" text.
  json Fails(const std::string& command) {
    json answer = driver.Run(command);
    EXPECT_FALSE(answer.value("ok", true)) << command << " should fail";
    return answer;
  }
  void ToMainMenu() {
    Do("until mainmenu 20");
    Do("wait 1.5");  // the one-time promotion popup has come and gone
  }
  // Keeps the UI's problems whose text starts with "device sheet": rfind with position 0 can match
  // only at the very start. Other problems of the game's pages are not these tests' concern.
  std::vector<std::string> SheetProblems() {
    std::vector<std::string> found;
    for (const std::string& problem : host.Ui().Problems()) {
      if (problem.rfind("device sheet", 0) == 0) found.push_back(problem);
    }
    return found;
  }
  // A control's centre on the screen of the sheets' own UI.
  platform::Vec2 SheetControl(const char* page, const char* control) {
    // Looks in the UI of the sheets, which is not the one host.Ui() returns for the game's pages.
    // The result is used without a null check, so both names must exist there.
    return host.Sheets().Ui()->GetPage(page)->Root().FindChild(control)->ScreenPosition();
  }
  // Touches the host directly at a point, past the driver's tap command, which refuses to tap a
  // page while a sheet is open. Begin and end carry the same touch id, and the short waits run
  // frames so that each is handled before the next step.
  void TapSheet(platform::Vec2 at) {
    host.Touch(TouchKind::kBegin, 7, at.x, at.y);
    driver.Run("wait 0.1");
    host.Touch(TouchKind::kEnd, 7, at.x, at.y);
    driver.Run("wait 0.1");
  }

  // The order of these four members matters: checked is built from the host, the game from the
  // checked services, and the driver from the host and the game. They are destroyed in reverse.
  DesktopHost host;
  CheckedServices checked;
  game::Game game{checked.Get()};
  Driver driver{host, game, 3};
};

TEST(DeviceGiftCodes, ACodeFromTheMainMenuPaysOnceForThePlayerAndAWrongOneSaysSoOnTheSheet) {
  Player player;
  double cash = 0;
  {
    // The inner scope ends this run before the next one starts on the same folder, so what the
    // second run sees can only have come from the files. The cash is kept outside the scope to
    // compare the two.
    GameRun run(player.options);
    run.ToMainMenu();
    cash = run.game.currency.m_cash;
    run.Do("tap mainmenu/btn_exchange");
    ASSERT_TRUE(run.host.Phone().Sheet());
    EXPECT_EQ(run.host.Phone().Sheet()->request, SystemEvent::SE_CHARGE);
    const json wrong = run.Fails("accept NOPE");
    EXPECT_EQ(wrong.value("error", ""), "the gift code is unknown");
    ASSERT_TRUE(run.host.Phone().Sheet()) << "the sheet stays with its message";
    EXPECT_EQ(run.host.Phone().Sheet()->message, "device_code_unknown");
    EXPECT_EQ(run.game.currency.m_cash, cash);
    run.Do("accept welcome");
    EXPECT_EQ(run.game.currency.m_cash, cash + 500) << "the shipped code's coins";
    EXPECT_TRUE(std::filesystem::exists(player.File(engine::GiftCodeBook::kFileName)));
  }
  GameRun again(player.options);
  again.ToMainMenu();
  EXPECT_EQ(again.game.currency.m_cash, cash + 500) << "the grant was saved";
  again.Do("tap mainmenu/btn_exchange");
  // The code was entered in small letters in the first run and is refused in capitals here, so the
  // memory of used codes outlives a restart and takes no notice of case.
  EXPECT_EQ(again.Fails("accept WELCOME").value("error", ""), "the gift code was redeemed before");
  EXPECT_EQ(again.host.Phone().Sheet()->message, "device_code_used");
  again.Do("decline");
  EXPECT_EQ(again.game.currency.m_cash, cash + 500);
}

TEST(DeviceNames, ANewNameFromTheProfileShowsAtOnceAndStandsAfterARestart) {
  Player player;
  {
    GameRun run(player.options);
    run.ToMainMenu();
    run.Do("open userinfo");
    run.Do("tap userinfo/btn_changename");
    ASSERT_TRUE(run.host.Phone().Sheet());
    EXPECT_EQ(run.host.Phone().Sheet()->request, SystemEvent::SE_UPDATE_USERNAME);
    // The text after the command word is passed whole, spaces included: nineteen characters here.
    // The refusal leaves the sheet open with its message, so the next accept answers the same
    // sheet.
    run.Fails("accept A name far too long");
    EXPECT_EQ(run.host.Phone().Sheet()->message, "device_name_long");
    run.Do("accept Lamplight");
    run.Do("wait 0.1");
    EXPECT_EQ(run.Do("get userinfo/name_userinfo")["text"], "Lamplight");
  }
  GameRun again(player.options);
  EXPECT_EQ(again.host.Services().identity.DisplayName(), "Lamplight");
}

TEST(DeviceCloud, TheBackupComesBackWholeAndAMissingOrBrokenOneChangesNothing) {
  Player player;
  {
    GameRun run(player.options);
    run.ToMainMenu();
    run.Do("open iclound");
    run.Do("tap iclound/btn_icloud_save");
    ASSERT_TRUE(run.host.Phone().Notice());
    EXPECT_EQ(run.host.Phone().Notice()->text_id, "device_cloud_saved");
    EXPECT_TRUE(std::filesystem::exists(run.host.Cloud().BackupFile()));
    // This gain comes after the backup, so the saved record and the backup differ by exactly 250,
    // and the restore in the next run has something to undo.
    run.Do("console gold 250");  // saves
  }
  {
    GameRun run(player.options);
    run.ToMainMenu();
    const double before = run.game.currency.m_cash;
    run.Do("open iclound");
    run.Do("tap iclound/btn_icloud_restore");
    EXPECT_EQ(run.host.Phone().Notice()->text_id, "device_cloud_restored");
    EXPECT_EQ(run.game.currency.m_cash, before - 250) << "the record as it was backed up";
    // Each file name starting with the prefix adds 1 through the bool, since the rest of the name
    // is not known here. Exactly one such file shows that the restore set the old record aside
    // once.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(player.options.data_folder))
      kept += entry.path().filename().string().rfind("record_userdata.json.replaced-", 0) == 0;
    EXPECT_EQ(kept, 1) << "the record it replaced is kept beside it";
  }
  // The temporary stream is closed at the end of this statement, so the cut-off JSON is on disk
  // before the next run starts. It overwrites the good backup, which makes the restore fail while
  // parsing.
  std::ofstream(player.File(engine::CloudBackup::kFileName)) << "{\"records\": 12";
  GameRun run(player.options);
  run.ToMainMenu();
  const double before = run.game.currency.m_cash;
  run.Do("open iclound");
  run.Do("tap iclound/btn_icloud_restore");
  EXPECT_EQ(run.host.Phone().Notice()->text_id, "device_cloud_malformed");
  EXPECT_EQ(run.game.currency.m_cash, before);
}

TEST(DeviceSettingsFile, PromotedGamesAndTheAnnouncementReachThePagesAndAnInstallRewardPaysOnce) {
  Player player;
  // The file lies in the player's own folder, so it is removed with it. The first game has a
  // reward and a picture file, the second a name for each language and a glyph as its picture.
  const std::filesystem::path settings = player.File("settings.json");
  std::ofstream(settings) << R"({
    "announcement": {"text": "Club night on Friday", "picture": "art/front/logo1.svg"},
    "promoted_games": [
      {"name": "Snooker Hall", "picture": "art/front/logo1.svg",
       "reward": {"kind": "crystal", "amount": 15}, "install": "https://example.org/hall"},
      {"name": {"en": "Darts Den", "chs": "飞镖屋"}, "picture": "🎯"}]})";
  player.options.settings = settings;
  player.options.settings_named = true;
  double crystals = 0;
  {
    GameRun run(player.options);
    EXPECT_EQ(run.host.SettingsProblems(), std::vector<std::string>{});
    // Games are counted from 0, so "_game_image_1" belongs to the second game. Its picture is an
    // emoji and not a file, and so its symbol carries a glyph instead of a source.
    const auto& symbols = run.host.Ui().Look().symbols;
    ASSERT_EQ(symbols.count("_game_image_1"), 1u);
    EXPECT_TRUE(symbols.at("_game_image_1").glyph);
    EXPECT_EQ(symbols.at("_promotion_image_").source, "art/front/logo1.svg");
    EXPECT_EQ(run.host.Ui().Text("_game_tile_0"), "Snooker Hall");
    // ToMainMenu is not used here, because its wait would let the popup come and go, and this test
    // has to catch it open.
    run.Do("until mainmenu 20");
    run.Do("until pop_pic 3");  // the promoted games come up a second after the menu
    EXPECT_EQ(run.Do("get pop_pic/image_tolvask_game")["symbol"], "_game_image_1");
    EXPECT_EQ(run.Do("get pop_pic/pop_pic_game_name")["text"], "Darts Den");
    run.Do("tap pop_pic/btn_pop_pic_close");
    run.Do("wait 0.5");
    EXPECT_TRUE(run.Do("get mainmenu/btn_publicmsg")["enabled"]) << "there is an announcement";

    crystals = run.game.currency.m_crystal;
    run.Do("open pop_main");
    // The same button is tapped twice on purpose: the first tap only leads to the install page,
    // and the second, on the way back, pays the 15 crystals.
    run.Do("tap pop_main/btn_pop_get_reward");
    EXPECT_EQ(run.game.currency.m_crystal, crystals) << "first the install page, no reward";
    run.Do("tap pop_main/btn_pop_get_reward");
    EXPECT_EQ(run.game.currency.m_crystal, crystals + 15) << "back with the game installed";
    EXPECT_TRUE(std::filesystem::exists(player.File(engine::DevicePromotions::kFileName)));
  }
  GameRun again(player.options);
  // The remote service is also asked for its promoted games through a cast; a null result would
  // mean that the host gave some other kind of service, so it is asserted before use.
  auto* games = dynamic_cast<game::PromotedGames*>(&again.host.Services().remote);
  ASSERT_NE(games, nullptr);
  EXPECT_TRUE(games->RewardPaid(0)) << "paid once on this device";
  EXPECT_FALSE(games->RewardPaid(1));
  EXPECT_EQ(again.game.currency.m_crystal, crystals + 15);
}

TEST(DeviceSettingsFile, AMalformedFileSaysSoInOneLineAndTheShippedSettingsStand) {
  Player player;
  const std::filesystem::path settings = player.File("settings.json");
  // One wrong entry rejects the whole file: the zero for time_gift beside it is not taken over
  // either, which the check for a number above 0 shows. A missing number would read as 0 and fail
  // there too.
  std::ofstream(settings) << R"({"remote": {"dif": {"time_gift": 0}}, "video_ready": 1})";
  player.options.settings = settings;
  player.options.settings_named = true;
  GameRun run(player.options);
  ASSERT_EQ(run.host.SettingsProblems().size(), 1u);
  EXPECT_NE(run.host.SettingsProblems()[0].find("video_ready"), std::string::npos);
  EXPECT_GT(run.host.Services().remote.Number("dif", "time_gift").value_or(0), 0);
  EXPECT_TRUE(run.host.Services().phone.Request(SystemEvent::SE_VIDEO_AVAILABLE));
}

TEST(DeviceSheets, ASheetTakesTheTouchesAndKeysAndTheGameBeneathHearsNone) {
  Player player;
  GameRun run(player.options);
  run.ToMainMenu();
  const double cash = run.game.currency.m_cash;
  run.host.Phone().RequestPurchase(0);
  ASSERT_FALSE(run.host.Sheets().Draw().empty());
  // The main menu's start button lies under the sheet's dimming.
  const platform::Vec2 start =
      run.host.Ui().GetPage("mainmenu")->Root().FindChild("btn_startgame_main")->ScreenPosition();
  run.TapSheet(start);
  EXPECT_EQ(run.Do("pages")["windows"], json::array({"mainmenu"})) << "the menu heard nothing";
  run.TapSheet(run.SheetControl("device_purchase", "btn_sheet_ok"));
  EXPECT_FALSE(run.host.Phone().Sheet());
  EXPECT_EQ(run.game.currency.m_cash, cash + 1888) << "taken: product 0's coins, nothing charged";

  run.host.Phone().Request(SystemEvent::SE_VIDEO);
  run.Do("wait 2");
  run.TapSheet(run.SheetControl("device_video", "btn_sheet_cancel"));
  EXPECT_FALSE(run.host.Phone().Sheet());
  // The wait after closing gives a late grant time to arrive, so the unchanged cash below means
  // more than that nothing had happened yet.
  run.Do("wait 5");
  EXPECT_EQ(run.game.currency.m_cash, cash + 1888) << "a video closed early grants nothing";

  engine::DeviceSheets& sheets = run.host.Sheets();
  run.host.Phone().Request(SystemEvent::SE_CHARGE);
  // Typed with one letter too many. The backspace takes off the S, and the 10 crystals come only
  // because the sheet then holds CLUBNIGHT, so the key really edits the text.
  run.host.Phone().Type("CLUBNIGHTS");
  EXPECT_TRUE(sheets.Press(engine::DeviceSheets::Key::kBackspace));
  const double crystals = run.game.currency.m_crystal;
  run.TapSheet(run.SheetControl("device_text", "btn_sheet_ok"));
  EXPECT_FALSE(run.host.Phone().Sheet());
  EXPECT_EQ(run.game.currency.m_crystal, crystals + 10);
  EXPECT_FALSE(sheets.Press(engine::DeviceSheets::Key::kCancel)) << "no sheet, no key taken";
  EXPECT_EQ(run.SheetProblems(), std::vector<std::string>{});
}

TEST(DeviceSheets, EveryTextOfEverySheetFitsInBothLanguages) {
  for (const char* language : {"en", "chs"}) {
    Player player;
    player.options.language = language;
    GameRun run(player.options);
    engine::DesktopPhone& phone = run.host.Phone();
    // Counts the texts it meets, so an empty draw list fails instead of passing with nothing
    // checked. Items of other kinds are skipped.
    const auto fits = [&](const engine::ui::DrawList& drawn, const std::string& state) {
      int texts = 0;
      for (const engine::ui::DrawItem& item : drawn) {
        const auto* text = std::get_if<engine::ui::TextDraw>(&item.what);
        if (text == nullptr) continue;
        ++texts;
        EXPECT_TRUE(engine::render::TextFitsBox(*text))
            << language << " " << state << ": " << text->text;
      }
      EXPECT_GT(texts, 0) << state;
    };
    // Runs a few frames first, so that the sheet's own code has put its texts in place before they
    // are measured.
    const auto check = [&](const std::string& state) {
      run.driver.Run("wait 0.3");
      fits(run.host.Sheets().Draw(), state);
    };
    // Every text a sheet's control may show, in the control that shows it.
    const auto each = [&](const char* page, const char* control,
                          std::initializer_list<const char*> ids) {
      // Sets each id straight into the control and builds the draw list at once, with no frame
      // between. This covers messages that would be hard to bring about, and the control is made
      // visible because it may be hidden while there is no message.
      engine::ui::Desktop& ui = *run.host.Sheets().Ui();
      platform::Control& shown = *ui.GetPage(page)->Root().FindChild(control);
      for (const char* id : ids) {
        shown.SetVisible(true);
        shown.SetTextId(id);
        fits(engine::ui::BuildDrawList(ui), id);
      }
    };
    for (const SystemEvent request : {SystemEvent::SE_CHARGE, SystemEvent::SE_UPDATE_USERNAME,
                                      SystemEvent::SE_TALK, SystemEvent::SE_INPUT_PHONE}) {
      const std::string name = std::to_string(static_cast<int>(request));
      phone.Request(request);
      // Thirty-five wide characters, with an unfinished input-method text after them, press on the
      // field's width harder than a usual entry would.
      phone.Type("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五");
      phone.Compose("pinyin");
      check("typing " + name);
      // Each of these answers has to be refused, as the state checked next is the sheet with its
      // message showing. The sheet is still open afterwards, so it is declined at the end of the
      // loop.
      phone.Accept(request == SystemEvent::SE_CHARGE ? "WRONG" : "   ");
      check("refused " + name);
      // All four requests are text sheets, so going through the messages once, on the first of
      // them, is enough.
      if (request == SystemEvent::SE_CHARGE) {
        each("device_text", "txt_sheet_message",
             {"device_code_unknown", "device_code_used", "device_code_unsaved", "device_name_empty",
              "device_name_long", "device_name_unsaved", "device_text_empty"});
      }
      phone.Decline();
    }
    phone.RequestPurchase(12);
    check("purchase");
    phone.Decline();
    phone.Request(SystemEvent::SE_VIDEO);
    check("video");
    phone.Decline();
    phone.Request(SystemEvent::SE_RATE);
    check("notice");
    each("device_notice", "txt_notice",
         {"device_cloud_saved", "device_cloud_restored", "device_cloud_missing",
          "device_cloud_malformed", "device_cloud_save_failed", "device_cloud_restore_failed",
          "device_cloud_restore_unsaved", "device_rate_thanks"});
    EXPECT_EQ(run.SheetProblems(), std::vector<std::string>{}) << language;
  }
}

}  // namespace
}  // namespace apps
