// The duel search: a room made or joined by level and score, and the match relayed through it.

#include "protocol/catalogue.h"

namespace protocol {

std::span<const KindRule> DuelKinds() {
  return {};
}

}  // namespace protocol
