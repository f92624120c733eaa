#pragma once
// What the synth writes: every sound by the game's own name, and how it is encoded.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "synth/dsp.h"

namespace synth {

struct Sound {
  std::string_view name;  // the game's name for it
  std::string_view file;  // under the assets folder, as the game's sound list gives it
  bool loop;              // played looped, so its ends must join
  double quality;         // Vorbis quality, -0.1 to 1
  std::function<std::vector<Samples>()> make;
};

const std::vector<Sound>& Catalogue();

// Renders and writes every sound under `assets`, then reads
// each loop back and checks its join. Returns the problems found, empty on success.
std::vector<std::string> WriteAll(const std::filesystem::path& assets);

}  // namespace synth
