#pragma once
// The shop's rules for cues, apart from any page: which cue stands in which of the four cue lists,
// what a cue costs the player with the VIP shop discount, and what the button of a cue card takes
// and grants.
//
// The cue tab calls them so: `BuildCueLists` when it opens, when the list shown changes and when
// a rental runs out, keeping the result as its `m_cue_data`; `PurchasePrice`, `RentalPrice` and
// `RentsInList` for the figures of a card; `BuyCue` from the card's button, after which it redraws
// its cards (never rebuilding the lists) and opens what the outcome asks for: the cue-obtained
// popup "info_getcue" with the row, or itself on the coins tab (2, true) with the coin pack offer
// "jetonpack" above it, or on the crystals tab (3, true). Other pages charge their prices through
// `ShopPrice`.

#include <array>
#include <span>
#include <vector>

#include "game/scripts/tables/cue_table.h"

namespace game {

class Game;
class RecordUserdata;

// The cue lists of the shop, numbered as its list buttons.
enum CueList : int {
  CUELIST_SALE = 1,    // to buy: every cue on a rental, and what is neither owned nor rented nor
                       // a trophy cue and can be rented or is offered in the shop
  CUELIST_TROPHY = 2,  // to buy for trophies
  CUELIST_RENT = 3,    // to rent for crystals
  CUELIST_MINE = 4,    // owned or on a rental
};
inline constexpr int kCueListCount = 4;

// Entry k - 1 is list k; each list in ascending `index`. A row points into the table it was built
// from.
using CueLists = std::array<std::vector<const CueRow*>, kCueListCount>;

CueLists BuildCueLists(RecordUserdata& record, std::span<const CueRow> rows = exl_cue_data);

// The share taken off shop prices: the VIP level's `shopOff` while VIP is active, else 0.
double ShopOff(const RecordUserdata& record);
// A shop price after the VIP discount, rounded up to a whole coin or crystal.
int ShopPrice(const RecordUserdata& record, double price);

enum class CueCurrency { trophy, coin, crystal };

struct CuePrice {
  CueCurrency currency = CueCurrency::coin;
  int list_price = 0;  // as the table gives it; what a rental card shows
  int paid = 0;        // what the button charges
};

// Trophies when the cue has a trophy price (never discounted), else coins when it has a coin
// price, else crystals.
CuePrice PurchasePrice(const RecordUserdata& record, const CueRow& row);
// Crystals for one rental of `trial_time_day` days; charged with the discount.
CuePrice RentalPrice(const RecordUserdata& record, const CueRow& row);
// Whether the button of a card in that list rents the cue instead of buying it: a cue that can be
// rented, outside the sale list, that is not a trophy cue.
bool RentsInList(const CueRow& row, int list);

enum class CueButtonResult {
  equipped,      // owned already: made the equipped cue, free
  bought,        // paid, owned and equipped
  rented,        // a rental paid and started, and the cue put in use
  usedRented,    // on a rental already: put in use, free
  lackTrophies,  // nothing changed; the trophy payment has shown its dialog
  lackCoins,     // nothing changed
  lackCrystals,  // nothing changed
};

// The button of the card of `row` in cue list `list`. Every change is saved.
CueButtonResult BuyCue(Game& game, const CueRow& row, int list);

// Makes an owned cue the equipped one and drops the rented cue in use, ending the rentals that are
// over or whose cue is now owned. In a match the peer hears of it at once and the table takes the
// cue now on the player's own turn, else at the next turn.
void EquipCue(Game& game, const CueRow& row);
// Makes a cue on a rental the cue in use; the equipped cue stays for when the rental ends.
void UseRentedCue(Game& game, const CueRow& row);

}  // namespace game
