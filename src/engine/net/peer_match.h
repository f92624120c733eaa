#pragma once
// One match between two players over a road, whichever road it is: the play commands both ways,
// the host's rack order, the common start once both sides have loaded, the aim of the side whose
// turn it is shown live on the other, and every stroke sent with the table it was struck from.
// Both sides simulate every stroke; a side plays the other's stroke only on the other's turn and
// only from the table as it stands here, so both tables stay the same to the last bit and both
// judges reach the same verdict. A side that sends anything else has broken the match.
//
// A road that goes down pauses the match; a road given back within kReconnectGrace resumes it,
// and after that the computer takes the other side's place.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/match_road.h"
#include "engine/net/table_bits.h"
#include "platform/log.h"
#include "platform/net_game.h"
#include "platform/tree.h"

namespace online {

using Clock = std::chrono::steady_clock;

inline constexpr std::chrono::seconds kReconnectGrace{20};
inline constexpr std::chrono::milliseconds kAimEvery{100};  // the live aim, at most this often

class PeerMatch {
 public:
  PeerMatch(platform::Log& log, bool host, std::unique_ptr<MatchRoad> road,
            std::chrono::milliseconds grace = kReconnectGrace);

  bool IsHost() const { return host_; }
  // The road stands and the match goes on over it.
  bool Connected() const { return road_ != nullptr && road_->IsOpen(); }
  // The road is down and may still come back.
  bool Waiting() const { return lost_at_.has_value() && !over_; }
  // The match is over for the road: left, broken or given to the computer.
  bool Over() const { return over_; }
  // Strokes played in this match, by both sides.
  int Shots() const { return shots_; }
  // A stroke of the other side is being played here, or one of this side there.
  bool Replaying() const { return replaying_ != 0 || awaiting_replay_ != 0 || replayed_there_; }
  // The road the match travels now; nullptr before the first.
  MatchRoad* Road() { return road_.get(); }
  // A road back to the other side after the old one went down, within the grace.
  void Reconnected(std::unique_ptr<MatchRoad> road, const platform::NetGame* game);

  // What this side's game tells the other.
  void SendPlay(int id, double number, const std::string& text);
  void PostRackOrder(const platform::Tree& order);
  void ReportLoadOver(const platform::NetGame* game);
  void SendStroke(const platform::NetGame& game, double force);
  void SendAim(const platform::NetGame& game);
  void SendAway(bool away);
  // Only the rematch passes from now on, both ways.
  void StopMessages() { stopped_ = true; }
  // This side leaves: the other is told, and the road closes.
  void Leave();

  // Once a frame: what the other side sent reaches the game, the own aim goes out, and a road
  // that went down is waited for or given up.
  void Update(const platform::NetGame* game, Clock::time_point now);

 private:
  enum class Held { kNo, kYes };

  Held Handle(const protocol::Message& message, const platform::NetGame* game);
  void HandlePlay(const protocol::Message& message, const platform::NetGame* game);
  void HandleRack(const protocol::Message& message, const platform::NetGame* game);
  void HandleLoaded(const platform::NetGame* game);
  Held HandleStroke(const protocol::Message& message, const platform::NetGame& game);
  void HandleAim(const protocol::Message& message, const platform::NetGame& game);
  void HandleReplayed(const protocol::Message& message, const platform::NetGame* game);
  void TellRaceWhenBothLoaded(const platform::NetGame* game);
  // The table takes a stroke now: the match page is up, nothing moves, no stroke is pending.
  bool TableReady(const platform::NetGame& game) const;
  void WatchReplay(const platform::NetGame& game);
  void WatchAim(const platform::NetGame& game, Clock::time_point now);
  void WatchRoad(const platform::NetGame* game, Clock::time_point now);
  // The other side sent what no honest side sends: the road closes for good and the computer
  // takes its place.
  void Broken(const std::string& why);
  void Send(std::string kind, nlohmann::json fields = nlohmann::json::object());

  platform::Log& log_;
  bool host_;
  std::unique_ptr<MatchRoad> road_;
  std::chrono::milliseconds grace_;
  std::deque<protocol::Message> held_;  // arrived, waiting for the table behind a stroke
  bool stopped_ = false;
  bool own_loaded_ = false;
  bool peer_loaded_ = false;
  bool race_told_ = false;
  bool rack_in_ = false;
  int shots_ = 0;
  int awaiting_replay_ = 0;      // the own stroke the other side is still playing
  nlohmann::json awaited_;       // its fields, sent again on a new road: the old may have lost it
  int acknowledged_ = 0;         // the last own stroke the other side said it played
  int played_theirs_ = 0;        // the last stroke of the other side taken here
  int replaying_ = 0;            // the other side's stroke being played here
  bool replayed_there_ = false;  // the other side has played the own stroke; controls to come
  std::optional<Clock::time_point> lost_at_;
  bool over_ = false;
  bool broken_ = false;
  bool other_away_ = false;  // the other side's app is in the background
  struct AimSent {
    double angle = -1;
    bool in_hand = false;
    double x = 0, z = 0;
    Clock::time_point at{};
  };
  AimSent aim_sent_;
};

}  // namespace online
