#pragma once
// A cue's look: the few colours and counts from which both its picture in the shop and its model
// on the table are drawn. Each cue's look is the object template its row names as the model file
// ("obj/cue_05/cue_5_3" is assets/obj/cue_05/cue_5_3.xml):
//
//   <object class="cue">
//     <look rank="3" tip="#1f4e8c" ferrule="#f2ead8" shaft="#e6cf9c" joint="#c9a24a"
//           forearm="#6b1f1a" figure="flame" points="4" point="#101010" veneer="#ffcf4d"
//           wrap="leather" wrap_colour="#1a1a1a" rings="2" ring="#c9a24a" metal="true"
//           sleeve="#6b1f1a" inlays="4" inlay="#f4efe4" cap="#101010"/>
//   </object>
//
// Colours are sRGB as written. An attribute left out keeps the plain cue's value.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::table {

struct CueColour {
  float r = 0, g = 0, b = 0;  // sRGB, 0 to 1
  friend bool operator==(const CueColour&, const CueColour&) = default;
};

enum class CueWrap { kNone, kLinen, kLeather };  // kNone: the forearm's wood runs to the sleeve

// The figure of the butt's wood, from the plainest: even, fine lines along the cue, the shimmering
// bands of curly wood across it, the swirls of a burl.
enum class CueFigure { kPlain, kStraight, kFlame, kBurl };

struct CueLook {
  std::string file;                        // the template it was read from; empty for the plain cue
  int rank = 1;                            // 1 to 5
  CueColour tip{0.17f, 0.42f, 0.69f};      // chalked leather
  CueColour ferrule{0.96f, 0.94f, 0.89f};  // the white sleeve under the tip
  CueColour shaft{0.91f, 0.82f, 0.63f};    // maple
  CueColour joint{0.35f, 0.20f, 0.09f};    // the collar where the two halves screw together
  CueColour forearm{0.35f, 0.20f, 0.09f};  // the butt's wood above the wrap
  CueColour point{0.06f, 0.09f, 0.13f};    // the long inlaid points up the forearm
  CueColour veneer{0.06f, 0.09f, 0.13f};   // the thin edge round each point
  CueColour wrap_colour{0.06f, 0.09f, 0.13f};
  CueColour ring{1.0f, 0.81f, 0.30f};     // the thin rings either side of the wrap
  CueColour sleeve{0.35f, 0.20f, 0.09f};  // the butt below the wrap
  CueColour inlay{1.0f, 0.81f, 0.30f};    // the diamonds set along the sleeve
  CueColour cap{0.06f, 0.09f, 0.13f};     // the rubber bumper
  CueWrap wrap = CueWrap::kNone;
  CueFigure figure = CueFigure::kPlain;  // of the forearm and the sleeve
  int points = 0;                        // round the cue, 0 to kMostPoints
  int inlays = 0;                        // in a row along the sleeve, 0 to kMostInlays
  int rings = 0;                         // on each side of the wrap, 0 to kMostRings
  bool veneered = false;                 // the points have an edge of their own colour
  bool metal = false;                    // the joint and the rings are polished metal, not plastic
};

constexpr int kMostPoints = 8;
constexpr int kMostInlays = 8;
constexpr int kMostRings = 3;

// Where each part of a cue begins, as the fraction of its length from the tip; the butt's end is
// 1. The picture maker lays the cue out by the same fractions.
struct CueLayout {
  static constexpr float kLength = 128;  // table units: 147 cm
  static constexpr float kFerrule = 0.008f;
  static constexpr float kShaft = 0.028f;
  static constexpr float kJoint = 0.49f;
  static constexpr float kForearm = 0.505f;
  static constexpr float kPointTips = 0.56f;  // the points rise from the wrap's rings to here
  static constexpr float kWrap = 0.72f;
  static constexpr float kSleeve = 0.88f;
  static constexpr float kCap = 0.985f;
  static constexpr float kRingWidth = 0.005f;  // one ring, and the gap after it
};

// The cue's radius along it, table units at fractions from the tip: the shaft swells slowly to
// the joint, the butt faster to its end. Straight between the stations.
struct CueStation {
  float at, radius;
};
inline constexpr CueStation kCueProfile[] = {
    {0.0f, 0.55f},  {0.30f, 0.60f}, {0.49f, 0.80f},  {0.505f, 0.84f},
    {0.72f, 1.05f}, {0.88f, 1.22f}, {0.985f, 1.30f}, {1.0f, 1.27f},
};

// A line of the problem list: the template path and what was wrong.
using CueLookProblem = std::function<void(std::string)>;

// The look a template names. A missing or unreadable template gives the plain cue; every fault is
// told to `problem`, with the file and line where it has one.
CueLook ReadCueLook(const std::filesystem::path& assets, std::string_view file,
                    const CueLookProblem& problem);

// The looks of the assets, each read once on first use and kept for the run, so that a template's
// faults are told once.
class CueLookShelf {
 public:
  CueLookShelf(std::filesystem::path assets, CueLookProblem problem)
      : assets_(std::move(assets)), problem_(std::move(problem)) {}

  const CueLook& Get(std::string_view file);

 private:
  std::filesystem::path assets_;
  CueLookProblem problem_;
  std::map<std::string, CueLook, std::less<>> looks_;
};

}  // namespace engine::table
