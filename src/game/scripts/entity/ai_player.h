#pragma once
// The computer opponent at the table: one entity in every match scene. It registers with the
// match manager, which draws its strength; it starts the match's flow graph outside network
// matches; on its turns it holds the chosen shot and gives the stroke its force.

#include <optional>
#include <vector>

#include "game/scripts/match/ai_strength.h"
#include "platform/scene.h"
#include "platform/table.h"

namespace game {

class Game;

class AiPlayer final : public platform::EntityScript {
 public:
  explicit AiPlayer(Game& game) : game_(game) {}

  void Init(platform::Entity& entity) override;
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                  const platform::Value& c) override;
  platform::PortList Ports() const override;
  void Input(std::string_view port, const platform::Value& value) override;

  void OnTurnBegin();
  void OnTurnOver();
  bool IsAITurn() const { return m_bInTurn; }
  // Counts the AI turns begun in this match, so that a plan can tell a new turn from the one it
  // runs, also when the AI keeps the table.
  int TurnSerial() const { return turn_serial_; }
  bool IsBreaking() const;
  bool IsMoveable() const;
  bool IfBounce_1() const { return m_property && m_property->lv >= 8; }
  bool IfBounce_2() const { return m_property && m_property->lv >= 5; }
  void SetSolution(const platform::hit_solution& shot) { m_solutoin = shot; }
  void SetProperty(const AIProperty& property) { m_property = property; }
  double GetForceRate();
  double GetForce();
  // Turns the cue at a ball, off by a random jitter of up to `jitter` radians, over `seconds`.
  void SetCueToBall(int ball, double jitter, double seconds);

  platform::Entity* m_object = nullptr;
  bool m_bInTurn = false;
  std::optional<AIProperty> m_property;
  std::optional<platform::hit_solution> m_solutoin;  // the chosen shot
  std::optional<std::vector<platform::hit_solution>> m_solutions;

 private:
  Game& game_;
  int turn_serial_ = 0;
};

}  // namespace game
