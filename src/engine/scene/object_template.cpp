/*
 * Reads one template file into a Placement, leaving its name and position at their defaults. Only
 * a file that fails to load or has the wrong root gives no result; later problems are recorded and
 * the rest is kept. Parts and facing are read before the class is looked up, so a template of
 * unknown class still has them.
 */
#include "engine/scene/object_template.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/text_values.h"
#include "engine/scene/xml_file.h"

namespace engine::scene {
namespace {

void ReadParts(const XmlFile& file, pugi::xml_node root, Placement& placement,
               ProblemList& problems) {
  for (const pugi::xml_node part : root.children("part")) {
    platform::SubObject sub;
    sub.name = part.attribute("name").value();
    sub.model = part.attribute("model").value();
    if (sub.name.empty()) {
      problems.Add(file.At(part) + ": a part names no sub-object");
      continue;
    }
    const auto same = [&](const platform::SubObject& s) { return s.name == sub.name; };
    // The first part of a name wins. Names must be unique because EntityObject::ShowSubObject
    // changes the first match and stops.
    if (std::any_of(placement.parts.begin(), placement.parts.end(), same)) {
      problems.Add(file.At(part) + ": part \"" + sub.name + "\" comes twice");
      continue;
    }
    if (const pugi::xml_attribute shown = part.attribute("shown")) {
      const auto flag = ParseFlag(shown.value());
      if (!flag) problems.Add(file.At(part) + ": \"shown\" wants true or false");
      // A malformed flag hides the part, while a missing attribute leaves the default of
      // SubObject.
      sub.shown = flag.value_or(false);
    }
    placement.parts.push_back(std::move(sub));
  }
}

}  // namespace

std::optional<Placement> ReadObjectTemplate(const std::filesystem::path& root,
                                            std::string_view path, const ClassRegistry& classes,
                                            ProblemList& problems) {
  std::string error;
  // The nodes used below are handles into this document, so it must live until reading is done.
  // The placement keeps its own copies of the strings.
  const std::unique_ptr<XmlFile> file = XmlFile::Load(root, path, error);
  if (!file) {
    problems.Add(error);
    return std::nullopt;
  }
  const pugi::xml_node element = file->Root();
  if (std::string_view(element.name()) != "object") {
    problems.Add(file->At(element) + ": an object template holds one <object>");
    return std::nullopt;
  }
  Placement placement;
  placement.class_name = element.attribute("class").value();
  placement.where = file->At(element);
  ReadParts(*file, element, placement, problems);
  ReadFacing(*file, element, placement, problems);
  const auto cls = classes.find(placement.class_name);
  if (cls == classes.end()) {
    problems.Add(file->At(element) + ": unknown class \"" + placement.class_name + "\"");
    // The empty name marks the template as having no class. Volume and properties are skipped,
    // since both are checked against a class.
    placement.class_name.clear();
    return placement;
  }
  ReadVolume(*file, element, cls->second, placement, problems);
  // `part` is reserved because ReadParts has dealt with those children. `name` and `at` are not,
  // so here they count as properties of the class.
  ReadClassProperties(*file, element, cls->second, {{"class", "forward", "up"}, {"part"}},
                      placement, problems);
  return placement;
}

}  // namespace engine::scene
