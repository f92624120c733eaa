#pragma once
// The computer opponent's shot search at the start of its shot: every pot it could play from
// where the cue ball lies, ranked best first, the best one kept as its chosen shot and its pocket
// called after a pause that looks like thought; the check whether a chosen shot exists; and the
// bank-shot fallback when the search kept nothing.

#include <vector>

#include "game/graph/entities/ai_node.h"

namespace game {

// "FindSolution" (any) → "PickPocket" (float: the pocket to call), held back for the pause.
class ent_ai_find_solution final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  std::vector<platform::hit_solution> solutions;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void OnFindSolution();
  // The candidate of one ball and pocket: the direct pot, else from level 8 the bank.
  bool Candidate(int ball, int pocket, platform::hit_solution& shot) const;
};

// "PickPocket" (float): calls that pocket when the rules ask for a call.
class ent_ai_pick_pocket final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
};

// "Aming" (any) → "Done" when the AI player holds a chosen shot, else "Failed".
class ent_ai_aiming final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
};

// "Aming" (any) → "Done" with the best bank shot made the chosen shot, else "Failed". It offers
// banks at every level and leaves the search's candidate list alone.
class ent_aming_bounce final : public AiNode {
 public:
  using AiNode::AiNode;
  platform::PortList Ports() const override;

  std::vector<platform::hit_solution> solutionsBounce;

 private:
  void OnInput(std::string_view port, const platform::Value& value) override;
  void Analyse();
};

}  // namespace game
