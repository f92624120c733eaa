#pragma once
// The network match service: rooms, the duel search, the arena and the link to a peer.

#include <string_view>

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

}  // namespace platform
