#pragma once
// A table for the computer opponent's nodes: a cue ball whose geometry answers are set by the
// test, draws of chance given one by one, an output handle that keeps what a node fired or held
// back, and a fixture with the AI's turn under way in a started game.

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/ball.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "platform/table.h"
#include "support/started_game.h"

namespace test {

// Hands out the uniforms it was given, then `rest` for ever.
class ScriptedRandom final : public platform::Random {
 public:
  double Uniform() override {
    if (draws.empty()) return rest;
    const double u = draws.front();
    draws.pop_front();
    return u;
  }
  std::deque<double> draws;
  double rest = 0.5;
};

struct Fired {
  std::string port;
  platform::Value value;
  double Number() const { return platform::AsNumber(value); }
};

// Keeps the outputs a node fires at once and the one it holds back.
class NodeOutputs final : public platform::NodeHandle {
 public:
  std::string_view Name() const override { return "node"; }
  const platform::Tree& Properties() const override { return properties_; }
  void CancelPending() override { pending.reset(); }
  bool HasPending() const override { return pending.has_value(); }
  void FireValue(std::string_view output, const platform::Value& value) override {
    fired.push_back({std::string(output), value});
  }
  void FireValueAfter(double wait, std::string_view output, const platform::Value& value) override {
    pending = std::make_pair(wait, Fired{std::string(output), value});
  }

  // The ports fired at once, in order.
  std::vector<std::string> Ports() const {
    std::vector<std::string> ports;
    for (const Fired& f : fired) ports.push_back(f.port);
    return ports;
  }
  // The held-back output, taken.
  std::optional<std::pair<double, Fired>> TakePending() {
    auto taken = std::move(pending);
    pending.reset();
    return taken;
  }

  std::vector<Fired> fired;
  std::optional<std::pair<double, Fired>> pending;  // (wait in seconds, output)

 private:
  platform::Tree properties_ = platform::Tree::Object{};
};

// A cue ball whose answers to the computer opponent's queries are what the test sets. The cue
// turns at a steady rate over the time it is given, as Step advances it.
class FakeAiTable final : public platform::CueBall {
 public:
  using Pair = std::pair<int, int>;  // ball, pocket

  int Number() const override { return 0; }
  void SetNumber(int) override {}
  bool IsCueBall() const override { return true; }
  platform::Position GetPosition() const override { return position; }
  void SetPosition(const platform::Position& at) override { position = at; }
  void SetResetPoint(const platform::Position&) override {}
  void ReturnToResetPoint() override {}
  void SetState(platform::BallState) override {}
  void MarkForRemoval() override {}
  void SetBody(const platform::BallBody&) override {}
  void SetBlockingSurface(const platform::BlockingSurface&) override {}
  void SetFloor(const platform::FloorSurface&) override {}

  // In (0, 2 pi], as the table gives it.
  double CueAngle() const override {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double a = std::fmod(cue_angle, kTwoPi);
    return a <= 0 ? a + kTwoPi : a;
  }
  double AngleToBall(int ball) const override {
    const auto it = angle_to_ball.find(ball);
    return it == angle_to_ball.end() ? cue_angle : it->second;
  }
  void TurnCueTo(double angle, double seconds) override {
    turns.emplace_back(angle, seconds);
    turn_from_ = cue_angle;
    turn_left_ = seconds;
    turn_total_ = seconds;
    if (seconds <= 0) cue_angle = angle;
  }
  // Advances the cue's turn by a frame of dt seconds.
  void Step(double dt) {
    if (turns.empty() || turn_left_ <= 0) return;
    turn_left_ -= dt;
    const double to = turns.back().first;
    const double done = turn_left_ <= 0 ? 1 : 1 - turn_left_ / turn_total_;
    cue_angle = turn_from_ + (to - turn_from_) * done;
  }
  void TurnCueToBall(int ball) override { cue_angle = AngleToBall(ball); }
  void TurnAimFine(double, double) override {}
  void AimTouchBegin(int, double, double) override {}
  void AimTouchMove(int, double, double) override {}
  void AimTouchEnd(int, double, double) override {}
  void ShowCue(bool) override {}
  void LoadCueModel(std::string_view) override {}
  void SetPullBack(double) override {}
  void SetSpinPoint(double, double) override {}
  bool Strike(double) override { return true; }
  void SetCloseUp(bool) override {}
  void SetCameraType(int) override {}
  void ShowAimLine(bool) override {}
  void ShowGuideLine(bool) override {}
  void SetGuide(double, double) override {}
  void HighlightGroup(int) override {}
  void SetBallInHand(bool, bool) override {}
  void MoveInHandTo(const platform::Position& at, double seconds) override {
    moves.emplace_back(at, seconds);
    position = at;
  }
  void ResetToStartSpot() override {}
  void SetPocketChoice(bool) override {}
  void ShowPocketMarker(int pocket) override { pocket_marker = pocket; }
  void SetPocketTouchRadius(double) override {}
  void RegisterBall(platform::BallObject&) override {}
  void ForgetBall(int) override {}
  bool IsOnTable(int) const override { return true; }

  void DirectPot(platform::hit_solution& shot) const override {
    direct_asked.emplace_back(shot.ball, shot.pocket);
    Fill(direct, shot);
  }
  void BankPot(platform::hit_solution& shot) const override {
    bank_asked.emplace_back(shot.ball, shot.pocket);
    Fill(bank, shot);
  }
  double FirstHit(int ball, double angle, bool banked) const override {
    return first_hit ? first_hit(ball, angle, banked) : 0;
  }
  double DistanceToBall(int ball) const override {
    const auto it = distance.find(ball);
    return it == distance.end() ? 40 : it->second;
  }
  double DistanceOffCushion(int ball, int cushion) const override {
    cushions_asked.emplace_back(ball, cushion);
    return 60 + cushion;
  }
  platform::Placement PlaceFor(int ball, int pocket, const platform::Position&) const override {
    const auto it = placements.find({ball, pocket});
    return it == placements.end() ? platform::Placement{} : it->second;
  }
  platform::Position BreakLinePoint(double offset) const override {
    break_offsets.push_back(offset);
    return {offset, 2.5, -50};
  }
  std::optional<platform::SpinAdvice> AdviseSpin(double, int, int, double) const override {
    return {};
  }

  // What the pot queries answer for a ball and pocket: cueAngle, angle, dist1, dist2, bPass.
  std::map<Pair, platform::hit_solution> direct, bank;
  std::map<Pair, platform::Placement> placements;
  std::map<int, double> angle_to_ball;
  std::map<int, double> distance;
  std::function<double(int, double, bool)> first_hit;

  platform::Position position{0, 2.5, -50};
  double cue_angle = 1;  // radians, as turned; CueAngle brings it into (0, 2 pi]
  int pocket_marker = 0;
  std::vector<std::pair<double, double>> turns;  // (angle, seconds)
  std::vector<std::pair<platform::Position, double>> moves;
  mutable std::vector<Pair> direct_asked, bank_asked, cushions_asked;
  mutable std::vector<double> break_offsets;

 private:
  static void Fill(const std::map<Pair, platform::hit_solution>& answers,
                   platform::hit_solution& shot) {
    const auto it = answers.find({shot.ball, shot.pocket});
    if (it == answers.end()) return;
    shot.cueAngle = it->second.cueAngle;
    shot.angle = it->second.angle;
    shot.dist1 = it->second.dist1;
    shot.dist2 = it->second.dist2;
    shot.bPass = it->second.bPass;
  }
  double turn_from_ = 0, turn_left_ = 0, turn_total_ = 0;
};

// A started game at the AI's turn: the fake table is the cue ball, balls 1 to 15 are in the
// registry, the AI plays an open table without calls, and the break is over.
class AiTurn : public StartedGame {
 protected:
  void SetUp() override {
    StartedGame::SetUp();
    game::GameMgr& mgr = host.game.game_mgr;
    host.game.g_player = &table;
    mgr.m_aiPlayer = &ai;
    mgr.m_playerInfoList.assign(2, game::PlayerInfo{});
    mgr.m_playerInfoList[0].order = 1;
    mgr.m_playerInfoList[1].order = 2;
    mgr.m_curPlayerInfo = &mgr.m_playerInfoList[1];
    mgr.m_bBreaking = false;
    mgr.m_callMode = game::CALL_NONE;
    for (int n = 1; n <= 15; ++n) {
      balls.push_back(std::make_unique<game::BallEntity>(host.game));
      balls.back()->m_num = n;
      mgr.m_allBalls[n] = balls.back().get();
    }
    ai.SetProperty(game::AIProperty{});
    ai.OnTurnBegin();
  }
  void TearDown() override {
    game::GameMgr& mgr = host.game.game_mgr;
    host.game.g_player = nullptr;
    mgr.m_aiPlayer = nullptr;
    mgr.m_allBalls.clear();
    mgr.m_curPlayerInfo = nullptr;
  }

  game::GameMgr& mgr() { return host.game.game_mgr; }
  void SetSide(int side) { mgr().m_curPlayerInfo->ballSide = side; }
  void Pot(int ball) { balls[static_cast<std::size_t>(ball - 1)]->m_bInPocket = true; }
  // A shot that the pot queries answer with.
  static platform::hit_solution Shot(double cue_angle, double cut, double dist1 = 30,
                                     double dist2 = 30, bool tight = false) {
    platform::hit_solution s;
    s.cueAngle = cue_angle;
    s.angle = cut;
    s.dist1 = dist1;
    s.dist2 = dist2;
    s.bPass = tight;
    return s;
  }

  FakeAiTable table;
  ScriptedRandom chance;
  game::AiPlayer ai{host.game};
  std::vector<std::unique_ptr<game::BallEntity>> balls;
};

}  // namespace test
