#pragma once
// The network match service: rooms, the duel search, the arena and the link to a peer.

#include <string_view>

namespace platform {

class NetMatch {
 public:
  virtual ~NetMatch() = default;
  // Tells the arena that this player has just got a cue, so other players' notices show it.
  virtual void ReportCueObtained(std::string_view cue) = 0;
};

}  // namespace platform
