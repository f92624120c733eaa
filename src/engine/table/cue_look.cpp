/*
 * Turns the attributes of one XML element into a CueLook and keeps the result by file name.
 * CueLookShelf::Get calls ReadCueLook on the first request for a name; that loads the template,
 * checks the attribute names, then has a LookReader overwrite the defaults of a fresh CueLook one
 * field at a time. The parsers return nothing for text they don't know, and the reader turns that
 * into a fault and leaves the field alone, so one bad value never costs the others.
 */
#include "engine/table/cue_look.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "engine/scene/text_values.h"
#include "engine/scene/xml_file.h"

namespace engine::table {
namespace {

// Serves only the check for unknown names in ReadCueLook. An attribute read there but not listed
// here would still take effect, yet be reported as no part of a look.
constexpr std::string_view kAttributes[] = {"rank",    "tip",         "ferrule", "shaft", "joint",
                                            "forearm", "figure",      "points",  "point", "veneer",
                                            "wrap",    "wrap_colour", "rings",   "ring",  "metal",
                                            "sleeve",  "inlays",      "inlay",   "cap"};

// Takes exactly '#' and six hex digits of either case. "#ff8000" gives 255, 128 and 0, so about 1,
// 0.502 and 0.
std::optional<CueColour> ParseColour(std::string_view text) {
  // The length check also keeps every substr below within the text.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    for (const char c : text.substr(1 + 2 * i, 2)) {
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return CueColour{channels[0], channels[1], channels[2]};
}

std::optional<CueWrap> ParseWrap(std::string_view text) {
  if (text == "none") return CueWrap::kNone;
  if (text == "linen") return CueWrap::kLinen;
  if (text == "leather") return CueWrap::kLeather;
  return std::nullopt;
}

std::optional<CueFigure> ParseFigure(std::string_view text) {
  if (text == "plain") return CueFigure::kPlain;
  if (text == "straight") return CueFigure::kStraight;
  if (text == "flame") return CueFigure::kFlame;
  if (text == "burl") return CueFigure::kBurl;
  return std::nullopt;
}

std::optional<bool> ParseFlag(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// Holds references to the file and the problem callback, so it must not outlive the ReadCueLook
// call that makes it.
class LookReader {
 public:
  LookReader(const scene::XmlFile& file, pugi::xml_node look, const CueLookProblem& problem)
      : file_(file), look_(look), problem_(problem) {}

  void Colour(const char* name, CueColour& into) const {
    const pugi::xml_attribute a = look_.attribute(name);
    if (!a) return;
    if (const auto colour = ParseColour(a.value())) {
      into = *colour;
    } else {
      Fault(std::string("\"") + name + "\" wants a colour #rrggbb, not \"" + a.value() + "\"");
    }
  }

  void Count(const char* name, int least, int most, int& into) const {
    const pugi::xml_attribute a = look_.attribute(name);
    if (!a) return;
    const auto number = scene::ParseNumber(a.value());
    // The range is tested before the cast, since converting a double too large for int is
    // undefined. For "points", 0 to 8, "9" fails the range and "2.5" fails the last test, as it
    // truncates to 2.
    if (number && *number >= least && *number <= most && *number == static_cast<int>(*number)) {
      into = static_cast<int>(*number);
    } else {
      Fault(std::string("\"") + name + "\" wants a whole number from " + std::to_string(least) +
            " to " + std::to_string(most) + ", not \"" + a.value() + "\"");
    }
  }

  // One of the words `parse` knows, which `words` lists for the fault.
  template <typename T, typename Parse>
  void Word(const char* name, Parse parse, const char* words, T& into) const {
    const pugi::xml_attribute a = look_.attribute(name);
    if (!a) return;
    if (const std::optional<T> value = parse(a.value())) {
      into = *value;
    } else {
      Fault(std::string("\"") + name + "\" wants " + words + ", not \"" + a.value() + "\"");
    }
  }

  void Fault(const std::string& what) const { problem_(file_.At(look_) + ": " + what); }

 private:
  const scene::XmlFile& file_;
  pugi::xml_node look_;
  const CueLookProblem& problem_;
};

}  // namespace

CueLook ReadCueLook(const std::filesystem::path& assets, std::string_view file,
                    const CueLookProblem& problem) {
  std::string error;
  const std::unique_ptr<scene::XmlFile> xml = scene::XmlFile::Load(assets, file, error);
  if (!xml) {
    problem("cue look " + error);
    return {};
  }
  // The node is a handle into the document that xml owns, so xml has to stay alive until the last
  // attribute is read.
  const pugi::xml_node look = xml->Root().child("look");
  if (std::string_view(xml->Root().name()) != "object" || !look) {
    problem(xml->At(xml->Root()) + ": a cue's template holds <object> with a <look>");
    return {};
  }
  CueLook out;
  // Set once a look element is found, so a look with faulty attributes still carries its
  // template's name, while the early returns leave it empty.
  out.file = std::string(file);
  const LookReader read(*xml, look, problem);
  for (const pugi::xml_attribute a : look.attributes()) {
    if (std::find(std::begin(kAttributes), std::end(kAttributes), std::string_view(a.name())) ==
        std::end(kAttributes)) {
      read.Fault(std::string("\"") + a.name() + "\" is no part of a cue's look");
    }
  }
  read.Count("rank", 1, 5, out.rank);
  read.Colour("tip", out.tip);
  read.Colour("ferrule", out.ferrule);
  read.Colour("shaft", out.shaft);
  read.Colour("joint", out.joint);
  read.Colour("forearm", out.forearm);
  read.Word("figure", ParseFigure, "plain, straight, flame or burl", out.figure);
  read.Colour("point", out.point);
  // Presence alone decides: a veneer with a malformed colour is reported, but still counts as
  // veneered and keeps the default edge colour.
  out.veneered = static_cast<bool>(look.attribute("veneer"));
  read.Colour("veneer", out.veneer);
  read.Word("wrap", ParseWrap, "none, linen or leather", out.wrap);
  read.Colour("wrap_colour", out.wrap_colour);
  read.Colour("ring", out.ring);
  read.Word("metal", ParseFlag, "true or false", out.metal);
  read.Colour("sleeve", out.sleeve);
  read.Colour("inlay", out.inlay);
  read.Colour("cap", out.cap);
  read.Count("points", 0, kMostPoints, out.points);
  read.Count("inlays", 0, kMostInlays, out.inlays);
  read.Count("rings", 0, kMostRings, out.rings);
  return out;
}

const CueLook& CueLookShelf::Get(std::string_view file) {
  const auto known = looks_.find(file);
  if (known != looks_.end()) return known->second;
  // A failed read is stored too, as the plain cue, so a missing template isn't tried again. Map
  // nodes don't move, so references handed out earlier survive later insertions.
  return looks_.emplace(std::string(file), ReadCueLook(assets_, file, problem_)).first->second;
}

}  // namespace engine::table
