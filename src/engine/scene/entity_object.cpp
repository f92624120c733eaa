/*
 * Keeps the state of one entity and stands between the scene and the entity's script. The
 * constructor copies the starting state from the placement and makes the script, which InitScript
 * starts as a separate step. Events come in through SendEvent; outputs leave through the scene,
 * either at once or by way of the single held-back output that AdvancePending fires when due.
 */
#include "engine/scene/entity_object.h"

#include <algorithm>
#include <cmath>

#include "engine/graph/port_types.h"
#include "engine/scene/scene_runtime.h"
#include "engine/scene/volume.h"

namespace engine::scene {
namespace {

// The collision response classes that the table's physics knows.
constexpr std::string_view kColliderClasses[] = {"Body", "Item"};

}  // namespace

EntityObject::EntityObject(SceneRuntime& scene, platform::EntityId id, const Placement& placement,
                           std::string name, const platform::EntityClass* cls)
    : scene_(scene),
      id_(id),
      placement_(placement),
      name_(std::move(name)),
      trigger_(cls != nullptr && cls->trigger),
      position_(placement.position),
      forward_(placement.forward),
      up_(placement.up),
      reset_point_(placement.position),
      parts_(placement.parts) {
  if (cls == nullptr) return;
  if (cls->make) script_ = cls->make();
  // A class without a maker and a maker that returns null end the same way: the entity stays, with
  // no ports, and Active() is false for good.
  if (!script_) {
    scene_.Problem(placement.where + ": class \"" + placement.class_name + "\" made no script");
    return;
  }
  ports_ = script_->Ports();
}

// Requires a script, which a bare object does not have; the caller checks.
void EntityObject::InitScript() {
  script_->Init(*this);
}

// Squares `up` against `forward` and writes the members only once both directions are known to be
// usable, so a refused call leaves the old facing. For example, forward (0,0,2) and up (0,1,1)
// give right (1,0,0), and are stored as (0,0,1) and (0,1,0).
bool EntityObject::SetFacing(const platform::Vec3& forward, const platform::Vec3& up) {
  const auto unit_forward = Unit(forward);
  const auto right = unit_forward ? Unit(Cross(up, *unit_forward)) : std::nullopt;
  if (!right) return false;
  forward_ = *unit_forward;
  up_ = Cross(*unit_forward, *right);
  return true;
}

bool EntityObject::ShowSubObject(std::string_view name, bool shown) {
  for (platform::SubObject& part : parts_) {
    if (part.name == name) {
      part.shown = shown;
      return true;
    }
  }
  scene_.Problem(placement_.where + ": object \"" + name_ + "\" has no sub-object \"" +
                 std::string(name) + "\"");
  return false;
}

void EntityObject::LeaveGroup(std::string_view group) {
  const auto it = groups_.find(group);
  // Erased by iterator, because erasing by a string_view key needs C++23. Leaving a group never
  // joined does nothing.
  if (it != groups_.end()) groups_.erase(it);
}

bool EntityObject::InGroup(std::string_view group) const {
  return groups_.count(group) != 0;
}

bool EntityObject::SetColliderClass(std::string_view name) {
  const auto known = std::find(std::begin(kColliderClasses), std::end(kColliderClasses), name);
  if (known == std::end(kColliderClasses)) {
    scene_.Problem("unknown collider class \"" + std::string(name) + "\" for \"" + name_ + "\"");
    return false;
  }
  collider_ = std::string(name);
  return true;
}

int EntityObject::SendEvent(std::string_view event, const platform::Value& a,
                            const platform::Value& b, const platform::Value& c) {
  if (!Active()) return 0;
  // The guard has to stand until the script returns, since entities are destroyed only when no
  // script call is under way.
  SceneRuntime::CallGuard guard(scene_);
  return script_->EntityEvent(event, a, b, c);
}

void EntityObject::FireValue(std::string_view output, const platform::Value& value) {
  scene_.FireFromEntity(*this, output, value);
}

void EntityObject::FireValueAfter(double wait, std::string_view output,
                                  const platform::Value& value) {
  const platform::Port* port = graph::FindPort(ports_.outputs, output);
  // Checked now rather than when the output falls due, so the message comes while the faulty call
  // is being made. A refused call leaves an output already held back untouched.
  if (port == nullptr || !graph::Fits(port->type, value) || !std::isfinite(wait)) {
    scene_.Problem("entity \"" + name_ + "\" cannot hold back output \"" + std::string(output) +
                   "\" with " + std::string(graph::KindOf(value)));
    return;
  }
  pending_.Start(wait, std::string(output), value, scene_.UpdatesBegun());
}

void EntityObject::AdvancePending(double dt) {
  if (!pending_.Advance(dt, scene_.UpdatesBegun())) return;
  // Copied before firing, so that a FireValueAfter or CancelPending made during the firing cannot
  // change what is being sent.
  const std::string output = pending_.Output();
  const platform::Value value = pending_.Carried();
  FireValue(output, value);
}

}  // namespace engine::scene
