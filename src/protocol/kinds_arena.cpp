// The arena: lobby rooms, tables and seats, rounds, notices and the ranking periods.

#include "protocol/catalogue.h"

namespace protocol {

std::span<const KindRule> ArenaKinds() {
  return {};
}

}  // namespace protocol
