#pragma once
// Scene entities as the game sees them: the host loads a level scene from its data file, makes
// one script for each entity by the class the scene names, and drives the scripts every frame.
// Entities live until the scene stops; anything kept past that holds the entity's id and asks
// for it again.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graph.h"
#include "platform/tree.h"
#include "platform/value.h"

namespace platform {

// Scene units: y is up; the cloth spans x in -50..50 and z in -100..100.
using Vec3 = std::array<double, 3>;

// Ids start at 1 and are never reused while the host runs; 0 is no entity.
using EntityId = int;

class Entity;

// A part of an object template's model that is off until switched on (the ball's numbers).
struct SubObject {
  std::string name;
  std::string model;  // asset path; empty when the template gives none
  bool shown = false;
};

// The protocol of an entity class. Operations that take an event return 1 when they handled
// it and 0 when they did not.
class EntityScript {
 public:
  virtual ~EntityScript() = default;

  // Once, first; the entity outlives the script.
  virtual void Init(Entity& /*entity*/) {}
  // Every frame, before the physics step and after it; frame time in seconds.
  virtual void Update(double /*dt*/) {}
  virtual void PostUpdate(double /*dt*/) {}
  // A named entity event with up to three values:
  //   "Init"          once after Init, when every entity of the scene stands in its place
  //   "Enter","Leave" (entity id) another entity crossed this trigger's volume
  //   "EnterTrigger"  (pocket, ball number, ground flag) and "MoveDone", sent by the table
  virtual int EntityEvent(std::string_view /*event*/, const Value& /*a*/, const Value& /*b*/,
                          const Value& /*c*/) {
    return 0;
  }

  // An entity that is also a graph node declares its ports here; graphs reach it by the
  // entity's name, and it fires its outputs through its Entity.
  virtual PortList Ports() const { return {}; }
  virtual void Input(std::string_view /*port*/, const Value& /*value*/) {}
};

// An entity of the running scene. Properties() holds the class's typed defaults, overridden by
// the scene's placement or by the object template it was made from.
class Entity : public NodeHandle {
 public:
  virtual EntityId Id() const = 0;
  virtual std::string_view ClassName() const = 0;
  // The script, or nullptr for a bare object whose template names no known class.
  virtual EntityScript* Script() = 0;

  virtual Vec3 Position() const = 0;
  virtual void SetPosition(const Vec3& position) = 0;
  // Unit vectors. SetFacing refuses a zero or parallel pair and keeps the old facing.
  virtual Vec3 Forward() const = 0;
  virtual Vec3 Up() const = 0;
  virtual bool SetFacing(const Vec3& forward, const Vec3& up) = 0;

  // Where the entity goes back to; at first the position it was made at.
  virtual Vec3 ResetPoint() const = 0;
  virtual void SetResetPoint(const Vec3& point) = 0;
  virtual void ReturnToResetPoint() = 0;

  // Sub-objects of the template; an unknown name is recorded and gives false.
  virtual bool ShowSubObject(std::string_view name, bool shown = true) = 0;
  virtual const std::vector<SubObject>& SubObjects() const = 0;

  // Game-unit groups ("Ball", "Item").
  virtual void JoinGroup(std::string_view group) = 0;
  virtual void LeaveGroup(std::string_view group) = 0;
  virtual bool InGroup(std::string_view group) const = 0;

  // The collision response class by name ("Body", "Item"); an unknown name is recorded and gives
  // false. Only an entity whose collision is on enters trigger volumes.
  virtual bool SetColliderClass(std::string_view name) = 0;
  virtual std::string_view ColliderClass() const = 0;
  virtual void SetCollision(bool on) = 0;
  virtual bool CollisionOn() const = 0;

  // From now on the script gets no calls and the entity enters no trigger; it stays readable.
  virtual void StopEvents() = 0;
  virtual bool ReceivesEvents() const = 0;
  // Hands an event to the script; 0 when it did not handle it or receives none.
  virtual int SendEvent(std::string_view event, const Value& a = {}, const Value& b = {},
                        const Value& c = {}) = 0;
};

struct EntityClass {
  // An object: each member is a property with its typed default; a member that is an object is a
  // group of properties.
  Tree properties = Tree::Object{};
  // A trigger volume: the scene gives it a box or a sphere, and it gets "Enter" and "Leave".
  bool trigger = false;
  std::function<std::unique_ptr<EntityScript>()> make;
};

class SceneService {
 public:
  virtual ~SceneService() = default;

  // Makes an entity class known by name; a later registration of the same name replaces it.
  virtual void RegisterClass(std::string name, EntityClass entity_class) = 0;

  // Reads a level scene (stopping the running one), calling `progress` with the part done, 0 to
  // 1. False when the file is missing or malformed; the error names the file and the line.
  virtual bool Load(std::string_view path, const std::function<void(double)>& progress = {}) = 0;
  // Makes the loaded scene's entities: every script first, then each Init, then each "Init"
  // event, in the scene's order. False when nothing is loaded or a scene runs.
  virtual bool Start() = 0;
  // Drops every entity with its script, every name and every running graph.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // While paused no Update or PostUpdate runs and no trigger is checked; events, graph inputs
  // and graphs go on.
  virtual void Pause(bool paused) = 0;
  virtual bool IsPaused() const = 0;

  // Makes an object from an object template (as "obj/ball") under a name, at the origin; its
  // script has had Init and "Init" when this returns. nullptr when no scene runs or the template
  // is missing or malformed.
  virtual Entity* CreateObject(std::string_view template_path, std::string_view name) = 0;

  virtual Entity* Find(EntityId id) = 0;
  // Registered names ("Player") are the scene's own: one entity each, the latest wins.
  virtual void RegisterName(std::string_view name, Entity& entity) = 0;
  virtual Entity* FindRegistered(std::string_view name) = 0;
  // Members of a game-unit group, oldest first.
  virtual std::vector<Entity*> GroupMembers(std::string_view group) = 0;
};

}  // namespace platform
