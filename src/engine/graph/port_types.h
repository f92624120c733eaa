#pragma once
// The value types of ports, and what may be wired to what.

#include <string>
#include <string_view>
#include <vector>

#include "platform/graph.h"

namespace engine::graph {

// "any", "float" or "string", as graph files and messages name them.
std::string_view TypeName(platform::PortType type);

// A value fits a port when it is the flag true on "any", a number on "float", a text on "string".
bool Fits(platform::PortType type, const platform::Value& value);

// An output reaches an input of its own type, or any "any" input (which drops the value).
bool Connects(platform::PortType output, platform::PortType input);

// What a value holds, for messages: "a flag", "a number", "a text", "nothing".
std::string_view KindOf(const platform::Value& value);

const platform::Port* FindPort(const std::vector<platform::Port>& ports, std::string_view name);

}  // namespace engine::graph
