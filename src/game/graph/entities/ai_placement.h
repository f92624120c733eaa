#pragma once
// Where the computer opponent puts the cue ball before it aims: with the ball in hand it tries
// the placements the table offers for each pair of own ball and pocket, shuffles the cue ball a
// little around each, and stops at the first from which a direct pot exists; before the break it
// slides the cue ball along the break line once or twice, or leaves it where it stands.

#include <optional>
#include <vector>

#include "game/graph/entities/ai_node.h"

namespace game {

// One placement to try: where the cue ball would stand to pot a ball into a pocket.
struct move_solution {
  platform::Position pos{};  // y is the height
  double dist = -1;          // the table's measure of the placement; above 0 when one was found
  int ball = 0;
  int pocket = 0;
};

// a before b: the smaller distance first.
bool compareMoveSolution(const move_solution& a, const move_solution& b);

// "Reset" (any) lists the placements; "FindNewPos" (any) moves on to the next; "AdjustPos" (any)
// makes the next placement around it or, after the last, checks for a pot from there. Every
// output is held back: "PosAdjust" while placements remain, "ChangeSolution" when the candidate
// gives no pot, "Done" with the pot made the chosen shot, "Failed" when none works.
class ent_move_ball final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  std::vector<move_solution> moveSolutionList;  // not yet tried, best first
  std::optional<move_solution> curMoveSolution;
  platform::hit_solution hitSolutino;  // the last check
  platform::Position randPos{};        // where the cue ball was last sent
  double MaxOffset = 2;                // table units, in x and in z
  int maxAdjust = 2;
  int adjustCount = 0;  // placements left before the next check
  int maxTry = 3;
  int tryCount = 0;  // extra rounds left on the last candidate
  std::vector<int> ballsToPocket;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void OnReset();
  void Analyze();
  void OnFindNewPos();
  void OnAdjustPos();
  void Check();
  // Sends the cue ball near the candidate's own position; the move's length in seconds.
  double MoveBall();
};

// "Start" (any) → "MoveOver" (any) once the cue ball stands where it breaks from.
class ent_move_to_break final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  bool m_bMoving = false;
  int m_move_count = 3;   // slides left
  double m_moveDur = 0;   // the present slide and its rest, seconds
  double m_timer = 0;     // seconds in the present slide
  double m_moveDist = 0;  // signed offset along the break line, table units
  platform::Position m_pos{};

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void OnUpdate(double dt) override;
  void OnTurnLost() override { m_bMoving = false; }
  bool slide_due_ = false;
};

}  // namespace game
