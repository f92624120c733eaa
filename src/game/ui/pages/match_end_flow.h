#pragma once
// Where the game goes when a match is over: the page that continues the mode once the HUD's result
// banner has played, the arena's round end on the server's word, and the pieces of both that the
// leave dialog shares. The HUD calls these; it clears its banner's end callback first, so that the
// flow runs once per match.

namespace game {

class Game;

// After the result banner: closes the HUD outside the arena and LAN, then continues by menu mode
// (a duel to the versus page's result, the arena to its hall or the next round, practice and LAN
// to the result dialog "winlose"), and offers a rented cue that ran out during the match on top.
void MatchEndFlow(Game& game);

// The arena server ended a round (its desktop event "GameOver", or the opponent left after the
// end): back to the table room, an interstitial under the VIP rule, the scene stopped. Returns 1.
int ArenaGameOver(Game& game);

// Asks the phone for an interstitial ad, which only players below VIP level 2 see.
void AskForInterstitial(Game& game);

// The network match service stops handling the peer's messages and posting its own.
void StopPeerMessages(Game& game);

// Tells the arena server how a round ended.
void ReportArenaRound(Game& game, bool won, int round, bool quit);

// The coins that winning an arena table's final pays: 80 % of the prize pool, rounded up.
double ArenaFinalPrize(double prize_total);

}  // namespace game
