// The settings page with its lesson launchers and the small system dialogs, on the real host and
// game with the virtual clock, by real touches: options that act at once in the menu and in a
// running match and outlive a restart, both spin lessons played and passed from the settings, and
// the announcement, cloud save and rating dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/front_pages.h"
#include "game/ui/pages/system_dialogs.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using platform::SystemEvent;
using Strings = std::vector<std::string>;

// The device's services as the game uses them, with what the tests read kept on the way.
class KeptVolumes final : public platform::AudioService {
 public:
  // Only a reference is kept, so the wrapped device service has to live longer than this wrapper.
  explicit KeptVolumes(platform::AudioService& device) : device_(device) {}
  std::optional<Channel> PlayFile(std::string_view path, int loops) override {
    return device_.PlayFile(path, loops);
  }
  void Stop(Channel channel) override { device_.Stop(channel); }
  void PlayMusic(std::string_view path, int loops) override { device_.PlayMusic(path, loops); }
  // The value is noted and then passed on unchanged, so a test reads exactly what the game asked
  // for while the device still gets the call.
  void SetSoundVolume(double volume) override {
    sound = volume;
    device_.SetSoundVolume(volume);
  }
  void SetMusicVolume(double volume) override {
    music = volume;
    device_.SetMusicVolume(volume);
  }
  // Both start at -1, a value the tests do not expect, so a later reading of 0 proves that the
  // game itself switched the volume off.
  double sound = -1, music = -1;

 private:
  platform::AudioService& device_;
};

// Stands in front of the real record storage: files are still written and read, which the restart
// test depends on, and calls to Save are counted on the way.
class CountedSaves final : public platform::RecordStorage {
 public:
  explicit CountedSaves(platform::RecordStorage& files) : files_(files) {}
  void Register(std::string_view name, platform::StoredRecord& record) override {
    files_.Register(name, record);
  }
  bool Save() override {
    // Counted before the call goes on, so a save that fails counts as well.
    ++saves;
    return files_.Save();
  }
  void Load() override { files_.Load(); }
  int saves = 0;

 private:
  platform::RecordStorage& files_;
};

// Keeps the requests to the phone in the order they came, whatever the device answers to them.
class KeptRequests final : public platform::PhoneBridge {
 public:
  explicit KeptRequests(platform::PhoneBridge& device) : device_(device) {}
  bool Request(SystemEvent event) override {
    requests.push_back(event);
    return device_.Request(event);
  }
  int Count(SystemEvent event) const {
    return static_cast<int>(std::count(requests.begin(), requests.end(), event));
  }
  std::vector<SystemEvent> requests;

 private:
  platform::PhoneBridge& device_;
};

// Builds a second set of services in which storage, phone and audio are the test's wrappers and
// the rest are those of s.
platform::Services Through(platform::Services& s, platform::RecordStorage& storage,
                           platform::PhoneBridge& phone, platform::AudioService& audio) {
  // The list is matched by position, so it must follow the order in which platform::Services takes
  // its entries.
  return {s.log,       s.clock, s.random,     storage,    phone,    s.remote,
          s.analytics, audio,   s.camera,     s.identity, s.server, s.net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// One run of the program on a data folder, started as the window starts it.
struct Club : test::DriverChecks {
  // The base class is built before the members, so driver and host do not exist yet here; the
  // DriverChecks constructor may bind the references but must not use them.
  explicit Club(const apps::HostOptions& given) : DriverChecks(driver, host), options(given) {
    // Once both calls are done the saved record is in place: the restart test reads Record() and
    // the volumes straight after construction.
    game.Init();
    game.OnLoaded();
  }

  bool Shown(const std::string& control) {
    const json answer = Get(control);
    // The order matters: when the lookup failed, the test stops at "ok" and the control counts as
    // not shown, without reading "visible" from an answer that may lack it.
    return answer["ok"] && answer["visible"];
  }
  // The conversion needs a text under "symbol", so ask this only of a control that is on an open
  // page and has a picture.
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  const engine::table::CueView& Cue() { return host.Table().Service().View(); }
  UserData& Record() { return game.record_userdata.data; }
  json Match() { return driver.Run("match"); }
  void ToMenu() { Do("until mainmenu 20"); }
  void OpenSettingsFromTheMenu() {
    Do("tap mainmenu/btn_option");
    Do("until option 5");
  }
  // A practice match for two on this device, from the mode hub, up to its first turn.
  void StartPractice() {
    Do("key " + std::to_string(MainMenu::kKeyTutorialDone));
    Do("open gamemodel");
    Do("until gamemodel 5");
    Do("tap gamemodel/btn_model_local");
    Do("until game 40");
    // Looks at the round after each quarter step and stops as soon as it leaves 0; after 40 steps,
    // 10 in all, it gives up.
    for (int step = 0; step < 40 && game.game_mgr.m_curRound == 0; ++step) Do("wait 0.25");
    // A failed ASSERT leaves this helper alone, not the test that called it, so the caller's next
    // checks still run.
    ASSERT_GT(game.game_mgr.m_curRound, 0);
  }

  // The order of these members is a rule: each one is built from those above it, and they are
  // destroyed from the bottom up, so the driver and the game go before the services and the host
  // they refer to.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  // The wrappers sit on top of the checked services, not directly on the host, so a call passes
  // the wrapper first and the checked service after it.
  KeptVolumes audio{checked.Get().audio};
  CountedSaves storage{checked.Get().storage};
  KeptRequests phone{checked.Get().phone};
  platform::Services services = Through(checked.Get(), storage, phone, audio);
  Game game{services};
  apps::Driver driver{host, game, 9};
};

// A data folder that goes when the test ends.
struct Folder {
  explicit Folder(std::string channel = "desktop")
      : options(test::DrivenOptions("settings", 13, std::move(channel))) {}
  // Declare the Folder before the Club that uses it: locals are destroyed in reverse, so the
  // program has ended before its data is removed. The folder also outlasts several Clubs in turn,
  // which makes a restart possible.
  ~Folder() { std::filesystem::remove_all(options.data_folder); }
  apps::HostOptions options;
};

// The pictures of an unchosen and a chosen radio, shared by most options and by the tabs of
// general_three. The cue radios and the option type tab have pictures of their own.
constexpr const char* kIdle = "settings_choice_idle";
constexpr const char* kOn = "settings_choice_on";

// Opens the page three times and closes it three ways: unchanged by the close button, changed by
// key 27, and changed by the return button. The save count should rise by 0, 1 and 1.
TEST(SettingsPage, OptionsActAtOnceAndTheRecordIsSavedOnceWhenThePageCloses) {
  Folder folder;
  Club club(folder.options);
  club.ToMenu();
  club.OpenSettingsFromTheMenu();
  EXPECT_EQ(club.Windows(), (Strings{"mainmenu", "option"})) << "the menu stays beneath";
  EXPECT_TRUE(club.Shown("option/label_option_tutorial")) << "the menu shows the lessons";
  EXPECT_TRUE(club.Shown("option/win_type_option1"));
  EXPECT_EQ(club.Symbol("option/rbtn_type_option1"), "chat_tab_on");
  // The record's defaults, each on its radio.
  for (const char* on : {"rbtn_sound2", "rbtn_line1", "rbtn_camera1", "rbtn_virate1"})
    EXPECT_EQ(club.Symbol(std::string("option/") + on), kOn) << on;
  EXPECT_EQ(club.Symbol("option/rbtn_cue1"), "settings_choice3_on");

  // A touch on the chosen radio changes nothing and leaves nothing to save.
  const int saves = club.storage.saves;
  club.Do("tap option/rbtn_sound2");
  club.Do("tap option/btn_close");
  EXPECT_EQ(club.Windows(), Strings{"mainmenu"});
  EXPECT_EQ(club.storage.saves, saves) << "nothing changed, nothing saved";

  club.OpenSettingsFromTheMenu();
  struct Case {
    const char* radio;
    const char* other;  // the radio of the same option that was chosen before
    // A pointer to member lets one loop check a different field of the record for each radio.
    int UserData::*field;
    int value;
  };
  // The stored value follows the number in the radio's name, as rbtn_line2 gives 2 and rbtn_cue3
  // gives 3, except for sound, where rbtn_sound1 is off and stores 0.
  const Case cases[] = {
      {"rbtn_sound1", "rbtn_sound2", &UserData::sound, 0},
      {"rbtn_line2", "rbtn_line1", &UserData::line, 2},
      {"rbtn_camera2", "rbtn_camera1", &UserData::camera, 2},
      {"rbtn_virate2", "rbtn_virate1", &UserData::vibrate, 2},
      {"rbtn_cue3", "rbtn_cue1", &UserData::cue_sensibility, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    club.Do(std::string("tap option/") + c.radio);
    EXPECT_EQ(club.Record().*c.field, c.value);
    // The two pictures are compared with each other rather than with kOn and kIdle, because the
    // cue radios use a different set.
    EXPECT_NE(club.Symbol(std::string("option/") + c.other),
              club.Symbol(std::string("option/") + c.radio))
        << "the group keeps one choice";
  }
  EXPECT_EQ(club.Record().music, 0) << "the music follows the sound";
  EXPECT_EQ(club.audio.sound, 0);
  EXPECT_EQ(club.audio.music, 0);
  // Five options have changed by now, yet the count still stands at the baseline.
  EXPECT_EQ(club.storage.saves, saves) << "no save while the page is open";
  club.Do("key 27");
  EXPECT_EQ(club.Windows(), Strings{"mainmenu"});
  EXPECT_EQ(club.storage.saves, saves + 1) << "one save as the page closes";

  club.OpenSettingsFromTheMenu();
  club.Do("tap option/rbtn_sound2");
  EXPECT_EQ(club.audio.sound, 1);
  // Switching the sound back on also brings back the music, at a tenth of the full volume that the
  // effects get.
  EXPECT_DOUBLE_EQ(club.audio.music, 0.1);
  club.Do("tap option/btn_return_1");
  // Two visits changed something, so two saves in all; the first visit added none.
  EXPECT_EQ(club.storage.saves, saves + 2);
  EXPECT_EQ(club.Problems(), Strings{});
}

// The first Club changes options during a match and ends with its block; a second Club on the same
// folder then has to find them in the record and apply them.
TEST(SettingsPage, InAMatchTheGuideLineAndCameraChangeAtOnceAndEveryChoiceOutlivesARestart) {
  Folder folder;
  {
    Club club(folder.options);
    // The page is opened once from the menu first, so the check in the match also proves that its
    // layout is chosen afresh at each opening and not kept from the last one.
    club.ToMenu();
    club.OpenSettingsFromTheMenu();
    club.Do("tap option/btn_close");
    club.StartPractice();
    ASSERT_TRUE(club.Cue().guide_line) << "the first city shows the guide";
    ASSERT_EQ(club.Cue().camera_type, 1);

    club.Do("tap game/btn_openbtn");
    club.Do("wait 0.5");
    club.Do("tap game/btn_option_game");
    club.Do("until option 5");
    EXPECT_EQ(club.Dialogs(), Strings{"option"});
    EXPECT_FALSE(club.Shown("option/label_option_tutorial"))
        << "no lessons during a match, though the menu opened the page before";
    EXPECT_TRUE(club.Shown("option/option_note"));

    club.Do("tap option/rbtn_line2");
    EXPECT_FALSE(club.Cue().guide_line);
    club.Do("tap option/rbtn_camera2");
    EXPECT_EQ(club.Cue().camera_type, 2);
    club.Do("tap option/rbtn_sound1");
    EXPECT_EQ(club.audio.sound, 0);
    // A table whose rules forbid the guide keeps it hidden when the option is switched on.
    club.game.game_mgr.m_level_data.rule_detail_line = false;
    // The guide needs both the option and the table's rule. Here the record takes the choice, 1,
    // while the cue view still hides the line.
    club.Do("tap option/rbtn_line1");
    EXPECT_FALSE(club.Cue().guide_line);
    EXPECT_EQ(club.Record().line, 1);
    club.game.game_mgr.m_level_data.rule_detail_line = true;
    club.Do("tap option/rbtn_line2");
    club.Do("tap option/rbtn_line1");
    EXPECT_TRUE(club.Cue().guide_line);
    club.Do("tap option/rbtn_cue2");
    club.Do("tap option/btn_return_1");
    EXPECT_EQ(club.Dialogs(), Strings{});
    EXPECT_TRUE(club.Match()["running"]) << "the match goes on";
    EXPECT_EQ(club.Problems(), Strings{});
  }
  Club again(folder.options);
  EXPECT_EQ(again.Record().sound, 0);
  EXPECT_EQ(again.Record().music, 0);
  EXPECT_EQ(again.Record().camera, 2);
  EXPECT_EQ(again.Record().line, 1);
  EXPECT_EQ(again.Record().cue_sensibility, 2);
  EXPECT_EQ(again.audio.sound, 0) << "the sound stays off from the start";
  EXPECT_EQ(again.audio.music, 0);
  again.ToMenu();
  again.StartPractice();
  EXPECT_EQ(again.Cue().camera_type, 2) << "the next match takes the camera";
  EXPECT_TRUE(again.Cue().guide_line);
}

// The lesson's shot as a player plays it: the cue on ball 3, the spin picked on the picker's face
// by a touch at its height (up is topspin), and a pull of the power bar by a share of its height.
void PlayLessonShot(Club& club, double spin, double draw) {
  // The bar may take a while to appear, so it is looked for up to 40 times, a quarter step apart.
  for (int step = 0; step < 40 && !club.Shown("game/touch"); ++step) club.Do("wait 0.25");
  ASSERT_TRUE(club.Shown("game/touch")) << "the power bar comes out";
  const json balls = club.Match()["balls"];
  for (const json& ball : balls) {
    // An entry starts with the ball's number, followed by the two coordinates that the aim command
    // takes.
    if (ball[0] == 3) club.Do("aim " + ball[1].dump() + " " + ball[2].dump());
  }
  club.Do("tap game/btn_hit_offset");
  club.Do("wait 0.5");
  const json face = club.Get("offset_control/offset_control#2")["rect"];
  ASSERT_TRUE(face.is_array()) << "the spin picker is open";
  const double x = face[0].get<double>() + face[2].get<double>() / 2;
  // The rect holds x, y, width and height, with y growing upwards. On a face at y 100 with height
  // 200, spin 0.85 touches 100 + 100 * 1.85 = 285, near the top, and -0.85 touches 115, near the
  // bottom. Spin must stay within -1 and 1 or the touch misses the face.
  const double y = face[1].get<double>() + face[3].get<double>() / 2 * (1 + spin);
  club.Do("tap @" + std::to_string(x) + "," + std::to_string(y));
  club.Do("wait 0.5");
  const double bar = club.Get("game/touch")["rect"][3].get<double>();
  // The pull goes down, hence the minus sign. With a bar 500 high, a draw of 0.064 moves the
  // finger by -32, so the strength does not depend on the size of the bar.
  club.Do("drag game/touch 0 " + std::to_string(-draw * bar) + " 0.4");
  EXPECT_TRUE(club.Match()["moving"]) << "the cue ball is struck";
}

TEST(SettingsPage, TheTopspinLessonFromTheSettingsIsPassedAndLeadsToTheBackspinLesson) {
  Folder folder;
  Club club(folder.options);
  club.ToMenu();
  // Set to another mode first, so that the change to G_MODE_LOCAL below is surely the launcher's
  // work.
  club.game.g_gamemodel = G_MODE_PK;
  club.OpenSettingsFromTheMenu();
  club.Do("tap option/btn_option_tut_topspin");
  EXPECT_EQ(club.game.g_gamemodel, G_MODE_LOCAL);
  EXPECT_EQ(club.game.game_mgr.m_mode, MODE_TRAINING);
  EXPECT_EQ(club.game.game_mgr.m_level, 1);
  club.Do("until game 40");
  EXPECT_EQ(club.Windows(), Strings{"game"}) << "the menu and the settings made way";

  struct Lesson {
    const char* title;
    double spin, draw;
    const char* done;
    bool UserData::*passed;
  };
  // The order of the rows is the order of play: passing topspin starts backspin without a return
  // to the menu, so the two cannot be swapped.
  const Lesson lessons[] = {
      {"gd_topspin_title", 0.85, 0.064, "gd_topspin_done", &UserData::training_topspin_1},
      {"gd_backspin_title", -0.85, 0.05, "gd_backspin_done", &UserData::training_backspin_1},
  };
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.title);
    // The same info dialog comes twice in a lesson, first with its title before the shot and then
    // with the result after it, and has to be tapped away both times.
    club.Do("until info 10");
    EXPECT_EQ(club.Symbol("info/dt_info_title"), lesson.title);
    club.Do("tap info/btn_info");
    PlayLessonShot(club, lesson.spin, lesson.draw);
    club.Do("until info 20");
    EXPECT_EQ(club.Symbol("info/dt_info_content"), lesson.done);
    EXPECT_TRUE(club.Record().*lesson.passed);
    club.Do("tap info/btn_info");
    // Only the first lesson has a successor, at level 2. After the second one the loop ends and
    // the menu is awaited instead.
    if (lesson.passed == &UserData::training_topspin_1) {
      club.Do("until game 40");
      EXPECT_EQ(club.game.game_mgr.m_level, 2) << "straight on to the backspin lesson";
    }
  }
  club.Do("until mainmenu 10");
  EXPECT_FALSE(club.Match()["running"]);
  EXPECT_EQ(club.Problems(), Strings{});
}

TEST(SettingsPage, TheTutorialLauncherPlaysAgainstAStandInAndKeepsTheMenuMode) {
  for (const char* channel : {"desktop", "android_check"}) {
    SCOPED_TRACE(channel);
    Folder folder(channel);
    Club club(folder.options);
    club.ToMenu();
    club.game.g_gamemodel = G_MODE_PK;
    club.OpenSettingsFromTheMenu();
    club.Do("tap option/btn_option_tut_basic");
    // A reference to the live manager; the match data is already set by the tap, before the game
    // page is up.
    const GameMgr& mgr = club.game.game_mgr;
    EXPECT_EQ(mgr.m_mode, MODE_TUTORIAL);
    EXPECT_EQ(club.game.g_gamemodel, G_MODE_PK) << "the tutorial leaves the menu mode";
    EXPECT_EQ(mgr.m_otherinfo.name, std::string(channel) == "android_check" ? "玩家2" : "Player2");
    EXPECT_EQ(mgr.m_otherinfo.head, 1);
    EXPECT_EQ(mgr.m_level_data.prize, 0);
    EXPECT_EQ(mgr.m_level_data.scene, "scene/levels/canguan/canguan.lv");
    club.Do("until game 40");
    EXPECT_EQ(club.Windows(), Strings{"game"});
    EXPECT_EQ(club.Problems(), Strings{}) << "the stand-in's name is a text of its own";
  }
}

TEST(SystemDialogs, ACloudRequestIsMadeOnceARunAndLeavesBothButtonsOff) {
  struct Case {
    const char* button;
    SystemEvent sent, not_sent;
  };
  const Case cases[] = {
      {"btn_icloud_save", SystemEvent::SE_CLOUD_SAVE, SystemEvent::SE_CLOUD_RESTORE},
      {"btn_icloud_restore", SystemEvent::SE_CLOUD_RESTORE, SystemEvent::SE_CLOUD_SAVE},
  };
  // Each button gets its own folder and run, because one request switches off both buttons for the
  // rest of that run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Folder folder("test");  // a channel with the cloud button
    Club club(folder.options);
    club.ToMenu();
    club.Do("tap mainmenu/btn_icloud");
    club.Do("until iclound 5");
    EXPECT_TRUE(club.Get("iclound/btn_icloud_save")["enabled"]) << "nothing is done on opening";
    EXPECT_EQ(club.phone.Count(c.sent), 0);
    club.Do(std::string("tap iclound/") + c.button);
    EXPECT_EQ(club.phone.Count(c.sent), 1);
    EXPECT_EQ(club.Dialogs(), Strings{"iclound"}) << "the dialog stays";
    // Closing and opening again shows that the buttons stay off because of the run's state, not
    // just that of the open dialog.
    club.Do("key 27");
    EXPECT_EQ(club.Dialogs(), Strings{});
    club.Do("tap mainmenu/btn_icloud");
    club.Do("until iclound 5");
    for (const char* button : {"btn_icloud_save", "btn_icloud_restore"})
      EXPECT_FALSE(club.Get(std::string("iclound/") + button)["enabled"]) << button;
    // This touch is meant to be refused, so the command goes straight to the driver and its answer
    // is checked for failure.
    EXPECT_FALSE(club.driver.Run("tap iclound/btn_icloud_save")["ok"]);
    EXPECT_EQ(club.phone.Count(c.sent), 1);
    EXPECT_EQ(club.phone.Count(c.not_sent), 0);
    club.Do("tap iclound/btn_close_icloud");
    EXPECT_EQ(club.Dialogs(), Strings{});
  }
}

TEST(SystemDialogs, RatingAsksEveryTimeButPaysOnlyTheFirst) {
  Folder folder;
  Club club(folder.options);
  club.ToMenu();
  club.Do("open pinglun");
  club.Do("tap pinglun/btn_close_pinglun");
  EXPECT_EQ(club.Dialogs(), Strings{});
  EXPECT_EQ(club.phone.Count(SystemEvent::SE_RATE), 0) << "closing asks nothing";

  // Taken after the dialog was closed without rating, as the base for the reward.
  const double crystals = club.game.currency.GetCrystal();
  // Round 1 sends request 1 and pays 5 crystals; round 2 sends request 2 and the balance stays at
  // the base plus 5, with brate set since round 1.
  for (int time = 1; time <= 2; ++time) {
    club.Do("open pinglun");
    club.Do("until pinglun 5");
    club.Do("tap pinglun/btn_rate_now");
    EXPECT_EQ(club.Dialogs(), Strings{}) << time;
    EXPECT_EQ(club.phone.Count(SystemEvent::SE_RATE), time);
    EXPECT_EQ(club.game.currency.GetCrystal(), crystals + 5) << "paid once, at the first";
    EXPECT_TRUE(club.Record().brate);
  }
  EXPECT_EQ(club.Problems(), Strings{});
}

TEST(SystemDialogs, TheAnnouncementShowsThePromotionPictureAndTheTabPageShowsOnePane) {
  Folder folder;
  Club club(folder.options);
  club.ToMenu();
  club.Do("open gonggao");
  EXPECT_EQ(club.Symbol("gonggao/ph_text1_7"), AnnouncementDialog::kImage);
  club.Do("tap gonggao/btn_close_rank_2");
  EXPECT_EQ(club.Dialogs(), Strings{});

  club.Do("open general_three 2");
  // Reads all three panes at each call, so a second pane left visible would fail the comparison
  // too.
  const auto shown_panes = [&] {
    std::vector<bool> shown;
    for (int tab = 1; tab <= 3; ++tab)
      shown.push_back(club.Shown("general_three/win_type_" + std::to_string(tab)));
    return shown;
  };
  EXPECT_EQ(shown_panes(), (std::vector<bool>{false, true, false})) << "the tab it was given";
  EXPECT_EQ(club.Symbol("general_three/rbtn_2"), kOn);
  club.Do("tap general_three/rbtn_3");
  EXPECT_EQ(shown_panes(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(club.Symbol("general_three/rbtn_2"), kIdle);
  club.Do("key 27");
  EXPECT_EQ(club.Dialogs(), Strings{});

  club.Do("open general 4");
  // The cast to a reference throws std::bad_cast if the page is run by another script class, which
  // fails the test at once.
  const auto& general =
      dynamic_cast<const GeneralPage&>(club.host.Ui().GetPage("general")->Script());
  EXPECT_EQ(platform::AsNumber(general.m_type), 4);
  club.Do("key 27");
  EXPECT_EQ(club.Dialogs(), Strings{});
}

}  // namespace
}  // namespace game
