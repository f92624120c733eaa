#pragma once
// The small entities of a level around the table: the pocket markers, the volume that returns a
// ball that left the table, and the camera triggers.

#include <optional>
#include <string>

#include "platform/camera.h"
#include "platform/scene.h"

namespace game {

class Game;

// A pocket marker; it registers its pocket number with the match manager.
class call final : public platform::EntityScript {
 public:
  explicit call(Game& game) : game_(game) {}
  static platform::EntityClass Class(Game& game);

  void Init(platform::Entity& entity) override { m_obejct = &entity; }
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                  const platform::Value& c) override;

  platform::Entity* m_obejct = nullptr;

 private:
  Game& game_;
};

// A volume that puts an entity entering it back where it was created.
class ballcheck final : public platform::EntityScript {
 public:
  explicit ballcheck(Game& game) : game_(game) {}
  static platform::EntityClass Class(Game& game);

  void Init(platform::Entity& entity) override { m_object = &entity; }
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                  const platform::Value& c) override;

  platform::Entity* m_object = nullptr;

 private:
  Game& game_;
};

// A camera trigger: the first entry makes its camera profile, every entry activates it.
class camera_ent final : public platform::EntityScript {
 public:
  explicit camera_ent(Game& game) : game_(game) {}
  static platform::EntityClass Class(Game& game);

  void Init(platform::Entity& entity) override { m_object = &entity; }
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                  const platform::Value& c) override;
  platform::PortList Ports() const override;
  void Input(std::string_view port, const platform::Value& value) override;

  int Event_Enter();

  platform::Entity* m_object = nullptr;
  int m_index = -1;  // the camera profile made; -1 while none

 private:
  // The profile its properties describe; nothing for an unknown camera type.
  std::optional<platform::CameraProfile> Profile() const;

  Game& game_;
};

}  // namespace game
