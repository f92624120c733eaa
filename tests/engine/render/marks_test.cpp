/*
 * Builds the flat meshes laid on the cloth, the marker rings and the ball shadows, and checks them
 * by geometry alone, without a GL context. The mesh tests start from the racked break scene,
 * change the few fields that switch a mark or a shadow on or off, and measure how far the vertices
 * lie from the thing marked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/break_scene.h"
#include "engine/render/marker_mesh.h"
#include "engine/render/shadow_mesh.h"

namespace engine::render {
namespace {

const physics::TableGeometry& Table() {
  return physics::StandardTable();
}

// The nearest and furthest a mesh's vertices lie from a point of the cloth.
std::pair<float, float> Reach(const MeshData& mesh, glm::vec2 from) {
  // Distances are taken on the cloth's plane, with heights ignored. An empty mesh gives 1e9 and 0.
  float nearest = 1e9f, furthest = 0;
  for (const Vertex& v : mesh.vertices) {
    const float d = glm::distance(glm::vec2(v.position.x, v.position.z), from);
    nearest = std::fmin(nearest, d);
    furthest = std::fmax(furthest, d);
  }
  return {nearest, furthest};
}

glm::vec2 Hole(int number) {
  const physics::Pocket& p = Table().pockets[static_cast<std::size_t>(number - 1)];
  return {static_cast<float>(p.hole.x), static_cast<float>(p.hole.z)};
}

TEST(RenderMarks, GroupsAreTheSolidsTheStripesOrTheEight) {
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    // The codes are 3 for balls 1 to 7, 2 for 9 to 15, 4 for the 8 and 0 for none; the cue ball,
    // 0, belongs to no group.
    EXPECT_EQ(InHighlightedGroup(3, ball), ball >= 1 && ball <= 7) << ball;
    EXPECT_EQ(InHighlightedGroup(2, ball), ball >= 9 && ball <= 15) << ball;
    EXPECT_EQ(InHighlightedGroup(4, ball), ball == 8) << ball;
    EXPECT_FALSE(InHighlightedGroup(0, ball));
  }
}

TEST(RenderMarks, EachMarkSitsRoundWhatItMarks) {
  BreakScene rack(1);
  FrameScene scene = rack.Scene();
  EXPECT_TRUE(MarkerMeshes(scene, Table()).empty()) << "a plain view marks nothing";

  scene.cue.in_hand = true;
  auto marks = MarkerMeshes(scene, Table());
  ASSERT_EQ(marks.size(), 1u);
  const glm::vec2 cue_ball{scene.balls[0].centre.x, scene.balls[0].centre.z};
  const auto [hand_in, hand_out] = Reach(marks[0].mesh, cue_ball);
  EXPECT_GT(hand_in, Table().ball_radius) << "the hand ring clears the ball";
  EXPECT_LT(hand_out, 4 * Table().ball_radius);

  // Each mark is switched off before the next goes on, so one mesh is expected every time.
  scene.cue.in_hand = false;
  scene.cue.pocket_marker = 5;
  marks = MarkerMeshes(scene, Table());
  ASSERT_EQ(marks.size(), 1u);
  // The furthest vertex counts here: the other holes lie far beyond 12 units, so a mark on one of
  // them would fail.
  EXPECT_LT(Reach(marks[0].mesh, Hole(5)).second, 12) << "only pocket 5 is called";

  // A marker of -1 calls all six pockets in one mesh, so only the nearest vertex can be tested
  // against each hole.
  scene.cue.pocket_marker = -1;
  marks = MarkerMeshes(scene, Table());
  ASSERT_EQ(marks.size(), 1u);
  for (int pocket = 1; pocket <= 6; ++pocket) {
    EXPECT_LT(Reach(marks[0].mesh, Hole(pocket)).first, 8) << "pocket " << pocket;
  }

  scene.cue.pocket_marker = 0;
  scene.target_area = TargetArea{{10, 40}, 9};
  marks = MarkerMeshes(scene, Table());
  ASSERT_EQ(marks.size(), 1u);
  const auto [area_in, area_out] = Reach(marks[0].mesh, {10, 40});
  EXPECT_LT(area_in, 9);
  EXPECT_GT(area_out, 9);
  // The band straddles the circle: its inner and outer edges average to the radius of 9.
  EXPECT_NEAR((area_in + area_out) / 2, 9, 1e-3);
}

TEST(RenderMarks, HighlightRingsOnlyTheGroupStillOnTheTable) {
  BreakScene rack(1);
  FrameScene scene = rack.Scene();
  scene.cue.highlight_side = 2;
  scene.balls[9].shown = false;
  const auto marks = MarkerMeshes(scene, Table());
  ASSERT_EQ(marks.size(), 1u);
  // A ring is one strip of 41 pairs of vertices: the stripes 10 to 15 make six.
  EXPECT_EQ(marks[0].mesh.vertices.size(), 6u * 82u);
  for (int ball = 10; ball <= 15; ++ball) {
    const BallDraw& b = scene.balls[static_cast<std::size_t>(ball)];
    bool ringed = false;
    // Stepping by 82 lands on the first vertex of each ring.
    for (std::size_t v = 0; v < marks[0].mesh.vertices.size(); v += 82) {
      const glm::vec3 p = marks[0].mesh.vertices[v].position;
      const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(b.centre.x, b.centre.z));
      ringed = ringed || d < 2 * Table().ball_radius;
    }
    EXPECT_TRUE(ringed) << ball;
  }
}

TEST(RenderShadows, OneQuadPerRestingBallCentredOnItsContact) {
  BreakScene rack(1);
  FrameScene scene = rack.Scene();
  scene.balls[3].shown = false;
  scene.balls[4].centre.y = -3;  // dropping into a pocket
  const auto r = static_cast<float>(Table().ball_radius);
  const MeshData mesh = ShadowMesh(scene, r, {0, 120, 0});
  // Two balls cast no shadow, one hidden and one below the cloth, and the others get four vertices
  // each.
  ASSERT_EQ(mesh.vertices.size(), 4u * (physics::kBallCount - 2));
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    const Vertex& vertex = mesh.vertices[v];
    // uv is the offset from some resting ball's contact point in radii.
    const glm::vec2 contact = glm::vec2(vertex.position.x, vertex.position.z) - vertex.uv * r;
    bool found = false;
    for (const BallDraw& b : scene.balls) {
      found = found || (b.shown && b.centre.y > 0 &&
                        glm::distance(contact, glm::vec2(b.centre.x, b.centre.z)) < 1e-3f);
    }
    EXPECT_TRUE(found) << v;
    // The penumbra falls away from the lamp, so toward the rails.
    const glm::vec2 away{vertex.normal.x, vertex.normal.z};
    // With the lamp above the origin, the contact point is also the direction away from it. A ball
    // right under the lamp gives 0, which is allowed.
    EXPECT_GE(glm::dot(away, contact), 0) << v;
  }
}

}  // namespace
}  // namespace engine::render
