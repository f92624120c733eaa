#include "game/graph/entities/ai_aiming.h"

#include <cmath>
#include <numbers>

#include "game/scripts/common/math.h"
#include "game/scripts/common/random_draws.h"
#include "game/scripts/common/text_format.h"
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"

namespace game {
namespace {

using platform::PortType;

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 180 / kPi;
constexpr double kBankTolerance = 3;  // a bank accepts three times the miss distance
// A direct pot's first leg, table units, between which its spread grows from half to 1.5 times.
constexpr double kShortLeg = 10, kLongLeg = 80;
constexpr double kFullCut = 70;  // degrees; from here a cut loosens the tolerance no further
constexpr int kRetriesThatMayMiss = 5;
constexpr double kCueBallTurn = 0.3;   // seconds the cue takes to turn at a ball
constexpr double kBallJitter = 0.1;    // radians
constexpr double kBreakJitter = 0.01;  // radians
constexpr double kExactBreakChance = 0.3;
constexpr int kBreakBall = 8;
constexpr double kSettle = 0.3;  // seconds of rest after a cue turn before "Done"

// From 0.5 at `low` to 1.5 at `high`.
double Factor(double value, double low, double high) {
  return 0.5 + (1.5 - 0.5) * (value - low) / (high - low);
}

}  // namespace

AngleRanges ResetAngleRange(const platform::hit_solution& shot, const AIProperty& property) {
  AngleRanges ranges;
  ranges.limit = std::atan(property.angleRange / shot.dist2);
  ranges.offset = property.accuracyOffset;
  if (shot.bBounce) {
    ranges.offset *= kBankTolerance;
    return ranges;
  }
  ranges.limit *= Factor(Clampf(shot.dist1, kShortLeg, kLongLeg), kShortLeg, kLongLeg);
  // A negative cut counts as a straight one.
  const double cut = Factor(Clampf(shot.angle * kDegreesPerRadian, 0, kFullCut), 0, kFullCut);
  ranges.offset *= cut;
  ranges.limit *= Clampf(cut, 0.5, 1);
  return ranges;
}

platform::PortList ent_ai_random::Ports() const {
  return {{{"Start", PortType::kAny}, {"MoveToRandomAngle", PortType::kFloat}},
          {{"Retry", PortType::kFloat}, {"Done", PortType::kFloat}}};
}

void ent_ai_random::OnInput(std::string_view port, const platform::Value&) {
  if (port == "Start") OnStart();
  if (port == "MoveToRandomAngle") OnMoveToRandomAngle();
}

void ent_ai_random::OnStart() {
  const AiPlayer& ai = *Ai();
  const std::size_t candidates = ai.m_solutions ? ai.m_solutions->size() : 0;
  const int r = ai.m_property ? ai.m_property->resolutionLevel : 0;
  MAX_COUNT = 1;
  if (candidates > 1 && !Mgr().IfCallBalls()) MAX_COUNT = RandomFloat(random_, r, r + 1);
  // A whole number from 0 to MAX_COUNT, which may itself be a real number.
  m_maxCount = static_cast<int>(std::floor(RandomUniform(random_) * (MAX_COUNT + 1)));
  m_curCount = 0;
  if (const platform::CueBall* cue = Cue()) m_curAngle = cue->CueAngle();
  if (m_maxCount > 0) {
    Fire("Retry", RandomFloat(random_, 0, 1));
  } else {
    Fire("Done", RandomFloat(random_, 0.1, 0.4));
  }
}

void ent_ai_random::OnMoveToRandomAngle() {
  const double t = RandomFloat(random_, 0.8, 1.2);
  const double angle = GetRandAngle();
  if (platform::CueBall* cue = Cue()) cue->TurnCueTo(angle, t);
  ++m_curCount;
  if (m_curCount >= m_maxCount) {
    Fire("Done", t + RandomFloat(random_, -0.4, 0.3));
  } else {
    Fire("Retry", t + RandomFloat(random_, -0.1, 0.3));
  }
}

double ent_ai_random::GetRandAngle() {
  const AiPlayer& ai = *Ai();
  if (!ai.m_solutions || ai.m_solutions->empty()) return RandomFloat(random_, -kPi, kPi);
  const auto& candidates = *ai.m_solutions;
  if (Mgr().IfCallBalls()) return candidates.front().cueAngle + RandomFloat(random_, -1.6, 1.6);
  const std::size_t place = GetRandomMember(random_, candidates.size()).value_or(1);
  return candidates[place - 1].cueAngle + RandomFloat(random_, -0.8, 0.8);
}

platform::PortList ent_ai_angling::Ports() const {
  return {{{"Start", PortType::kAny}, {"Retry", PortType::kAny}},
          {{"NotDone", PortType::kFloat}, {"Done", PortType::kFloat}}};
}

void ent_ai_angling::OnInput(std::string_view port, const platform::Value&) {
  if (port == "Start") OnStart();
  if (port == "Retry") OnRetry();
}

void ent_ai_angling::ResetAngleRange() {
  const AngleRanges ranges = game::ResetAngleRange(m_solutoin, m_aiProperty);
  m_angleRangeLimit = ranges.limit;
  m_offsetRange = ranges.offset;
}

double ent_ai_angling::TurnToAttempt() {
  const double t = RandomUniform(random_) + 0.5;
  if (platform::CueBall* cue = Cue()) cue->TurnCueTo(m_curAngle, t);
  return t;
}

std::optional<double> ent_ai_angling::Miss() const {
  if (!(m_curBallAngle > 0)) return std::nullopt;
  return m_solutoin.dist1 * std::tan(std::abs(m_curBallAngle - m_targetBallAngle));
}

void ent_ai_angling::OnStart() {
  const AiPlayer& ai = *Ai();
  m_maxTry = kRetriesThatMayMiss;
  const platform::CueBall* cue = Cue();
  // Without a shot there is nothing to aim at: strike from where the cue points. The flag of
  // "Done" is a wait of 0 on this number port.
  if (!ai.m_solutoin || cue == nullptr) {
    Fire("Done", 0.0);
    return;
  }
  m_solutoin = *ai.m_solutoin;
  m_targetAngle = m_solutoin.cueAngle;
  m_aiProperty = ai.m_property.value_or(AIProperty{});
  ResetAngleRange();
  m_angleRange = m_angleRangeLimit;
  Log("ai aim: target " + FormatNumber(m_targetAngle) + " ball " + FormatNumber(m_solutoin.ball) +
      " dist " + FormatNumber(m_solutoin.dist1));
  if (m_targetAngle <= 0) {
    Fire("Done", 0.0);
    return;
  }
  // The first attempt always lies on the side of larger angles.
  m_curAngle = m_targetAngle + m_angleRange * RandomFloat(random_, 0.5, 2);
  m_curBallAngle = cue->FirstHit(m_solutoin.ball, m_curAngle, m_solutoin.bBounce);
  m_targetBallAngle = cue->FirstHit(m_solutoin.ball, m_targetAngle, m_solutoin.bBounce);
  const double t = TurnToAttempt();
  m_targetBallOffset = Miss().value_or(m_targetBallOffset);
  const bool close = Miss() && m_targetBallOffset >= 0 && m_targetBallOffset <= m_offsetRange;
  Fire(close ? "Done" : "NotDone", t + RandomUniform(random_));
}

void ent_ai_angling::OnRetry() {
  const double k = m_aiProperty.angleRangeDecrement;
  m_angleRange *= k;
  const double step = RandomFloat(random_, 1, 2) * k * m_angleRange;
  // Each attempt lands on the other side of the target from the one before.
  m_curAngle = m_curAngle > m_targetAngle ? m_targetAngle - step : m_targetAngle + step;
  const double t = TurnToAttempt();
  if (const platform::CueBall* cue = Cue()) {
    m_curBallAngle = cue->FirstHit(m_solutoin.ball, m_curAngle, m_solutoin.bBounce);
  }
  if (m_maxTry < 0) {
    // Out of retries: the AI strikes from here whatever it hits.
    Fire("Done", t + RandomUniform(random_));
    return;
  }
  if (const std::optional<double> miss = Miss()) {
    m_targetBallOffset = *miss;
    if (m_targetBallOffset >= 0 && m_targetBallOffset <= m_offsetRange) {
      Fire("Done", t + RandomUniform(random_));
      return;
    }
  }
  --m_maxTry;
  Fire("NotDone", t + RandomUniform(random_));
}

platform::PortList ent_set_cue_to_angle::Ports() const {
  return {{{"SetAngle", PortType::kFloat}}, {{"Done", PortType::kAny}}};
}

void ent_set_cue_to_angle::OnInput(std::string_view port, const platform::Value& value) {
  if (port != "SetAngle") return;
  m_targetAngle = platform::AsNumber(value);
  m_dur = RandomFloat(random_, 1, 2);
  if (platform::CueBall* cue = Cue()) cue->TurnCueTo(m_targetAngle, m_dur);
  m_bBegin = true;
  m_timer = 0;
}

void ent_set_cue_to_angle::OnUpdate(double dt) {
  if (!m_bBegin) return;
  m_timer += dt;
  if (m_timer <= m_dur + kSettle) return;
  m_bBegin = false;
  m_timer = 0;
  Fire("Done");
}

platform::PortList ent_set_cue_to_ball::Ports() const {
  return {{{"SetCueToBall", PortType::kFloat}}, {{"Done", PortType::kFloat}}};
}

void ent_set_cue_to_ball::OnInput(std::string_view port, const platform::Value& value) {
  if (port != "SetCueToBall") return;
  const double ball = platform::AsNumber(value);
  Ai()->SetCueToBall(static_cast<int>(ball), kBallJitter, kCueBallTurn);
  Fire("Done", ball);
}

platform::PortList ent_ai_breaking::Ports() const {
  return {{{"Start", PortType::kAny}}, {{"Done", PortType::kAny}}};
}

void ent_ai_breaking::OnInput(std::string_view port, const platform::Value&) {
  if (port != "Start") return;
  const bool exact = RandomUniform(random_) < kExactBreakChance;
  Ai()->SetCueToBall(kBreakBall, exact ? 0 : kBreakJitter, kCueBallTurn);
}

platform::PortList ent_ai_shoot::Ports() const {
  return {{{"Start", PortType::kAny}}, {}};
}

void ent_ai_shoot::OnInput(std::string_view port, const platform::Value&) {
  if (port != "Start") return;
  // One stroke a turn: a second request would strike the cue ball again while it rolls.
  const int turn = Ai()->TurnSerial();
  if (struck_turn_ == turn) return;
  platform::Entity* entity = game_.host.scene.FindRegistered("Player");
  auto* ball = entity != nullptr ? dynamic_cast<BallEntity*>(entity->Script()) : nullptr;
  if (ball == nullptr) {
    Log("ai shoot: no cue ball to strike");
    return;
  }
  struck_turn_ = turn;
  ball->PullAndPush();
}

}  // namespace game
