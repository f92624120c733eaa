// The kinds every link speaks, whoever is at the other end.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

// The opening of every link: the side's protocol version and build.
constexpr std::array kHello{
    FieldRule{"version", FieldType::integer, 1, 255},
    FieldRule{"build", FieldType::text, 0, 0, kNameBytes},
};

constexpr std::array kKinds{
    KindRule{"ping", {}},  // a quiet link is still there
    KindRule{"hello", kHello},
};

}  // namespace

std::span<const KindRule> LinkKinds() {
  return kKinds;
}

}  // namespace protocol
