#pragma once
// The match tick: one node of the match graph. Its inputs start the match in order (the players,
// then the HUD, then the first turn), and every frame it drives the match manager's clock.

#include "game/scripts/match/match_end.h"
#include "platform/graph.h"

namespace game {

class Game;

class game_timer final : public platform::GraphNode, public MatchTick {
 public:
  explicit game_timer(Game& game) : game_(game) {}
  static platform::NodeKind Kind(Game& game);

  platform::PortList Ports() const override;
  void Init(platform::NodeHandle& handle) override;
  void Update(double dt) override;
  void Input(std::string_view port, const platform::Value& value) override;
  double GameTimer() const override { return m_gameTimer; }

  platform::NodeHandle* m_object = nullptr;
  double m_gameTimer = 0;  // seconds since the node was made

 private:
  void OnGameHud();
  void OnRoundBegin();

  Game& game_;
};

}  // namespace game
