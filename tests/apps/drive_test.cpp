// The driver: commands in, one JSON answer each, on the real host and game with a virtual clock,
// reading and touching the driver's fixture pages as a finger would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "apps/drive/autoplay.h"
#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/table/cue_ball_service.h"
#include "engine/table/physics_world.h"
#include "game/scripts/codes.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/kinetic_list.h"
#include "support/driven_options.h"
#include "support/ui_touch.h"

namespace apps {
namespace {

using nlohmann::json;
using platform::Layer;
using Strings = std::vector<std::string>;

// The step by which the driver's frames move the virtual clock; the tests turn seconds into frame
// counts with it.
constexpr double kFrame = 1.0 / 60;  // seconds

// The fixture pages' script: the messages of its controls and the keys it hears, all taken; the
// back key closes the page when it is told to.
class DrivePage final : public platform::PageScript {
 public:
  explicit DrivePage(engine::ui::Desktop& ui) : ui_(ui) {}

  void Init(platform::Page& page) override { page_ = &page; }
  // Writes each message as one line, such as "btn_play BN_CLICK 1 0", so that tests can compare
  // whole lists of strings. Returning 1 marks the message as taken.
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override {
    messages.push_back(
        ui_touch::Message(control, message, platform::AsNumber(p0), platform::AsNumber(p1)));
    return 1;
  }
  // The key is noted before the page closes, so a test can still see what the page heard.
  // Returning 1 keeps the key from going on to a page beneath.
  int EventKeyUp(int key) override {
    keys.push_back(key);
    if (key == platform::kKeyBack && closes_on_back) ui_.Close(*page_);
    return 1;
  }

  Strings messages;
  std::vector<int> keys;
  // Off by default, so a dialog ignores the back key and stays until a test says otherwise; the
  // monkey's case of a dialog that stays depends on this.
  bool closes_on_back = false;

 private:
  engine::ui::Desktop& ui_;
  platform::Page* page_ = nullptr;
};

// A pad that takes every touch and keeps where and when each came, on the host's clock.
class TracePad final : public platform::ControlScript {
 public:
  struct Touch {
    std::string kind;
    double x, y, t;
  };
  explicit TracePad(const platform::Clock& clock) : clock_(clock) {}

  void Init(platform::Control& control) override { control_ = &control; }
  // Captures the touch so that its moves and its end keep coming to the pad even when the finger
  // has left the pad's area, as a long drag may.
  int EventTouchBegin(int id, double x, double y) override {
    control_->CaptureTouch(id);
    return Keep("begin", x, y);
  }
  int EventTouchMove(int, double x, double y) override { return Keep("move", x, y); }
  int EventTouchEnd(int, double x, double y) override { return Keep("end", x, y); }

  std::vector<Touch> touches;

 private:
  // Stamps each touch with the host's steady clock, the same one the driver's frames move, so the
  // times can be compared exactly with frame counts.
  int Keep(const char* kind, double x, double y) {
    touches.push_back({kind, x, y, clock_.SteadySeconds()});
    return 1;
  }
  const platform::Clock& clock_;
  platform::Control* control_ = nullptr;
};

HostOptions OptionsFor(const std::string& channel) {
  return test::DrivenOptions("drive-test", 3, channel);
}

// The real host and game under the driver, with the fixture pages loaded and the home page open.
struct Rig {
  // The host, the services and the game are built by their own initialisers before the driver,
  // which needs them; the order of the fields below decides this, not the order written here.
  explicit Rig(const std::string& channel = "desktop", std::uint64_t seed = 1)
      : options(OptionsFor(channel)), driver(host, game, seed) {
    game.Init();
    game.OnLoaded();
    engine::ui::Desktop& ui = host.Ui();
    // The fixture pages stand alone: the game's own first window goes.
    for (const Layer layer : {Layer::kDialog, Layer::kWindow}) {
      for (platform::Page* page : ui.OpenPages(layer)) ui.Close(*page);
    }
    // Both script names must be registered before the package is loaded, since its pages and
    // controls are given their scripts by these names.
    ui.RegisterPageScript("drive_page", [&ui] { return std::make_unique<DrivePage>(ui); });
    const platform::Clock& clock = host.Services().clock;
    ui.RegisterControlScript("trace", [&clock] { return std::make_unique<TracePad>(clock); });
    EXPECT_TRUE(ui.LoadPackage(std::string(BAIZE_FIXTURES) + "/drive"));
    // The page's part: rows hand their drags to their list.
    engine::ui::Widget& list = Find("home", "lst_rows");
    // Without this link a drag that starts on a row would stay with the row and not scroll the
    // list. The cast to a reference throws if a child has another script, so a changed fixture
    // shows itself at once.
    for (const auto& row : list.Children())
      dynamic_cast<game::ListButton&>(*row->Script()).SetListBox(&list);
    Open("home");
  }
  ~Rig() { std::filesystem::remove_all(options.data_folder); }

  engine::ui::PageHost& Page(const std::string& name) {
    return static_cast<engine::ui::PageHost&>(*host.Ui().GetPage(name));
  }
  // The cast throws for a page that has another script, so this is for the fixture pages and not
  // for the game's own.
  DrivePage& Script(const std::string& page) {
    return dynamic_cast<DrivePage&>(Page(page).Script());
  }
  engine::ui::Widget& Find(const std::string& page, const std::string& name) {
    return static_cast<engine::ui::Widget&>(*Page(page).Root().FindChild(name));
  }
  void Open(const std::string& page, Layer layer = Layer::kWindow) {
    host.Ui().Open(Page(page), layer);
  }
  // Puts the bar page inside the home page's slot. It is not part of the constructor, because some
  // tests need btn_coins to be missing from home.
  void Embed() { Find("home", "bar_slot").EmbedPage(Page("bar")); }
  double Now() { return host.Services().clock.SteadySeconds(); }
  engine::DesktopPhone& Phone() {
    return dynamic_cast<engine::DesktopPhone&>(host.Services().phone);
  }
  // Every message the fixture pages heard, as "page: message".
  Strings Heard() {
    // The list goes page by page and keeps the order of arrival within a page, so it does not tell
    // which of two pages heard its message first.
    Strings heard;
    for (const char* page : {"home", "bar", "cover", "ask"}) {
      for (const std::string& message : Script(page).messages)
        heard.push_back(std::string(page) + ": " + message);
    }
    return heard;
  }
  // Asks through the audit command, so the tests see the same list that a user of the driver gets.
  Strings Problems() { return driver.Run("audit")["problems"].get<Strings>(); }
  // The mode and the level's data are set before the level starts. The wait runs frames until the
  // game page is open, for at most 10 seconds; its answer is not checked here, so tests look at
  // the match themselves.
  void StartMatch() {
    game.g_gamemodel = game::G_MODE_LOCAL;
    game.game_mgr.SetLevelData(*game::FindLevel(1));
    game.game_mgr.SetLevel(game::MODE_LOCAL, 1);
    game.game_mgr.StartLevel();
    driver.Run("until game 10");
  }

  HostOptions options;
  DesktopHost host{options};
  CheckedServices services{host, options.assets};
  game::Game game{services.Get()};
  Driver driver;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Compares whole entries, unlike Contains, which looks for a part of one text.
bool Has(const Strings& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// ---------------------------------------------------------------------------------------------
// Lines and answers.

TEST(Drive, AnswersEachCommandOnceAndSaysWhatFailed) {
  Rig rig;
  // Blank lines and comments give a null answer, not an object with "ok", so a script can hold
  // them without an answer being printed for each.
  EXPECT_TRUE(rig.driver.Run("").is_null());
  EXPECT_TRUE(rig.driver.Run("# a comment").is_null());
  const double cash = rig.game.currency.m_cash;
  const double crystal = rig.game.currency.m_crystal;
  EXPECT_TRUE(rig.driver.Run("console gold 250")["ok"]);
  EXPECT_TRUE(rig.driver.Run("console crystal 4")["ok"]);
  const json record = rig.driver.Run("record");
  EXPECT_EQ(record["cash"], cash + 250);
  EXPECT_EQ(record["crystal"], crystal + 4);
  EXPECT_EQ(record["data"]["cash"], cash + 250) << "the stored form";
  // Two clocks are told apart from here on: "wait" runs frames and moves the steady clock, while
  // "clock" turns the wall clock, forward or back, and leaves the steady one alone.
  const double before = rig.Now();
  EXPECT_TRUE(rig.driver.Run("wait 2")["ok"]);
  EXPECT_NEAR(rig.Now() - before, 2, 1e-9) << "frames move the clock";
  const double wall = platform::LocalSeconds(rig.game.host.clock.Now());
  EXPECT_TRUE(rig.driver.Run("clock 90000")["ok"]);
  EXPECT_EQ(platform::LocalSeconds(rig.game.host.clock.Now()) - wall, 90000)
      << "the wall clock turned on a day and more";
  EXPECT_NEAR(rig.Now() - before, 2, 1e-9) << "without a frame";
  EXPECT_TRUE(rig.driver.Run("clock -90000")["ok"]);
  // Commands with a missing, malformed or out-of-range argument, and at the end a word that is no
  // command. Each must answer with "ok" false and an error text instead of throwing.
  const char* const refused[] = {
      "wait",
      "wait 1s",
      "wait -1",
      "clock",
      "clock soon",
      "until",
      "until home soon",
      "until home -1",
      "get",
      "get home",
      "get home/btn_play#0",
      "get home/btn_play#x",
      "get /btn_play",
      "tap",
      "drag home/pad 1",
      "drag home/pad 1 1 0",
      "drag home/pad 1 1 later",
      "key",
      "monkey -1",
      "choice giveup_discount txt_no",
      "choice giveup_discount txt_no txt_yes shut",
      "place 1",
      "place 16 0 0",
      "remove 0",
      "aim",
      "simulate [1]",
      R"(simulate {"balls": [[0, 0, -50]], "toward": [0, 0]})",  // no speed
      "shot",
      "showcase 0",
      "showcase 8",
      "camera 0",
      "fly"};
  for (const char* bad : refused) {
    const json answer = rig.driver.Run(bad);
    EXPECT_FALSE(answer["ok"]) << bad;
    EXPECT_TRUE(answer["error"].is_string()) << bad;
  }
  // The steady clock still stands at the 2 seconds of the one good wait, so none of the refused
  // lines, not even "wait 1s" or "until home soon", ran a part of itself first.
  EXPECT_NEAR(rig.Now() - before, 2, 1e-9) << "a refused command runs no frame";
}

TEST(Drive, PagesNamesTheOpenWindowsAndDialogsBottomFirstAndTheSheet) {
  Rig rig;
  rig.Open("cover");
  // The dialog goes to its own list even though it opened last. The "sheet" field is absent, not
  // empty, while the device shows no sheet.
  rig.Open("ask", Layer::kDialog);
  json pages = rig.driver.Run("pages");
  EXPECT_EQ(pages["windows"], json({"home", "cover"}));
  EXPECT_EQ(pages["dialogs"], json({"ask"}));
  EXPECT_FALSE(pages.contains("sheet"));
  rig.Phone().RequestPurchase(0);
  EXPECT_EQ(rig.driver.Run("pages")["sheet"], "purchase");
}

// ---------------------------------------------------------------------------------------------
// Controls by path.

TEST(DriveControls, GetTellsWhatIsShownOfTheNthShownControlOfAName) {
  // One path and what the answer must say of it. A number after # counts the shown controls of
  // that name from 1; without one the first shown is taken, or a hidden one when none is shown, as
  // btn_hidden has it.
  struct Case {
    const char* path;
    bool visible, enabled;
    const char* symbol;
    const char* text;
  };
  const Case cases[] = {
      {"home/btn_play", true, true, "txt_ok", "OK"},
      {"home/btn_off", true, false, "txt_ok", "OK"},
      {"home/btn_hidden", false, true, "txt_ok", "OK"},
      {"home/btn_twin", true, true, "txt_yes", "Leave"},  // the first shown, not the first
      {"home/btn_twin#1", true, true, "txt_yes", "Leave"},
      {"home/btn_twin#2", true, true, "txt_no", "Stay"},
      {"home/lbl_long", true, true, "", "A title too long"},  // plain text has no id
      {"home/lbl_missing", true, true, "txt_no_such_text", "txt_no_such_text"},
      {"cover/btn_over", false, true, "txt_no", "Stay"},  // its page is not open
  };
  Rig rig;
  for (const Case& c : cases) {
    const json got = rig.driver.Run(std::string("get ") + c.path);
    ASSERT_TRUE(got["ok"]) << c.path << " " << got.dump();
    EXPECT_EQ(got["visible"], c.visible) << c.path;
    EXPECT_EQ(got["enabled"], c.enabled) << c.path;
    EXPECT_EQ(got["symbol"], c.symbol) << c.path;
    EXPECT_EQ(got["text"], c.text) << c.path;
  }
  // 1280 x 720 with y upward: the play button stands at (-400, 250) from the centre, 240 x 72.
  EXPECT_EQ(rig.driver.Run("get home/btn_play")["rect"], json({120, 574, 240, 72}));
  // The rect is the left edge, the bottom edge, the width and the height. Here the centre is at
  // (1080, 410), and taking off half of 240 and half of 72 gives 960 and 374.
  EXPECT_EQ(rig.driver.Run("get home/btn_twin#2")["rect"], json({960, 374, 240, 72}));
}

TEST(DriveControls, GetFailsForWhatIsNotThereWithoutCountingItAProblemOfTheGame) {
  struct Case {
    const char* path;
    const char* error;
  };
  // The errors tell three things apart: a page that is not loaded, a name the page does not have,
  // and a number beyond the shown controls of that name.
  const Case cases[] = {
      {"home/btn_none", "no control home/btn_none"},
      {"nowhere/btn_play", "no page nowhere"},
      {"home/btn_twin#3", "home shows 2 controls named btn_twin"},
      {"home/btn_hidden#1", "home shows 0 controls named btn_hidden"},
      {"home/btn_coins", "no control home/btn_coins"},  // the bar is not embedded yet
  };
  Rig rig;
  // The fixture already has problems of its own, so the list is compared with its earlier state
  // and not with an empty one. A page script's search for a missing control is counted; the
  // driver's question is not.
  const Strings before = rig.Problems();
  for (const Case& c : cases) {
    const json got = rig.driver.Run(std::string("get ") + c.path);
    EXPECT_FALSE(got["ok"]) << c.path;
    EXPECT_EQ(got.value("error", ""), c.error) << c.path;
  }
  EXPECT_EQ(rig.Problems(), before);
}

TEST(DriveControls, AnEmbeddedPageIsReachedThroughItsHost) {
  Rig rig;
  rig.Embed();
  // The path names the host page, though the control belongs to the bar. The search goes down
  // through the embedded page.
  const json got = rig.driver.Run("get home/btn_coins");
  ASSERT_TRUE(got["ok"]) << got.dump();
  EXPECT_TRUE(got["visible"]);
  // The bar's button stands 100 to the right of the slot at (0, 330): centre (740, 690).
  EXPECT_EQ(got["rect"], json({660, 666, 160, 48}));
  // With 0 seconds there is no time to wait, so this passes only if the bar already counts as
  // open.
  EXPECT_TRUE(rig.driver.Run("until bar 0")["ok"]) << "open with its host";
  ASSERT_TRUE(rig.driver.Run("tap home/btn_coins")["ok"]);
  EXPECT_EQ(rig.Heard(), Strings{"bar: btn_coins BN_CLICK 40 0"});
}

TEST(DriveControls, TapTouchesTheControlOnlyWhenAFingerCouldReachIt) {
  struct Case {
    const char* path;
    std::vector<std::pair<const char*, Layer>> over;  // opened over the home page
    const char* fails;                                // part of the error, or nullptr
    const char* heard;                                // the one message, when it works
  };
  // The last cases show what covers what. A window covers only where one of its controls lies, so
  // the cover page hides btn_play but not btn_twin. A dialog covers everything beneath, and the
  // error names its control if one lies at that point, or else the dialog itself.
  const Case cases[] = {
      {"home/btn_play", {}, nullptr, "home: btn_play BN_CLICK 1 0"},
      {"home/btn_twin", {}, nullptr, "home: btn_twin BN_CLICK 5 0"},
      {"home/btn_twin#2", {}, nullptr, "home: btn_twin BN_CLICK 6 0"},
      {"home/btn_off", {}, "home/btn_off is disabled", nullptr},
      {"home/btn_hidden", {}, "home/btn_hidden is hidden", nullptr},
      {"home/btn_far", {}, "home/btn_far is off the screen", nullptr},
      {"home/btn_clipped", {}, "home/btn_clipped is scrolled or clipped out of view", nullptr},
      {"home/btn_twin#3", {}, "home shows 2 controls named btn_twin", nullptr},
      {"cover/btn_over", {}, "the page of cover/btn_over is not open", nullptr},
      {"home/btn_play", {{"cover", Layer::kWindow}}, "covered by cover/btn_over", nullptr},
      {"home/btn_twin", {{"cover", Layer::kWindow}}, nullptr, "home: btn_twin BN_CLICK 5 0"},
      {"home/btn_play", {{"ask", Layer::kDialog}}, "covered by the dialog ask", nullptr},
      {"home/pad", {{"ask", Layer::kDialog}}, "covered by ask/btn_yes", nullptr},
      {"ask/btn_yes", {{"ask", Layer::kDialog}}, nullptr, "ask: btn_yes BN_CLICK 60 0"},
  };
  for (const Case& c : cases) {
    // A fresh rig for each case, so that the messages heard can only come from this one tap.
    Rig rig;
    for (const auto& [page, layer] : c.over) rig.Open(page, layer);
    const json answer = rig.driver.Run(std::string("tap ") + c.path);
    if (c.fails != nullptr) {
      EXPECT_FALSE(answer["ok"]) << c.path;
      EXPECT_TRUE(Contains(answer.value("error", ""), c.fails)) << c.path << " " << answer.dump();
      // A refused tap must not touch at all: no page, neither the one asked for nor the one in the
      // way, hears a message.
      EXPECT_EQ(rig.Heard(), Strings{}) << c.path;
    } else {
      EXPECT_TRUE(answer["ok"]) << c.path << " " << answer.dump();
      EXPECT_EQ(rig.Heard(), Strings{c.heard}) << c.path;
    }
  }
}

TEST(DriveControls, TapScrollsTheListToARowFirst) {
  Rig rig;
  const engine::ui::ScreenRect list{rig.Find("home", "lst_rows").ScreenPosition(),
                                    rig.Find("home", "lst_rows").ScreenSize()};
  // True when the whole height of the row lies between the list's edges, with y upward. The small
  // slack allows for rounding when a row is scrolled exactly to an edge.
  const auto inside = [&](const char* row) {
    const engine::ui::Widget& w = rig.Find("home", row);
    const platform::Vec2 at = w.ScreenPosition(), size = w.ScreenSize();
    return at.y - size.y / 2 >= list.Bottom() - 1e-9 && at.y + size.y / 2 <= list.Top() + 1e-9;
  };
  ASSERT_FALSE(inside("r9"));
  ASSERT_TRUE(rig.driver.Run("tap home/r9")["ok"]);
  EXPECT_TRUE(inside("r9")) << "the whole row is brought into the list";
  // The list now stands near its end, so this tap has to scroll it the other way. One click for
  // each row also shows that the scrolling itself clicked nothing on its way.
  ASSERT_TRUE(rig.driver.Run("tap home/r0")["ok"]);
  EXPECT_TRUE(inside("r0"));
  EXPECT_EQ(rig.Heard(), (Strings{"home: r9 BN_CLICK 39 0", "home: r0 BN_CLICK 30 0"}));
}

TEST(DriveControls, TheDevicesSheetCoversEveryPage) {
  Rig rig;
  rig.Phone().RequestPurchase(0);
  for (const char* command : {"tap home/btn_play", "drag home/pad 10 10"}) {
    const json answer = rig.driver.Run(command);
    EXPECT_FALSE(answer["ok"]) << command;
    EXPECT_TRUE(Contains(answer.value("error", ""), "sheet")) << command;
  }
  EXPECT_EQ(rig.Heard(), Strings{});
  // The pad notes raw touches, so this is stricter than the empty message list: not even the
  // beginning of the drag came through the sheet.
  EXPECT_TRUE(dynamic_cast<TracePad&>(*rig.Find("home", "pad").Script()).touches.empty());
}

TEST(DriveControls, DragIsARealTouchFromTheCentreWithYUpwardOverItsSeconds) {
  struct Case {
    const char* command;
    double dx, dy, seconds;
  };
  // The three cases take 30, 15 and 18 frames. They cover both signs, a drag along one axis only,
  // and the time used when no seconds are given.
  const Case cases[] = {
      {"drag home/pad 50 -30 0.5", 50, -30, 0.5},
      {"drag home/pad 0 120 0.25", 0, 120, 0.25},
      {"drag home/pad -40 0", -40, 0, 0.3},  // the default time
  };
  for (const Case& c : cases) {
    Rig rig;
    ASSERT_TRUE(rig.driver.Run(c.command)["ok"]) << c.command;
    const auto& touches = dynamic_cast<TracePad&>(*rig.Find("home", "pad").Script()).touches;
    ASSERT_GE(touches.size(), 3u) << c.command;
    const TracePad::Touch &begin = touches.front(), &end = touches.back();
    // The pad stands at (100, -120) from the centre of 1280 x 720.
    EXPECT_EQ(begin.kind, "begin");
    EXPECT_NEAR(begin.x, 740, 1e-9) << c.command;
    EXPECT_NEAR(begin.y, 240, 1e-9) << c.command;
    EXPECT_EQ(end.kind, "end");
    EXPECT_NEAR(end.x, 740 + c.dx, 1e-9) << c.command;
    EXPECT_NEAR(end.y, 240 + c.dy, 1e-9) << c.command;
    EXPECT_NEAR(end.t - begin.t, c.seconds, 1e-9) << c.command;
    // Rounded, not cut off: 0.3 divided by a sixtieth may come out just under 18 in floating
    // point, and a plain cast would then give 17.
    const std::size_t frames = static_cast<std::size_t>(std::lround(c.seconds / kFrame));
    // The two beyond the frames are the begin and the end. The drag of 0.25 seconds therefore
    // gives 17 touches.
    EXPECT_EQ(touches.size(), frames + 2) << "one move a frame";
    // The moves are spaced evenly. In the drag 120 upward over 15 frames, the fifth move is 40 up
    // after 5/60 of a second. The last move already reaches the full distance, and the end comes
    // at the same place and time.
    for (std::size_t i = 1; i + 1 < touches.size(); ++i) {
      EXPECT_EQ(touches[i].kind, "move");
      EXPECT_NEAR(touches[i].t - begin.t, i * kFrame, 1e-9);
      EXPECT_NEAR(touches[i].y - begin.y, c.dy * i / frames, 1e-9);
    }
  }
}

TEST(DriveControls, ADragUpwardScrollsAListOnAndClicksNoRow) {
  Rig rig;
  engine::ui::Widget& list = rig.Find("home", "lst_rows");
  // The limit is asked of the list's own script, so the check holds if the fixture gets more rows.
  const double limit = dynamic_cast<game::KineticList&>(*list.Script()).ScrollLimit();
  ASSERT_TRUE(rig.driver.Run("drag home/lst_rows 0 150 0.25")["ok"]);
  rig.driver.Run("wait 2");
  EXPECT_GT(list.ScrollPosition().y, 150) << "a flick runs on after the finger lifts";
  EXPECT_LE(list.ScrollPosition().y, limit + 1e-9);
  // Far longer than the list can scroll, so it pulls past the top; the wait lets the list settle
  // back to 0.
  ASSERT_TRUE(rig.driver.Run("drag home/lst_rows 0 -2000 0.25")["ok"]);
  rig.driver.Run("wait 2");
  EXPECT_NEAR(list.ScrollPosition().y, 0, 1e-6) << "back at the top";
  EXPECT_EQ(rig.Heard(), Strings{});
}

// ---------------------------------------------------------------------------------------------
// Keys, waiting for pages, the device's sheets.

TEST(DriveKeys, OnlyTheBackKeyReachesThePagesExceptOnTheTestChannel) {
  struct Case {
    const char* channel;
    int code;
    bool heard;
  };
  // Code 27 is the back key and is heard on both channels. The letter is heard on the test channel
  // alone.
  const Case cases[] = {
      {"desktop", 27, true}, {"desktop", 'A', false}, {"desktop", 112, false},
      {"test", 'A', true},   {"test", 27, true},
  };
  for (const Case& c : cases) {
    Rig rig(c.channel);
    const json answer = rig.driver.Run("key " + std::to_string(c.code));
    // A key that nobody takes is still a command carried out: "ok" is true, and "taken" tells
    // whether anyone heard it.
    ASSERT_TRUE(answer["ok"]);
    EXPECT_EQ(answer["taken"], c.heard) << c.channel << " " << c.code;
    EXPECT_EQ(rig.Script("home").keys, c.heard ? std::vector<int>{c.code} : std::vector<int>{})
        << c.channel << " " << c.code;
  }
}

TEST(DriveKeys, TheTopDialogHearsTheBackKeyAndTheSheetGoesBeforeIt) {
  // Three things are open one above the other: the home page, the dialog and the sheet. Each press
  // goes to the topmost alone, so two presses close the sheet and then the dialog, and home hears
  // neither.
  Rig rig;
  rig.Open("ask", Layer::kDialog);
  rig.Script("ask").closes_on_back = true;
  rig.Phone().RequestPurchase(0);
  EXPECT_TRUE(rig.driver.Run("key 27")["taken"]);
  EXPECT_FALSE(rig.Phone().Sheet()) << "the back key closes the sheet";
  EXPECT_TRUE(rig.Script("ask").keys.empty());
  EXPECT_TRUE(rig.driver.Run("key 27")["taken"]);
  EXPECT_EQ(rig.driver.Run("pages")["dialogs"], json::array());
  EXPECT_TRUE(rig.Script("home").keys.empty()) << "the dialog took it";
}

TEST(DriveUntil, WaitsForAPageToOpenAndEaseInAndFailsAfterItsSeconds) {
  Rig rig;
  double before = rig.Now();
  EXPECT_TRUE(rig.driver.Run("until home")["ok"]);
  EXPECT_EQ(rig.Now(), before) << "an open page at rest needs no frame";

  rig.Open("ask", Layer::kDialog);
  // Played on the root of the page, which is what makes the page count as not yet eased in.
  rig.Page("ask").RootWidget().PlayAnimation("ani_active", false);  // 0.2 s
  before = rig.Now();
  const json early = rig.driver.Run("until ask 0.1");
  EXPECT_FALSE(early["ok"]);
  EXPECT_EQ(early.value("error", ""), "the page ask did not open and ease in within 0.1 s");
  EXPECT_NEAR(rig.Now() - before, 0.1, 1e-9);
  EXPECT_TRUE(rig.driver.Run("until ask 1")["ok"]);
  // Measured from the same start as the failed wait: 0.1 seconds went by there, and the animation
  // ran on meanwhile, so this second wait needs about 0.1 more and not the whole 0.2.
  EXPECT_NEAR(rig.Now() - before, 0.2, kFrame + 1e-9) << "it stops once the page is at rest";

  const Strings problems = rig.Problems();
  before = rig.Now();
  EXPECT_FALSE(rig.driver.Run("until cover 0.5")["ok"]) << "loaded, never opened";
  EXPECT_FALSE(rig.driver.Run("until nowhere 0.5")["ok"]);
  // Both failed waits use up their full half second, also for a page that does not exist, because
  // a page may still be loaded while one waits.
  EXPECT_NEAR(rig.Now() - before, 1, 1e-9);
  EXPECT_EQ(rig.Problems(), problems) << "waiting is no asking for a missing page";
}

TEST(DriveSheets, AcceptAndDeclineAnswerTheOpenSheet) {
  Rig rig;
  const double cash = rig.game.currency.m_cash;
  for (const char* command : {"accept", "decline"})
    EXPECT_FALSE(rig.driver.Run(command)["ok"]) << command << " with no sheet";

  // The same purchase is declined and then accepted, so the two checks of the cash together show
  // that it is the answer that grants the coins, not the request.
  rig.Phone().RequestPurchase(0);
  EXPECT_EQ(rig.driver.Run("decline")["sheet"], "purchase");
  EXPECT_EQ(rig.game.currency.m_cash, cash) << "nothing granted";
  rig.Phone().RequestPurchase(0);
  EXPECT_EQ(rig.driver.Run("accept")["sheet"], "purchase");
  EXPECT_EQ(rig.game.currency.m_cash, cash + 1888) << "the unlisted product's coins";

  rig.Phone().Request(platform::SystemEvent::SE_TALK);
  // The refusal keeps the sheet open, so the accept with a text after it answers the same request
  // and not a new one.
  EXPECT_FALSE(rig.driver.Run("accept")["ok"]) << "a chat line needs a text";
  EXPECT_TRUE(rig.Phone().Sheet());
  EXPECT_EQ(rig.driver.Run("accept well played")["sheet"], "text");
  EXPECT_FALSE(rig.Phone().Sheet());

  rig.Phone().SetVideoReady(true);
  rig.Phone().Request(platform::SystemEvent::SE_VIDEO);
  const double before = rig.Now();
  // For a video, accept runs frames until it has been watched through, so the clock moves on by at
  // least the video's length inside this one command.
  EXPECT_EQ(rig.driver.Run("accept")["sheet"], "video");
  EXPECT_FALSE(rig.Phone().Sheet());
  EXPECT_GE(rig.Now() - before, engine::DesktopPhone::kVideoSeconds) << "watched to the end";
}

// ---------------------------------------------------------------------------------------------
// The monkey.

TEST(DriveMonkey, PlaysOnUntilNoPageIsOpenOrACoverNeverLifts) {
  // Each case says what is open over the home page, how it behaves, and then the error, if one is
  // due, and the pages the monkey must have seen. The pages are checked on failure too.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, Layer>> open;
    bool dialog_closes_on_back;
    bool home_never_eases_in;
    bool held;          // the endless animation is held still, as a gauge is
    const char* fails;  // the error, or nullptr
    Strings seen;
  };
  const Case cases[] = {
      {"home alone", {{"home", Layer::kWindow}}, false, false, false, nullptr, {"home"}},
      {"a dialog that closes",
       {{"ask", Layer::kDialog}},
       true,
       false,
       false,
       nullptr,
       {"home", "ask"}},
      {"a dialog that stays",
       {{"ask", Layer::kDialog}},
       false,
       false,
       false,
       "the dialog ask never closes",
       {"home", "ask"}},
      {"an endless opening", {}, false, true, false, "the page home never eases in", {"home"}},
      {"a gauge held still", {}, false, true, true, nullptr, {"home"}},
      {"nothing open", {}, false, false, false, "no page is open", {}},
  };
  for (const Case& c : cases) {
    Rig rig;
    // An empty list of pages to see marks the case with nothing open, and the home page that the
    // rig opened is closed for it.
    if (c.seen.empty()) rig.host.Ui().Close(rig.Page("home"));
    for (const auto& [page, layer] : c.open) rig.Open(page, layer);
    rig.Script("ask").closes_on_back = c.dialog_closes_on_back;
    if (c.home_never_eases_in) {
      engine::ui::KeyFrame start, end;
      // So long that it is still running when the monkey gives up on the page. It has to be in the
      // table of animations before it can be played by its name.
      end.time = 1000;
      rig.host.Ui().Context().Animations()["ani_endless"] = {"ani_endless", {start, end}};
      rig.Page("home").RootWidget().PlayAnimation("ani_endless", false);
      // A paused animation does not count as easing in, even though it has not reached its end, so
      // the monkey goes on and taps the page as usual.
      if (c.held) rig.Page("home").RootWidget().PauseAnimation(true);
    }
    const json answer = rig.driver.Run("monkey 3000");
    EXPECT_EQ(answer["pages"], json(c.seen)) << c.name;
    if (c.fails != nullptr) {
      EXPECT_EQ(answer.value("error", ""), c.fails) << c.name;
    } else {
      EXPECT_TRUE(answer["ok"]) << c.name << " " << answer.dump();
      EXPECT_EQ(answer["steps"], 3000) << c.name;
      EXPECT_FALSE(rig.Script("home").messages.empty()) << c.name << ": it taps what it finds";
    }
  }
}

TEST(DriveMonkey, TheSameSeedPlaysTheSameWay) {
  // Builds a new rig for each call, so nothing is carried over from one play to the next but the
  // seed.
  const auto play = [](std::uint64_t seed) {
    Rig rig("desktop", seed);
    rig.Open("ask", Layer::kDialog);
    rig.Script("ask").closes_on_back = true;
    const json answer = rig.driver.Run("monkey 300");
    return std::pair{answer.dump(), rig.Heard()};
  };
  EXPECT_EQ(play(7), play(7));
  // Only the messages are compared here, since the answers of two seeds may well be equal: both
  // can report the same steps and the same pages.
  EXPECT_NE(play(7).second, play(8).second);
}

// ---------------------------------------------------------------------------------------------
// The audit.

TEST(DriveAudit, TellsEachThingMissingOnceAndWhatIsClippedOrOffTheScreen) {
  Rig rig;
  const std::set<std::string> too_long = {"A title too long", "Hidden words", "Row 9"};
  // Stands in for the real measuring of text, so the result does not depend on fonts. Of the three
  // texts refused here, one is in view, one is hidden and one is scrolled away, and at first only
  // the one in view may be reported.
  rig.driver.SetTextFit(
      [&](const engine::ui::TextDraw& text) { return too_long.count(text.text) == 0; });
  engine::ui::PageHost& home = rig.Page("home");
  // Everything missing is asked for twice, so that the counts of exactly 1 below prove that
  // repeats are dropped. The tap on btn_quiet is what asks for the missing sound.
  for (int twice = 0; twice < 2; ++twice) {
    home.Root().FindChild("btn_nowhere");  // as a page script asks
    rig.Find("home", "btn_play").PlayAnimation("ani_nowhere", false);
    rig.Find("home", "pad").SetSymbol("icon_nowhere");
    ASSERT_TRUE(rig.driver.Run("tap home/btn_quiet")["ok"]);
  }
  Strings problems = rig.Problems();
  for (const char* expected :
       {"text txt_no_such_text", "control home/btn_nowhere", "animation ani_nowhere",
        "symbol icon_nowhere", "sound audio/no_such_sound.ogg", "clipped text A title too long",
        "button off the screen home/btn_far"}) {
    EXPECT_EQ(std::count(problems.begin(), problems.end(), expected), 1)
        << expected << " in " << json(problems).dump();
  }
  // A set drops repeats, so equal sizes mean that no entry of the whole list, including those not
  // named above, comes twice.
  EXPECT_EQ(std::set<std::string>(problems.begin(), problems.end()).size(), problems.size())
      << "each problem once";
  EXPECT_FALSE(Has(problems, "clipped text Hidden words")) << "a hidden label shows nothing";
  EXPECT_FALSE(Has(problems, "clipped text Row 9")) << "scrolled out of its list";
  EXPECT_FALSE(Has(problems, "button off the screen home/r9")) << "hidden by its list";
  EXPECT_FALSE(Has(problems, "button off the screen home/btn_clipped")) << "hidden by its box";

  // The tap scrolls the row into view as a side effect. The label's problem then appears, so the
  // audit judges texts by what is shown when it runs, while missing things asked for earlier stay
  // on the list.
  ASSERT_TRUE(rig.driver.Run("tap home/r9")["ok"]);
  problems = rig.Problems();
  EXPECT_TRUE(Has(problems, "clipped text Row 9")) << "scrolled into view";
  EXPECT_TRUE(Has(problems, "control home/btn_nowhere")) << "what was asked for so far";
}

TEST(DriveAudit, ASoundThatIsThereIsNoProblem) {
  Rig rig;
  const Strings before = rig.Problems();
  rig.game.audio.PlaySound("turn");
  rig.game.audio.PlayMusic("bg_1");
  // The checked services stand between the game and the host's sound. They pass the call on and
  // its result back, true for a file that is there and false for the missing one, and note the
  // latter.
  EXPECT_TRUE(rig.services.Get().audio.PlayFile("audio/turn.ogg", 0)) << "played on";
  EXPECT_FALSE(rig.services.Get().audio.PlayFile("audio/no_such_sound.ogg", 0));
  // Only what is new since the start is compared, because the fixture pages bring problems of
  // their own.
  Strings added;
  for (const std::string& problem : rig.Problems())
    if (!Has(before, problem)) added.push_back(problem);
  EXPECT_EQ(added, Strings{"sound audio/no_such_sound.ogg"});
}

// ---------------------------------------------------------------------------------------------
// The table and the physics.

TEST(DriveTable, SimulatesAShotWithThePhysicsAlone) {
  Rig rig;
  // A ball is written as its number, x and z. The cue ball stands 50 below ball 1 on the same line
  // and is sent straight at it, so the first event must be their meeting, and ball 1, which stood
  // at z = 0, must end above it.
  const json answer = rig.driver.Run(
      R"(simulate {"balls": [[0, 0, -50], [1, 0, 0]], "toward": [0, 0], "speed": 2, "sample": 0.5})");
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_GT(answer["seconds"].get<double>(), 0);
  EXPECT_EQ(answer["events"][0]["kind"], "ball");
  EXPECT_EQ(answer["events"][0]["a"], 0);
  EXPECT_EQ(answer["events"][0]["b"], 1);
  EXPECT_EQ(answer["balls"].size(), 2u);
  EXPECT_GT(answer["balls"][1][2].get<double>(), 0) << "the object ball went on up the table";
  EXPECT_GE(answer["track"].size(), 2u);
  EXPECT_FALSE(
      rig.driver.Run(R"(simulate {"balls": [[1, 0, 0]], "toward": [0, 0], "speed": 2})")["ok"])
      << "the cue ball is needed";
  EXPECT_FALSE(rig.driver.Run(R"(simulate {"balls": [[0, 0, 0], [1, 0, 0]], "toward": [0, 9],)"
                              R"( "speed": 2})")["ok"])
      << "two balls in one place";
}

TEST(DriveTable, ShowsAndArrangesARunningMatchAtRest) {
  Rig rig;
  EXPECT_FALSE(rig.driver.Run("match")["running"]);
  // Without a match each of these gives the same plain error, though the arguments are good ones.
  for (const char* command : {"place 0 0 -20", "remove 2", "aim 0 40"}) {
    const json answer = rig.driver.Run(command);
    EXPECT_EQ(answer.value("error", ""), "no match is running") << command;
  }
  rig.StartMatch();
  json match = rig.driver.Run("match");
  ASSERT_TRUE(match["running"]) << match.dump();
  EXPECT_EQ(match["balls"].size(), 16u);
  // Either side may begin, so the test accepts both and fails on anything else.
  EXPECT_TRUE(match["turn"] == 1 || match["turn"] == 2) << match.dump();
  EXPECT_EQ(match["groups"].size(), 2u);
  EXPECT_TRUE(match["in_hand"]);
  EXPECT_FALSE(match["moving"]);
  EXPECT_FALSE(match["over"]);
  EXPECT_FALSE(rig.driver.Run("place 2 0 50")["ok"]) << "a rack ball stands there";
  EXPECT_TRUE(rig.driver.Run("remove 2")["ok"]);
  EXPECT_FALSE(rig.driver.Run("remove 2")["ok"]) << "gone already";
  // Allowed because the cue ball is in hand and the spot is free; it also fixes where the aim
  // below starts from.
  EXPECT_TRUE(rig.driver.Run("place 0 0 -20")["ok"]);
  EXPECT_FALSE(rig.driver.Run("aim 0 -20")["ok"]) << "the cue ball's own spot";
  EXPECT_TRUE(rig.driver.Run("aim 0 40")["ok"]);
  // From (0, -20) to (0, 40) the line runs straight along z, which is a quarter turn, π/2.
  EXPECT_NEAR(rig.host.Table().Cue().CueAngle(), 3.14159265358979 / 2, 1e-9);
  match = rig.driver.Run("match");
  EXPECT_EQ(match["balls"].size(), 15u);
  EXPECT_EQ(match["balls"][0], json({0, 0.0, -20.0}));
  EXPECT_TRUE(rig.game.game_mgr.m_ballsMark[2]) << "a removed ball counts as potted earlier";

  // Strikes through the table's own cue, and no frame runs afterwards, so the balls are surely
  // still moving when the commands below are tried.
  ASSERT_TRUE(rig.host.Table().Cue().Strike(1));
  ASSERT_TRUE(rig.driver.Run("match")["moving"]);
  for (const char* command : {"place 0 0 -20", "remove 3", "aim 0 40"}) {
    const json answer = rig.driver.Run(command);
    EXPECT_EQ(answer.value("error", ""), "the balls are moving") << command;
  }
}

TEST(DriveTable, ShowcasePlaysACityAndCameraSetsTheView) {
  Rig rig;
  ASSERT_TRUE(rig.driver.Run("showcase 3")["ok"]);
  // The command only starts the match; the frames that take it through the loading page are run by
  // this wait.
  EXPECT_TRUE(rig.driver.Run("until game 10")["ok"]) << "through the loading page";
  const json match = rig.driver.Run("match");
  EXPECT_TRUE(match["running"]) << match.dump();
  EXPECT_EQ(match["mode"], game::MODE_LOCAL);
  ASSERT_TRUE(rig.driver.Run("camera 2")["ok"]);
  // The chosen view is read from the player's record, so the command changes the setting and not
  // just the picture. Setting it back to 1 shows that the first result was no default.
  EXPECT_EQ(rig.game.record_userdata.data.camera, 2);
  ASSERT_TRUE(rig.driver.Run("camera 1")["ok"]);
  EXPECT_EQ(rig.game.record_userdata.data.camera, 1);
}

// ---------------------------------------------------------------------------------------------
// Pictures.

TEST(DriveShot, HandsTheFileToThePictureTakerAndPassesOnItsError) {
  Rig rig;
  EXPECT_FALSE(rig.driver.Run("shot first.png")["ok"]) << "no way to take pictures";
  Strings taken;
  // An empty text means that the picture was taken; any other text is the error, which the driver
  // passes on after "shot: ".
  rig.driver.SetPictureTaker([&](const std::filesystem::path& file) -> std::string {
    taken.push_back(file.string());
    return file.filename() == "full.png" ? "the disk is full" : "";
  });
  EXPECT_TRUE(rig.driver.Run("shot gallery/home page.png")["ok"]);
  const json failed = rig.driver.Run("shot full.png");
  EXPECT_FALSE(failed["ok"]);
  EXPECT_EQ(failed.value("error", ""), "shot: the disk is full");
  // The path keeps its space and its folder. The very first shot is not in the list, since there
  // was no taker yet to hand it to.
  EXPECT_EQ(taken, (Strings{"gallery/home page.png", "full.png"}));
}

// ---------------------------------------------------------------------------------------------
// Autoplay.

// Where the table reports nothing to anyone.
class QuietTable final : public platform::TableEvents {
 public:
  // The cue service needs someone to report to, but these tests read the world directly, so each
  // event is dropped.
  void OnStrike() override {}
  void OnCueBallHitBall(int, int) override {}
  void OnBallHitCushion(int) override {}
  void OnBallInPocket(int, int, bool) override {}
  void OnShotOver() override {}
};

TEST(Autoplay, PlansThePotThatTheTableDropsAndPlaysSafeWithoutOne) {
  engine::table::PhysicsWorld world;
  QuietTable events;
  engine::table::CueBallService cue(world, events);
  // Ball 3 halfway along the line from the cue ball to a corner pocket, ball 11 far off.
  const engine::table::Flat corner = world.Shape().pocket_aim[3];
  // Placing ball 3 at the midpoint, for example at x = corner.x / 2 since the cue ball has x = 0,
  // makes cue ball, ball and pocket one straight line, so a plain pot exists for the planner to
  // find.
  const engine::table::Flat from{0, -40};
  ASSERT_TRUE(world.PlaceAtRest(0, from));
  ASSERT_TRUE(world.PlaceAtRest(3, {(from.x + corner.x) / 2, (from.z + corner.z) / 2}));
  ASSERT_TRUE(world.PlaceAtRest(11, {30, 80}));
  const double force = 1.2e6;  // a house cue
  const apps::PlanInputs in{world, cue, {3}, false, game::SIDE_SMALL, force, 0.3};
  const apps::ShotPlan plan = apps::PlanShot(in);
  ASSERT_TRUE(plan.tried);
  EXPECT_EQ(plan.ball, 3);
  EXPECT_GT(plan.power, 0);
  EXPECT_LE(plan.power, 1);
  // Turns the plan into a stroke by hand: the power is a share of the cue's force, and the spin is
  // scaled by the same 0.3 that the planner was given and held within 0.6 either way. A different
  // scaling here would test another stroke than the one planned.
  const engine::table::StrokeRequest stroke{engine::table::DirectionOf(plan.angle),
                                            world.SpeedOfForce(force * plan.power), 0,
                                            std::clamp(plan.spin * 0.3, -0.6, 0.6)};
  // Plays the stroke as a trial and lists the balls that drop. The result is empty when the trial
  // gives no answer, hence the assert before it is read.
  const auto dropped = world.Probe(stroke);
  ASSERT_TRUE(dropped.has_value());
  EXPECT_NE(std::find(dropped->begin(), dropped->end(), 3), dropped->end())
      << "the planned stroke drops its ball";

  // With no ball allowed as a target there is nothing to pot, so the plan says that none was tried
  // and names ball 0.
  const apps::PlanInputs none{world, cue, {}, false, game::SIDE_SMALL, force, 0.3};
  const apps::ShotPlan safe = apps::PlanShot(none);
  EXPECT_FALSE(safe.tried);
  EXPECT_EQ(safe.ball, 0);

  // For the break the planner does not look for a pot: it strikes with full power at the nearest
  // ball. Ball 11 is about 124 away from the cue ball, well beyond ball 3.
  const apps::PlanInputs breaking{world, cue, {3}, true, game::SIDE_NONE, force, 0.3};
  const apps::ShotPlan opening = apps::PlanShot(breaking);
  EXPECT_EQ(opening.power, 1);
  EXPECT_NEAR(opening.angle, cue.AngleToBall(3), 1e-9) << "at the nearest ball";
}

TEST(Autoplay, ADragOfTheCalculatedLengthTurnsTheCueByTheAskedAngle) {
  engine::table::PhysicsWorld world;
  QuietTable events;
  engine::table::CueBallService cue(world, events);
  ASSERT_TRUE(world.PlaceAtRest(0, {0, -40}));
  for (const double turn : {0.3, -0.05, 0.001}) {
    // Read anew for each turn, because the cue keeps the angle that the drag before left it at.
    const double before = cue.CueAngle();
    const double dx = apps::AimDragFor(turn, 0.004, 1000);
    cue.AimTouchBegin(1, 600, 300);
    // The way is split into two moves, so the turn must add up over the moves and not depend on
    // how many there are.
    cue.AimTouchMove(1, 600 + dx / 2, 300);
    cue.AimTouchMove(1, 600 + dx, 300);
    cue.AimTouchEnd(1, 600 + dx, 300);
    EXPECT_NEAR(cue.CueAngle() - before, turn, 1e-9) << turn;
  }
  // A positive turn needs a drag to the left, hence the minus, and the third argument caps its
  // length. In the same way a power above 1 pulls the full 300 and no further, and a spin of -0.5
  // on a width of 320 is half of the 160 on one side, -80.
  EXPECT_EQ(apps::AimDragFor(3, 0.004, 420), -420) << "one drag reaches so far";
  EXPECT_EQ(apps::PowerPullFor(1.5, 300), 300);
  EXPECT_EQ(apps::SpinTouchFor(-0.5, 320), -80);
}

TEST(Autoplay, RefusesWithoutAMatchOrAWholeNumberOfShots) {
  Rig rig;
  EXPECT_EQ(rig.driver.Run("autoplay").value("error", ""), "autoplay needs a running match");
  // No match is running here either, yet the error speaks of the number, so the argument is
  // checked before the match.
  for (const char* line : {"autoplay -1", "autoplay 1.5", "autoplay x"}) {
    EXPECT_EQ(rig.driver.Run(line).value("error", ""), "autoplay takes a whole number of shots")
        << line;
  }
}

TEST(Autoplay, PlaysShotsOfAMatchThroughTheMatchScreen) {
  Rig rig;
  rig.StartMatch();
  // StartMatch does not check its own wait, so this makes sure that the page is open and at rest
  // before the first shot is played on it.
  ASSERT_TRUE(rig.driver.Run("until game 20")["ok"]);
  const json played = rig.driver.Run("autoplay 3");
  ASSERT_TRUE(played["ok"]) << played.dump();
  EXPECT_EQ(played["shots"], 3);
  const json match = rig.driver.Run("match");
  EXPECT_LT(match["balls"].size(), 16u) << "three good shots pot something";
}

TEST(Autoplay, PlaysAPracticeMatchToItsEnd) {
  Rig rig;
  rig.StartMatch();
  ASSERT_TRUE(rig.driver.Run("until game 20")["ok"]);
  // Without a number autoplay goes on until the match is over, so the flag below must be set when
  // the command returns.
  const json played = rig.driver.Run("autoplay");
  ASSERT_TRUE(played["ok"]) << played.dump();
  EXPECT_GE(played["shots"].get<int>(), 8) << "fifteen balls and the black take a few";
  EXPECT_TRUE(rig.game.game_mgr.m_bGameOver);
}

}  // namespace
}  // namespace apps
