#pragma once
// How the computer opponent aims and strikes once it has its chosen shot: a few looks around the
// table, then cue positions on alternating sides of the target, each nearer by its level's
// factor, until the first hit lies within its level's tolerance or it gives up; and the small cue
// nodes of the break and the fallbacks.

#include <optional>

#include "game/graph/entities/ai_node.h"
#include "game/scripts/match/ai_strength.h"

namespace game {

// The aim's first spread and its tolerance for a shot at a strength.
struct AngleRanges {
  double limit = 5;   // radians
  double offset = 5;  // miss distance, table units
};

// The spread is the strength's sideways spread seen over the shot's second leg; a direct pot
// widens it up to 1.5 times with the first leg's length (10 to 80 units) and narrows it with a
// straighter cut, which also tightens the tolerance; a bank triples the tolerance.
AngleRanges ResetAngleRange(const platform::hit_solution& shot, const AIProperty& property);

// The looks around the table. "Start" (any) → "Retry" (float: wait, seconds) while looks remain,
// then "Done" (float: wait); "MoveToRandomAngle" (float, ignored) makes one look.
class ent_ai_random final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  double MAX_COUNT = 5;  // upper bound of the looks, recomputed at each start
  int m_maxCount = 5;
  int m_curCount = 1;
  double m_curAngle = 0;  // the cue angle at the start, radians
  double m_timer = 0;
  double m_interval = 1;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void OnStart();
  void OnMoveToRandomAngle();
  double GetRandAngle();
};

// The aiming. "Start" and "Retry" (any) turn the cue to the next attempt and answer "NotDone"
// or "Done" (float: the wait, seconds, before the next step).
class ent_ai_angling final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  platform::hit_solution m_solutoin;
  AIProperty m_aiProperty;
  double m_targetAngle = 0;
  double m_curAngle = 0;
  double m_targetBallAngle = 0;  // first-hit angle at the target, measured at the start
  double m_curBallAngle = 0;
  double m_targetBallOffset = 0;  // miss distance of the present attempt, table units
  double m_angleRangeLimit = 5;   // radians
  double m_angleRange = 0.5;      // radians
  double m_offsetRange = 5;       // table units
  int m_maxTry = 5;               // retries left that may still report a miss

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void OnStart();
  void OnRetry();
  void ResetAngleRange();
  // Turns the cue to the present attempt; the turn's length in seconds.
  double TurnToAttempt();
  // The miss distance of the present attempt when its first hit is the shot's ball.
  std::optional<double> Miss() const;
};

// "SetAngle" (float: radians) turns the cue there over 1 to 2 s and fires "Done" 0.3 s after the
// turn, counting AI-turn time only.
class ent_set_cue_to_angle final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  double m_targetAngle = 0;
  double m_dur = 0;  // turn time, seconds
  double m_timer = 0;
  bool m_bBegin = false;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void OnUpdate(double dt) override;
  void OnTurnLost() override { m_bBegin = false; }
};

// "SetCueToBall" (float: ball number) turns the cue at that ball over 0.3 s, a little off, and
// at once fires "Done" with the same number.
class ent_set_cue_to_ball final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
};

// "Start" (any) aims the break at ball 8 over 0.3 s; its "Done" is never fired, so the plan
// strikes after a wait of its own.
class ent_ai_breaking final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
};

// "Start" (any) has the cue ball's entity draw the cue back and strike, once per AI turn.
class ent_ai_shoot final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  int struck_turn_ = 0;  // serial of the AI turn this node last struck in
};

}  // namespace game
