#pragma once
// The scene runtime: level scenes and object templates read from data files under the assets
// root, one script for each entity made by the classes the game registers, trigger volumes, and
// the link through which graphs reach entities with ports.
//
// The host calls Update before the physics step and PostUpdate after it, every frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graph/entity_links.h"
#include "engine/graph/graph_runtime.h"
#include "engine/scene/entity_object.h"
#include "engine/scene/entity_xml.h"
#include "engine/scene/placement.h"
#include "engine/scene/problem_list.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace engine::scene {

// The graph runtime outlives it.
class SceneRuntime final : public platform::SceneService, private graph::EntityLinks {
 public:
  SceneRuntime(std::filesystem::path assets_root, platform::Log& log, graph::GraphRuntime& graphs);
  SceneRuntime(const SceneRuntime&) = delete;
  SceneRuntime& operator=(const SceneRuntime&) = delete;
  ~SceneRuntime() override;

  void RegisterClass(std::string name, platform::EntityClass entity_class) override;
  bool Load(std::string_view path, const std::function<void(double)>& progress) override;
  bool Start() override;
  void Stop() override;
  bool IsRunning() const override { return running_; }
  void Pause(bool paused) override { paused_ = paused; }
  bool IsPaused() const override { return paused_; }
  // The scene file last loaded, as the game named it; empty before the first.
  std::string_view LoadedPath() const {
    return loaded_path_ ? std::string_view(*loaded_path_) : std::string_view();
  }
  platform::Entity* CreateObject(std::string_view template_path, std::string_view name) override;
  platform::Entity* Find(platform::EntityId id) override;
  void RegisterName(std::string_view name, platform::Entity& entity) override;
  platform::Entity* FindRegistered(std::string_view name) override;
  std::vector<platform::Entity*> GroupMembers(std::string_view group) override;

  // Each entity's Update and due held-back output, then every graph's update; seconds.
  void Update(double dt);
  // Each entity's PostUpdate, then the trigger volumes; seconds.
  void PostUpdate(double dt);

  const std::vector<std::string>& Problems() const { return problems_.All(); }

  // Held around every call into a script, so that a Stop from inside one leaves the entities in
  // place until the outermost call has returned.
  class CallGuard {
   public:
    explicit CallGuard(SceneRuntime& scene) : scene_(scene) { ++scene_.depth_; }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
    ~CallGuard() {
      --scene_.depth_;
      scene_.Collect();
    }

   private:
    SceneRuntime& scene_;
  };

  // Called by the entities.
  void Problem(std::string problem) { problems_.Add(std::move(problem)); }
  void FireFromEntity(EntityObject& entity, std::string_view output, const platform::Value& value);
  std::uint64_t UpdatesBegun() const { return updates_; }

 private:
  std::optional<graph::LinkedEntity> FindLinked(std::string_view name) override;
  void DeliverToEntity(int id, std::string_view port, const platform::Value& value) override;

  EntityObject& Make(const Placement& placement, std::string name);
  const Placement* Template(std::string_view path);
  void CheckTriggers();
  void CheckTrigger(EntityObject& trigger);
  // Destroys the entities of a stopped scene once no script call is under way.
  void Collect();

  std::filesystem::path root_;
  ProblemList problems_;
  graph::GraphRuntime& graphs_;
  ClassRegistry classes_;
  std::optional<std::string> loaded_path_;
  std::vector<Placement> loaded_;
  std::map<std::string, Placement, std::less<>> templates_;
  std::vector<std::unique_ptr<EntityObject>> entities_;  // in the order they were made
  std::map<platform::EntityId, EntityObject*> by_id_;    // the living ones
  std::map<std::string, platform::EntityId, std::less<>> names_;
  platform::EntityId next_id_ = 1;
  bool running_ = false;
  bool paused_ = false;
  int depth_ = 0;              // script calls under way, nested
  std::uint64_t updates_ = 0;  // updates begun
};

}  // namespace engine::scene
