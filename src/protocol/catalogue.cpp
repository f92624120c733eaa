#include "protocol/catalogue.h"

namespace protocol {

std::array<std::span<const KindRule>, 6> Catalogue() {
  return {LinkKinds(), MatchKinds(), AccountKinds(), ProfileKinds(), DuelKinds(), ArenaKinds()};
}

}  // namespace protocol
