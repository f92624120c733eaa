/*
 * Holds a spin lesson's target area, shows and hides its marker, and measures how far the cue ball
 * is from it. The "Init" event registers the area with the match manager; after that, Create reads
 * the placement afresh and spawns the marker, and Remove retires it. GetCueBallDist2 works from
 * the stored position, so moving the entity does not change the result until the next Create.
 */
#include "game/scripts/entity/area_trigger.h"

#include <limits>
#include <memory>
#include <string>

#include "game/scripts/game.h"

namespace game {
namespace {

constexpr const char* kMarkerTemplate = "obj/area_trigger";
constexpr const char* kMarkerName = "Item";
constexpr const char* kMarkerGroup = "Item";
constexpr const char* kMarkerCollider = "Item";
constexpr const char* kMarkerPart = "area";  // the template's model of the marker

}  // namespace

platform::EntityClass ent_area_trigger::Class(Game& game) {
  return {platform::Tree(platform::Tree::Object{{"id", "area"}}), false,
          [&game] { return std::make_unique<ent_area_trigger>(game); }};
}

void ent_area_trigger::Init(platform::Entity& entity) {
  m_object = &entity;
  ReadPlacement();
}

int ent_area_trigger::EntityEvent(std::string_view event, const platform::Value&,
                                  const platform::Value&, const platform::Value&) {
  return event == "Init" ? Event_Init() : 0;
}

int ent_area_trigger::Event_Init() {
  if (m_object == nullptr) return 0;
  const platform::Tree* id = m_object->Properties().Find("id");
  // A missing id, or one that is not a string, falls back to the default that Class declares.
  game_.game_mgr.AddTrainingArea(*this, id != nullptr && id->IsString() ? id->AsString() : "area");
  return 1;
}

void ent_area_trigger::ReadPlacement() {
  if (m_object == nullptr) return;
  m_pos = m_object->Position();
  m_up = m_object->Up();
  m_forward = m_object->Forward();
}

void ent_area_trigger::Create() {
  // Without this, an old marker would stay on the cloth with m_item no longer pointing at it.
  Remove();
  ReadPlacement();
  platform::Entity* item = game_.host.scene.CreateObject(kMarkerTemplate, kMarkerName);
  // Remove has already cleared m_item, so a failed creation leaves the area without a marker.
  if (item == nullptr) {
    game_.host.log.Print("ent_area_trigger: the marker cannot be made");
    return;
  }
  item->JoinGroup(kMarkerGroup);
  item->SetPosition(m_pos);
  item->SetFacing(m_forward, m_up);
  item->SetColliderClass(kMarkerCollider);
  m_item = item;
}

void ent_area_trigger::Remove() {
  if (m_item == nullptr) return;
  m_item->StopEvents();
  m_item->LeaveGroup(kMarkerGroup);
  // The entity stays in the scene until it stops, so its model is switched off too.
  m_item->ShowSubObject(kMarkerPart, false);
  m_item = nullptr;
}

double ent_area_trigger::GetCueBallDist2() const {
  const platform::CueBall* cue_ball = game_.g_player;
  if (cue_ball == nullptr) return std::numeric_limits<double>::infinity();
  const platform::Position at = cue_ball->GetPosition();
  // Height, entry 1, is left out. Offsets of 3 and 4 give 25, so a caller has to compare the
  // result with a squared radius.
  const double dx = at[0] - m_pos[0];
  const double dz = at[2] - m_pos[2];
  return dx * dx + dz * dz;
}

platform::EntityClass area_trigger::Class() {
  return {platform::Tree(platform::Tree::Object{}), false,
          [] { return std::make_unique<area_trigger>(); }};
}

}  // namespace game
