#pragma once
// Reads per-placement overrides of typed property defaults from an element of a data file.
//
// Each attribute sets the property of its name; each child element overrides the group of its
// name the same way, to any depth. A value is read as the kind of its default: a number, a flag
// ("true", "false", "1", "0"), a list of numbers ("0 2.5 -50") of the default's length (any
// length when the default is empty), or a text (also for a null default).

#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/problem_list.h"
#include "engine/scene/xml_file.h"
#include "platform/tree.h"

namespace engine::scene {

// Names that the element's reader takes for itself on the outermost element.
struct ReservedNames {
  std::vector<std::string_view> attributes;
  std::vector<std::string_view> children;
};

// `owner` names what the properties belong to in messages ("class \"createball\""). A name with
// no default, or a value that does not fit its default, is recorded with its line and leaves the
// default as it was.
void ReadProperties(const XmlFile& file, pugi::xml_node element, std::string_view owner,
                    const ReservedNames& reserved, platform::Tree& properties,
                    ProblemList& problems);

}  // namespace engine::scene
