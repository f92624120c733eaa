#pragma once
// Profiles kept by the game server. Answers come back later through the match manager.

#include <string_view>

namespace platform {

class ServerProfiles {
 public:
  virtual ~ServerProfiles() = default;
  // Asks for player profiles: the own one when `own`, else a batch of other players'.
  virtual void RequestProfiles(std::string_view cue, bool own) = 0;
};

}  // namespace platform
