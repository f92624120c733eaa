#pragma once
// The pieces of the versus screen that are the same for both players: the stake coins that hop
// into the pot and back out to the winner, the amounts, the flags and the VIP badges.

#include <string>
#include <string_view>

#include "platform/duel_search.h"
#include "platform/ui.h"

namespace game {

struct UserInfo;

inline constexpr std::string_view kCoinDot = "gold_dot";
inline constexpr std::string_view kUnknownCountry = "ZZ";
// The coin whose hop ends a pass, and the key its first neighbour raises as a pass begins.
inline constexpr std::string_view kPassCoin = "self_out_type3";
inline constexpr std::string_view kPassKeyFrame = "ani_keyfram";
inline constexpr int kStakeCoins = 7;  // per stake, and per side of the pot

// Every coin shows the image and rests: the stakes' coins on their stakes, the pot's coins not
// yet landed.
void ResetCoins(platform::Control& root, std::string_view image);
// One pass: each stake's coins hop out one after another and land in the pot.
void PlayCoinPass(platform::Control& root);
// The pot's coins hop out and land on the winner's stake (side 1 the player, 2 the opponent).
void PlayPayout(platform::Control& root, int winner);
// The pot coin of a side whose landing ends the payout.
std::string PayoutCoin(int winner);

// Coins as the labels show them: whole, in groups of three ("160,000").
std::string CoinText(double coins);
std::string VipSymbol(int level);
// The flag symbol of a country: its two-letter code in capitals; "ZZ", the unknown country, for
// anything that is no such code.
std::string FlagSymbol(std::string_view country);
// "(+7)" for a rise, "(-5)" for a fall, "(0)" for none.
std::string ScoreChangeText(double change);

// A profile received from the peer, as the card and the match use it: the country is the first
// field of its info text (as FlagSymbol gives it), the VIP points the second (0 when that is no
// number); the name is the player's own text.
UserInfo PeerProfile(const platform::RoomUser& user);

}  // namespace game
