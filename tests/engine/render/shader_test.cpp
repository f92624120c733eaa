/*
 * Builds small shader programs in an offscreen GL context and checks both answers of BuildProblem:
 * a text that names the program when it is not valid, and no value when it is. The context must
 * exist before the first Shader is made, and a machine that offers none skips the test.
 */
#include "engine/render/shader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/gl_context.h"
#include "engine/render/shader_sources.h"

namespace engine::render {
namespace {

// A program that fails to compile or to link is told under its name with the compiler's words;
// one that builds is not.
TEST(ShaderBuild, AProgramThatDoesNotBuildIsToldWithTheCompilersWords) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  const auto context = GlContext::Create({64, 64, false, "test"}, error);
  if (!context) GTEST_SKIP() << "no GL context: " << error;
  struct Case {
    const char* fault;
    const char* fragment;
  } const cases[] = {
      {"does not compile",
       "#version 300 es\nprecision highp float;\nout vec4 o_colour;\n"
       "void main() { o_colour = vec4(undeclared, 1.0); }\n"},
      {"does not link: it reads what the vertex program never writes",
       "#version 300 es\nprecision highp float;\nin vec3 v_missing;\nout vec4 o_colour;\n"
       "void main() { o_colour = vec4(v_missing, 1.0); }\n"},
  };
  // Both fragments go with the same vertex source, so a failure comes from the fragment or from
  // its match with that source.
  for (const Case& c : cases) {
    const Shader shader(kSceneVertex, c.fragment);
    EXPECT_FALSE(shader.Valid()) << c.fault;
    const auto problem = BuildProblem(shader, "marks");
    ASSERT_TRUE(problem.has_value()) << c.fault;
    EXPECT_NE(problem->find("drawing program marks did not build: "), std::string::npos)
        << *problem;
    // The prefix alone would pass the search above; needing over four characters more proves that
    // a log follows it.
    EXPECT_GT(problem->size(), std::string("drawing program marks did not build: ").size() + 4)
        << c.fault << ": the compiler's words are kept";
  }
  const Shader good(kSceneVertex, SurfaceFragment(kFlat).c_str());
  EXPECT_TRUE(good.Valid()) << good.Log();
  EXPECT_FALSE(BuildProblem(good, "flat").has_value());
}

}  // namespace
}  // namespace engine::render
