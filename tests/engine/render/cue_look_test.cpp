#include "engine/table/cue_look.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/break_scene.h"
#include "engine/render/frame_target.h"
#include "engine/render/gl_context.h"
#include "engine/render/table_renderer.h"
#include "engine/storage/temp_folder.h"
#include "engine/table/match_table.h"
#include "game/scripts/tables/cue_table.h"

namespace engine::table {
namespace {

constexpr const char* kFullLook = R"(<object class="cue">
  <look rank="4" tip="#102030" ferrule="#ffffff" shaft="#e0d0a0" joint="#c8ced6"
        forearm="#800000" points="6" point="#000080" veneer="#ffcf4d" wrap="leather"
        wrap_colour="#141010" rings="2" ring="#c0c0c0" sleeve="#008000" inlays="5"
        inlay="#e8eef2" cap="#101820"/>
</object>
)";

CueColour Hex(int r, int g, int b) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255};
}

class CueLookFiles : public ::testing::Test {
 protected:
  void Write(const std::string& path, std::string_view text) {
    std::filesystem::create_directories((folder_.path() / path).parent_path());
    WriteFile(folder_.path() / path, text);
  }
  CueLook Read(std::string_view file) {
    return ReadCueLook(folder_.path(), file, [this](std::string p) { problems_.push_back(p); });
  }

  TempFolder folder_;
  std::vector<std::string> problems_;
};

TEST_F(CueLookFiles, ReadsEveryPartOfTheLookFromItsTemplate) {
  Write("obj/cue_04/cue_4_1.xml", kFullLook);
  const CueLook look = Read("obj/cue_04/cue_4_1");
  EXPECT_TRUE(problems_.empty()) << problems_.front();
  EXPECT_EQ(look.file, "obj/cue_04/cue_4_1");
  EXPECT_EQ(look.rank, 4);
  EXPECT_EQ(look.tip, Hex(0x10, 0x20, 0x30));
  EXPECT_EQ(look.forearm, Hex(0x80, 0, 0));
  EXPECT_EQ(look.point, Hex(0, 0, 0x80));
  EXPECT_EQ(look.sleeve, Hex(0, 0x80, 0));
  EXPECT_EQ(look.veneer, Hex(0xff, 0xcf, 0x4d));
  EXPECT_TRUE(look.veneered);
  EXPECT_EQ(look.wrap, CueWrap::kLeather);
  EXPECT_EQ(std::tie(look.points, look.inlays, look.rings), std::make_tuple(6, 5, 2));
}

TEST_F(CueLookFiles, AFaultyValueIsToldWithItsLineAndKeepsThePlainCuesValue) {
  const CueLook plain;
  struct Case {
    const char* attribute;
    const char* value;
  };
  for (const Case c :
       {Case{"forearm", "#80000"}, Case{"forearm", "red"}, Case{"rank", "0"}, Case{"rank", "6"},
        Case{"points", "9"}, Case{"inlays", "1.5"}, Case{"rings", "-1"}, Case{"wrap", "silk"}}) {
    problems_.clear();
    Write("obj/bad.xml", std::string("<object class=\"cue\">\n  <look ") + c.attribute + "=\"" +
                             c.value + "\"/>\n</object>\n");
    const CueLook look = Read("obj/bad");
    ASSERT_EQ(problems_.size(), 1u) << c.attribute << "=" << c.value;
    EXPECT_NE(problems_[0].find("obj/bad:2"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find(c.attribute), std::string::npos) << problems_[0];
    EXPECT_EQ(look.forearm, plain.forearm);
    EXPECT_EQ(std::tie(look.rank, look.points, look.inlays, look.rings, look.wrap),
              std::tie(plain.rank, plain.points, plain.inlays, plain.rings, plain.wrap));
  }
}

TEST_F(CueLookFiles, TheCueBallLoadsTheLookItsModelNamesAndAMissingOneIsPlainAndToldOnce) {
  Write("obj/cue_04/cue_4_1.xml", kFullLook);
  Write("obj/cue_04/not_a_cue.xml", "<object class=\"ball\"/>");
  MatchTable match;
  CueBallService& cue = match.Service();
  cue.ReadCueLooksFrom(folder_.path(), [this](std::string p) { problems_.push_back(p); });
  cue.LoadCueModel("obj/cue_04/cue_4_1");
  EXPECT_EQ(cue.View().cue_look.forearm, Hex(0x80, 0, 0));
  EXPECT_EQ(cue.View().cue_look.points, 6);
  for (const std::string missing : {"obj/cue_09/cue_9_99", "obj/cue_04/not_a_cue", "../cue"}) {
    problems_.clear();
    cue.LoadCueModel(missing);
    cue.LoadCueModel(missing);
    EXPECT_EQ(cue.View().cue_model, missing);
    EXPECT_TRUE(cue.View().cue_look.file.empty()) << missing;
    EXPECT_EQ(cue.View().cue_look.forearm, CueLook{}.forearm) << missing;
    ASSERT_EQ(problems_.size(), 1u) << missing;
    EXPECT_NE(problems_[0].find(missing.substr(3)), std::string::npos) << problems_[0];
  }
  cue.LoadCueModel("obj/cue_04/cue_4_1");
  EXPECT_EQ(cue.View().cue_look.rank, 4) << "a look read once is kept";
}

// How much the look holds beyond plain wood.
int Richness(const CueLook& look) {
  return look.points + look.inlays + look.rings;
}

TEST(CueLooks, EveryCueHasItsOwnLookRicherWithItsRankAndAPictureOfTheSameName) {
  const std::filesystem::path assets = BAIZE_ASSETS;
  std::map<std::string, std::string> looks;     // the look's values to the cue that has them
  std::map<int, std::pair<int, int>> richness;  // rank to the least and most
  for (const game::CueRow& row : game::exl_cue_data) {
    std::vector<std::string> problems;
    const CueLook look =
        ReadCueLook(assets, row.file, [&](std::string p) { problems.push_back(p); });
    ASSERT_TRUE(problems.empty()) << row.name << ": " << problems.front();
    EXPECT_EQ(look.rank, row.rank) << row.name;
    EXPECT_TRUE(row.file.ends_with("/" + std::string(row.icon))) << row.name;
    EXPECT_TRUE(
        std::filesystem::exists(assets / "art/profile/cues" / (std::string(row.icon) + ".svg")))
        << row.icon;
    std::string key;
    for (const CueColour& c :
         {look.tip, look.ferrule, look.shaft, look.joint, look.forearm, look.point, look.veneer,
          look.wrap_colour, look.ring, look.sleeve, look.inlay, look.cap}) {
      key += std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b);
    }
    key += std::to_string(Richness(look) * 100 + look.points) +
           std::to_string(static_cast<int>(look.wrap)) + (look.veneered ? "v" : "");
    const auto [same, fresh] = looks.emplace(key, std::string(row.name));
    EXPECT_TRUE(fresh) << row.name << " looks the same as " << same->second;
    if (row.rank == 1) {
      EXPECT_EQ(look.wrap, CueWrap::kNone) << row.name << " is plain wood";
      EXPECT_EQ(look.points + look.inlays, 0) << row.name << " is plain wood";
    }
    if (row.rank == 5) {
      EXPECT_GE(look.inlays, 6) << row.name;
      EXPECT_TRUE(look.joint.r > 0.9f && look.joint.b < 0.5f) << row.name << " has a gold joint";
    }
    auto [range, first] = richness.emplace(row.rank, std::make_pair(99, -1));
    range->second.first = std::min(range->second.first, Richness(look));
    range->second.second = std::max(range->second.second, Richness(look));
  }
  for (int rank = 2; rank <= 5; ++rank) {
    EXPECT_GE(richness[rank].first, richness[rank - 1].second)
        << "a cue of rank " << rank << " is plainer than one of rank " << rank - 1;
  }
}

}  // namespace
}  // namespace engine::table

namespace engine::render {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The frame a player aiming from above sees: the cue ball near the foot rail, the cue laid up the
// table beside the rack so that all of it, butt and bumper included, lies over the cloth.
std::vector<std::uint8_t> DrawAiming(const table::CueLook& look) {
  std::string error;
  TableRenderer renderer(physics::StandardTable(), 1);
  EXPECT_TRUE(renderer.Ready(error)) << error;
  FrameTarget target(kWidth, kHeight, renderer.Settings().samples,
                     renderer.Settings().smooth_edges);
  target.Bind();
  FrameScene scene = BreakScene(1).Scene();
  scene.balls[0].centre = {-30, scene.balls[0].centre.y, 85};
  scene.cue.cue_angle = std::numbers::pi / 2;  // toward the foot rail, so the cue runs up the table
  scene.cue.pull_back = 0;
  scene.cue.cue_shown = true;
  scene.cue.cue_look = look;
  renderer.Draw(scene, camera::AboveTable(static_cast<float>(kWidth) / kHeight), kWidth, kHeight);
  return target.ReadRgba();
}

// Two looks that swap their forearm's and sleeve's colours: where either frame shows a part, the
// other shows the other colour, the forearm nearer the tip than the sleeve, and nothing else in
// the frame differs.
TEST(CueLookOnTheTable, TheCueIsShadedByItsLook) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  const auto context = GlContext::Create({kWidth, kHeight, false, "test"}, error);
  if (!context) GTEST_SKIP() << "no GL context: " << error;
  const table::CueColour red{0.8f, 0.05f, 0.05f}, blue{0.05f, 0.05f, 0.8f};
  table::CueLook a, b;
  a.forearm = b.sleeve = red;
  a.sleeve = b.forearm = blue;
  const auto as = DrawAiming(a), bs = DrawAiming(b);
  constexpr int kLean = 60;  // of 255, red over blue or back
  struct Part {
    int pixels = 0;
    double across = 0;  // the mean pixel column; the tip is on the right
  } forearm, sleeve;
  int other = 0;
  for (std::size_t i = 0; i < as.size(); i += 4) {
    const int a_lean = as[i] - as[i + 2], b_lean = bs[i] - bs[i + 2];
    Part* part = a_lean > b_lean + kLean ? &forearm : b_lean > a_lean + kLean ? &sleeve : nullptr;
    if (part == nullptr) {
      if (as[i] != bs[i] || as[i + 1] != bs[i + 1] || as[i + 2] != bs[i + 2]) ++other;
      continue;
    }
    ++part->pixels;
    part->across += static_cast<double>((i / 4) % kWidth);
  }
  ASSERT_GT(forearm.pixels, 200) << "the forearm shows in its own colour";
  ASSERT_GT(sleeve.pixels, 100) << "the sleeve, at the butt, shows in its own colour";
  EXPECT_GT(forearm.across / forearm.pixels, sleeve.across / sleeve.pixels + 20)
      << "the forearm lies between the tip and the sleeve";
  EXPECT_LT(other, (forearm.pixels + sleeve.pixels) / 4) << "nothing but the butt changes";
}

}  // namespace
}  // namespace engine::render
