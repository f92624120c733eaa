#pragma once
// Names that other players chose, on labels that have room for so much: shown as safe plain text
// and, when wider than the label, cut at the end to the widest start that its box holds with "…"
// after it, measured at the label's font as it is drawn. A name of wide letters so loses more
// characters than one of narrow letters, and both fit.

#include <string>
#include <string_view>

#include "platform/ui.h"

namespace game {

// The name as the label can show it whole.
std::string FitName(const platform::Control& label, std::string_view name);
// The label shows the name so.
void ShowName(platform::Control* label, std::string_view name);

}  // namespace game
