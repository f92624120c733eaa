/*
 * Turns a loaded list of placements into live entities and drives their scripts, triggers and
 * links to the graphs. Load fills the list, Start makes the entities from it, and Update and
 * PostUpdate then walk them in the order they were made. A script may stop the scene or make
 * objects in the middle of such a walk, so Stop only kills entities, and Collect frees them once
 * no script call is under way and the graphs are not busy.
 */
#include "engine/scene/scene_runtime.h"

#include <algorithm>

#include "engine/graph/port_types.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/volume.h"

namespace engine::scene {

SceneRuntime::SceneRuntime(std::filesystem::path assets_root, platform::Log& log,
                           graph::GraphRuntime& graphs)
    : root_(std::move(assets_root)), problems_(log), graphs_(graphs) {
  graphs_.SetEntityLinks(this);
}

SceneRuntime::~SceneRuntime() {
  // The link goes first, so that the graphs can no longer reach entities that are being destroyed.
  graphs_.SetEntityLinks(nullptr);
  for (const auto& entity : entities_) entity->Kill();
}

void SceneRuntime::RegisterClass(std::string name, platform::EntityClass entity_class) {
  classes_[std::move(name)] = std::move(entity_class);
}

bool SceneRuntime::Load(std::string_view path, const std::function<void(double)>& progress) {
  if (running_) Stop();
  // Both are cleared before reading, so a failed load leaves no scene to start rather than the
  // previous one.
  loaded_path_.reset();
  loaded_.clear();
  auto placements = ReadSceneFile(root_, path, classes_, problems_, progress);
  if (!placements) return false;
  loaded_path_ = std::string(path);
  loaded_ = std::move(*placements);
  return true;
}

bool SceneRuntime::Start() {
  if (running_ || !loaded_path_) {
    problems_.Add(running_ ? "a scene runs already: " + *loaded_path_ : "no scene is loaded");
    return false;
  }
  // Clears out entities that an earlier Stop had to leave in place.
  Collect();
  running_ = true;
  paused_ = false;
  CallGuard guard(*this);
  // A Load from a script would clear loaded_, so the walk uses its own copy.
  const std::vector<Placement> placements = loaded_;
  std::vector<EntityObject*> made;
  // Every entity exists before the first InitScript, so a script can already find those placed
  // after it; "Init" in turn waits until the InitScript pass is over.
  for (const Placement& placement : placements) made.push_back(&Make(placement, placement.name));
  for (EntityObject* entity : made) {
    if (entity->Active()) entity->InitScript();
  }
  for (EntityObject* entity : made) entity->SendEvent("Init", {}, {}, {});
  return true;
}

void SceneRuntime::Stop() {
  for (const auto& entity : entities_) entity->Kill();
  by_id_.clear();
  names_.clear();
  // running_ drops before the graphs are removed and ends the entity loops in Update and
  // PostUpdate when a script calls Stop.
  running_ = false;
  paused_ = false;
  graphs_.RemoveAll();
  Collect();
}

EntityObject& SceneRuntime::Make(const Placement& placement, std::string name) {
  const auto cls = classes_.find(placement.class_name);
  const platform::EntityClass* known = cls == classes_.end() ? nullptr : &cls->second;
  // Ids go on counting across scenes: after a scene with ids 1 to 3 the next one begins at 4, so
  // an old id finds nothing. An unregistered class still gives an entity, with a null class.
  entities_.push_back(
      std::make_unique<EntityObject>(*this, next_id_++, placement, std::move(name), known));
  EntityObject& made = *entities_.back();
  by_id_[made.Id()] = &made;
  return made;
}

const Placement* SceneRuntime::Template(std::string_view path) {
  if (const auto cached = templates_.find(path); cached != templates_.end()) {
    return &cached->second;
  }
  auto read = ReadObjectTemplate(root_, path, classes_, problems_);
  if (!read) return nullptr;
  // Map nodes do not move, so the returned pointer stays good as more templates are added. A
  // failed read is not kept and is tried again at the next call.
  return &templates_.emplace(std::string(path), std::move(*read)).first->second;
}

platform::Entity* SceneRuntime::CreateObject(std::string_view template_path,
                                             std::string_view name) {
  if (!running_) {
    problems_.Add(std::string(template_path) + ": no scene runs to make an object in");
    return nullptr;
  }
  const Placement* from = Template(template_path);
  if (from == nullptr) return nullptr;
  CallGuard guard(*this);
  EntityObject* made = &Make(*from, std::string(name));
  if (made->Active()) made->InitScript();
  made->SendEvent("Init", {}, {}, {});
  // "Init" may have stopped the scene. The guard is still held here, so `made` can be asked even
  // when it was killed.
  return made->Alive() ? made : nullptr;
}

platform::Entity* SceneRuntime::Find(platform::EntityId id) {
  const auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

void SceneRuntime::RegisterName(std::string_view name, platform::Entity& entity) {
  // Comparing addresses also refuses an entity left over from a stopped scene, since Stop empties
  // by_id_.
  if (Find(entity.Id()) != &entity) {
    problems_.Add("cannot register \"" + std::string(name) + "\": no entity of the running scene");
    return;
  }
  // A name registered twice refers to the later entity.
  names_[std::string(name)] = entity.Id();
}

platform::Entity* SceneRuntime::FindRegistered(std::string_view name) {
  const auto it = names_.find(name);
  return it == names_.end() ? nullptr : Find(it->second);
}

std::vector<platform::Entity*> SceneRuntime::GroupMembers(std::string_view group) {
  std::vector<platform::Entity*> members;
  for (const auto& entity : entities_) {
    // Killed entities stay in the list until Collect, hence the test.
    if (entity->Alive() && entity->InGroup(group)) members.push_back(entity.get());
  }
  return members;
}

void SceneRuntime::Update(double dt) {
  if (running_ && !paused_) {
    CallGuard guard(*this);
    ++updates_;
    // Objects made during this pass wait for the next one. The loop uses an index because making
    // one can reallocate the vector.
    const std::size_t count = entities_.size();
    for (std::size_t i = 0; i < count && running_; ++i) {
      EntityObject& entity = *entities_[i];
      if (entity.Active()) entity.Script()->Update(dt);
      // Asked again because the script's own Update may have ended its activity.
      if (entity.Active()) entity.AdvancePending(dt);
    }
  }
  // Graphs advance even when the scene is paused or stopped.
  graphs_.Update(dt);
  // Frees what a Stop during the graphs' update had to leave while they were busy.
  Collect();
}

void SceneRuntime::PostUpdate(double dt) {
  if (!running_ || paused_) return;
  CallGuard guard(*this);
  const std::size_t count = entities_.size();
  for (std::size_t i = 0; i < count && running_; ++i) {
    EntityObject& entity = *entities_[i];
    if (entity.Active()) entity.Script()->PostUpdate(dt);
  }
  CheckTriggers();
}

void SceneRuntime::CheckTriggers() {
  const std::size_t count = entities_.size();
  for (std::size_t i = 0; i < count && running_; ++i) {
    EntityObject& trigger = *entities_[i];
    if (!trigger.IsTrigger()) continue;
    if (!trigger.Active()) {
      // Forgetting who was inside sends no "Leave"; whoever is still there when the trigger is
      // active again gets a new "Enter".
      trigger.Inside().clear();
      continue;
    }
    CheckTrigger(trigger);
  }
}

void SceneRuntime::CheckTrigger(EntityObject& trigger) {
  for (std::size_t j = 0; j < entities_.size(); ++j) {
    EntityObject& other = *entities_[j];
    if (&other == &trigger || other.IsTriggerClass()) continue;
    // Only the other entity's position is tested, not its extent. Turning its collision off counts
    // as leaving.
    const bool inside = other.ReceivesEvents() && other.CollisionOn() &&
                        Contains(trigger.TriggerVolume(), trigger.Position(), trigger.Forward(),
                                 trigger.Up(), other.Position());
    const bool was_inside = trigger.Inside().count(other.Id()) != 0;
    // Only a change sends an event: entity 7 stepping in gives one "Enter" with 7.0, then nothing
    // until it is out.
    if (inside == was_inside) continue;
    if (inside) {
      trigger.Inside().insert(other.Id());
    } else {
      trigger.Inside().erase(other.Id());
    }
    trigger.SendEvent(inside ? "Enter" : "Leave", static_cast<double>(other.Id()), {}, {});
    // The handler may have stopped the scene or switched this trigger off.
    if (!running_ || !trigger.Active()) return;
  }
}

void SceneRuntime::FireFromEntity(EntityObject& entity, std::string_view output,
                                  const platform::Value& value) {
  const platform::Port* port = graph::FindPort(entity.Ports().outputs, output);
  if (port == nullptr || !graph::Fits(port->type, value)) {
    problems_.Add("entity \"" + std::string(entity.Name()) + "\" cannot fire output \"" +
                  std::string(output) + "\" with " + std::string(graph::KindOf(value)));
    return;
  }
  // A bad port or value is reported even for a dead entity; a good one is then dropped silently.
  if (!entity.Alive()) return;
  graphs_.FireFromEntity(entity.Id(), output, value);
}

std::optional<graph::LinkedEntity> SceneRuntime::FindLinked(std::string_view name) {
  for (const auto& entity : entities_) {
    // Among living entities with the same name, the one made first wins.
    if (entity->Alive() && entity->Name() == name) {
      return graph::LinkedEntity{entity->Id(), entity->Ports()};
    }
  }
  return std::nullopt;
}

void SceneRuntime::DeliverToEntity(int id, std::string_view port, const platform::Value& value) {
  const auto it = by_id_.find(id);
  if (it == by_id_.end() || !it->second->Active()) return;
  CallGuard guard(*this);
  it->second->Script()->Input(port, value);
}

void SceneRuntime::Collect() {
  if (depth_ > 0 || graphs_.Busy()) return;
  std::vector<std::unique_ptr<EntityObject>> gone;
  for (auto& entity : entities_) {
    if (!entity->Alive()) gone.push_back(std::move(entity));
  }
  // The moves above left null pointers; removing them keeps the others in the order they were
  // made.
  entities_.erase(std::remove(entities_.begin(), entities_.end(), nullptr), entities_.end());
  // `gone` goes here, after the list is whole again, in case a script's destructor asks it.
}

}  // namespace engine::scene
