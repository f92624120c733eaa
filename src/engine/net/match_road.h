#pragma once
// The road a match travels between its two sides: the direct link between two games on a local
// network now, the server's relay later. The match itself knows only this: messages out, messages
// in, in order, and whether the road still stands.

#include <memory>
#include <optional>
#include <string>

#include "protocol/link.h"
#include "protocol/message.h"

namespace online {

class MatchRoad {
 public:
  virtual ~MatchRoad() = default;
  // False when the road is down or the message would not pass the protocol.
  virtual bool Send(const protocol::Message& message) = 0;
  // The next message from the other side, in order; nothing when none waits.
  virtual std::optional<protocol::Message> Take() = 0;
  virtual bool IsOpen() const = 0;
  // Why the road went down; empty while it stands.
  virtual std::string Fault() const = 0;
  virtual void Close(const std::string& reason) = 0;
};

// Two games on one local network, over a TCP link of their own.
class DirectRoad final : public MatchRoad {
 public:
  explicit DirectRoad(std::unique_ptr<protocol::Link> link) : link_(std::move(link)) {}

  bool Send(const protocol::Message& message) override { return link_->Send(message); }
  std::optional<protocol::Message> Take() override { return link_->Take(); }
  bool IsOpen() const override { return link_->IsOpen(); }
  std::string Fault() const override { return link_->Fault(); }
  void Close(const std::string& reason) override { link_->Close(reason); }

 private:
  std::unique_ptr<protocol::Link> link_;
};

}  // namespace online
