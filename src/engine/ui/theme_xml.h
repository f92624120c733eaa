#pragma once
// Readers of the files every package shares: the theme and the named animations.

#include <string>
#include <vector>

#include "engine/ui/animation.h"
#include "engine/ui/layout_xml.h"
#include "engine/ui/theme.h"

namespace engine::ui {

// Adds the tokens of a theme file; what cannot be read goes to `problems` with its line.
void ReadTheme(const XmlFile& file, Theme& theme, std::vector<std::string>& problems);
// Adds the animations of an animations file.
void ReadAnimations(const XmlFile& file, const Theme& theme, AnimationLibrary& animations,
                    std::vector<std::string>& problems);

}  // namespace engine::ui
