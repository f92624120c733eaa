#pragma once
// The parts that a scene's <entity> and an object template's <object> share: the class, the
// facing, the trigger volume and the property overrides.

#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/scene/placement.h"
#include "engine/scene/problem_list.h"
#include "engine/scene/property_xml.h"
#include "engine/scene/xml_file.h"
#include "platform/scene.h"

namespace engine::scene {

using ClassRegistry = std::map<std::string, platform::EntityClass, std::less<>>;

// Reads the attributes `forward` and `up` into a right-angled pair of unit vectors. A missing
// one keeps its default; a bad or parallel pair is recorded and leaves both as they were.
void ReadFacing(const XmlFile& file, pugi::xml_node element, Placement& placement,
                ProblemList& problems);

// Reads a <box size="w h d"/> or <sphere radius="r"/> child into the volume, and checks it
// against the class: a trigger class needs one, any other class takes none.
void ReadVolume(const XmlFile& file, pugi::xml_node element, const platform::EntityClass& cls,
                Placement& placement, ProblemList& problems);

// The class's defaults overridden by the element, whose own names are `reserved`; the volume's
// children are reserved as well.
void ReadClassProperties(const XmlFile& file, pugi::xml_node element,
                         const platform::EntityClass& cls, ReservedNames reserved,
                         Placement& placement, ProblemList& problems);

}  // namespace engine::scene
