/*
 * Checks a cue's look along its whole path, from the XML template to the pixels on the table. The
 * first tests write small templates into a temporary folder, read them back and gather the
 * reported problems, both directly and through the cue ball service. The next walks the game's own
 * cue rows and holds each look against its picture and against the rank below. The last tests draw
 * frames with looks that differ in known parts and compare the pixels.
 */
#include "engine/table/cue_look.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The veneer's colour stands here without a word on whether the points are veneered, yet the look
// read from it must say they are.
constexpr const char* kFullLook = R"(<object class="cue">
  <look rank="4" tip="#102030" ferrule="#ffffff" shaft="#e0d0a0" joint="#c8ced6"
        forearm="#800000" figure="flame" points="6" point="#000080" veneer="#ffcf4d"
        wrap="leather" wrap_colour="#141010" rings="2" ring="#c0c0c0" metal="true"
        sleeve="#008000" inlays="5" inlay="#e8eef2" cap="#101820"/>
</object>
)";

// Bytes become channels from 0 to 1, so 0x80 gives 128 / 255, about 0.502. The tests compare with
// plain equality, so the reader has to arrive at the very same floats.
CueColour Hex(int r, int g, int b) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255};
}

class CueLookFiles : public ::testing::Test {
 protected:
  // The path is relative to the temporary folder and carries its extension, unlike the name given
  // to Read. Parent folders are made first, as a file can't be created in a folder that does not
  // exist.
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
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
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
  EXPECT_EQ(look.figure, CueFigure::kFlame);
  EXPECT_TRUE(look.metal);
  EXPECT_EQ(std::tie(look.points, look.inlays, look.rings), std::make_tuple(6, 5, 2));
}

TEST_F(CueLookFiles, AFaultyValueIsToldWithItsLineAndKeepsThePlainCuesValue) {
  const CueLook plain;
  struct Case {
    const char* attribute;
    const char* value;
  };
  // The cases cover a colour one digit short, a colour by name, numbers out of range, a fraction,
  // unknown words and a misspelt attribute name, which must be reported rather than silently
  // skipped.
  for (const Case c :
       {Case{"forearm", "#80000"}, Case{"forearm", "red"}, Case{"rank", "0"}, Case{"rank", "6"},
        Case{"points", "9"}, Case{"inlays", "1.5"}, Case{"rings", "-1"}, Case{"wrap", "silk"},
        Case{"figure", "oak"}, Case{"metal", "yes"}, Case{"sleve", "#008000"}}) {
    problems_.clear();
    Write("obj/bad.xml", std::string("<object class=\"cue\">\n  <look ") + c.attribute + "=\"" +
                             c.value + "\"/>\n</object>\n");
    const CueLook look = Read("obj/bad");
    ASSERT_EQ(problems_.size(), 1u) << c.attribute << "=" << c.value;
    EXPECT_NE(problems_[0].find("obj/bad:2"), std::string::npos) << problems_[0];
    EXPECT_NE(problems_[0].find(c.attribute), std::string::npos) << problems_[0];
    EXPECT_EQ(look.forearm, plain.forearm);
    EXPECT_EQ(std::tie(look.rank, look.points, look.inlays, look.rings, look.wrap, look.figure,
                       look.metal, look.sleeve),
              std::tie(plain.rank, plain.points, plain.inlays, plain.rings, plain.wrap,
                       plain.figure, plain.metal, plain.sleeve));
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
    // Loaded twice with one report expected: a second load of the same failing name has to stay
    // silent.
    cue.LoadCueModel(missing);
    cue.LoadCueModel(missing);
    // The model keeps the name asked for even though its look falls back to the plain one; the
    // empty file name tells that the look was not loaded.
    EXPECT_EQ(cue.View().cue_model, missing);
    EXPECT_TRUE(cue.View().cue_look.file.empty()) << missing;
    EXPECT_EQ(cue.View().cue_look.forearm, CueLook{}.forearm) << missing;
    ASSERT_EQ(problems_.size(), 1u) << missing;
    // Dropping three characters turns ../cue into cue, so the check does not depend on how the
    // report writes the climbing part.
    EXPECT_NE(problems_[0].find(missing.substr(3)), std::string::npos) << problems_[0];
  }
  cue.LoadCueModel("obj/cue_04/cue_4_1");
  EXPECT_EQ(cue.View().cue_look.rank, 4) << "a look read once is kept";
}

// The colour as the look file writes it.
std::string Written(const CueColour& c) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  for (const float channel : {c.r, c.g, c.b}) {
    // Undoes the division by 255: about 0.502 rounds back to 128, and 128 / 16 and 128 % 16 give
    // the digits 8 and 0. Channels must lie from 0 to 1 to keep the digit index in range.
    const int v = static_cast<int>(std::lround(channel * 255));
    out += kDigits[v / 16];
    out += kDigits[v % 16];
  }
  return out;
}

// The parts of the look that its picture must show, by the colours and patterns it draws them in:
// a picture not drawn again after its look changed leaves some out.
std::vector<std::string> PictureMisses(const CueLook& look, const std::string& svg) {
  std::vector<std::pair<const char*, std::string>> wanted = {
      {"forearm", Written(look.forearm)}, {"sleeve", Written(look.sleeve)},
      {"joint", Written(look.joint)},     {"shaft", Written(look.shaft)},
      {"tip", Written(look.tip)},         {"cap", Written(look.cap)}};
  // A colour is wanted only if the look uses it: with no points the picture owes neither a point's
  // colour nor a veneer's.
  if (look.points > 0) wanted.emplace_back("point", Written(look.point));
  if (look.points > 0 && look.veneered) wanted.emplace_back("veneer", Written(look.veneer));
  if (look.rings > 0) wanted.emplace_back("ring", Written(look.ring));
  if (look.inlays > 0) wanted.emplace_back("inlay", Written(look.inlay));
  if (look.wrap != CueWrap::kNone) wanted.emplace_back("wrap", Written(look.wrap_colour));
  // Indexed by the value of CueFigure, so the order must follow the enum. The null entry at 0 asks
  // nothing of the picture.
  constexpr const char* kFigures[] = {nullptr, "straight", "flame", "burl"};
  if (const char* figure = kFigures[static_cast<int>(look.figure)])
    wanted.emplace_back("figure", std::string("url(#") + figure + ")");
  if (look.metal) wanted.emplace_back("metal", "url(#metal_joint)");
  std::vector<std::string> misses;
  for (const auto& [part, text] : wanted) {
    // A case-sensitive text search: the picture must write its colours in lower case, and one
    // occurrence serves two parts of the same colour.
    if (svg.find(text) == std::string::npos) misses.push_back(part);
  }
  return misses;
}

// How much the look holds beyond plain wood, and how fine its wood and its fittings are.
int Richness(const CueLook& look) {
  return look.points + look.inlays + look.rings;
}
int Finish(const CueLook& look) {
  // The figure counts double so that metal fittings can't outweigh a better figure: flame, at 2,
  // with metal gives 5, while burl without metal gives 6. This relies on the enum running from
  // plain to fine.
  return static_cast<int>(look.figure) * 2 + (look.metal ? 1 : 0);
}

TEST(CueLooks, EveryCueHasItsOwnLookFinerWithItsRankAndAPictureOfTheSameName) {
  const std::filesystem::path assets = BAIZE_ASSETS;
  std::map<std::string, std::string> looks;  // the look's values to the cue that has them
  struct Range {
    // Starts inside out so that the first value added sets both ends. A rank without any cue keeps
    // 99 and -1 and so passes the comparisons below.
    int least = 99, most = -1;
    void Add(int v) { least = std::min(least, v), most = std::max(most, v); }
  };
  std::map<int, Range> richness, finish;  // by rank
  for (const game::CueRow& row : game::exl_cue_data) {
    std::vector<std::string> problems;
    const CueLook look =
        ReadCueLook(assets, row.file, [&](std::string p) { problems.push_back(p); });
    ASSERT_TRUE(problems.empty()) << row.name << ": " << problems.front();
    EXPECT_EQ(look.rank, row.rank) << row.name;
    // The leading slash makes the whole last part of the path match the icon: obj/cue_04/cue_4_1
    // needs cue_4_1, and an icon of 4_1 would not do.
    EXPECT_TRUE(row.file.ends_with("/" + std::string(row.icon))) << row.name;
    const std::string svg =
        ReadFile(assets / "art/profile/cues" / (std::string(row.icon) + ".svg"));
    ASSERT_FALSE(svg.empty()) << row.icon << " has no picture";
    for (const std::string& part : PictureMisses(look, svg)) {
      ADD_FAILURE() << row.icon << "'s picture lacks its " << part << ": draw it again";
    }
    std::string key;
    for (const CueColour& c :
         {look.tip, look.ferrule, look.shaft, look.joint, look.forearm, look.point, look.veneer,
          look.wrap_colour, look.ring, look.sleeve, look.inlay, look.cap}) {
      key += std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b);
    }
    // Points, inlays and rings of 6, 5 and 2 give 13 * 100 + 6 = 1306. Inlays and rings enter only
    // through their sum, so two cues that merely swap those counts share a key.
    key += std::to_string(Richness(look) * 100 + look.points) + "/" + std::to_string(Finish(look)) +
           "/" + std::to_string(static_cast<int>(look.wrap)) + (look.veneered ? "v" : "");
    // emplace leaves an existing entry alone, so on a clash same points to the earlier cue, whose
    // name the message needs.
    const auto [same, fresh] = looks.emplace(key, std::string(row.name));
    EXPECT_TRUE(fresh) << row.name << " looks the same as " << same->second;
    if (row.rank == 1) {
      EXPECT_EQ(look.wrap, CueWrap::kNone) << row.name << " is plain wood";
      EXPECT_EQ(look.points + look.inlays, 0) << row.name << " is plain wood";
    }
    if (row.rank == 5) {
      EXPECT_GE(look.inlays, 6) << row.name;
      EXPECT_TRUE(look.metal && look.veneered) << row.name << " has metal fittings";
    }
    richness[row.rank].Add(Richness(look));
    finish[row.rank].Add(Finish(look));
  }
  // The poorest cue of a rank may equal the richest of the rank below but not fall short of it.
  for (int rank = 2; rank <= 5; ++rank) {
    EXPECT_GE(richness[rank].least, richness[rank - 1].most)
        << "a cue of rank " << rank << " holds less than one of rank " << rank - 1;
    EXPECT_GE(finish[rank].least, finish[rank - 1].most)
        << "a cue of rank " << rank << " has plainer wood or fittings than one of rank "
        << rank - 1;
  }
  // Equal values would pass every step of the loop, so one strict comparison makes sure there is a
  // rise at all.
  EXPECT_GT(finish[5].least, finish[1].most) << "the top cues are finer than the first";
}

}  // namespace
}  // namespace engine::table

namespace engine::render {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// One context and one renderer for every frame of the suite: building the programs is the slow
// part on a software renderer.
class CueOnTheTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    context_ = GlContext::Create({kWidth, kHeight, false, "test"}, context_error_);
    // Leaves the renderer and the target null; SetUp then skips each test before it can touch
    // them.
    if (!context_) return;
    renderer_ = std::make_unique<TableRenderer>(physics::StandardTable(), 1);
    target_ = std::make_unique<FrameTarget>(kWidth, kHeight, renderer_->Settings().samples,
                                            renderer_->Settings().smooth_edges);
  }
  static void TearDownTestSuite() {
    // Released in reverse order: GL objects can only be deleted while their context still exists.
    target_.reset();
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    if (!context_) GTEST_SKIP() << "no GL context: " << context_error_;
    std::string error;
    ASSERT_TRUE(renderer_->Ready(error)) << error;
  }

  // The cue ball near the foot rail and the cue laid up the table beside the rack, so that all
  // of it, butt and bumper included, lies over the cloth.
  static std::vector<std::uint8_t> Draw(const table::CueLook& look,
                                        const camera::CameraPose& camera) {
    target_->Bind();
    FrameScene scene = BreakScene(1).Scene();
    scene.balls[0].centre = {-30, scene.balls[0].centre.y, 85};
    scene.cue.cue_angle = std::numbers::pi / 2;  // toward the foot rail: the cue runs up the table
    scene.cue.pull_back = 0;
    scene.cue.cue_shown = true;
    scene.cue.cue_look = look;
    renderer_->Draw(scene, camera, kWidth, kHeight);
    return target_->ReadRgba();
  }
  static std::vector<std::uint8_t> DrawAiming(const table::CueLook& look) {
    return Draw(look, camera::AboveTable(static_cast<float>(kWidth) / kHeight));
  }
  // Straight down on the cue alone, its length across the frame.
  static std::vector<std::uint8_t> DrawClose(const table::CueLook& look) {
    camera::CameraPose close;
    close.eye = {-30, 110, 16};
    close.target = {-30, 0, 16};
    // The view runs straight down the y axis, so y cannot serve as up. With x up, z runs to the
    // right, which puts the tip, nearest the ball at z 85, on the right.
    close.up = {1, 0, 0};
    return Draw(look, close);
  }

  static inline std::unique_ptr<GlContext> context_;
  static inline std::string context_error_;
  static inline std::unique_ptr<TableRenderer> renderer_;
  static inline std::unique_ptr<FrameTarget> target_;
};

// Two looks that swap their forearm's and sleeve's colours: where either frame shows a part, the
// other shows the other colour, the forearm nearer the tip than the sleeve, and nothing else in
// the frame differs.
TEST_F(CueOnTheTable, TheCueIsShadedByItsLook) {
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
    // A pixel that leans +100 in the first frame and -100 in the second is forearm, as 100 > -100
    // + 60. The mirrored case is the sleeve, and cloth, equal in both frames, is neither.
    Part* part = a_lean > b_lean + kLean ? &forearm : b_lean > a_lean + kLean ? &sleeve : nullptr;
    if (part == nullptr) {
      if (as[i] != bs[i] || as[i + 1] != bs[i + 1] || as[i + 2] != bs[i + 2]) ++other;
      continue;
    }
    ++part->pixels;
    part->across += static_cast<double>((i / 4) % kWidth);
  }
  // These must stop the test, as the means below divide by the pixel counts.
  ASSERT_GT(forearm.pixels, 200) << "the forearm shows in its own colour";
  ASSERT_GT(sleeve.pixels, 100) << "the sleeve, at the butt, shows in its own colour";
  EXPECT_GT(forearm.across / forearm.pixels, sleeve.across / sleeve.pixels + 20)
      << "the forearm lies between the tip and the sleeve";
  EXPECT_LT(other, (forearm.pixels + sleeve.pixels) / 4) << "nothing but the butt changes";
}

// Each part of a look, changed alone, changes the cue on the table: none is lost between the
// file and the frame.
TEST_F(CueOnTheTable, EveryPartOfTheLookReachesTheFrame) {
  using table::CueColour;
  // Points, inlays, rings, veneer and wrap are all switched on, since a part that isn't drawn
  // can't show a change of its colour.
  table::CueLook full;
  full.points = 4;
  full.inlays = 4;
  full.rings = 2;
  full.veneered = true;
  full.wrap = table::CueWrap::kLinen;
  full.veneer = {0.9f, 0.9f, 0.9f};
  full.forearm = full.sleeve = {0.8f, 0.6f, 0.4f};  // light enough for its figure to show
  const CueColour green{0.1f, 0.7f, 0.2f};
  struct Case {
    const char* part;
    void (*change)(table::CueLook&, CueColour);
  } const cases[] = {
      {"tip", [](table::CueLook& l, CueColour c) { l.tip = c; }},
      {"ferrule", [](table::CueLook& l, CueColour c) { l.ferrule = c; }},
      {"shaft", [](table::CueLook& l, CueColour c) { l.shaft = c; }},
      {"joint", [](table::CueLook& l, CueColour c) { l.joint = c; }},
      {"forearm", [](table::CueLook& l, CueColour c) { l.forearm = c; }},
      {"point", [](table::CueLook& l, CueColour c) { l.point = c; }},
      {"veneer", [](table::CueLook& l, CueColour c) { l.veneer = c; }},
      {"wrap colour", [](table::CueLook& l, CueColour c) { l.wrap_colour = c; }},
      {"ring", [](table::CueLook& l, CueColour c) { l.ring = c; }},
      {"sleeve", [](table::CueLook& l, CueColour c) { l.sleeve = c; }},
      {"inlay", [](table::CueLook& l, CueColour c) { l.inlay = c; }},
      {"cap", [](table::CueLook& l, CueColour c) { l.cap = c; }},
      {"points", [](table::CueLook& l, CueColour) { l.points = 6; }},
      {"inlays", [](table::CueLook& l, CueColour) { l.inlays = 7; }},
      {"rings", [](table::CueLook& l, CueColour) { l.rings = 3; }},
      {"veneered", [](table::CueLook& l, CueColour) { l.veneered = false; }},
      {"wrap", [](table::CueLook& l, CueColour) { l.wrap = table::CueWrap::kLeather; }},
      {"figure", [](table::CueLook& l, CueColour) { l.figure = table::CueFigure::kFlame; }},
      {"metal", [](table::CueLook& l, CueColour) { l.metal = true; }},
  };
  const auto before = DrawClose(full);
  for (const Case& c : cases) {
    table::CueLook changed = full;
    c.change(changed, green);
    const auto after = DrawClose(changed);
    int pixels = 0;
    for (std::size_t i = 0; i < before.size(); i += 4) {
      const int diff = std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) +
                       std::abs(before[i + 2] - after[i + 2]);
      // Differences of 8 in each channel sum to 24 and do not count; 9, 8 and 8 do. Slight changes
      // of shade are thus ignored.
      if (diff > 24) ++pixels;
    }
    EXPECT_GE(pixels, 6) << "the " << c.part << " of the look does not show on the table";
  }
}

}  // namespace
}  // namespace engine::render
