#include "game/graph/entities/ai_fallbacks.h"

#include <cmath>
#include <numbers>

#include "game/scripts/common/random_draws.h"

namespace game {
namespace {

using platform::PortType;

constexpr double kRest = 0.4;  // seconds the cue rests at each end of a sweep

}  // namespace

platform::PortList ent_ai_choose_random_ball::Ports() const {
  return {{{"Reset", PortType::kAny}, {"Choose", PortType::kAny}},
          {{"OutBallNum", PortType::kFloat}, {"Fail", PortType::kAny}}};
}

void ent_ai_choose_random_ball::OnInput(std::string_view port, const platform::Value&) {
  if (port == "Reset") {
    ballsOwnSide = OwnBallsLeft(Mgr());
    return;
  }
  if (port != "Choose") return;
  if (ballsOwnSide.empty()) {
    Fire("Fail");
    return;
  }
  const int place = RandomInt(random_, 1, static_cast<int>(ballsOwnSide.size()));
  m_curBall = ballsOwnSide[static_cast<std::size_t>(place - 1)];
  ballsOwnSide.erase(ballsOwnSide.begin() + (place - 1));
  Fire("OutBallNum", m_curBall);
}

void CueSweep::OnBeginScan() {
  platform::CueBall* cue = Cue();
  if (cue == nullptr) return;
  const double lo = std::atan(m_arcRange[0] / m_dist);
  const double hi = std::atan(m_arcRange[1] / m_dist);
  const double c = cue->CueAngle();
  m_angleLeft = c - RandomFloat(random_, lo, hi);
  m_angleRight = c + RandomFloat(random_, lo, hi);
  m_scanTimeLeft = RandomFloat(random_, 0.3, 1.2);
  m_scanTimeRight = RandomFloat(random_, 0.3, 1.2);
  m_bScanLeft = true;
  m_bScanRight = false;
  m_timer = 0;
  cue->TurnCueTo(m_angleLeft, m_scanTimeLeft);
  m_beginAngle.reset();
  m_endAngle.reset();
}

void CueSweep::OnUpdate(double dt) {
  platform::CueBall* cue = Cue();
  if (cue == nullptr) return;
  if (m_bScanLeft) {
    m_timer += dt;
    if (m_timer <= m_scanTimeLeft + kRest) return;
    m_timer = 0;
    m_bScanLeft = false;
    m_bScanRight = true;
    cue->TurnCueTo(m_angleRight, m_scanTimeRight);
    m_bHit = false;
    return;
  }
  if (m_bScanRight) SweepRight(dt);
}

void CueSweep::SweepRight(double dt) {
  const platform::CueBall& cue = *Cue();
  m_timer += dt;
  const double a = cue.CueAngle();
  const bool hit = cue.FirstHit(m_ballNum, a, Bank()) > 0;
  if (!m_bHit && hit) {
    // A new window: an earlier one that has closed is given up for it.
    m_beginAngle = a;
    m_endAngle.reset();
    m_bHit = true;
  } else if (m_bHit && !hit) {
    // Closed at the last sample that still hit the ball, so every angle drawn inside hits it.
    m_endAngle = last_hit_;
    m_bHit = false;
  }
  if (hit) last_hit_ = a;
  if (m_timer <= m_scanTimeRight + kRest) return;
  --m_scanCurCount;
  m_timer = 0;
  m_bScanRight = false;
  if (hit) m_endAngle = a;
  if (!m_beginAngle || !m_endAngle) {
    NoWindow();
    return;
  }
  // The window runs across the angle where the cue angle starts again from 0.
  if (*m_endAngle < *m_beginAngle) *m_endAngle += 2 * std::numbers::pi;
  Fire("OutAngle", RandomFloat(random_, *m_beginAngle, *m_endAngle));
}

platform::PortList ent_scan_direct::Ports() const {
  return {{{"SetBall", PortType::kFloat}, {"BeginScan", PortType::kAny}, {"Reset", PortType::kAny}},
          {{"OutAngle", PortType::kFloat}, {"Failed", PortType::kFloat}}};
}

void ent_scan_direct::OnInput(std::string_view port, const platform::Value& value) {
  if (port == "Reset") {
    m_scanCurCount = m_scanCountLimit;
  } else if (port == "SetBall") {
    m_ballNum = static_cast<int>(platform::AsNumber(value));
    if (const platform::CueBall* cue = Cue()) m_dist = cue->DistanceToBall(m_ballNum);
  } else if (port == "BeginScan") {
    OnBeginScan();
  }
}

void ent_scan_direct::NoWindow() {
  Fire("Failed", m_scanCurCount);
}

platform::PortList ent_scan_bounce::Ports() const {
  return {{{"SetCueToBall", PortType::kFloat},
           {"BeginScan", PortType::kAny},
           {"Reset", PortType::kAny}},
          {{"OutAngle", PortType::kFloat},
           {"ChangeEdge", PortType::kAny},
           {"Failed", PortType::kFloat}}};
}

void ent_scan_bounce::OnInput(std::string_view port, const platform::Value& value) {
  if (port == "Reset") {
    m_scanCurCount = m_scanCountLimit;
    m_ballsInfoTag.clear();
    m_beginAngle.reset();
    m_endAngle.reset();
  } else if (port == "SetCueToBall") {
    // The cue is not turned here: the sweep is centred where the cue points at "BeginScan".
    DrawEdge(static_cast<int>(platform::AsNumber(value)));
  } else if (port == "BeginScan") {
    OnBeginScan();
  }
}

void ent_scan_bounce::DrawEdge(int ball) {
  std::vector<int>& untried = m_ballsInfoTag[ball];
  // A ball asked for again once all its cushions were tried gets a fresh round of them.
  if (untried.empty()) untried = {1, 2, 3, 4};
  const std::size_t place = GetRandomMember(random_, untried.size()).value_or(1);
  m_edge = untried[place - 1];
  untried.erase(untried.begin() + static_cast<std::ptrdiff_t>(place - 1));
  m_ballNum = ball;
  if (const platform::CueBall* cue = Cue()) m_dist = cue->DistanceOffCushion(ball, m_edge);
}

void ent_scan_bounce::NoWindow() {
  if (!m_ballsInfoTag[m_ballNum].empty()) {
    // The next cushion is drawn before the plan hears of the change, so that its "BeginScan"
    // already sweeps for it.
    DrawEdge(m_ballNum);
    Fire("ChangeEdge");
    return;
  }
  --m_scanCurCount;
  Fire("Failed", m_scanCurCount);
}

}  // namespace game
