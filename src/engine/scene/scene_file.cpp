/*
 * Flattens a scene file and its includes into one list of placements. ReadBody walks the elements
 * of a file and hands them to ReadEntity or Include, and Include loads another file and calls
 * ReadBody again, so included entities land where the include stands. The readers of all depths
 * share `placements` and `chain`. ReadSceneFile must put the outermost path on the chain before
 * reading, or a scene that includes itself would be read a second time before the loop is noticed.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/text_values.h"
#include "engine/scene/xml_file.h"

namespace engine::scene {
namespace {

// Include chains deeper than this are taken for a loop that the path check missed.
constexpr std::size_t kMaxIncludeDepth = 16;

// Keeps references to the caller's root, classes and problems, so it must not outlive the
// ReadSceneFile call that makes it.
class SceneReader {
 public:
  SceneReader(const std::filesystem::path& root, const ClassRegistry& classes,
              ProblemList& problems)
      : root_(root), classes_(classes), problems_(problems) {}

  void ReadBody(const XmlFile& file, const std::function<void(double)>& progress) {
    // Counted first so that progress is a fraction: four elements report 0.25, 0.5, 0.75 and 1.
    // Both loops skip comments and text, and rejected elements count too, so `done` ends equal to
    // `total`. With no elements the division is never reached.
    std::size_t total = 0;
    for (const pugi::xml_node child : file.Root().children()) {
      total += child.type() == pugi::node_element ? 1 : 0;
    }
    std::size_t done = 0;
    for (const pugi::xml_node child : file.Root().children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = child.name();
      if (name == "entity") {
        ReadEntity(file, child);
      } else if (name == "include") {
        Include(file, child);
      } else {
        problems_.Add(file.At(child) + ": a scene holds <entity> and <include>, not <" +
                      std::string(name) + ">");
      }
      if (progress) progress(static_cast<double>(++done) / static_cast<double>(total));
    }
  }

  std::vector<Placement> placements;
  std::vector<std::string> chain;  // the files being read, outermost first

 private:
  // An entity without a known class is dropped, since nothing could check its properties. Any
  // other fault is recorded and the entity is kept with the default in place of the bad value.
  void ReadEntity(const XmlFile& file, pugi::xml_node element) {
    const std::string class_name = element.attribute("class").value();
    if (class_name.empty()) {
      problems_.Add(file.At(element) + ": an entity names no class");
      return;
    }
    const auto cls = classes_.find(class_name);
    if (cls == classes_.end()) {
      problems_.Add(file.At(element) + ": unknown class \"" + class_name + "\"");
      return;
    }
    Placement placement;
    placement.class_name = class_name;
    // Only a missing attribute falls back to the class name; name="" gives an empty name.
    placement.name = element.attribute("name") ? element.attribute("name").value() : class_name;
    placement.where = file.At(element);
    if (const pugi::xml_attribute at = element.attribute("at")) {
      if (const auto position = ParseVec3(at.value())) {
        placement.position = *position;
      } else {
        problems_.Add(file.At(element) + ": \"at\" wants three numbers, not \"" + at.value() +
                      "\"");
      }
    }
    ReadFacing(file, element, placement, problems_);
    ReadVolume(file, element, cls->second, placement, problems_);
    // These attributes are read above or by ReadFacing; if they were not reserved, they would be
    // reported as unknown properties.
    ReadClassProperties(file, element, cls->second, {{"class", "name", "at", "forward", "up"}, {}},
                        placement, problems_);
    placements.push_back(std::move(placement));
  }

  void Include(const XmlFile& file, pugi::xml_node element) {
    const std::string path = element.attribute("path").value();
    if (path.empty()) {
      problems_.Add(file.At(element) + ": an include names no path");
      return;
    }
    // The chain holds only the files now open, so including one file twice side by side is allowed
    // and places its entities twice. Paths are compared as text, so a loop that spells one file in
    // two ways passes the search and is ended by the depth limit. The outermost file counts, so at
    // most 16 files are open at once.
    if (std::find(chain.begin(), chain.end(), path) != chain.end() ||
        chain.size() >= kMaxIncludeDepth) {
      problems_.Add(file.At(element) + ": \"" + path + "\" includes itself");
      return;
    }
    std::string error;
    const std::unique_ptr<XmlFile> included = XmlFile::Load(root_, path, error);
    if (!included) {
      problems_.Add(file.At(element) + ": cannot include: " + error);
      return;
    }
    if (std::string_view(included->Root().name()) != "scene") {
      problems_.Add(included->At(included->Root()) + ": a scene file holds one <scene>");
      return;
    }
    // Push and pop must stay paired around the read; a path left behind would make a later include
    // of the same file look like a loop.
    chain.push_back(path);
    // No progress is passed on, because the fractions of an inner file would make the outer one
    // jump back. A whole include counts as one step.
    ReadBody(*included, {});
    chain.pop_back();
  }

  const std::filesystem::path& root_;
  const ClassRegistry& classes_;
  ProblemList& problems_;
};

}  // namespace

std::optional<std::vector<Placement>> ReadSceneFile(const std::filesystem::path& root,
                                                    std::string_view path,
                                                    const ClassRegistry& classes,
                                                    ProblemList& problems,
                                                    const std::function<void(double)>& progress) {
  if (progress) progress(0);
  std::string error;
  const std::unique_ptr<XmlFile> file = XmlFile::Load(root, path, error);
  if (!file) {
    problems.Add(error);
    return std::nullopt;
  }
  if (std::string_view(file->Root().name()) != "scene") {
    problems.Add(file->At(file->Root()) + ": a scene file holds one <scene>");
    return std::nullopt;
  }
  SceneReader reader(root, classes, problems);
  reader.chain.emplace_back(path);
  reader.ReadBody(*file, progress);
  // Reports the end for a scene without elements too, where ReadBody reports nothing. After a
  // failed load, 1 is never reported.
  if (progress) progress(1);
  // The move is needed: a member of a local object is not moved from implicitly, so the whole list
  // would be copied.
  return std::move(reader.placements);
}

}  // namespace engine::scene
