/*
 * Gathers the seven areas' rule tables into one array of spans, copying no rules.
 */
#include "protocol/catalogue.h"

namespace protocol {

std::array<std::span<const KindRule>, 7> Catalogue() {
  return {LinkKinds(), MatchKinds(), AccountKinds(), ProfileKinds(),
          DuelKinds(), RelayKinds(), ArenaKinds()};
}

}  // namespace protocol
