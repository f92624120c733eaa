/*
 * Stands in for a scene entity by keeping state in public fields, which a test fills before the
 * script runs and reads afterwards. Setters write those fields and the matching getters read them
 * back, so a script sees its own changes to position, groups or collision. Fired outputs are only
 * logged by name, and calls with no field behind them give fixed answers.
 */
#pragma once
// A scene entity that remembers what its script did with it, for tests of entity scripts.

#include <set>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace test {

class FakeEntity final : public platform::Entity {
 public:
  // NodeHandle
  std::string_view Name() const override { return name; }
  const platform::Tree& Properties() const override { return properties; }
  void CancelPending() override {}
  // Stays false even after FireValueAfter, which logs at once and leaves nothing waiting.
  bool HasPending() const override { return false; }
  void FireValue(std::string_view output, const platform::Value&) override {
    fired.emplace_back(output);
  }
  // The delay is dropped: firing "a" after 5 seconds and then "b" now leaves fired as {"a", "b"},
  // in call order.
  void FireValueAfter(double, std::string_view output, const platform::Value&) override {
    fired.emplace_back(output);
  }

  // Entity
  platform::EntityId Id() const override { return 1; }
  std::string_view ClassName() const override { return class_name; }
  platform::EntityScript* Script() override { return nullptr; }
  platform::Vec3 Position() const override { return position; }
  void SetPosition(const platform::Vec3& at) override { position = at; }
  platform::Vec3 Forward() const override { return {0, 0, 1}; }
  platform::Vec3 Up() const override { return {0, 1, 0}; }
  // Reports success but stores nothing, so Forward and Up keep their fixed axes.
  bool SetFacing(const platform::Vec3&, const platform::Vec3&) override { return true; }
  platform::Vec3 ResetPoint() const override { return reset_point; }
  void SetResetPoint(const platform::Vec3& at) override { reset_point = at; }
  void ReturnToResetPoint() override { position = reset_point; }
  // Succeeds for any name, whether or not parts lists it; hiding leaves shown_parts as it was.
  bool ShowSubObject(std::string_view sub, bool shown) override {
    if (shown) shown_parts.insert(std::string(sub));
    return true;
  }
  const std::vector<platform::SubObject>& SubObjects() const override { return parts; }
  void JoinGroup(std::string_view group) override { groups.insert(std::string(group)); }
  // Leaving a group that was never joined does nothing.
  void LeaveGroup(std::string_view group) override { groups.erase(std::string(group)); }
  bool InGroup(std::string_view group) const override {
    return groups.count(std::string(group)) > 0;
  }
  bool SetColliderClass(std::string_view collider) override {
    collider_class = std::string(collider);
    return true;
  }
  std::string_view ColliderClass() const override { return collider_class; }
  void SetCollision(bool on) override { collision = on; }
  bool CollisionOn() const override { return collision; }
  // No method turns this back on; a test that needs events again sets receives itself.
  void StopEvents() override { receives = false; }
  bool ReceivesEvents() const override { return receives; }
  int SendEvent(std::string_view, const platform::Value&, const platform::Value&,
                const platform::Value&) override {
    return 0;
  }

  std::string name = "entity";
  std::string class_name;
  // Starts as an empty object, so a test can add just the keys its script reads.
  platform::Tree properties = platform::Tree::Object{};
  platform::Vec3 position{};
  platform::Vec3 reset_point{};
  std::vector<platform::SubObject> parts;
  std::set<std::string> shown_parts;
  std::set<std::string> groups;
  std::string collider_class;
  bool collision = false;
  bool receives = true;
  std::vector<std::string> fired;
};

}  // namespace test
