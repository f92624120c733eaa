#pragma once
// When the computer opponent has no pot, it still plays a legal shot: it draws one of its balls,
// turns the cue at it, and sweeps the cue slowly across it while it watches at which cue angles
// that ball is the first one hit, directly or off a cushion; it then strikes inside that window.

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "game/graph/entities/ai_node.h"

namespace game {

// "Reset" (any) lists the own balls still in play; each "Choose" (any) draws one of them that was
// not drawn since and fires "OutBallNum" (float) with it, or "Fail" once none is left.
class ent_ai_choose_random_ball final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  std::vector<int> ballsOwnSide;
  int m_curBall = 0;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
};

// One sweep across a ball: the cue turns to the left end and rests 0.4 s, then sweeps to the
// right end, sampled every frame of the AI's turn, and rests 0.4 s; then the node fires the
// strike angle drawn inside the window it saw, or reports that it saw none. The direct and the
// bank scan differ in their first-hit test and in what follows a sweep without a window.
class CueSweep : public AiNode {
 public:
  using AiNode::AiNode;

  int m_ballNum = 0;
  double m_dist = 0;                         // table units
  std::array<double, 2> m_arcRange{3, 6};    // how far beside the ball a sweep ends, table units
  double m_angleLeft = 0, m_angleRight = 0;  // radians
  double m_scanTimeLeft = 0, m_scanTimeRight = 0;  // seconds
  bool m_bScanLeft = false, m_bScanRight = false;
  double m_timer = 0;  // seconds in the present phase
  bool m_bHit = false;
  std::optional<double> m_beginAngle, m_endAngle;  // the window of this sweep, radians
  int m_scanCountLimit = 4;
  int m_scanCurCount = 0;  // sweeps left; reported, never enforced

 protected:
  void OnBeginScan();
  // The sweep ended without a window.
  virtual void NoWindow() = 0;
  virtual bool Bank() const = 0;

 private:
  void OnUpdate(double dt) override;
  void OnTurnLost() override { m_bScanLeft = m_bScanRight = false; }
  void SweepRight(double dt);
  // The last angle of this sweep at which the ball was hit first.
  double last_hit_ = 0;
};

// "Reset" (any), "SetBall" (float: ball number), "BeginScan" (any) → "OutAngle" (float: radians)
// or "Failed" (float: sweeps left).
class ent_scan_direct final : public CueSweep {
 public:
  using CueSweep::CueSweep;
  platform::PortList Ports() const override;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void NoWindow() override;
  bool Bank() const override { return false; }
};

// "Reset" (any), "SetCueToBall" (float: ball number), "BeginScan" (any) → "OutAngle" (float), or
// "ChangeEdge" (any) with the next untried cushion of the ball already drawn, or "Failed" (float:
// sweeps left) once the ball has none left.
class ent_scan_bounce final : public CueSweep {
 public:
  using CueSweep::CueSweep;
  platform::PortList Ports() const override;

  std::map<int, std::vector<int>> m_ballsInfoTag;  // ball to its cushions not yet tried
  int m_edge = 0;                                  // the cushion of the present sweep, 1 to 4

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void NoWindow() override;
  bool Bank() const override { return true; }
  void DrawEdge(int ball);
};

}  // namespace game
