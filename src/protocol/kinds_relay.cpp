// The server's word on the other player of a relayed match: away (its link broke), back, or gone
// for good (it left the match, or stayed away too long).

#include "protocol/catalogue.h"

namespace protocol {
namespace {

constexpr std::array kKinds{
    KindRule{"relay_away", {}},
    KindRule{"relay_back", {}},
    KindRule{"relay_gone", {}},
};

}  // namespace

std::span<const KindRule> RelayKinds() {
  return kKinds;
}

}  // namespace protocol
