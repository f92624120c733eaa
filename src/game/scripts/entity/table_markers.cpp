/*
 * Answers the events of pocket markers, the ball-return volume and camera triggers, with settings
 * read from each entity's property tree. Class supplies the default properties and a factory, Init
 * stores the entity, and the event handlers work from there. A camera trigger builds its profile
 * on the first successful activation and keeps the index for later ones, whether it was started by
 * an "Enter" event or by the "Activate" port.
 */
#include "game/scripts/entity/table_markers.h"

#include <memory>

#include "game/scripts/game.h"

namespace game {
namespace {

using platform::Tree;

Tree Vector(double x, double y, double z) {
  return Tree(Tree::Array{x, y, z});
}

// A vector property of a group, (0, 0, 0) when absent or malformed.
platform::Vec3 VectorOf(const Tree& properties, std::string_view group, std::string_view key) {
  const Tree* g = properties.Find(group);
  const Tree* v = g == nullptr ? nullptr : g->Find(key);
  if (v == nullptr || !v->IsArray() || v->AsArray().size() != 3) return {};
  platform::Vec3 out{};
  for (std::size_t i = 0; i < 3; ++i) {
    // An entry that is not a number leaves only its own component at 0, so (1, "x", 3) reads as
    // (1, 0, 3); a list of another length was already rejected as a whole.
    if (v->AsArray()[i].IsNumber()) out[i] = v->AsArray()[i].AsNumber();
  }
  return out;
}

// Gives 0 for a missing or non-numeric property, so a marker without a numeric index would
// register pocket 0.
double NumberOf(const Tree& properties, std::string_view key) {
  const Tree* v = properties.Find(key);
  return v != nullptr && v->IsNumber() ? v->AsNumber() : 0;
}

std::string TextOf(const Tree& properties, std::string_view key) {
  const Tree* v = properties.Find(key);
  return v != nullptr && v->IsString() ? v->AsString() : std::string();
}

}  // namespace

platform::EntityClass call::Class(Game& game) {
  return {Tree(Tree::Object{{"index", 1}}), false,
          [&game] { return std::make_unique<call>(game); }};
}

int call::EntityEvent(std::string_view event, const platform::Value&, const platform::Value&,
                      const platform::Value&) {
  // This event is separate from the Init method, which must have stored the entity before the
  // index can be read.
  if (event != "Init" || m_obejct == nullptr) return 0;
  game_.game_mgr.AddCalls(static_cast<int>(NumberOf(m_obejct->Properties(), "index")));
  return 1;
}

platform::EntityClass ballcheck::Class(Game& game) {
  return {Tree(Tree::Object{{"index", 1}}), true,
          [&game] { return std::make_unique<ballcheck>(game); }};
}

int ballcheck::EntityEvent(std::string_view event, const platform::Value& a, const platform::Value&,
                           const platform::Value&) {
  if (event != "Enter") return 0;
  const auto id = static_cast<platform::EntityId>(platform::AsNumber(a));
  // The event carries an id, not a pointer. An entity the scene no longer finds is skipped, and
  // the event still returns 1.
  if (platform::Entity* entity = game_.host.scene.Find(id)) entity->ReturnToResetPoint();
  return 1;
}

platform::EntityClass camera_ent::Class(Game& game) {
  Tree::Object properties{
      {"camera_type", ""},
      {"camera_lerptime", 0},
      {"fixed", Tree(Tree::Object{{"pos", Vector(0, 0, 0)}, {"focus", Vector(0, 0, 0)}})},
      {"fixed_local_offset",
       Tree(Tree::Object{{"pos_offset", Vector(0, 0, 0)}, {"focus_offset", Vector(0, 0, 0)}})},
      {"fixed_pos", Tree(Tree::Object{{"pos", Vector(0, 0, 0)}})},
      {"pov", Tree(Tree::Object{{"pos_offset", Vector(0, 0, 0)}})},
  };
  return {Tree(std::move(properties)), true,
          [&game] { return std::make_unique<camera_ent>(game); }};
}

platform::PortList camera_ent::Ports() const {
  return {{{"Activate", platform::PortType::kAny}}, {}};
}

void camera_ent::Input(std::string_view port, const platform::Value&) {
  if (port == "Activate") Event_Enter();
}

int camera_ent::EntityEvent(std::string_view event, const platform::Value&, const platform::Value&,
                            const platform::Value&) {
  if (event == "Enter") return Event_Enter();
  // Leaving does nothing to the camera; the profile activated on entry is not undone here.
  if (event == "Leave") return 1;
  return 0;
}

// Fills only the fields that belong to the chosen type; the others keep the defaults of
// CameraProfile.
std::optional<platform::CameraProfile> camera_ent::Profile() const {
  const Tree& p = m_object->Properties();
  const std::string type = TextOf(p, "camera_type");
  platform::CameraProfile profile;
  if (type == "fixed") {
    profile.type = platform::CameraKind::kFixed;
    profile.pos = VectorOf(p, "fixed", "pos");
    profile.focus = VectorOf(p, "fixed", "focus");
  } else if (type == "fixed_local_offset") {
    profile.type = platform::CameraKind::kFixedLocalOffset;
    profile.pos_offset = VectorOf(p, "fixed_local_offset", "pos_offset");
    profile.focus_offset = VectorOf(p, "fixed_local_offset", "focus_offset");
  } else if (type == "fixed_pos") {
    profile.type = platform::CameraKind::kFixedPos;
    profile.pos = VectorOf(p, "fixed_pos", "pos");
  } else if (type == "pov") {
    profile.type = platform::CameraKind::kPov;
    profile.pos_offset = VectorOf(p, "pov", "pos_offset");
  } else {
    return std::nullopt;
  }
  return profile;
}

int camera_ent::Event_Enter() {
  if (m_object == nullptr) return 0;
  platform::CameraService& camera = game_.host.camera;
  // While Profile gives nothing the index stays -1, so the next entry tries again. Once a profile
  // is made, later changes to its position properties have no effect, but camera_lerptime is read
  // afresh at each activation.
  if (m_index == -1) {
    const auto profile = Profile();
    if (!profile) return 0;
    m_index = camera.AddProfile(*profile);
  }
  // An index of 0 or below activates nothing, yet the call still returns 1.
  if (m_index > 0) {
    camera.SetTargetUp(false);
    camera.Activate(m_index, NumberOf(m_object->Properties(), "camera_lerptime"));
  }
  return 1;
}

}  // namespace game
