/*
 * Turns the state of the cue view into ring meshes, each MarkerDraw gathering the rings of one
 * mark. Marks are appended in a fixed order: group, ball in hand, pockets, target area. Those that
 * may end up without a ring are tested for indices first, so no empty mesh is returned.
 */
#include "engine/render/marker_mesh.h"

#include <cmath>

#include "engine/render/line_mesh.h"
#include "engine/render/table_mesh.h"

namespace engine::render {
namespace {

constexpr glm::vec4 kGold{1.0f, 0.81f, 0.30f, 0.9f};  // the theme's gold
constexpr glm::vec4 kHandWhite{0.96f, 0.94f, 0.89f, 0.85f};
constexpr glm::vec4 kTargetBlue{0.50f, 0.89f, 1.0f, 0.75f};  // the stat bar's light end
constexpr float kPocketMarkLift = kRailTop + 0.05f;          // over the rail round the hole

}  // namespace

bool InHighlightedGroup(int side, int ball) {
  if (side == 3) return ball >= 1 && ball <= 7;
  if (side == 2) return ball >= 9 && ball <= 15;
  if (side == 4) return ball == 8;
  return false;
}

std::vector<MarkerDraw> MarkerMeshes(const FrameScene& scene, const physics::TableGeometry& table) {
  std::vector<MarkerDraw> marks;
  const auto r = static_cast<float>(table.ball_radius);
  const table::CueView& view = scene.cue;
  const auto flat = [](const BallDraw& b) { return glm::vec2(b.centre.x, b.centre.z); };

  if (view.highlight_side != 0) {
    MarkerDraw group{{}, {kGold.r, kGold.g, kGold.b, 0.75f}};
    for (int ball = 1; ball < physics::kBallCount; ++ball) {
      const BallDraw& b = scene.balls[static_cast<std::size_t>(ball)];
      if (b.shown && b.centre.y > 0 && InHighlightedGroup(view.highlight_side, ball)) {
        // Centred at 1.45 r and 0.9 r wide, the ring runs from the ball's edge at r out to 1.9 r.
        AddRing(group.mesh, flat(b), r * 1.45f, r * 0.9f);
      }
    }
    if (!group.mesh.indices.empty()) marks.push_back(std::move(group));
  }

  const BallDraw& cue_ball = scene.balls[0];
  if (view.in_hand && cue_ball.shown) {
    MarkerDraw hand{{}, kHandWhite};
    AddRing(hand.mesh, flat(cue_ball), r * 2.1f, r * 0.5f);
    AddRing(hand.mesh, flat(cue_ball), r * 2.9f, r * 0.35f);
    marks.push_back(std::move(hand));
  }

  // 0 marks nothing, -1 marks each pocket softly, and another value marks the pocket of that
  // number strongly; a number that no pocket has leaves both meshes empty.
  if (view.pocket_marker != 0) {
    MarkerDraw soft{{}, {kGold.r, kGold.g, kGold.b, 0.45f}};
    MarkerDraw strong{{}, kGold};
    for (const physics::Pocket& pocket : table.pockets) {
      const glm::vec2 hole{static_cast<float>(pocket.hole.x), static_cast<float>(pocket.hole.z)};
      const auto hole_r = static_cast<float>(pocket.hole_radius);
      if (view.pocket_marker == -1) {
        AddRing(soft.mesh, hole, hole_r + 1.2f, 2.0f, kPocketMarkLift);
      } else if (view.pocket_marker == pocket.number) {
        // The two rings span hole_r - 0.1 to hole_r + 2.9 and hole_r - 1.6 to hole_r, so they meet
        // at the rim without a gap.
        AddRing(strong.mesh, hole, hole_r + 1.4f, 3.0f, kPocketMarkLift);
        AddRing(strong.mesh, hole, hole_r - 0.8f, 1.6f, kPocketMarkLift);
      }
    }
    if (!soft.mesh.indices.empty()) marks.push_back(std::move(soft));
    if (!strong.mesh.indices.empty()) marks.push_back(std::move(strong));
  }

  if (scene.target_area) {
    MarkerDraw target{{}, kTargetBlue};
    const float radius = scene.target_area->radius;
    // The width is 12% of the radius but at least 1.2: radius 5 gives 1.2, radius 20 gives 2.4.
    AddRing(target.mesh, scene.target_area->centre, radius, std::fmax(1.2f, radius * 0.12f));
    marks.push_back(std::move(target));
  }
  return marks;
}

}  // namespace engine::render
