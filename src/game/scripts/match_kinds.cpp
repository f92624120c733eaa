// The entity classes that the level scenes name and the node kinds that the match's flow graphs
// name, registered once at start-up.

#include <memory>

#include "game/graph/entities/ai_plan.h"
#include "game/graph/entities/ent_random_delay.h"
#include "game/graph/entities/lesson_kinds.h"
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/entity/table_markers.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_timer.h"

namespace game {

// Registers factories that hold a reference or pointer to this Game, so the Game must outlive
// their use by the two services. A scene or graph can create these objects by name once this has
// run.
void Game::RegisterMatchKinds() {
  platform::SceneService& scene = host.scene;
  scene.RegisterClass("ball", BallEntity::Class(*this));
  // Three scene names share one class; the SpotKind passed here is what tells them apart.
  scene.RegisterClass("createball", createball::Class(*this, SpotKind::kMatch));
  scene.RegisterClass("createball_training", createball::Class(*this, SpotKind::kTraining));
  scene.RegisterClass("createball_tutorial", createball::Class(*this, SpotKind::kTutorial));
  scene.RegisterClass("call", call::Class(*this));
  scene.RegisterClass("ballcheck", ballcheck::Class(*this));
  scene.RegisterClass("camera_ent", camera_ent::Class(*this));
  scene.RegisterClass("ai_player", {platform::Tree::Object{}, false,
                                    [this] { return std::make_unique<AiPlayer>(*this); }});

  platform::GraphService& graphs = host.graphs;
  graphs.RegisterKind("game_timer", game_timer::Kind(*this));
  // Field defaults for the delay node, under the names m_min and m_max.
  platform::Tree delay = platform::Tree::Object{};
  delay["m_min"] = 0.5;
  delay["m_max"] = 1.5;
  // The tree is moved into the registration, so delay must not be read after this call.
  graphs.RegisterKind("ent_random_delay", {std::move(delay), [this] {
                                             return std::make_unique<ent_random_delay>(host.random);
                                           }});
  RegisterAiNodes(*this);
  RegisterLessonKinds(*this);
}

}  // namespace game
