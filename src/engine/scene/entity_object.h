#pragma once
// An entity of the running scene: its placement, its script, and what the game set on it. The
// scene owns it; it is destroyed only when no script call is under way.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/graph/delayed_output.h"
#include "engine/scene/placement.h"
#include "platform/scene.h"

namespace engine::scene {

class SceneRuntime;

class EntityObject final : public platform::Entity {
 public:
  // `cls` is null for a bare object, whose template names no known class.
  EntityObject(SceneRuntime& scene, platform::EntityId id, const Placement& placement,
               std::string name, const platform::EntityClass* cls);

  // NodeHandle
  std::string_view Name() const override { return name_; }
  const platform::Tree& Properties() const override { return placement_.properties; }
  void CancelPending() override { pending_.Cancel(); }
  bool HasPending() const override { return pending_.Pending(); }
  void FireValue(std::string_view output, const platform::Value& value) override;
  void FireValueAfter(double wait, std::string_view output, const platform::Value& value) override;

  // Entity
  platform::EntityId Id() const override { return id_; }
  std::string_view ClassName() const override { return placement_.class_name; }
  platform::EntityScript* Script() override { return script_.get(); }
  platform::Vec3 Position() const override { return position_; }
  void SetPosition(const platform::Vec3& position) override { position_ = position; }
  platform::Vec3 Forward() const override { return forward_; }
  platform::Vec3 Up() const override { return up_; }
  bool SetFacing(const platform::Vec3& forward, const platform::Vec3& up) override;
  platform::Vec3 ResetPoint() const override { return reset_point_; }
  void SetResetPoint(const platform::Vec3& point) override { reset_point_ = point; }
  void ReturnToResetPoint() override { position_ = reset_point_; }
  bool ShowSubObject(std::string_view name, bool shown) override;
  const std::vector<platform::SubObject>& SubObjects() const override { return parts_; }
  void JoinGroup(std::string_view group) override { groups_.emplace(group); }
  void LeaveGroup(std::string_view group) override;
  bool InGroup(std::string_view group) const override;
  bool SetColliderClass(std::string_view name) override;
  std::string_view ColliderClass() const override { return collider_; }
  void SetCollision(bool on) override { collision_ = on; }
  bool CollisionOn() const override { return collision_; }
  void StopEvents() override { events_ = false; }
  bool ReceivesEvents() const override { return events_ && alive_; }
  int SendEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                const platform::Value& c) override;

  // The scene's side.
  void InitScript();
  // The script takes calls: the entity is alive, receives events and has a script.
  bool Active() const { return alive_ && events_ && script_ != nullptr; }
  bool Alive() const { return alive_; }
  void Kill() { alive_ = false; }
  bool IsTriggerClass() const { return trigger_; }
  bool IsTrigger() const { return trigger_ && placement_.volume.shape != Volume::Shape::kNone; }
  const Volume& TriggerVolume() const { return placement_.volume; }
  // Ids of the entities inside this trigger at the last check.
  std::set<platform::EntityId>& Inside() { return inside_; }
  const platform::PortList& Ports() const { return ports_; }
  // Adds a frame's time to the held-back output and fires it when due.
  void AdvancePending(double dt);

 private:
  SceneRuntime& scene_;
  platform::EntityId id_;
  Placement placement_;
  std::string name_;
  bool trigger_;
  std::unique_ptr<platform::EntityScript> script_;
  platform::PortList ports_;
  platform::Vec3 position_;
  platform::Vec3 forward_;
  platform::Vec3 up_;
  platform::Vec3 reset_point_;
  std::vector<platform::SubObject> parts_;
  std::set<std::string, std::less<>> groups_;
  std::string collider_;
  bool collision_ = false;
  bool events_ = true;
  bool alive_ = true;
  std::set<platform::EntityId> inside_;
  graph::DelayedOutput pending_;
};

}  // namespace engine::scene
