// The server's accounts: signing in with the device's secret token, the server's answers to a
// side it will not serve, and maintenance.

#include "protocol/catalogue.h"

namespace protocol {
namespace {

// The token is 32 random bytes in hexadecimal, drawn by the device at its first contact with a
// server and never shown; the server keeps only its hash.
constexpr std::size_t kTokenChars = 64;

constexpr std::array kSignIn{
    FieldRule{"token", FieldType::text, 0, 0, kTokenChars},
};
// The player the token belongs to, and whether the server made the player just now: a new
// player's first duty is to register the profile the device holds.
constexpr std::array kSignedIn{
    FieldRule{"player", FieldType::integer, 1, kLargestId},
    FieldRule{"fresh", FieldType::boolean},
};
// Why the server will not serve this side: "version" (too old a game) or "maintenance". The link
// closes after it.
constexpr std::array kRefused{
    FieldRule{"reason", FieldType::text, 0, 0, kNameBytes},
};

constexpr std::array kKinds{
    KindRule{"sign_in", kSignIn},
    KindRule{"signed_in", kSignedIn},
    KindRule{"refused", kRefused},
    // Any player may ask for maintenance; the server obeys only an operator of its configuration.
    KindRule{"maintenance", {}},
    // To every signed-in game once the server is under maintenance: no new game starts.
    KindRule{"maintenance_notice", {}},
};

}  // namespace

std::span<const KindRule> AccountKinds() {
  return kKinds;
}

}  // namespace protocol
