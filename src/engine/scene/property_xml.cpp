/*
 * Overrides a tree of defaults with the text of an XML element, using the tree itself as the
 * schema. ReadProperties starts at the outermost element, ReadGroup walks attributes and then
 * child groups, and ReadAs turns each text into the kind of value already there. No new name is
 * ever added to the tree, and a misfit is recorded while the walk goes on.
 */
#include "engine/scene/property_xml.h"

#include <algorithm>
#include <string>

#include "engine/scene/text_values.h"

namespace engine::scene {
namespace {

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives nullopt when the text does not fit the kind of `current`. A number or flag that fails to
// parse does not fall through to being a text.
std::optional<platform::Tree> ReadAs(const platform::Tree& current, std::string_view text) {
  if (current.IsNumber()) {
    if (const auto number = ParseNumber(text)) return platform::Tree(*number);
    return std::nullopt;
  }
  if (current.IsBool()) {
    if (const auto flag = ParseFlag(text)) return platform::Tree(*flag);
    return std::nullopt;
  }
  if (current.IsArray()) {
    const auto numbers = ParseNumbers(text);
    const auto& defaults = current.AsArray();
    const bool numeric = std::all_of(defaults.begin(), defaults.end(),
                                     [](const platform::Tree& t) { return t.IsNumber(); });
    // With a default of three numbers, "4 5" is refused because 2 differs from 3; with an empty
    // default it gives a list of two. A list holding anything but numbers cannot be overridden.
    if (!numbers || !numeric || (!defaults.empty() && numbers->size() != defaults.size())) {
      return std::nullopt;
    }
    platform::Tree::Array list;
    for (double n : *numbers) list.emplace_back(n);
    return platform::Tree(std::move(list));
  }
  if (current.IsString() || current.IsNull()) return platform::Tree(std::string(text));
  return std::nullopt;
}

// Words for the message when ReadAs refuses a text; keep the two in step when a kind is added.
std::string KindOf(const platform::Tree& t) {
  if (t.IsNumber()) return "a number";
  if (t.IsBool()) return "true or false";
  if (t.IsArray() && t.AsArray().empty()) return "a list of numbers";
  if (t.IsArray()) return std::to_string(t.AsArray().size()) + " numbers";
  return "a text";
}

void ReadGroup(const XmlFile& file, pugi::xml_node element, std::string_view owner,
               const ReservedNames* reserved, platform::Tree& group, ProblemList& problems) {
  for (const pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    // `reserved` is null below the outermost element, so a nested group may have a property called
    // "class" even where the outer element keeps that name for itself.
    if (reserved != nullptr && Contains(reserved->attributes, name)) continue;
    const platform::Tree* existing = group.Find(name);
    // A group cannot be set from an attribute, nor a plain value from a child element; the loop
    // over children makes the opposite test.
    if (existing == nullptr || existing->IsObject()) {
      problems.Add(file.At(element) + ": " + std::string(owner) + " has no property \"" +
                   std::string(name) + "\"");
      continue;
    }
    if (auto value = ReadAs(*existing, attribute.value())) {
      group[name] = std::move(*value);
    } else {
      problems.Add(file.At(element) + ": property \"" + std::string(name) + "\" of " +
                   std::string(owner) + " wants " + KindOf(*existing) + ", not \"" +
                   attribute.value() + "\"");
    }
  }
  for (const pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (reserved != nullptr && Contains(reserved->children, name)) continue;
    const platform::Tree* existing = group.Find(name);
    if (existing == nullptr || !existing->IsObject()) {
      problems.Add(file.At(child) + ": " + std::string(owner) + " has no property group \"" +
                   std::string(name) + "\"");
      continue;
    }
    // A group that appears twice is applied twice in document order, so the later value stands.
    ReadGroup(file, child, owner, nullptr, group[name], problems);
  }
}

}  // namespace

void ReadProperties(const XmlFile& file, pugi::xml_node element, std::string_view owner,
                    const ReservedNames& reserved, platform::Tree& properties,
                    ProblemList& problems) {
  // A class without a property object gets an empty one, so that each name not reserved is
  // reported as unknown.
  if (!properties.IsObject()) properties = platform::Tree::Object{};
  ReadGroup(file, element, owner, &reserved, properties, problems);
}

}  // namespace engine::scene
