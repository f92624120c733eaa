#pragma once
// The target area of a spin lesson. The level places the area and gives it an id; the lesson shows
// a marker on the cloth there between its "ShowArea" with "1" and with "0", and measures how far
// from the area's centre the cue ball stopped. Both live with the scene.

#include <string_view>

#include "platform/scene.h"

namespace game {

class Game;

// Registered as "ent_area_trigger"; property `id` (default "area").
class ent_area_trigger final : public platform::EntityScript {
 public:
  explicit ent_area_trigger(Game& game) : game_(game) {}
  static platform::EntityClass Class(Game& game);

  // Keeps the entity and takes its placement, which the first Create reads again.
  void Init(platform::Entity& entity) override;
  // "Init": registers the area with the match manager under its id.
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                  const platform::Value& c) override;

  int Event_Init();
  // Reads the placement and puts the marker there; a marker already shown is taken away first.
  void Create();
  // Takes the marker away; nothing when none is shown.
  void Remove();
  // The squared distance in the cloth's plane, in square table units, from the area's centre (as
  // the last Create read it) to the cue ball; infinite without a cue ball.
  double GetCueBallDist2() const;

  platform::Entity* m_object = nullptr;  // the HUD places its hint over it
  platform::Vec3 m_pos{};
  platform::Vec3 m_up{0, 1, 0};
  platform::Vec3 m_forward{0, 0, 1};
  platform::Entity* m_item = nullptr;  // the marker while it is shown

 private:
  void ReadPlacement();

  Game& game_;
};

// Registered as "area_trigger": the marker's own script, made from "obj/area_trigger"; it keeps its
// entity and handles no events.
class area_trigger final : public platform::EntityScript {
 public:
  static platform::EntityClass Class();

  void Init(platform::Entity& entity) override { m_object = &entity; }

  platform::Entity* m_object = nullptr;
};

}  // namespace game
