// The shot controls on the real host, game and table, touched as a finger would: the power bar
// and the fine-aim wheel of the match screen (held by a bench page laid out as the match screen
// lays them out), the spin picker page, and the aim guide against the physics it foretells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/physics/stroke.h"
#include "engine/ui/widget.h"
#include "game/graph/entities/ent_training.h"
#include "game/graph/entities/ent_tutorial.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/aim_wheel.h"
#include "game/ui/pages/power_bar.h"
#include "game/ui/pages/spin_picker.h"
#include "platform/net_match.h"
#include "support/driven_options.h"
#include "support/fake_hud.h"
#include "support/silent_hud.h"

namespace game {
namespace {

using platform::TouchKind;
using platform::Vec2;
using Strings = std::vector<std::string>;

constexpr double kPi = std::numbers::pi;

// The match screen as the shot controls reach it: what it was told, as "ShowLRBar 0" and
// "SetAimLock 2". Its page holds the two controls.
class BenchHud final : public platform::PageScript, public test::SilentHud, public AimLock {
 public:
  void ShowLRBar(bool shown) override {
    calls.push_back(std::string("ShowLRBar ") + (shown ? "1" : "0"));
  }
  void SetAimLock(double seconds) override {
    calls.push_back("SetAimLock " + std::to_string(static_cast<int>(seconds)));
  }
  platform::Control& Object() override { return page_control; }

  // The calls that strike: the match manager's turn-start ShowLRBar(1) are left out.
  Strings Struck() const {
    Strings out;
    for (const std::string& c : calls)
      if (c != "ShowLRBar 1") out.push_back(c);
    return out;
  }

  Strings calls;
  test::FakeControl page_control{"shot_bench"};
};

// The network match service as a scripted peer sees it: each stroke and aim sent.
class PeerNotes final : public platform::NetMatch, public platform::PeerShots {
 public:
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return true; }
  void Shutdown() override {}
  void SendStroke(double force) override { strokes.push_back(force); }
  void SendAim() override { ++aims; }

  std::vector<double> strokes;
  int aims = 0;
};

apps::HostOptions OptionsFor() {
  return test::DrivenOptions("shot-test", 11);
}

platform::Services WithNet(const platform::Services& s, platform::NetMatch& net) {
  return platform::Services{s.log,       s.clock, s.random,     s.storage,  s.phone,  s.remote,
                            s.analytics, s.audio, s.camera,     s.identity, s.server, net,
                            s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The real game in a practice match for two on this device, with the bench page over the table.
struct ShotRig {
  ShotRig() : options(OptionsFor()) {
    host.Ui().RegisterPageScript("shot_bench", [this] {
      auto page = std::make_unique<BenchHud>();
      hud = page.get();
      return page;
    });
    game.Init();
    game.OnLoaded();
    EXPECT_TRUE(host.Ui().LoadPackage(std::string(BAIZE_FIXTURES) + "/shot"));
    game.ui.CloseAll();
  }
  ~ShotRig() { std::filesystem::remove_all(options.data_folder); }

  void StartMatch(int menu_mode = G_MODE_LOCAL) {
    game.g_gamemodel = menu_mode;
    game.game_mgr.SetLevelData(*FindLevel(1));
    game.game_mgr.SetLevel(MODE_LOCAL, 1);
    game.game_mgr.StartLevel();
    ASSERT_TRUE(FramesUntil([this] { return MayShoot(); }, 30)) << "the match never began";
    game.game_mgr.m_hud = hud;
    host.Ui().Open(*host.Ui().GetPage("shot_bench"), platform::Layer::kWindow);
    Frame();
  }
  bool MayShoot() {
    const GameMgr& mgr = game.game_mgr;
    return game.g_player != nullptr && mgr.m_playerInfoList.size() == 2 &&
           mgr.m_curPlayerInfo != nullptr && mgr.m_bRoundBegin && !Service().ShotRunning();
  }
  // Frames until the shot struck is over and the next turn may shoot.
  void NextTurn() {
    ASSERT_TRUE(FramesUntil([this] { return MayShoot(); }, 40)) << "no next turn came";
    hud->calls.clear();
  }
  template <typename Done>
  bool FramesUntil(Done done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frame() { driver.Frame(); }

  platform::Control& Bench(std::string_view name) {
    return *host.Ui().GetPage("shot_bench")->Root().FindChild(name);
  }
  PowerBar& Bar() { return dynamic_cast<PowerBar&>(*Bench("touch").Script()); }
  AimWheel& Wheel() { return dynamic_cast<AimWheel&>(*Bench("ruler").Script()); }
  engine::table::CueBallService& Service() { return host.Table().Service(); }
  double CueSpeed() {
    const auto v = host.Table().World().Simulation().State(0).velocity;
    return std::hypot(v.x, v.z);
  }
  double Force() {
    return game.data_cue.GetCueDataByName(game.game_mgr.m_playerInfoList[0].cueStick,
                                          CueStat::force);
  }

  void Touch(TouchKind kind, Vec2 at) { host.Ui().Touch(kind, 1, at.x, at.y); }
  // A finger on the control's centre that moves by `dy` screen units (up positive) in even steps,
  // a frame apart, and lifts there when `lift`.
  void Drag(platform::Control& control, Vec2 from, double dy, bool lift = true, int steps = 6) {
    Touch(TouchKind::kBegin, from);
    for (int i = 1; i <= steps; ++i) {
      Frame();
      Touch(TouchKind::kMove, {from.x, from.y + dy * i / steps});
    }
    if (lift) Touch(TouchKind::kEnd, {from.x, from.y + dy});
    (void)control;
  }
  // Client units of the bench's controls per screen unit.
  double Scale(platform::Control& control) {
    return control.ClientSize().y / control.ScreenSize().y;
  }
  // A pull of the power bar by a share of its height, from just under its top.
  void Pull(double share, bool lift = true) {
    platform::Control& bar = Bench("touch");
    const Vec2 top{bar.ScreenPosition().x, bar.ScreenPosition().y + bar.ScreenSize().y / 2 - 8};
    Drag(bar, top, -share * bar.ScreenSize().y, lift);
  }
  double ThumbY() { return Bench("img_power_cue").ClientPosition().y; }
  // Ball 3 alone on the table at (-25, 20), the cue ball at (40, -42), aimed to cut it by about
  // 30 degrees toward the far corner pocket 3.
  bool CutIntoTheFarCorner() {
    for (int ball = 1; ball <= 15; ++ball) {
      if (ball != 3 && !driver.Run("remove " + std::to_string(ball))["ok"]) return false;
    }
    return driver.Run("place 3 -25 20")["ok"] && driver.Run("place 0 40 -42")["ok"] &&
           driver.Run("aim -23.55 15.22")["ok"];
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  PeerNotes peer;
  platform::Services services = WithNet(checked.Get(), peer);
  Game game{services};
  apps::Driver driver{host, game, 7};
  BenchHud* hud = nullptr;
};

// The bar is 392 high and its cue thumb 160: the thumb rests with its top at the bar's top and
// travels 232 down.
constexpr double kBarHeight = 392, kThumb = 160;
constexpr double kThumbTop = (kBarHeight - kThumb) / 2, kThumbBottom = -kThumbTop;

TEST(ShotControls, PowerBarDrawsTheCueBackAndStrikesWithTheCueForceTimesThePull) {
  ShotRig rig;
  rig.StartMatch();
  ASSERT_TRUE(rig.game.game_mgr.m_bBreaking);
  EXPECT_DOUBLE_EQ(rig.ThumbY(), kThumbTop);

  rig.Pull(0.5, false);
  EXPECT_NEAR(rig.Bar().Power(), 0.5, 1e-12);
  EXPECT_NEAR(rig.Service().View().pull_back, 0.5, 1e-12) << "the cue draws back with the finger";
  EXPECT_NEAR(rig.ThumbY(), kBarHeight / 2 - 0.5 * kBarHeight - kThumb / 2, 1e-9);
  EXPECT_FALSE(rig.Service().ShotRunning());
  rig.Frame();
  const auto& fill = static_cast<engine::ui::Widget&>(rig.Bench("win_power"));
  EXPECT_EQ(fill.Player().Name(), "ani_power");
  EXPECT_NEAR(fill.Player().Time(), 0.5, 1e-12) << "the fill shows the power";

  const platform::Control& bar = rig.Bench("touch");
  const Vec2 top{bar.ScreenPosition().x, bar.ScreenPosition().y + bar.ScreenSize().y / 2 - 8};
  rig.Touch(TouchKind::kEnd, {top.x, top.y - 0.5 * kBarHeight});
  ASSERT_TRUE(rig.Service().ShotRunning());
  const double force = rig.Force() * 0.5;
  // The break varies its force by 5 % either way.
  const double break_speed = rig.CueSpeed();
  EXPECT_GE(break_speed, *engine::physics::SpeedOfForce(force * 0.95) - 1e-9);
  EXPECT_LE(break_speed, *engine::physics::SpeedOfForce(force * 1.05) + 1e-9);
  EXPECT_TRUE(rig.game.game_mgr.m_bHitWhiteBall);
  EXPECT_EQ(rig.hud->Struck(), (Strings{"SetAimLock 2", "ShowLRBar 0"}));
  EXPECT_EQ(rig.Bar().Power(), 0);
  EXPECT_DOUBLE_EQ(rig.ThumbY(), kThumbTop);
  EXPECT_FALSE(rig.Bar().Dragging());

  // A second break at the same pull strikes at another force; plain strokes at one pull are equal.
  rig.NextTurn();
  rig.game.game_mgr.m_bBreaking = true;
  rig.Pull(0.5);
  ASSERT_TRUE(rig.Service().ShotRunning());
  EXPECT_NE(rig.CueSpeed(), break_speed);
  std::vector<double> plain;
  for (int shot = 0; shot < 2; ++shot) {
    rig.NextTurn();
    ASSERT_FALSE(rig.game.game_mgr.m_bBreaking);
    rig.Pull(0.5);
    ASSERT_TRUE(rig.Service().ShotRunning());
    plain.push_back(rig.CueSpeed());
  }
  EXPECT_NEAR(plain[0], *engine::physics::SpeedOfForce(force), 1e-6);
  EXPECT_EQ(plain[1], plain[0]);
}

TEST(ShotControls, PowerBarStrikesOnlyAboveAHundredthAndFollowsTheFingerDownOnly) {
  ShotRig rig;
  rig.StartMatch();
  struct Case {
    double pull;  // share of the bar's height, down positive
    bool strikes;
    double power;
    double thumb;
  };
  const Case cases[] = {
      {-0.3, false, 0, kThumbTop},  // above the start counts as the start
      {0.009, false, 0.009, kThumbTop - 0.009 * kBarHeight},
      {0.011, true, 0, kThumbTop},
      // The thumb stops at the bottom after H - S; the power reaches 1 only after H.
      {0.8, true, 0, kThumbTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pull);
    rig.Pull(c.pull);
    EXPECT_EQ(rig.Service().ShotRunning(), c.strikes);
    EXPECT_NEAR(rig.Bar().Power(), c.power, 1e-12);
    EXPECT_NEAR(rig.ThumbY(), c.thumb, 1e-9);
    // A release that strikes nothing leaves the cue drawn back as it was.
    if (!c.strikes) {
      EXPECT_NEAR(rig.Service().View().pull_back, c.power, 1e-12);
    }
    if (c.strikes) rig.NextTurn();
  }

  rig.Pull(0.7, false);
  EXPECT_DOUBLE_EQ(rig.ThumbY(), kThumbBottom);
  EXPECT_NEAR(rig.Bar().Power(), 0.7, 1e-12);
  rig.Touch(TouchKind::kMove, {rig.Bench("touch").ScreenPosition().x, -1000});
  EXPECT_DOUBLE_EQ(rig.Bar().Power(), 1);
  EXPECT_DOUBLE_EQ(rig.ThumbY(), kThumbBottom);
}

TEST(ShotControls, EachStrokeOfADuelWearsTheEquippedCueButNotARentedOneNorPractice) {
  struct Case {
    int menu_mode;
    bool rented;
    double worn;
  };
  const Case cases[] = {{G_MODE_PK, false, 1},
                        {G_MODE_ARENA, false, 1},
                        {G_MODE_PK, true, 0},
                        {G_MODE_LOCAL, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu_mode * 10 + c.rented);
    ShotRig rig;
    rig.StartMatch(c.menu_mode);
    RecordUserdata& record = rig.game.record_userdata;
    if (c.rented) record.data.trial_curcue = "cue_2";
    record.AddCueEnergy("cue_1", 0);
    const double before = *record.data.cueData.at("cue_1").energy;
    rig.Pull(0.4);
    ASSERT_TRUE(rig.Service().ShotRunning());
    EXPECT_DOUBLE_EQ(*record.data.cueData.at("cue_1").energy, before - c.worn);
  }
}

TEST(ShotControls, AReleaseTheTableRefusesStrikesNothingAndLeavesTheTurnAsItWas) {
  ShotRig rig;
  rig.StartMatch(G_MODE_PK);
  RecordUserdata& record = rig.game.record_userdata;
  record.AddCueEnergy("cue_1", 0);
  const double energy = *record.data.cueData.at("cue_1").energy;
  // The cue ball is being carried to a spot in hand for two seconds.
  platform::Position spot = rig.Service().GetPosition();
  spot[0] += 10;
  rig.Service().MoveInHandTo(spot, 2);
  rig.Pull(0.5);
  EXPECT_FALSE(rig.Service().ShotRunning());
  EXPECT_FALSE(rig.game.game_mgr.m_bHitWhiteBall);
  EXPECT_TRUE(rig.game.game_mgr.m_bRoundBegin) << "the turn clock runs on";
  EXPECT_DOUBLE_EQ(*record.data.cueData.at("cue_1").energy, energy);
  EXPECT_EQ(rig.hud->Struck(), Strings{});
  EXPECT_EQ(rig.Bar().Power(), 0);
  EXPECT_EQ(rig.Service().View().pull_back, 0);
}

TEST(ShotControls, ADragCutShortPutsTheCueBackStrikesNothingAndFreesTheBar) {
  enum class Cut { kHideBar, kHideWheel, kClosePage };
  for (const Cut cut : {Cut::kHideBar, Cut::kHideWheel, Cut::kClosePage}) {
    SCOPED_TRACE(static_cast<int>(cut));
    ShotRig rig;
    rig.StartMatch();
    platform::Control& bar = rig.Bench("touch");
    platform::Control& wheel = rig.Bench("ruler");
    const double angle = rig.Service().CueAngle();
    if (cut == Cut::kHideWheel) {
      rig.Drag(wheel, wheel.ScreenPosition(), -40, false);
      ASSERT_TRUE(rig.Wheel().Dragging());
      wheel.SetVisible(false);
      EXPECT_FALSE(rig.Wheel().Dragging());
      EXPECT_EQ(rig.Wheel().Position(), AimWheel::kRest);
      EXPECT_DOUBLE_EQ(rig.Bench("hudongtiao").ClientPosition().y, 0);
      rig.Touch(TouchKind::kEnd, {wheel.ScreenPosition().x, wheel.ScreenPosition().y - 80});
      EXPECT_NE(rig.Service().CueAngle(), angle) << "the turn made before stays";
      wheel.SetVisible(true);
      const double turned = rig.Service().CueAngle();
      rig.Drag(wheel, wheel.ScreenPosition(), -1);
      EXPECT_NEAR(rig.Service().CueAngle() - turned, AimWheel::kFineFactor / 312, 1e-12)
          << "a new drag starts at rest";
      continue;
    }
    rig.Pull(0.5, false);
    ASSERT_EQ(rig.Service().View().pull_back, 0.5);
    if (cut == Cut::kHideBar) {
      bar.SetVisible(false);
    } else {
      rig.host.Ui().Close(*rig.host.Ui().GetPage("shot_bench"));
    }
    EXPECT_EQ(rig.Service().View().pull_back, 0) << "the cue comes forward again";
    EXPECT_FALSE(rig.Bar().Dragging());
    EXPECT_EQ(rig.Bar().Power(), 0);
    // The finger lifts where the bar was: nothing is struck.
    rig.Touch(TouchKind::kEnd, {bar.ScreenPosition().x, bar.ScreenPosition().y - 100});
    rig.Frame();
    EXPECT_FALSE(rig.Service().ShotRunning());
    EXPECT_EQ(rig.hud->Struck(), Strings{});
    if (cut == Cut::kHideBar) {
      bar.SetVisible(true);
    } else {
      rig.host.Ui().Open(*rig.host.Ui().GetPage("shot_bench"), platform::Layer::kWindow);
    }
    rig.Pull(0.3);
    EXPECT_TRUE(rig.Service().ShotRunning()) << "the next drag is taken";
  }
}

TEST(ShotControls, InANetworkMatchTheStrokeAndTheAimGoToThePeer) {
  ShotRig rig;
  rig.StartMatch(G_MODE_WIFI);
  rig.game.game_mgr.m_mode = MODE_WIFI;
  platform::Control& wheel = rig.Bench("ruler");
  const double angle = rig.Service().CueAngle();
  rig.Drag(wheel, wheel.ScreenPosition(), 0, true, 0);  // a touch without a move
  EXPECT_EQ(rig.Service().CueAngle(), angle) << "a release turns nothing";
  EXPECT_EQ(rig.peer.aims, 1);

  rig.game.game_mgr.m_bBreaking = false;
  rig.Pull(0.6);
  ASSERT_TRUE(rig.Service().ShotRunning());
  ASSERT_EQ(rig.peer.strokes.size(), 1u);
  EXPECT_NEAR(rig.peer.strokes[0], rig.Force() * 0.6, 1e-6);
  EXPECT_FALSE(rig.game.game_mgr.m_bclientSimulateover) << "held until the peer's replay ends";
}

TEST(ShotControls, InTheTutorialTheStrokePutsAwayTheLessonTextAndTheHandOnTheBar) {
  ShotRig rig;
  rig.StartMatch();
  test::RecordingHud lesson_hud;
  TutorialNode tutorial(rig.game);
  tutorial.m_hud = &lesson_hud;
  lesson_hud.label.visible = true;
  rig.game.game_mgr.ent_tutorial = &tutorial;
  rig.Pull(0.1, false);
  EXPECT_TRUE(lesson_hud.label.visible) << "only the stroke puts them away";
  const platform::Control& bar = rig.Bench("touch");
  rig.Touch(TouchKind::kEnd, {bar.ScreenPosition().x, bar.ScreenPosition().y - 100});
  ASSERT_TRUE(rig.Service().ShotRunning());
  EXPECT_FALSE(lesson_hud.label.visible);
  EXPECT_EQ(lesson_hud.Take(), Strings{"ShowPowerHandAnim 0"});
  rig.game.game_mgr.ent_tutorial = nullptr;
}

TEST(ShotControls, FineAimWheelTurnsATenthOfTheChangeFromRestWithoutAJump) {
  ShotRig rig;
  rig.StartMatch();
  platform::Control& wheel = rig.Bench("ruler");
  const double h = wheel.ClientSize().y, half_travel = (h - 4) / 2;
  ASSERT_EQ(h, 312);
  const Vec2 at = wheel.ScreenPosition();
  const double start = rig.Service().CueAngle();
  const auto turned = [&] {
    double by = rig.Service().CueAngle() - start;
    if (by > kPi) by -= 2 * kPi;
    if (by < -kPi) by += 2 * kPi;
    return by;
  };

  rig.Touch(TouchKind::kBegin, at);
  rig.Touch(TouchKind::kMove, {at.x, at.y - 1});
  EXPECT_NEAR(turned(), 0.1 / h, 1e-12) << "the first move turns only as far as the finger went";
  rig.Touch(TouchKind::kMove, {at.x, at.y - h / 4});
  EXPECT_NEAR(turned(), 0.1 * 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(rig.Wheel().Position(), 0.75);
  EXPECT_NEAR(rig.Bench("img_ruler_mark").ClientPosition().y, -h / 4, 1e-9);
  EXPECT_NEAR(rig.Bench("hudongtiao").ClientPosition().y, -50 * 0.25, 1e-9);
  // One drag turns at most half the wheel's travel; the mark stops at the end.
  rig.Touch(TouchKind::kMove, {at.x, at.y - h});
  EXPECT_NEAR(turned(), 0.1 * 0.5, 1e-12);
  EXPECT_NEAR(rig.Bench("img_ruler_mark").ClientPosition().y, -half_travel, 1e-9);
  EXPECT_LE(std::abs(rig.Bench("hudongtiao").ClientPosition().y), 24) << "the strip rolls on";
  rig.Touch(TouchKind::kMove, {at.x, at.y + h / 4});
  EXPECT_NEAR(turned(), -0.1 * 0.25, 1e-12) << "up turns the other way";
  rig.Touch(TouchKind::kEnd, {at.x, at.y + h / 4});
  EXPECT_NEAR(turned(), -0.1 * 0.25, 1e-12) << "the release itself turns nothing";
  EXPECT_EQ(rig.Wheel().Position(), AimWheel::kRest);
  EXPECT_DOUBLE_EQ(rig.Bench("img_ruler_mark").ClientPosition().y, 0);
  EXPECT_EQ(rig.peer.aims, 0) << "no peer outside a network match";
}

// The physics' departure of the object ball after the cue ball's first contact, once struck.
double DepartureAfterStroke(ShotRig& rig, int ball) {
  for (int frame = 0; frame < 600; ++frame) {
    const auto v = rig.host.Table().World().Simulation().State(ball).velocity;
    if (std::hypot(v.x, v.z) > 0) return std::atan2(v.z, v.x);
    rig.Frame();
  }
  ADD_FAILURE() << "ball " << ball << " never moved";
  return 0;
}

double Bearing(engine::table::Flat d) {
  return std::atan2(d.z, d.x);
}

double Degrees(double radians) {
  double d = radians * 180 / kPi;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

// Ball 3 alone in the cue ball's way, a cut into the far corner pocket, played soft and with
// side spin chosen on the picker: the guide drawn before the stroke shows the way the ball then
// really leaves, where the straight line of centres is degrees off. The cue is a strong one, whose
// force the table learns from the stroke before.
TEST(ShotControls, TheGuideShowsWhereTheObjectBallReallyGoes) {
  struct Case {
    double pull;
    double side_touch;  // screen units right of the picker's centre; 0 for no spin
  };
  for (const Case c : {Case{0.15, 0}, Case{0.4, 0}, Case{0.3, 64}}) {
    SCOPED_TRACE(c.pull * 1000 + c.side_touch);
    ShotRig rig;
    rig.game.record_userdata.data.userinfo.cue = "cue_40";
    rig.StartMatch();
    rig.game.game_mgr.m_bBreaking = false;
    rig.Pull(0.6);
    rig.NextTurn();
    ASSERT_TRUE(rig.CutIntoTheFarCorner());
    if (c.side_touch != 0) {
      rig.game.ui.OpenWindow("offset_control");
      rig.driver.Run("wait 0.5");
      platform::Control& face =
          *rig.host.Ui().GetPage("offset_control")->Root().FindChild("offset_control");
      const Vec2 at{face.ScreenPosition().x + c.side_touch, face.ScreenPosition().y};
      rig.Touch(TouchKind::kBegin, at);
      rig.Touch(TouchKind::kEnd, at);
      ASSERT_GT(rig.Service().View().spin_x, 0);
    }
    rig.Pull(c.pull, false);
    const engine::table::AimLines guide = rig.Service().CurrentAim();
    ASSERT_EQ(guide.ball, 3);
    const engine::table::Flat object{-25, 20};
    const platform::Control& bar = rig.Bench("touch");
    const Vec2 top{bar.ScreenPosition().x, bar.ScreenPosition().y + bar.ScreenSize().y / 2 - 8};
    rig.Touch(TouchKind::kEnd, {top.x, top.y - c.pull * kBarHeight});
    ASSERT_TRUE(rig.Service().ShotRunning());
    const double real = DepartureAfterStroke(rig, 3);
    EXPECT_LT(std::abs(Degrees(Bearing(guide.object_heading) - real)), 0.1);
    // What a guide along the line of centres from the straight aim would have shown.
    const engine::table::AimLines straight = engine::table::Aim(
        rig.host.Table().World().Shape(), {{0, {40, -42}}, {3, object}}, rig.Service().CueAngle());
    EXPECT_GT(std::abs(Degrees(Bearing(straight.object_heading) - real)), 0.5);
  }
}

// From the far end, one screen unit on the wheel moves the object ball's way at the pocket by a
// fraction of the room a corner pocket leaves a ball, so a side of the pocket can be chosen.
TEST(ShotControls, OneStepOfTheWheelChoosesASideOfAPocketFromAcrossTheTable) {
  ShotRig rig;
  rig.StartMatch();
  ASSERT_TRUE(rig.CutIntoTheFarCorner());
  const auto pocket = rig.host.Table().World().Shape().pocket_aim[2];
  const double to_pocket = std::hypot(pocket.x + 25, pocket.z - 20);
  ASSERT_GT(to_pocket, 75);
  const double room = 10.4 - 2 * 2.5;  // a corner mouth less a ball

  platform::Control& wheel = rig.Bench("ruler");
  const Vec2 at = wheel.ScreenPosition();
  const double before = Bearing(rig.Service().CurrentAim().object_heading);
  rig.Touch(TouchKind::kBegin, at);
  rig.Touch(TouchKind::kMove, {at.x, at.y - 1});
  const double after = Bearing(rig.Service().CurrentAim().object_heading);
  rig.Touch(TouchKind::kEnd, {at.x, at.y - 1});
  const double shift = std::abs(after - before) * to_pocket;
  EXPECT_GT(shift, 0);
  EXPECT_LT(shift, room / 4);
}

// The spin picker, opened as the match screen's spin button opens it.
struct PickerRig : ShotRig {
  PickerRig() { StartMatch(); }
  platform::Page& Page() { return *host.Ui().GetPage("offset_control"); }
  platform::Control& Face() { return *Page().Root().FindChild("offset_control"); }
  SpinPicker& Picker() { return dynamic_cast<SpinPicker&>(*Face().Script()); }
  bool Open() {
    const Strings windows = driver.Run("pages")["windows"].get<Strings>();
    return std::find(windows.begin(), windows.end(), "offset_control") != windows.end();
  }
  void OpenPicker(bool wait_intro = true) {
    game.ui.OpenWindow("offset_control");
    if (wait_intro) driver.Run("wait 0.4");
  }
  Vec2 FaceAt(double dx, double dy) {
    return {Face().ScreenPosition().x + dx, Face().ScreenPosition().y + dy};
  }
  void Tap(Vec2 at) {
    Touch(TouchKind::kBegin, at);
    Frame();
    Touch(TouchKind::kEnd, at);
  }
  double Spin() { return Picker().GetPlayerSpin(); }
  // The audit's problems with the shot controls' pages, texts, pictures and animations; the
  // pages of the rest of the match road are not this test's.
  Strings OwnProblems() {
    static const char* const kOwn[] = {
        "offset_control", "shot",       "ani_qiu",      "ani_hand", "ani_power",
        "img_red_dot",    "hudongtiao", "scrollbarcue", "ruler",    "clipped"};
    Strings own;
    for (const std::string& p : driver.Run("audit")["problems"].get<Strings>()) {
      for (const char* name : kOwn)
        if (p.find(name) != std::string::npos) {
          own.push_back(p);
          break;
        }
    }
    return own;
  }
};

TEST(ShotControls, SpinPickerPutsTheDotUnderTheFingerAndStrikesThereScaledByTheCue) {
  PickerRig rig;
  const double radius = rig.Face().ClientSize().x / 2;
  ASSERT_EQ(radius, 160);
  struct Case {
    Vec2 touch;  // from the face's centre, screen units
    Vec2 point;
  };
  const Case cases[] = {{{240, 0}, {1, 0}},  // beyond the rim: on the rim in its direction
                        {{0, 80}, {0, 0.5}},
                        {{-48, -64}, {-0.3, -0.4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touch.x);
    rig.OpenPicker();
    // The finger goes down on the face and slides to the point, where it lifts.
    rig.Touch(TouchKind::kBegin, rig.FaceAt(c.touch.x / 4, c.touch.y / 4));
    rig.Frame();
    rig.Touch(TouchKind::kMove, rig.FaceAt(c.touch.x, c.touch.y));
    EXPECT_TRUE(rig.Open());
    rig.Touch(TouchKind::kEnd, rig.FaceAt(c.touch.x, c.touch.y));
    EXPECT_NEAR(rig.game.g_offsetX, c.point.x, 1e-12);
    EXPECT_NEAR(rig.game.g_offsetY, c.point.y, 1e-12);
    EXPECT_NEAR(rig.Picker().m_offsetX, c.point.x * radius, 1e-9);
    const double s = rig.Spin();
    const double length = std::hypot(c.point.x, c.point.y) * s;
    const double kept = length > 0.6 ? 0.6 / length : 1;  // the table's most before a miscue
    EXPECT_NEAR(rig.Service().View().spin_x, c.point.x * s * kept, 1e-12);
    EXPECT_NEAR(rig.Service().View().spin_y, c.point.y * s * kept, 1e-12);
    EXPECT_FALSE(rig.Open()) << "lifting the finger closes the picker";
  }
  // Opening again shows the dot at the point chosen.
  rig.OpenPicker();
  EXPECT_NEAR(rig.Page().Root().FindChild("img_red_dot")->ClientPosition().x, -0.3 * radius, 1e-9);
  EXPECT_NEAR(rig.Page().Root().FindChild("img_red_dot")->ClientPosition().y, -0.4 * radius, 1e-9);
}

TEST(ShotControls, SpinPickerClosesWithoutAChoiceByTheBackKeyOrATapBesideIt) {
  PickerRig rig;
  rig.game.g_offsetX = 0.3;
  rig.game.g_offsetY = -0.4;
  const auto unchanged = [&rig] {
    EXPECT_DOUBLE_EQ(rig.game.g_offsetX, 0.3);
    EXPECT_DOUBLE_EQ(rig.game.g_offsetY, -0.4);
    EXPECT_EQ(rig.Service().View().spin_x, 0);
  };
  // During the intro touches on the face and beside it do nothing; the back key closes at once.
  rig.OpenPicker(false);
  rig.Frame();
  rig.Tap(rig.FaceAt(100, 0));
  rig.Tap(rig.FaceAt(0, 290));
  EXPECT_TRUE(rig.Open());
  unchanged();
  EXPECT_EQ(rig.host.KeyUp(platform::kKeyBack), 1);
  EXPECT_FALSE(rig.Open());
  unchanged();

  rig.OpenPicker();
  rig.Tap(rig.FaceAt(0, 290));  // on the panel above the face
  EXPECT_FALSE(rig.Open());
  unchanged();

  // A finger put down during the intro and lifted after it applies the point as it stands.
  rig.OpenPicker(false);
  rig.Touch(TouchKind::kBegin, rig.FaceAt(100, 0));
  rig.driver.Run("wait 0.4");
  rig.Touch(TouchKind::kEnd, rig.FaceAt(100, 0));
  EXPECT_FALSE(rig.Open());
  EXPECT_DOUBLE_EQ(rig.game.g_offsetX, 0.3);
  EXPECT_NEAR(rig.Service().View().spin_x, 0.3 * rig.Spin(), 1e-12);
  EXPECT_EQ(rig.OwnProblems(), Strings{});
}

TEST(ShotControls, AWornCueStrikesTheSamePointWithLessSpin) {
  PickerRig rig;
  rig.OpenPicker();
  rig.Tap(rig.FaceAt(0, 80));
  const double sound = rig.Service().View().spin_y;
  rig.game.record_userdata.AddCueEnergy("cue_1", -1e9);
  rig.OpenPicker();
  rig.Tap(rig.FaceAt(0, 80));
  EXPECT_GT(sound, 0);
  EXPECT_LT(rig.Service().View().spin_y, sound);
}

TEST(ShotControls, InTheTopspinLessonTheHandShowsTheSpinAndTheLessonJudgesThePoint) {
  PickerRig rig;
  test::RecordingHud lesson_hud;
  TrainingNode lesson(rig.game, kTopspinLesson);
  lesson.m_hud = &lesson_hud;
  lesson.m_bShowTopSpinAnim = true;
  rig.game.game_mgr.ent_training = &lesson;
  rig.OpenPicker();
  platform::Control& hand = *rig.Page().Root().FindChild("ani_hand");
  EXPECT_TRUE(hand.IsVisible());
  EXPECT_EQ(hand.Animation(), "ani_hand_topspin");

  rig.Tap(rig.FaceAt(16, 128));  // the point (0.1, 0.8)
  const Strings calls = lesson_hud.Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "ShowHandOffset 0") << "the lesson took the point";

  rig.game.game_mgr.ent_training = nullptr;
  rig.OpenPicker();
  EXPECT_FALSE(hand.IsVisible()) << "no hand outside the lessons";
}

}  // namespace
}  // namespace game
