// Profiles, cue lists and the leaderboards the server keeps.

#include "protocol/catalogue.h"

namespace protocol {

std::span<const KindRule> ProfileKinds() {
  return {};
}

}  // namespace protocol
