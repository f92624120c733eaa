// Ball in hand and the called pocket by touch: the real host, game and match screen under the
// driver, touched where the view shows the table.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/tables/level_table.h"
#include "support/driven_options.h"

namespace apps {
namespace {

using engine::table::Flat;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60;  // seconds
constexpr int kFinger = 7;

HostOptions Options() {
  return test::DrivenOptions("picking-test", 5);
}

// A practice match for two on this device in a city, its match screen open.
struct Match {
  explicit Match(int city) : driver(host, game) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.g_gamemodel = game::G_MODE_LOCAL;
    const game::LevelData& row = *game::FindLevel(city);
    game.game_mgr.SetLevelData(row);
    game.game_mgr.SetLevel(game::MODE_LOCAL, city, row.call_mode);
    game.game_mgr.StartLevel();
    EXPECT_TRUE(Run("until game 20")["ok"]);
    Run("wait 0.5");
  }
  ~Match() { std::filesystem::remove_all(options.data_folder); }

  json Run(const std::string& line) { return driver.Run(line); }
  engine::table::CueBallService& Cue() { return host.Table().Service(); }
  Flat CueBall() {
    const platform::Position p = Cue().GetPosition();
    return {p[0], p[2]};
  }
  // The screen point that shows a table spot.
  platform::Vec2 At(Flat spot) {
    const json answer = Run("point " + std::to_string(spot.x) + " " + std::to_string(spot.z));
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_TRUE(answer.value("on_screen", false)) << spot.x << " " << spot.z;
    return {answer["at"][0].get<double>(), answer["at"][1].get<double>()};
  }
  std::string Drag(platform::Vec2 from, platform::Vec2 to) {
    return "drag @" + std::to_string(from.x) + "," + std::to_string(from.y) + " " +
           std::to_string(to.x - from.x) + " " + std::to_string(to.y - from.y) + " 0.4";
  }
  // Runs frames until the balls rest with this side to play.
  void UntilAtRest() {
    for (double t = 0; t < 30; t += kFrame) {
      const game::GameMgr& mgr = game.game_mgr;
      if (!Cue().ShotRunning() && mgr.m_bclientSimulateover && mgr.m_curPlayerInfo != nullptr &&
          mgr.m_curPlayerInfo->playerType == game::TYPE_LOCAL)
        break;
      driver.Frame();
    }
    Run("wait 2.2");  // the aim lock of the last stroke
  }
  // A pull of the power bar.
  void Strike() {
    const json bar = Run("get game/touch");
    ASSERT_TRUE(bar["visible"]) << bar.dump();
    const double left = bar["rect"][0], bottom = bar["rect"][1], width = bar["rect"][2],
                 height = bar["rect"][3];
    const platform::Vec2 grip{left + width / 2, bottom + height - 8};
    ASSERT_TRUE(Run(Drag(grip, {grip.x, grip.y - height * 0.5}))["ok"]);
  }
  // Nothing but the cue ball within two radii, and on the cloth.
  bool Legal(Flat spot, double max_z) {
    const engine::table::TableShape& shape = host.Table().World().Shape();
    if (spot.x < shape.min_x - 1e-9 || spot.x > shape.max_x + 1e-9 || spot.z < shape.min_z - 1e-9 ||
        spot.z > max_z + 1e-9)
      return false;
    for (const auto& [number, at] : host.Table().World().OnTable()) {
      if (number != 0 && std::hypot(at.x - spot.x, at.z - spot.z) < 2 * shape.radius - 1e-9)
        return false;
    }
    return true;
  }

  HostOptions options = Options();
  DesktopHost host{options};
  CheckedServices services{host, options.assets};
  game::Game game{services.Get()};
  Driver driver;
};

double Distance(Flat a, Flat b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The break: the finger carries the ball, the cue hides and the view holds still meanwhile, and
// the ball keeps behind the break line on the cloth wherever the finger goes.
TEST(PickingBallInHand, TheFingerCarriesTheBallBehindTheBreakLine) {
  Match m(1);
  ASSERT_TRUE(m.Run("match")["in_hand"]);
  ASSERT_TRUE(m.Cue().View().cue_shown);
  const Flat start = m.CueBall();
  const Flat goal{15, -70};
  const platform::Vec2 from = m.At(start), to = m.At(goal);
  const glm::vec3 eye = m.host.MatchView().Pose().eye;
  engine::ui::Desktop& ui = m.host.Ui();
  ui.Touch(platform::TouchKind::kBegin, kFinger, from.x, from.y);
  for (int i = 1; i <= 12; ++i) {
    m.driver.Frame();
    const double f = i / 12.0;
    ui.Touch(platform::TouchKind::kMove, kFinger, from.x + (to.x - from.x) * f,
             from.y + (to.y - from.y) * f);
  }
  m.driver.Frame();
  EXPECT_TRUE(m.Cue().DraggingInHand());
  EXPECT_FALSE(m.Cue().View().cue_shown) << "the match screen hid the cue";
  EXPECT_EQ(m.host.MatchView().Pose().eye, eye) << "the cloth stays under the finger";
  ui.Touch(platform::TouchKind::kEnd, kFinger, to.x, to.y);
  m.driver.Frame();
  EXPECT_FALSE(m.Cue().DraggingInHand());
  EXPECT_TRUE(m.Cue().View().cue_shown) << "put down, the cue comes back";
  EXPECT_LT(Distance(m.CueBall(), goal), 0.05);

  const engine::table::TableShape& shape = m.host.Table().World().Shape();
  const double line = shape.break_line_z;
  const struct {
    Flat wanted;
    Flat lands;
  } cases[] = {
      {{-20, -20}, {-20, line}},         // over the line: held on it
      {{-51, -58}, {shape.min_x, -58}},  // off the cloth: held on its edge
      {{0, -60}, {0, -60}},
  };
  for (const auto& c : cases) {
    m.Run("wait 1.2");  // the view moves behind the ball
    const json dragged = m.Run(m.Drag(m.At(m.CueBall()), m.At(c.wanted)));
    ASSERT_TRUE(dragged["ok"]) << dragged.dump();
    EXPECT_TRUE(m.Legal(m.CueBall(), line)) << c.wanted.x << " " << c.wanted.z;
    EXPECT_LT(Distance(m.CueBall(), c.lands), 0.05) << c.wanted.x << " " << c.wanted.z;
  }
  EXPECT_TRUE(m.Run("match")["in_hand"]);
}

// Closing the match screen midway ends the carry, the ball where the finger last left it.
TEST(PickingBallInHand, ACarryCutShortLeavesTheBallWhereItWas) {
  Match m(1);
  const Flat start = m.CueBall();
  const platform::Vec2 from = m.At(start), to = m.At({start.x + 10, start.z - 10});
  engine::ui::Desktop& ui = m.host.Ui();
  ui.Touch(platform::TouchKind::kBegin, kFinger, from.x, from.y);
  m.driver.Frame();
  ui.Touch(platform::TouchKind::kMove, kFinger, to.x, to.y);
  m.driver.Frame();
  ASSERT_TRUE(m.Cue().DraggingInHand());
  const Flat carried = m.CueBall();
  EXPECT_LT(Distance(carried, {start.x + 10, start.z - 10}), 0.05);
  m.game.ui.Close("game");
  m.driver.Frame();
  EXPECT_FALSE(m.Cue().DraggingInHand());
  EXPECT_TRUE(m.Legal(m.CueBall(), m.host.Table().World().Shape().break_line_z));
  EXPECT_EQ(m.CueBall().x, carried.x);
  EXPECT_EQ(m.CueBall().z, carried.z);
}

// After a scratch the other player takes the ball in hand anywhere: a drag away from the ball
// aims, a drag from the ball carries it, and the shot leaves from where it was put down.
TEST(PickingBallInHand, AFoulGivesBallInHandAndTheShotIsPlayedFromTheSpotChosen) {
  Match m(1);
  ASSERT_TRUE(m.Run("autoplay 1")["ok"]) << "the break";
  m.UntilAtRest();
  // The cue ball into a corner pocket.
  const Flat corner = m.host.Table().World().Shape().pocket_aim[0];
  const Flat near{corner.x * 0.8, corner.z * 0.9};
  ASSERT_TRUE(m.Run("place 0 " + std::to_string(near.x) + " " + std::to_string(near.z))["ok"]);
  ASSERT_TRUE(m.Run("aim " + std::to_string(corner.x) + " " + std::to_string(corner.z))["ok"]);
  const int shooter = m.Run("match")["turn"];
  m.Strike();
  m.UntilAtRest();
  json match = m.Run("match");
  ASSERT_TRUE(match["in_hand"]) << match.dump();
  ASSERT_NE(match["turn"], shooter);

  const Flat spot = m.CueBall();
  const platform::Vec2 ball = m.At(spot);
  const platform::Vec2 away{ball.x + 200, ball.y + 150};
  const double before = m.Cue().CueAngle();
  ASSERT_TRUE(m.Run(m.Drag(away, {away.x + 60, away.y}))["ok"]);
  EXPECT_NE(m.Cue().CueAngle(), before) << "a touch away from the ball aims";
  EXPECT_EQ(m.CueBall().x, spot.x);
  EXPECT_EQ(m.CueBall().z, spot.z);

  const Flat goal{-25, 10};  // beyond the break line, which holds only on the break
  ASSERT_TRUE(m.Legal(goal, 1e9));
  ASSERT_TRUE(m.Run(m.Drag(ball, m.At(goal)))["ok"]);
  EXPECT_LT(Distance(m.CueBall(), goal), 0.05);
  m.Run("wait 1.2");
  const Flat placed = m.CueBall();
  ASSERT_TRUE(m.Run("aim 0 100")["ok"]);
  m.Strike();
  ASSERT_TRUE(m.Cue().ShotRunning());
  // It runs from where the finger left it, along the line of the aim.
  const Flat now = m.CueBall();
  const Flat aim{0 - placed.x, 100 - placed.z};
  const double along =
      ((now.x - placed.x) * aim.x + (now.z - placed.z) * aim.z) / std::hypot(aim.x, aim.z);
  EXPECT_GT(along, 0);
  EXPECT_NEAR(along, Distance(now, placed), 1e-3);
}

// Where every ball must be called, the pocket is chosen by a tap on it; a tap on the open cloth
// chooses nothing.
TEST(PickingPocketCall, ACalledPocketIsChosenByATapOnThePocket) {
  Match m(6);
  ASSERT_EQ(m.game.game_mgr.m_callMode, game::CALL_ALL);
  ASSERT_TRUE(m.Run("autoplay 1")["ok"]) << "the break";
  m.UntilAtRest();
  game::GameMgr& mgr = m.game.game_mgr;
  mgr.m_bBreaking = false;
  mgr.m_playerInfoList[0].ballSide = game::SIDE_SMALL;
  mgr.m_playerInfoList[1].ballSide = game::SIDE_BIG;
  ASSERT_TRUE(mgr.IfCallBalls());
  mgr.BeginSelectBall(true);
  ASSERT_TRUE(m.Cue().View().pocket_choice);
  ASSERT_TRUE(m.Run("camera 2")["ok"]);
  m.Run("wait 1");

  const auto tap = [&](platform::Vec2 p) {
    return m.Run("tap @" + std::to_string(p.x) + "," + std::to_string(p.y))["ok"].get<bool>();
  };
  const platform::Vec2 middle = m.At({0, 0});
  ASSERT_TRUE(tap(middle));
  EXPECT_EQ(mgr.m_callPockIndex, 0);
  EXPECT_TRUE(m.Cue().View().pocket_choice);

  const int pocket = 5;
  const Flat mouth = m.host.Table().World().Shape().pocket_aim[pocket - 1];
  const platform::Vec2 at = m.At(mouth);
  // Toward the middle of the cloth from the mouth, on the screen: a fingertip's width off is
  // still on the pocket, though further on the cloth than the touch radius; two are not.
  const double gap = std::hypot(middle.x - at.x, middle.y - at.y);
  const auto off = [&](double by) {
    return platform::Vec2{at.x + (middle.x - at.x) / gap * by, at.y + (middle.y - at.y) / gap * by};
  };
  ASSERT_TRUE(tap(off(64)));
  EXPECT_EQ(mgr.m_callPockIndex, 0);
  const auto touched = m.host.TableView().TableAt(off(28).x, off(28).y, 2.5);
  ASSERT_TRUE(touched.has_value());
  ASSERT_GT(Distance(*touched, mouth), m.Cue().View().pocket_touch_radius);
  ASSERT_TRUE(tap(off(28)));
  EXPECT_EQ(mgr.m_callPockIndex, pocket);
  EXPECT_EQ(m.Cue().View().pocket_marker, pocket);
  EXPECT_FALSE(m.Cue().View().pocket_choice);
  EXPECT_TRUE(m.Cue().View().cue_shown);
}

// The autoplay places the ball in hand and calls its pockets by these touches alone.
TEST(PickingPocketCall, AutoplayPlaysACalledPocketCityThroughTouches) {
  Match m(6);
  const json played = m.Run("autoplay 6");
  ASSERT_TRUE(played["ok"]) << played.dump();
  EXPECT_EQ(played["shots"], 6);
  const json match = m.Run("match");
  EXPECT_NE(match["groups"][0], game::SIDE_NONE) << "the calls of the later shots were needed";
}

}  // namespace
}  // namespace apps

namespace apps {
namespace {

// The gallery reaches pages that nothing opens yet by name, each on the layer its layout asks.
TEST(DriveOpen, OpensAPageByNameAsADialogWhenItsLayoutIsOne) {
  Match m(1);
  json opened = m.Run("open exit");
  ASSERT_TRUE(opened["ok"]) << opened.dump();
  EXPECT_EQ(opened["layer"], "dialog");
  opened = m.Run("open mainmenu 1");
  ASSERT_TRUE(opened["ok"]) << opened.dump();
  EXPECT_EQ(opened["layer"], "window");
  const json pages = m.Run("pages");
  EXPECT_EQ(pages["dialogs"], json({"exit"}));
  ASSERT_FALSE(pages["windows"].empty());
  EXPECT_EQ(pages["windows"].back(), "mainmenu");
  EXPECT_EQ(m.Run("open nowhere").value("error", ""), "no page nowhere");
  EXPECT_FALSE(m.Run("open exit 1 2 3")["ok"]);
}

}  // namespace
}  // namespace apps
