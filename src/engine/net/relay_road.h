#pragma once
// The road of a match through the server's relay: what this side sends goes to the server, which
// hands it to the other player; what the other sends comes back on the same link. The inbox is
// the link's one taker of the match's kinds for the whole run; a road reads from it while it
// stands.
//
// The road is down while the other player is away (its link broke) and when it is gone; a road
// made again after the other is back carries the match on.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/match_road.h"
#include "engine/net/server_link.h"

namespace online {

class RelayInbox {
 public:
  enum class Other { here, away, gone };

  explicit RelayInbox(ServerLink& server);

  // A new match: the other player is there and nothing of an older one waits.
  void Begin();
  std::optional<protocol::Message> Take();
  Other State() const { return other_; }
  // Told when the other player goes away, comes back or is gone.
  void OnChange(std::function<void(Other)> changed) { changed_ = std::move(changed); }

 private:
  void Set(Other other);

  std::deque<protocol::Message> waiting_;
  Other other_ = Other::gone;
  std::function<void(Other)> changed_;
};

class RelayRoad final : public MatchRoad {
 public:
  RelayRoad(ServerLink& server, RelayInbox& inbox) : server_(server), inbox_(inbox) {}

  bool Send(const protocol::Message& message) override;
  std::optional<protocol::Message> Take() override;
  bool IsOpen() const override;
  std::string Fault() const override;
  void Close(const std::string& reason) override;

 private:
  ServerLink& server_;
  RelayInbox& inbox_;
  std::string closed_;
};

}  // namespace online
