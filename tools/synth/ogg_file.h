#pragma once
// Ogg Vorbis files of one or two channels at the synth's rate.

#include <filesystem>
#include <optional>
#include <vector>

#include "synth/dsp.h"

namespace synth {

// Channels of equal length; quality from -0.1 (smallest) to 1 (best). False when the file
// cannot be written.
bool WriteOgg(const std::filesystem::path& file, const std::vector<Samples>& channels,
              double quality);

// The decoded channels, or nothing when the file is not Ogg Vorbis.
std::optional<std::vector<Samples>> ReadOgg(const std::filesystem::path& file);

}  // namespace synth
