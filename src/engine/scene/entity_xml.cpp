/*
 * Fills in the parts of a Placement that scenes and object templates have in common. The readers
 * record a problem with its file and line and return normally, so one bad attribute does not stop
 * the rest of the element from being read. The placement's class name must be set before
 * ReadVolume and ReadClassProperties, which quote it in their messages.
 */
#include "engine/scene/entity_xml.h"

#include "engine/scene/text_values.h"

namespace engine::scene {
namespace {

// Being string_views, these compare by content with the char pointers that pugixml returns; two
// plain pointers would compare by address.
constexpr std::string_view kBox = "box";
constexpr std::string_view kSphere = "sphere";

// A missing attribute counts as success and leaves `out` alone; false means only that the text was
// there and malformed.
bool ReadVector(const XmlFile& file, pugi::xml_node element, const char* name, platform::Vec3& out,
                ProblemList& problems) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return true;
  const auto v = ParseVec3(attribute.value());
  if (!v) {
    problems.Add(file.At(element) + ": \"" + name + "\" wants three numbers, not \"" +
                 attribute.value() + "\"");
    return false;
  }
  out = *v;
  return true;
}

bool ReadOneVolume(const XmlFile& file, pugi::xml_node child, Volume& volume,
                   ProblemList& problems) {
  if (child.name() == kBox) {
    const auto size = ParseVec3(child.attribute("size").value());
    if (!size || (*size)[0] <= 0 || (*size)[1] <= 0 || (*size)[2] <= 0) {
      problems.Add(file.At(child) + ": a box wants size=\"w h d\", three numbers above 0");
      return false;
    }
    volume = {Volume::Shape::kBox, *size, 0};
    return true;
  }
  // The caller passes only boxes and spheres, so what is no box is a sphere here.
  const auto radius = ParseNumber(child.attribute("radius").value());
  if (!radius || *radius <= 0) {
    problems.Add(file.At(child) + ": a sphere wants radius=\"r\", a number above 0");
    return false;
  }
  volume = {Volume::Shape::kSphere, {}, *radius};
  return true;
}

}  // namespace

void ReadFacing(const XmlFile& file, pugi::xml_node element, Placement& placement,
                ProblemList& problems) {
  // Work starts from copies of the current pair, so one attribute given alone is checked against
  // the other's default. With forward="0 1 0" and no `up`, both point along (0,1,0), the cross
  // product is zero, and the placement keeps its defaults.
  platform::Vec3 forward = placement.forward;
  platform::Vec3 up = placement.up;
  if (!ReadVector(file, element, "forward", forward, problems) ||
      !ReadVector(file, element, "up", up, problems)) {
    return;
  }
  const auto unit_forward = Unit(forward);
  const auto right = unit_forward ? Unit(Cross(up, *unit_forward)) : std::nullopt;
  if (!right) {
    problems.Add(file.At(element) + ": \"forward\" and \"up\" want two directions that differ");
    return;
  }
  placement.forward = *unit_forward;
  placement.up = Cross(*unit_forward, *right);
}

void ReadVolume(const XmlFile& file, pugi::xml_node element, const platform::EntityClass& cls,
                Placement& placement, ProblemList& problems) {
  int count = 0;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (child.name() != kBox && child.name() != kSphere) continue;
    // Counted before any check, so a malformed volume is reported for its own fault and not again
    // below as a missing one. The first volume decides, even when it is malformed; later ones are
    // only reported.
    if (++count > 1) {
      problems.Add(file.At(child) + ": an entity has one volume");
      continue;
    }
    if (!cls.trigger) {
      problems.Add(file.At(child) + ": class \"" + placement.class_name +
                   "\" is no trigger and takes no volume");
      continue;
    }
    ReadOneVolume(file, child, placement.volume, problems);
  }
  if (cls.trigger && count == 0) {
    problems.Add(file.At(element) + ": trigger class \"" + placement.class_name +
                 "\" wants a <box> or a <sphere>");
  }
}

void ReadClassProperties(const XmlFile& file, pugi::xml_node element,
                         const platform::EntityClass& cls, ReservedNames reserved,
                         Placement& placement, ProblemList& problems) {
  // Without these two names the volume's element would be reported as an unknown property group.
  // `reserved` is a copy, so the caller's lists do not grow.
  reserved.children.push_back(kBox);
  reserved.children.push_back(kSphere);
  // The defaults must be in place before the overrides are read, because they decide which names
  // exist and what kind each value has.
  placement.properties = cls.properties;
  ReadProperties(file, element, "class \"" + placement.class_name + "\"", reserved,
                 placement.properties, problems);
}

}  // namespace engine::scene
