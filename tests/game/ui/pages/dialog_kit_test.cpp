// The dialog kit on the real host and game, touched as a finger would: the info dialog and its
// named callbacks, the two-choice dialog, the message box and the rules dialog. Pages the
// callbacks reach that the game does not hold yet stand in as pages that note what they are
// asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace apps {
namespace {

using nlohmann::json;
using platform::Layer;
using Strings = std::vector<std::string>;

// Analytics events as "name" or "name value".
class AnalyticsNotes final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value& value) override {
    std::string line(name);
    // Numbers keep the six decimals of std::to_string, so lesson 2 is noted as "Training
    // 2.000000". A text value is dropped and only the name is kept.
    if (const double* number = std::get_if<double>(&value)) line += " " + std::to_string(*number);
    events.push_back(line);
  }
  // Matches at the start of a note only, so a test can ask for an event by name without knowing
  // its value.
  bool Sent(std::string_view prefix) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  Strings events;
};

// The phone bridge's requests by code, answered by the host's own bridge.
class PhoneNotes final : public platform::PhoneBridge {
 public:
  // Keeps a reference, so the host that owns the bridge must outlive this object.
  explicit PhoneNotes(platform::PhoneBridge& inner) : inner_(inner) {}
  bool Request(platform::SystemEvent event) override {
    // Noted before it is passed on, and the inner bridge's answer is returned as it is, so the
    // game behaves as it would without the notes.
    requests.push_back(static_cast<int>(event));
    return inner_.Request(event);
  }
  std::vector<int> requests;

 private:
  platform::PhoneBridge& inner_;
};

// A page the callbacks reach: the city page's entry, noted.
class StandInPage final : public platform::PageScript, public game::CityEntry {
 public:
  void InitLevelData() override { calls.push_back("InitLevelData"); }
  void EnterLevel(int city) override { calls.push_back("EnterLevel " + std::to_string(city)); }
  int EventDeactive(platform::Page&) override {
    ++closings;
    return 1;
  }
  Strings calls;
  int closings = 0;
};

HostOptions OptionsFor(const std::string& channel) {
  return test::DrivenOptions("dialog-test", 3, channel);
}

// Replaces the phone bridge and the analytics and passes the rest on. The values go by position,
// so their order has to follow that of platform::Services.
platform::Services WithNotes(const platform::Services& s, platform::PhoneBridge& phone,
                             platform::Analytics& analytics) {
  return platform::Services{s.log,     s.clock, s.random,     s.storage,  phone,    s.remote,
                            analytics, s.audio, s.camera,     s.identity, s.server, s.net,
                            s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The pages besides the dialogs that the callbacks open, close or call.
const char* const kNeighbours[] = {"game",    "mainmenu",     "gamemodel", "vs",
                                   "loading", "arena_inside", "endtrial",  "level"};

// One game per object, with its own data folder, which the destructor removes. Tests build a new
// one for each case, so no callback, coin or open page carries over.
struct Rig : test::DriverChecks {
  explicit Rig(const std::string& channel = "desktop")
      : DriverChecks(driver, host),
        options(OptionsFor(channel)),
        phone(host.Services().phone),
        driver(host, game) {
    game.Init();
    game.OnLoaded();
    for (const char* name : kNeighbours) {
      if (!host.Ui().HasPage(name)) host.Ui().AddPage(name, std::make_unique<StandInPage>());
    }
    // Each test opens what it needs; the start-up's own requests are not its.
    game.ui.CloseAll();
    phone.requests.clear();
  }
  ~Rig() { std::filesystem::remove_all(options.data_folder); }

  platform::Page& Page(const std::string& name) { return *host.Ui().GetPage(name); }
  // Gives null when the page runs the game's own script, so a caller has to check the result.
  StandInPage* StandIn(const std::string& name) {
    return dynamic_cast<StandInPage*>(&Page(name).Script());
  }
  // Goes to the host's page system directly, so a neighbour page can be put on screen without the
  // game's own way of opening it.
  void Open(const std::string& name, Layer layer = Layer::kWindow) {
    host.Ui().Open(Page(name), layer);
  }
  bool IsOpen(const std::string& name) { return game.ui.IsOpen(name); }
  void Ok(const std::string& line) {
    const json answer = driver.Run(line);
    // An ASSERT leaves only the function it stands in. After a failed line the test itself goes
    // on, and the message names the line and the driver's answer.
    ASSERT_TRUE(answer["ok"]) << line << ": " << answer.dump();
  }

  // The info dialog as its openers show it: opened, texts given, then the follow-up.
  void ShowInfo(const std::string& callback, Layer layer = Layer::kWindow) {
    // The dialog is opened first because opening drops an earlier callback; a callback set before
    // it would be lost.
    if (layer == Layer::kWindow) {
      game.ui.OpenWindow("info");
    } else {
      game.ui.OpenDialog("info");
    }
    game::InfoBox* info = game.ui.Script<game::InfoBox>("info");
    ASSERT_NE(info, nullptr);
    // The empty first argument is the title; the second is the content and the third the text on
    // the button.
    info->SetText("", "gd_before", "tips_inf4");
    // Without a callback SetFunc is not called at all, so such a test sees the state that opening
    // leaves behind.
    if (!callback.empty()) info->SetFunc(callback);
    Ok("until info");
  }
  void ShowRentedCueQuestion() {
    game.ui.OpenDialog("dual_choice");
    game::DualChoice* question = game.ui.Script<game::DualChoice>("dual_choice");
    ASSERT_NE(question, nullptr);
    question->SetContent("giveup_discount", "txt_no", "txt_yes", true);
    // Set after opening, which clears both callbacks. The first answer gets none and so can only
    // close the question.
    question->SetChoice2Func("FuncCloseEndTrial");
    Ok("until dual_choice");
  }
  // The problems the audit finds in the dialogs' own pages.
  Strings DialogProblems() {
    Strings mine;
    // get copies the list out of the answer, and the loop keeps that copy alive after the answer
    // itself is gone.
    for (const std::string& problem : driver.Run("audit")["problems"].get<Strings>()) {
      for (const char* part :
           {"dialogs", "dt_", "tips_", "st_ruler", "btn_dual", "btn_info", "btn_close_"}) {
        if (problem.find(part) != std::string::npos) {
          mine.push_back(problem);
          // A problem that contains several of these parts is listed once.
          break;
        }
      }
    }
    return mine;
  }

  // Members are built in this order, whatever the constructor's list says. `phone` wraps the
  // host's bridge and so comes after the host; `services` refers to the notes above it, and the
  // game and the driver are built last.
  HostOptions options;
  DesktopHost host{options};
  CheckedServices checked{host, options.assets};
  AnalyticsNotes analytics;
  PhoneNotes phone;
  platform::Services services = WithNotes(checked.Get(), phone, analytics);
  game::Game game{services};
  Driver driver;
};

// ---------------------------------------------------------------------------------------------
// The info dialog.

TEST(InfoDialog, ShowsItsTextsAndTheButtonWithoutACallbackOnlyCloses) {
  Rig rig;
  // A window beneath the dialog, so that after the tap the list of windows shows that the dialog
  // went and nothing else did.
  rig.Open("mainmenu");
  rig.ShowInfo("");
  EXPECT_EQ(rig.Get("info/dt_info_content")["symbol"], "gd_before");
  EXPECT_EQ(rig.Get("info/dt_info_btn")["symbol"], "tips_inf4");
  EXPECT_EQ(rig.Get("info/dt_info_title")["text"], "") << "an empty title id leaves it blank";
  EXPECT_FALSE(rig.Get("info/btn_close_info")["visible"]);
  // The whole record is compared before and after, so an unwanted change in any of its fields
  // fails the test.
  const json before = rig.driver.Run("record")["data"];
  rig.Ok("tap info/btn_info");
  EXPECT_FALSE(rig.IsOpen("info"));
  EXPECT_EQ(rig.driver.Run("pages")["windows"], (Strings{"mainmenu"}));
  EXPECT_EQ(rig.driver.Run("record")["data"], before);
  EXPECT_TRUE(rig.analytics.events.empty());
  EXPECT_TRUE(rig.DialogProblems().empty()) << ::testing::PrintToString(rig.DialogProblems());
}

TEST(InfoDialog, OpeningDropsACallbackLeftByAShowingThatEndedWithoutItsButtons) {
  Rig rig;
  rig.ShowInfo("training_over");
  // Closes the dialog without either button, so the callback is neither run nor used up by a tap.
  rig.game.ui.CloseAll();
  rig.ShowInfo("");
  rig.Ok("tap info/btn_info");
  // training_over leads to the main menu, so finding that page open would mean the old callback
  // had survived.
  EXPECT_FALSE(rig.IsOpen("mainmenu")) << "the earlier showing's follow-up ran";
}

// The leave-arena question is the one info dialog that shows its close button.
TEST(InfoDialog, LeavingTheArenaTableRunsOnlyFromTheMainButton) {
  struct Case {
    const char* button;
    bool stays;  // at the table
  };
  for (const Case& c : {Case{"btn_close_info", true}, Case{"btn_info", false}}) {
    SCOPED_TRACE(c.button);
    Rig rig;
    rig.Open("arena_inside");
    rig.ShowInfo("QuitArena", Layer::kDialog);
    // Opening hides this button, so it has to be shown afterwards, as the opener of the leave
    // question does.
    rig.Page("info").Root().FindChild("btn_close_info")->SetVisible(true);
    EXPECT_TRUE(rig.Get("info/btn_close_info")["visible"]);
    rig.Ok(std::string("tap info/") + c.button);
    EXPECT_FALSE(rig.IsOpen("info"));
    EXPECT_EQ(rig.IsOpen("arena_inside"), c.stays) << "only the main button leaves the table";
    // Opened once more on the same dialog to prove that the visibility set above does not outlast
    // one showing.
    rig.ShowInfo("", Layer::kDialog);
    EXPECT_FALSE(rig.Get("info/btn_close_info")["visible"]) << "hidden again on the next opening";
  }
}

TEST(InfoDialog, UpdateGameAsksThePhoneForTheUpdatePage) {
  Rig rig;
  rig.ShowInfo("UpdateGame", Layer::kDialog);
  rig.Ok("tap info/btn_info");
  // The start-up's requests were cleared, so comparing the whole list also proves that the phone
  // was asked exactly once.
  EXPECT_EQ(rig.phone.requests,
            std::vector<int>{static_cast<int>(platform::SystemEvent::SE_UPDATE_GAME)});
}

// ---------------------------------------------------------------------------------------------
// The end of the first-play tutorial.

TEST(TutorialOver, LeadsAFirstTimerWithMoreThan150CoinsIntoTheFirstCitysDuelElseToTheHub) {
  struct Case {
    double coins;
    bool done_before;  // replayed from the settings page
    bool duel;
  };
  // 150.5 still leads to the hub and 151 to the duel, so a fraction above 150 is not enough. The
  // last two cases show that a replayed tutorial ends in the hub however many coins there are.
  for (const Case& c : {Case{150, false, false}, Case{150.5, false, false}, Case{151, false, true},
                        Case{151, true, false}, Case{90000, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.coins << " coins, done before " << c.done_before);
    Rig rig;
    rig.game.currency.m_cash = c.coins;
    rig.game.record_userdata.data.bTutorial = c.done_before;
    rig.Open("game");
    rig.ShowInfo("tutorial_over");
    rig.Ok("tap info/btn_info");

    EXPECT_FALSE(rig.IsOpen("game"));
    // Holds in every case, whichever way the player is sent.
    EXPECT_TRUE(rig.game.record_userdata.IsTutorialDone());
    EXPECT_EQ(rig.IsOpen("gamemodel"), !c.duel);
    EXPECT_EQ(rig.IsOpen("vs"), c.duel) << "straight into the first city's duel";
    EXPECT_FALSE(rig.IsOpen("level")) << "the city page is not shown";
    // Mode and level are set up only for a duel; on the way to the hub there is nothing to check
    // in them.
    if (c.duel) {
      EXPECT_EQ(rig.game.game_mgr.m_mode, game::MODE_PK);
      EXPECT_EQ(rig.game.game_mgr.m_level, 1);
    }
    // The mode follows the destination: the duel for the first-timer, local play for everyone sent
    // to the hub.
    EXPECT_EQ(rig.game.g_gamemodel, c.duel ? game::G_MODE_PK : game::G_MODE_LOCAL);
    // The event goes with the duel, so neither a replay nor a first-timer short of coins sends it.
    EXPECT_EQ(rig.analytics.Sent("tutorial_done"), c.duel);
  }
}

// ---------------------------------------------------------------------------------------------
// The lessons.

TEST(LessonCallbacks, SetUpTheLessonInTheLessonRoomAgainstTheStandIn) {
  struct Case {
    const char* channel;
    const char* callback;
    const char* left_page;  // closed by the callback
    int lesson;
    const char* stand_in;
  };
  // The first two cases differ in callback, page left and lesson number. The third repeats the
  // second on another channel, where only the opponent's name changes.
  for (const Case& c : {Case{"desktop", "func_topspin_to_backspin", "game", 2, "Player2"},
                        Case{"desktop", "func_lose_to_tut", "vs", 1, "Player2"},
                        Case{"android_check", "func_lose_to_tut", "vs", 1, "玩家2"}}) {
    SCOPED_TRACE(std::string(c.callback) + " on " + c.channel);
    Rig rig(c.channel);
    // Starts from another mode than the one expected, so G_MODE_LOCAL below can only come from the
    // callback.
    rig.game.g_gamemodel = game::G_MODE_PK;
    rig.Open(c.left_page);
    rig.ShowInfo(c.callback);
    rig.Ok("tap info/btn_info");

    const game::GameMgr& mgr = rig.game.game_mgr;
    // The lesson's scene loads at once and opens the HUD again.
    if (std::string(c.left_page) != "game") {
      // Not checked for "game": the lesson opens that page again, so its being open says nothing
      // about whether it was closed first.
      EXPECT_FALSE(rig.IsOpen(c.left_page));
    }
    // Either page will do, since the loading may or may not have finished by the time the tap
    // returns.
    EXPECT_TRUE(rig.IsOpen("loading") || rig.IsOpen("game")) << "the lesson is under way";
    EXPECT_EQ(rig.game.g_gamemodel, game::G_MODE_LOCAL);
    EXPECT_EQ(mgr.m_mode, game::MODE_TRAINING);
    EXPECT_EQ(mgr.m_level, c.lesson);
    EXPECT_EQ(mgr.m_callMode, game::CALL_NONE);
    EXPECT_EQ(mgr.m_otherinfo.name, c.stand_in);
    EXPECT_EQ(mgr.m_otherinfo.head, 1);
    EXPECT_EQ(mgr.m_level_data.index, 1);
    EXPECT_EQ(mgr.m_level_data.scene, "scene/levels/canguan/canguan.lv");
    EXPECT_EQ(mgr.m_level_data.pfmfile, "scene/levels/canguan/spheremap.pfm");
    EXPECT_EQ(mgr.m_level_data.prize, 0);
    // Builds the text as AnalyticsNotes does, decimals included, and asks for exactly one, so a
    // lesson started twice fails.
    EXPECT_EQ(std::count(rig.analytics.events.begin(), rig.analytics.events.end(),
                         "Training " + std::to_string(double(c.lesson))),
              1);
  }
}

TEST(LessonCallbacks, TrainingOverLeavesTheLessonForTheMainMenu) {
  Rig rig;
  rig.Open("game");
  rig.ShowInfo("training_over");
  rig.Ok("tap info/btn_info");
  EXPECT_FALSE(rig.IsOpen("game"));
  EXPECT_TRUE(rig.IsOpen("mainmenu"));
  // Told apart from the callbacks above, which also leave the running game but start another
  // lesson.
  EXPECT_FALSE(rig.IsOpen("loading")) << "no lesson follows";
}

// ---------------------------------------------------------------------------------------------
// The two-choice dialog.

TEST(DualChoice, OnlyTheSecondAnswerOfTheRentedCueQuestionClosesTheOffer) {
  struct Case {
    const char* button;
    bool offer_stays;
  };
  // The refusal and the close button have the same effect: the question goes and the offer under
  // it stays.
  for (const Case& c :
       {Case{"btn_dual_1", true}, Case{"btn_dual_2", false}, Case{"btn_dual_close", true}}) {
    SCOPED_TRACE(c.button);
    Rig rig;
    // The offer is opened before the question, so the question lies on top and receives the tap.
    rig.Open("endtrial", Layer::kDialog);
    rig.ShowRentedCueQuestion();
    EXPECT_EQ(rig.Get("dual_choice/dt_dual_text")["symbol"], "giveup_discount");
    EXPECT_EQ(rig.Get("dual_choice/dt_dual_1")["symbol"], "txt_no");
    EXPECT_EQ(rig.Get("dual_choice/dt_dual_2")["symbol"], "txt_yes");
    rig.Ok(std::string("tap dual_choice/") + c.button);
    EXPECT_FALSE(rig.IsOpen("dual_choice"));
    EXPECT_EQ(rig.IsOpen("endtrial"), c.offer_stays);
  }
}

TEST(DualChoice, OpeningClearsBothCallbacksAndTheCloseButtonFollowsTheOpener) {
  Rig rig;
  rig.Open("endtrial", Layer::kDialog);
  rig.ShowRentedCueQuestion();
  // Ends the first showing without running FuncCloseEndTrial, so the callback is still set when
  // the dialog is opened again.
  rig.Ok("tap dual_choice/btn_dual_close");
  // Opens the same question without a callback and without a close button. The tap on the second
  // answer below would close the offer if the earlier callback were still there.
  rig.Ok("choice giveup_discount txt_no txt_yes");  // as the driver fills it
  rig.Ok("until dual_choice");
  EXPECT_FALSE(rig.Get("dual_choice/btn_dual_close")["visible"]);
  rig.Ok("tap dual_choice/btn_dual_2");
  EXPECT_TRUE(rig.IsOpen("endtrial")) << "the earlier opening's callback ran";
  EXPECT_TRUE(rig.DialogProblems().empty()) << ::testing::PrintToString(rig.DialogProblems());
}

// ---------------------------------------------------------------------------------------------
// The message box and the rules dialog.

TEST(PromptBox, ShowsItsOpenParameterAndClosesOnTheButtonOrTheBackKey) {
  // Each way of closing gets its own game, since the first would leave no box for the second.
  for (const char* close : {"tap prompt_box/btn_close_tip", "key 27"}) {
    SCOPED_TRACE(close);
    Rig rig;
    // The text id travels as the open parameter; no setter is called on the page's script, unlike
    // in the other dialogs.
    rig.game.ui.OpenDialog("prompt_box", std::string("pro_text3"));
    rig.Ok("until prompt_box");
    EXPECT_EQ(rig.Get("prompt_box/tips_name")["symbol"], "pro_text3");
    rig.Ok(close);
    EXPECT_FALSE(rig.IsOpen("prompt_box"));
    EXPECT_TRUE(rig.DialogProblems().empty()) << ::testing::PrintToString(rig.DialogProblems());
  }
}

TEST(RulesDialog, ShowsATextGivenBeforeOrAfterOpeningAndIgnoresTheBackKey) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "set before opening" : "set after opening");
    Rig rig;
    // The script can be reached while its page is still closed, which is what allows a text to be
    // set in advance.
    auto* rules = rig.game.ui.Script<game::RulesText>("rulesdialog");
    ASSERT_NE(rules, nullptr);
    // A text given now has to survive the opening, whereas the info dialog forgets its callback
    // when it opens.
    if (before) rules->SetRuleText("warning_beginner");
    rig.game.ui.OpenDialog("rulesdialog");
    if (!before) rules->SetRuleText("warning_beginner");
    rig.Ok("until rulesdialog");
    EXPECT_EQ(rig.Get("rulesdialog/st_ruler")["symbol"], "warning_beginner");
    // The driver must accept the key as a valid line, yet the dialog stays open; its own button
    // closes it below.
    rig.Ok("key 27");
    EXPECT_TRUE(rig.IsOpen("rulesdialog"));
    rig.Ok("tap rulesdialog/btn_close_ruler");
    EXPECT_FALSE(rig.IsOpen("rulesdialog"));
  }
}

}  // namespace
}  // namespace apps
