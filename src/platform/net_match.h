#pragma once
// The network match service's match with a peer: the play commands both ways, the host's rack
// order, the common start once both sides have loaded, the own stroke and aim shown on the other
// side, and a lost link with its pause. The own side's requests return at once; the other side's
// messages reach the game between frames, through PeerReplies and as the desktop events
// "RaceStart" (both sides loaded), "ApplyForce" (the peer's stroke is about to play),
// "LanGameExit" (the peer left) and "RetryConnection" (the link went before the start).

#include <array>
#include <string_view>

#include "platform/tree.h"

namespace platform {

class NetMatch {
 public:
  virtual ~NetMatch() = default;
  // Tells the arena that this player has just got a cue, so other players' notices show it.
  virtual void ReportCueObtained(std::string_view cue) = 0;
  // One play command to the peer of a network match: an id, a number and a text.
  virtual void SendPlayCommand(int id, double number, std::string_view text) = 0;
  // A chat line to the other chair of the arena table.
  virtual void SendTableChat(std::string_view text) = 0;
  // The own stroke has been struck: the peer's messages about it may now be handled.
  virtual void StartPeerMessages() = 0;
  // This side made the room of the match with a peer.
  virtual bool IsHost() const = 0;
  // Leaves the match with the peer: the link is closed and no further command arrives.
  virtual void Shutdown() = 0;
};

inline constexpr int kRackBalls = 15;

// What the end of a match and the loading page ask beyond NetMatch (leaving a game is its
// Shutdown). A host that lacks it is told nothing.
class MatchLink {
 public:
  virtual ~MatchLink() = default;
  // From now on the peer's messages are not handled and none is posted.
  virtual void StopMessages() = 0;
  // An arena round for the arena server: won, the round from 1, and whether the player quit it.
  virtual void ReportArenaRound(bool won, int round, bool quit) = 0;
  // The host's rack order: "ball1" to "ball15", each the ball number on that rack spot.
  virtual void PostRackOrder(const Tree& order) = 0;
  // This side has loaded the match; the service answers "RaceStart" once both sides have.
  virtual void ReportLoadOver() = 0;
};

// What the shot controls ask beyond NetMatch: the own stroke and the own aim go to the peer, whose
// side replays them from the host's table. A host that lacks it is told nothing.
class PeerShots {
 public:
  virtual ~PeerShots() = default;
  // The stroke just struck, with the cue force it was struck with.
  virtual void SendStroke(double force) = 0;
  // The cue's aim as it points now, after a turn of the fine-aim wheel.
  virtual void SendAim() = 0;
};

// The match as the peer's messages need it, read afresh at each look.
struct MatchView {
  bool table_up = false;      // the match screen is open with both players at the table
  bool own_turn = false;      // the player of this device is at the table
  bool ball_in_hand = false;  // the player at the table may place the cue ball
  bool struck = false;        // this turn's stroke is struck and not yet judged
  bool over = false;          // the match has ended
  bool peer_plays = false;    // the other side is the peer still, not the computer
};

// What the peer's messages tell the game of a match with a peer, and what the service reads of
// it. The game implements it; the service calls it between frames only. Every value comes from
// the peer and is checked by the game before it is used.
class PeerReplies {
 public:
  virtual ~PeerReplies() = default;
  virtual MatchView Match() const = 0;
  // A play command of the peer.
  virtual void PeerCommand(int id, double number, std::string_view text) = 0;
  // The host's rack order, the ball number on each spot; false when it is no rack.
  virtual bool TakeRack(const std::array<int, kRackBalls>& balls) = 0;
  // The peer's app went to the background, or came back.
  virtual void OtherEnterBack() = 0;
  virtual void OtherEnterFront() = 0;
  // The link to the peer went down during the match, came back, or is given up: the computer
  // then takes the peer's place.
  virtual void Pause() = 0;
  virtual void RetryConnectionSuccess() = 0;
  virtual void RetryConnectionFail() = 0;
  // The peer has played the own stroke and this side has judged it: the own controls come back.
  virtual void ClientSimulateOver() = 0;
};

}  // namespace platform
