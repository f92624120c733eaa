// The road from the splash through the connecting page to the main menu, on the real host and
// game with the virtual clock, and the main menu's choices, by real touches.

#include "game/ui/pages/front_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "platform/server_profiles.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// A profile server that keeps every request the connecting page makes.
class RecordingServer final : public platform::ServerProfiles, public platform::StartupRequests {
 public:
  // Requests become plain text, so a test compares the whole list, order included. An own-profile
  // request for cue_1 is kept as "profile cue_1 own".
  void RequestProfiles(std::string_view cue, bool own) override {
    requests.push_back("profile " + std::string(cue) + (own ? " own" : " others"));
  }
  void RequestAllCue() override { requests.emplace_back("cues"); }
  void RequestLadderScore(int board) override {
    requests.push_back("board " + std::to_string(board));
  }
  Strings requests;
};

// The device's bridge with the network test answered by the test.
class SwitchedNetwork final : public platform::PhoneBridge {
 public:
  // The bridge keeps a reference, so the device's phone must outlive it.
  explicit SwitchedNetwork(platform::PhoneBridge& device) : device_(device) {}
  bool Request(platform::SystemEvent event) override {
    // The flag is read at every request, so a test can cut the network in the middle of a run.
    // Other events still reach the device.
    if (event == platform::SystemEvent::SE_NET_AVAILABLE) return reachable;
    return device_.Request(event);
  }
  bool reachable = true;

 private:
  platform::PhoneBridge& device_;
};

// Remote settings with nothing set and one promoted game, or none.
class OnePromotion final : public platform::RemoteSettings, public PromotedGames {
 public:
  // An empty optional stands for a setting that is not there, so the game has to work from its own
  // values.
  std::optional<double> Number(std::string_view, std::string_view) const override { return {}; }
  // The count is read when asked for, so a test can set `games` to 0 after start-up and before the
  // menu opens.
  int MoreGameCount() const override { return games; }
  std::string_view RewardKind(int) const override { return "gold"; }
  double RewardValue(int) const override { return 100; }
  bool RewardPaid(int) const override { return false; }
  bool Installed(int) const override { return false; }
  void OpenInstallPage(int) override {}
  void MarkRewardPaid(int) override {}
  void SaveRewards() override {}
  int games = 1;
};

// `left_out` names page folders the game is built without.
apps::HostOptions OptionsFor(const std::string& channel,
                             const std::vector<std::string_view>& left_out) {
  // The folder of these options is the one that ~Front removes. Pages are left out only when some
  // are named.
  apps::HostOptions options = test::DrivenOptions("front-test", 5, channel);
  if (!left_out.empty()) test::LeaveOutPages(options, options.data_folder / "assets", left_out);
  return options;
}

platform::Services WithServerAndPhone(platform::Services& s, platform::ServerProfiles& server,
                                      platform::PhoneBridge& phone,
                                      platform::RemoteSettings& remote) {
  // The values are matched by position, so this list must follow the member order of
  // platform::Services. Phone, remote settings and profile server are replaced and the rest passes
  // through. The game sees later changes to the replacements, such as `phone.reachable = false`,
  // so they must live as long as it does.
  return {s.log,       s.clock, s.random,     s.storage,  phone,    remote,
          s.analytics, s.audio, s.camera,     s.identity, server,   s.net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The real host and game, started as the player's program starts them, with the profile server
// and the network test in the test's hands.
struct Front : test::DriverChecks {
  // The base is initialised before `driver` and `host` exist. It may bind the references here but
  // must not use them until the members are built.
  explicit Front(const std::string& channel = "desktop",
                 const std::function<void(Game&)>& before_start = {},
                 const std::vector<std::string_view>& left_out = {})
      : DriverChecks(driver, host), options(OptionsFor(channel, left_out)) {
    // The hook runs between Init and OnLoaded, so it can change game state that the loading step
    // then finds.
    game.Init();
    if (before_start) before_start(game);
    game.OnLoaded();
    server.requests.clear();  // start-up's own batch of opponents' profiles
  }
  // The body runs before the members are destroyed, so the folder goes while the host and game
  // still exist. Nothing saved in it is left for a later Front.
  ~Front() { std::filesystem::remove_all(options.data_folder); }

  // Frames until the page is open, in seconds of the virtual clock; -1 when it never opens.
  double SecondsUntil(const std::string& page, double limit = 10) {
    // The result's "ok" field is read here so that a timeout comes back as -1. Callers check for
    // at least 0, which makes that a failed assertion.
    const double start = Now();
    if (!driver.Run("until " + page + " " + std::to_string(limit))["ok"]) return -1;
    return Now() - start;
  }
  double Now() { return host.Services().clock.SteadySeconds(); }
  // The problems of the audit but the pages of other parts of the game, not there yet, the
  // promoted game's picture and name, which the test's promotions do not supply, and the
  // tutorial opponent's name, which the match set-up gives.
  Strings Problems() {
    static const Strings kLater = {"page notice",   "symbol _game_image_0", "text _game_tile_0",
                                   "text ai",       "page gamemodel",       "page minigames",
                                   "page endtrial", "page option",          "page gonggao",
                                   "page iclound",  "page loading",         "page game"};
    Strings problems = driver.Run("audit")["problems"].get<Strings>();
    // Entries are compared whole: "page game" hides that exact problem and not a longer one that
    // merely begins with it.
    std::erase_if(problems, [](const std::string& p) {
      return std::find(kLater.begin(), kLater.end(), p) != kLater.end();
    });
    return problems;
  }
  bool AskedFor(const std::string& page) {
    // This reads the unfiltered audit, because Problems() hides entries such as "page gamemodel".
    // A part of an entry is enough for a match, so a bare page name finds its "page ..." line.
    const Strings all = driver.Run("audit")["problems"].get<Strings>();
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& p) { return p.find(page) != std::string::npos; });
  }
  // Twenty seconds cover the splash and the connecting page together. A failed ASSERT leaves this
  // helper alone, so the calling test runs on after it.
  void ToMenu() { ASSERT_GE(SecondsUntil("mainmenu", 20), 0); }

  // Declaration order is construction order here. The host needs the options, the checked services
  // and the phone need the host, the game needs the assembled services, and the driver needs host
  // and game. Moving a member above one it uses would read an object not yet built.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  RecordingServer server;
  SwitchedNetwork phone{host.Services().phone};
  OnePromotion promotions;
  platform::Services services = WithServerAndPhone(checked.Get(), server, phone, promotions);
  Game game{services};
  apps::Driver driver{host, game, 7};
};

TEST(FrontPages, SplashLeadsThroughTheConnectingPageToTheMainMenuByTheClock) {
  Front front;
  EXPECT_EQ(front.Windows(), Strings{"tklogo"});
  // The two waits, 2.9 and then 0.2 seconds, put the checks at 2.9 and 3.1, just either side of
  // the three-second change.
  front.Run("wait 2.9");
  EXPECT_EQ(front.Windows(), Strings{"tklogo"}) << "the logo stays three seconds";
  EXPECT_TRUE(front.server.requests.empty()) << "nothing is asked before the connecting page";
  front.Run("wait 0.2");
  EXPECT_EQ(front.Windows(), Strings{"linkpage"});
  EXPECT_FALSE(front.driver.Run("get linkpage/linkfail")["visible"]);

  // Counting starts when the connecting page is already up, so the measured time can fall slightly
  // short of the full wait. The bounds leave slack on both sides for that and for whole frames.
  const double waited = front.SecondsUntil("mainmenu");
  EXPECT_GE(waited, LinkScreen::kWaitMin - 0.05);
  EXPECT_LE(waited, LinkScreen::kWaitMax + 0.5);
  EXPECT_EQ(front.Windows(), Strings{"mainmenu"});
  EXPECT_FALSE(front.game.g_offline);
  EXPECT_EQ(front.Problems(), Strings{});
}

TEST(FrontPages, ConnectingPageAsksOnlyForWhatTheRecordStillLacks) {
  struct Case {
    bool profile_due, cues_due;
    Strings requests;
  };
  const Case cases[] = {
      {true, true, {"profile cue_1 own", "cues", "board -1"}},
      {false, true, {"cues", "board -1"}},
      {true, false, {"profile cue_1 own", "board -1"}},
      {false, false, {"board -1"}},
  };
  for (const Case& c : cases) {
    Front front;
    // The flags are set while the splash is still showing. The connecting page sends its requests
    // when it opens, so a later change would come too late.
    front.game.record_userdata.data.bupdateinfo = c.profile_due;
    front.game.record_userdata.data.bupdateAllCueinfo = c.cues_due;
    ASSERT_GE(front.SecondsUntil("linkpage"), 0);
    // On failure the two flags print as digits: "10" is the case with the profile due and the cues
    // not.
    EXPECT_EQ(front.server.requests, c.requests) << c.profile_due << c.cues_due;
    front.ToMenu();
    EXPECT_EQ(front.server.requests, c.requests) << "the wait sends nothing more";
  }
}

TEST(FrontPages, OwnProfileArrivingEndsTheWaitAtOnceAndOffersTheExpiredCueOnce) {
  Front front;
  ASSERT_GE(front.SecondsUntil("linkpage"), 0);
  // The offer is prepared before the menu opens, since the menu's opening is what takes it.
  front.game.g_poptrialcue = true;
  front.game.g_poptrialcuename = "cue_2";
  // Half a second is well short of the shortest wait, so the change of page below can come only
  // from the arriving profile.
  front.Run("wait 0.5");
  EXPECT_EQ(front.Windows(), Strings{"linkpage"});

  ServerProfile own;
  // The profile copies the player's own record and is marked as the player's own, so it counts as
  // the answer to the page's own request.
  own.user = front.game.record_userdata.data.userinfo;
  own.user.bself = true;
  front.game.game_mgr.GetUserInfoResult(own);
  EXPECT_EQ(front.Windows(), Strings{"mainmenu"}) << "no further frame is needed";
  EXPECT_FALSE(front.game.g_poptrialcue) << "the offer is taken";
  EXPECT_EQ(front.Dialogs(), Strings{"endtrial"});
  // The arrival clears the flag that makes the connecting page ask for the own profile.
  EXPECT_FALSE(front.game.record_userdata.data.bupdateinfo);

  // Seven seconds outlast the longest wait, so a timer left running would have fired by now.
  front.Run("wait 7");
  EXPECT_EQ(front.Windows(), Strings{"mainmenu"}) << "the ended wait does not fire again";
}

TEST(FrontPages, FailedTestOffersRetryThenOfflinePlayDisablesTheDuel) {
  Front front;
  // The network is cut before the connecting page opens, so its first test already fails. The 6.1
  // seconds below then outlast the longest wait.
  front.phone.reachable = false;
  ASSERT_GE(front.SecondsUntil("linkpage"), 0);
  front.Run("wait 6.1");
  EXPECT_EQ(front.Windows(), Strings{"linkpage"});
  EXPECT_TRUE(front.driver.Run("get linkpage/linkfail")["visible"]);
  // The count is taken after the first failure, so any request sent by the retry would make it
  // grow.
  const std::size_t sent = front.server.requests.size();

  front.Run("tap linkpage/btn_tryagain");
  EXPECT_FALSE(front.driver.Run("get linkpage/linkfail")["visible"]);
  // The retry starts a fresh wait. The check at 2.9 seconds falls before its minimum, and the one
  // after 3.2 more, at 6.1, falls past its maximum.
  front.Run("wait 2.9");
  EXPECT_FALSE(front.driver.Run("get linkpage/linkfail")["visible"]) << "a new wait of 3 s or more";
  front.Run("wait 3.2");
  EXPECT_TRUE(front.driver.Run("get linkpage/linkfail")["visible"]);
  EXPECT_EQ(front.server.requests.size(), sent) << "a retry sends no request again";

  front.Run("tap linkpage/btn_offline");
  EXPECT_EQ(front.Windows(), Strings{"mainmenu"});
  EXPECT_TRUE(front.game.g_offline);
  EXPECT_EQ(front.Problems(), Strings{});
}

TEST(FrontPages, BackKeyOnTheConnectingPageLeavesItRunning) {
  Front front;
  ASSERT_GE(front.SecondsUntil("linkpage"), 0);
  front.Run("key 27");
  EXPECT_EQ(front.Windows(), Strings{"linkpage"});
  EXPECT_EQ(front.Dialogs(), Strings{});
  // Reaching the menu shows that the key press did not stop the page's wait.
  front.ToMenu();
}

TEST(FrontPages, SplashWithoutANextWindowClosesAfterItsTimeAndOpensNothing) {
  Front front;
  // The cast to a reference throws if the page's script is of another type, so a wrong page cannot
  // go unnoticed. The next window is cleared while the splash still runs, before it is used.
  auto& splash = dynamic_cast<SplashPage&>(front.game.ui.GetPage("tklogo")->Script());
  splash.m_nextwindow.clear();
  front.Run("wait 2.9");
  EXPECT_EQ(front.Windows(), Strings{"tklogo"});
  front.Run("wait 0.2");
  EXPECT_EQ(front.Windows(), Strings{});
  // The connecting page never opened, so nothing was asked of the server.
  EXPECT_TRUE(front.server.requests.empty());
}

TEST(FrontPages, StartBeforeTheTutorialWasFinishedStartsTheTutorialWhateverTheCoins) {
  // No coins and a million coins bracket the question: if the balance mattered, one of the two
  // would lead elsewhere. Each pass starts a new Front, whose record has the tutorial unfinished.
  for (const double coins : {0.0, 1e6}) {
    Front front;
    front.ToMenu();
    front.game.currency.m_cash = coins;
    front.Run("tap mainmenu/btn_startgame_main");
    const json match = front.driver.Run("match");
    EXPECT_EQ(match["mode"], MODE_TUTORIAL) << coins;
    EXPECT_EQ(front.Problems(), Strings{});
  }
}

TEST(FrontPages, StartAfterTheTutorialOpensTheWheelWhenTheFreeSpinIsReady) {
  struct Case {
    const char* channel;
    bool video_ready;
    const char* spin;
    bool wheel_built;  // the build holds the wheel's page
    const char* opens;
  };
  const Case cases[] = {
      {"wp8", false, "spin_reward", true, "minigames"},  // no rewarded videos: the wheel first
      {"wp8", false, "spin_reward_golden", true, "gamemodel"},
      {"desktop", true, "spin_reward", true, "minigames"},
      {"desktop", false, "spin_reward", true, "gamemodel"},        // the spin waits for a video
      {"android_check", false, "spin_reward", true, "gamemodel"},  // never in a review build
      {"wp8", false, "spin_reward", false, "gamemodel"},           // never a road to no page at all
  };
  for (const Case& c : cases) {
    Front front(c.channel, {},
                c.wheel_built ? std::vector<std::string_view>{}
                              : std::vector<std::string_view>{"minigames"});
    // The video state is set on the host's own phone, underneath the switched network. That bridge
    // passes every event but the network test through, so the game sees the change.
    dynamic_cast<engine::DesktopPhone&>(front.host.Services().phone).SetVideoReady(c.video_ready);
    // Without this flag the start button would lead to the tutorial and the wheel would not come
    // into question.
    front.game.record_userdata.data.bTutorial = true;
    front.game.record_userdata.data.spin_index = c.spin;
    front.ToMenu();
    front.Run("tap mainmenu/btn_startgame_main");
    // The mode hub counts as opened if its window is up or the audit names it as a page that was
    // asked for. The wheel has to be really open, as a mention in the audit is no proof that the
    // player was sent there.
    const auto opened = [&](const std::string& page) {
      const Strings windows = front.Windows();
      return std::find(windows.begin(), windows.end(), page) != windows.end() ||
             (page != "minigames" && front.AskedFor(page));
    };
    EXPECT_TRUE(opened(c.opens)) << c.channel << " " << c.spin << " " << c.wheel_built;
    // The opposite page is checked too, so a tap that opened both would fail.
    const char* other = std::string(c.opens) == "minigames" ? "gamemodel" : "minigames";
    EXPECT_FALSE(opened(other)) << c.channel << " " << c.spin << " " << c.wheel_built;
  }
}

TEST(FrontPages, QuittingAsksFirstExceptOnIosWhereTheQuitButtonIsGone) {
  Front ios("ios");
  ios.ToMenu();
  EXPECT_FALSE(ios.driver.Run("get mainmenu/btn_quitgame")["visible"]);
  EXPECT_FALSE(ios.driver.Run("get mainmenu/btn_quitgame")["enabled"]);
  EXPECT_FALSE(ios.driver.Run("get mainmenu/txt_quitgame")["visible"]);
  EXPECT_TRUE(ios.driver.Run("get mainmenu/btn_backiap")["visible"]);
  // Key 27 is the back key. On this channel it requests the exit directly, while on desktop it
  // brings up the dialog first.
  ios.Run("key 27");
  EXPECT_TRUE(ios.host.ExitRequested()) << "no dialog on that channel";
  EXPECT_EQ(ios.Dialogs(), Strings{});

  Front desktop;
  desktop.game.channel.m_bTolvaskAd = false;  // no promotion over the menu
  desktop.ToMenu();
  EXPECT_FALSE(desktop.driver.Run("get mainmenu/btn_backiap")["visible"]);
  desktop.Run("tap mainmenu/btn_quitgame");
  ASSERT_GE(desktop.SecondsUntil("exit", 1), 0);
  desktop.Run("tap exit/btn_close_quitgame_2");
  EXPECT_EQ(desktop.Dialogs(), Strings{});
  // Closing the dialog must leave the program running. The back key then opens the same dialog
  // again, and this time leaving is confirmed.
  EXPECT_FALSE(desktop.host.ExitRequested());
  desktop.Run("key 27");
  ASSERT_GE(desktop.SecondsUntil("exit", 1), 0);
  desktop.Run("tap exit/btn_sureleave_1");
  EXPECT_TRUE(desktop.host.ExitRequested());
  EXPECT_EQ(desktop.Problems(), Strings{});
}

TEST(FrontPages, MainMenuShowsEachChannelsOffers) {
  struct Case {
    const char* channel;
    // The flags stand in the order of the checks below: the rating button with its cash icon, the
    // exchange, the cloud button with its caption, more games, and the health line.
    bool rate, exchange, cloud, moregame, health_line;
    const char* logo;
  };
  const Case cases[] = {
      {"desktop", true, true, false, true, false, "logo1"},
      {"ios", false, false, true, true, false, "logo1"},
      {"wp8", true, true, false, true, false, "logo1"},
      {"android_gp", true, false, false, false, false, "logo1"},  // exchange waits for a release
      {"android_my", false, true, false, false, true, "logo2"},
      {"android_ck", false, false, false, false, true, "logo1"},
      {"android_check", false, false, false, false, true, "logo1"},
      {"test", false, false, true, true, false, "logo1"},
  };
  for (const Case& c : cases) {
    Front front(c.channel);
    front.ToMenu();
    const auto shown = [&](const std::string& control) {
      return front.driver.Run("get mainmenu/" + control)["visible"].get<bool>();
    };
    EXPECT_EQ(shown("btn_comment"), c.rate) << c.channel;
    EXPECT_EQ(shown("icon_comment_cash"), c.rate) << c.channel;
    EXPECT_EQ(shown("btn_exchange"), c.exchange) << c.channel;
    EXPECT_EQ(shown("btn_icloud"), c.cloud) << c.channel;
    EXPECT_EQ(shown("txt_icloud"), c.cloud) << "a caption goes with its button";
    EXPECT_EQ(shown("btn_moregame"), c.moregame) << c.channel;
    EXPECT_EQ(shown("jktext_1"), c.health_line) << c.channel;
    // The logo control is the same on every channel and its symbol changes, so the symbol is
    // compared and not the visibility.
    EXPECT_EQ(front.driver.Run("get mainmenu/logo1_1")["symbol"], c.logo) << c.channel;
    EXPECT_EQ(front.Problems(), Strings{}) << c.channel;
  }
}

TEST(FrontPages, PromotionPopsUpOnceARunAfterASecondOfMenu) {
  Front promoted;  // promoted games on this channel
  promoted.ToMenu();
  // The waits add up: nothing at 0.6 seconds of menu, the picture at 1.0.
  promoted.Run("wait 0.6");
  EXPECT_EQ(promoted.Dialogs(), Strings{});
  promoted.Run("wait 0.4");
  EXPECT_EQ(promoted.Dialogs(), Strings{"pop_pic"});
  // Closing and reopening the menu within one run would start its delay again. Two seconds is
  // twice that delay, so a second popup would show.
  promoted.game.ui.Close("pop_pic");
  promoted.game.ui.Close("mainmenu");
  promoted.game.ui.OpenWindow("mainmenu");
  promoted.Run("wait 2");
  EXPECT_EQ(promoted.Dialogs(), Strings{}) << "once a run";

  Front plain("android_gp");  // no promoted games and no announcement
  plain.ToMenu();
  plain.Run("wait 2");
  EXPECT_EQ(plain.Dialogs(), Strings{});

  Front none;  // promoted games on this channel, but none to show today
  // The count is cleared before the menu opens, so the menu finds no game to promote even though
  // the channel allows it.
  none.promotions.games = 0;
  none.ToMenu();
  none.Run("wait 2");
  EXPECT_EQ(none.Dialogs(), Strings{});
}

TEST(FrontPages, RatingFromTheMenuPaysOnce) {
  Front front;
  front.ToMenu();
  const double crystals = front.game.currency.m_crystal;
  front.Run("tap mainmenu/btn_comment");
  // The second tap must pay nothing: the balance ends 5 crystals higher, not 10, and the record
  // keeps that the rating was given.
  front.Run("tap mainmenu/btn_comment");
  EXPECT_EQ(front.game.currency.m_crystal, crystals + 5);
  EXPECT_TRUE(front.game.record_userdata.data.brate);
}

}  // namespace
}  // namespace game
