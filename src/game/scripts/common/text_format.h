#pragma once
// Numbers and values as texts that travel: whole numbers without a fraction.

#include <string>

#include "platform/value.h"

namespace game {

// 12 gives "12", 12.5 gives "12.5".
std::string FormatNumber(double number);

// A value's text: numbers as above, flags as "true" or "false", absent as "".
std::string ValueText(const platform::Value& value);

}  // namespace game
