/*
 * Renders the racked table from above into an offscreen target and reads single pixels back where
 * the camera projects known points. Draw and PixelAt share one pose and one frame size, so a world
 * position can be turned into the colour seen there. Brightness is judged by the sum of the three
 * channels, from 0 to 765.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/break_scene.h"
#include "engine/render/frame_target.h"
#include "engine/render/gl_context.h"
#include "engine/render/table_renderer.h"

namespace engine::render {
namespace {

constexpr int kWidth = 960, kHeight = 540;  // a ball some 18 px across

class RenderFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    context_ = GlContext::Create({kWidth, kHeight, false, "test"}, error);
    if (!context_) GTEST_SKIP() << "no GL context: " << error;
  }

  // The frame of the racked table from above, top row first.
  std::vector<std::uint8_t> Draw(const FrameScene& scene, int level) {
    // The renderer takes its level when built, so each frame gets its own; the target needs that
    // renderer's settings and comes second.
    TableRenderer renderer(physics::StandardTable(), level);
    std::string error;
    EXPECT_TRUE(renderer.Ready(error)) << error;
    FrameTarget target(kWidth, kHeight, renderer.Settings().samples,
                       renderer.Settings().smooth_edges);
    EXPECT_TRUE(target.Complete());
    target.Bind();
    renderer.Draw(scene, Pose(), kWidth, kHeight);
    return target.ReadRgba();
  }

  static camera::CameraPose Pose() {
    return camera::AboveTable(static_cast<float>(kWidth) / kHeight);
  }

  static glm::vec3 PixelAt(const std::vector<std::uint8_t>& rgba, glm::vec3 point) {
    const glm::vec2 p = ProjectToPixel(Pose(), point, kWidth, kHeight);
    // Row times width plus column, four bytes a pixel: pixel (10, 2) starts at (2 * 960 + 10) * 4
    // = 7720. The point must project inside the frame for the index to be valid.
    const std::size_t i =
        (static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  std::unique_ptr<GlContext> context_;
};

TEST_F(RenderFrame, BallsAndPocketsLandWhereTheCameraProjectsThem) {
  for (const int level : {0, 2}) {
    BreakScene rack(1);
    const FrameScene scene = rack.Scene();
    const auto rgba = Draw(scene, level);
    const glm::vec3 cue_ball = PixelAt(rgba, scene.balls[0].centre);
    EXPECT_GT(cue_ball.r + cue_ball.g + cue_ball.b, 450)
        << "the cue ball is white, level " << level;
    // Its number circle is white; beside it the 8 is black, far darker than the yellow 1.
    const auto darkest = [&](int ball) {
      // Four spots 1.8 from the centre are sampled and the darkest kept, as the white number
      // circle may cover some of them. 765 is the brightest sum possible.
      float least = 765;
      for (const glm::vec3 off : {glm::vec3(1.8f, 0, 0), glm::vec3(-1.8f, 0, 0),
                                  glm::vec3(0, 0, 1.8f), glm::vec3(0, 0, -1.8f)}) {
        const glm::vec3 c = PixelAt(rgba, scene.balls[static_cast<std::size_t>(ball)].centre + off);
        least = std::min(least, c.r + c.g + c.b);
      }
      return least;
    };
    EXPECT_LT(darkest(8), 200) << "the 8 is black, level " << level;
    EXPECT_LT(darkest(8) * 2, darkest(1)) << "level " << level;
    const glm::vec3 cloth = PixelAt(rgba, {20, 0, -20});
    EXPECT_GT(cloth.g, cloth.r + 40) << "the first room's cloth is green";
    for (const physics::Pocket& pocket : physics::StandardTable().pockets) {
      const glm::vec3 hole =
          PixelAt(rgba, {static_cast<float>(pocket.hole.x), 0, static_cast<float>(pocket.hole.z)});
      EXPECT_LT(hole.r + hole.g + hole.b, 90) << "pocket " << pocket.number;
    }
  }
}

TEST_F(RenderFrame, APocketedBallIsGoneAndTheCueFollowsTheView) {
  BreakScene rack(1);
  FrameScene scene = rack.Scene();
  const auto racked = Draw(scene, 1);
  // Hiding a ball leaves its centre in place, so the spot can still be looked up.
  scene.balls[0].shown = false;
  scene.cue.cue_shown = false;
  const auto empty = Draw(scene, 1);
  const glm::vec3 spot = PixelAt(empty, scene.balls[0].centre);
  EXPECT_GT(spot.g, spot.r + 40) << "cloth where the cue ball was";
  // The cue lay behind the cue ball; without it the cloth shows there too.
  const float angle = static_cast<float>(scene.cue.cue_angle);
  // The angle is the direction of the stroke, so the cue lies the other way, here sampled 30 units
  // back from the ball.
  const glm::vec3 behind =
      scene.balls[0].centre - glm::vec3(std::cos(angle), 0, std::sin(angle)) * 30.0f;
  const glm::vec3 with_cue = PixelAt(racked, behind), without = PixelAt(empty, behind);
  EXPECT_NE(with_cue, without);
}

}  // namespace
}  // namespace engine::render
