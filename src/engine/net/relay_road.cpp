#include "engine/net/relay_road.h"

#include "protocol/catalogue.h"

namespace online {

RelayInbox::RelayInbox(ServerLink& server) {
  for (const protocol::KindRule& rule : protocol::MatchKinds()) {
    if (rule.kind == "room") continue;
    server.On(rule.kind, [this](const protocol::Message& m) {
      if (other_ == Other::here) waiting_.push_back(m);
    });
  }
  server.On("relay_away", [this](const protocol::Message&) { Set(Other::away); });
  // The other's link came back, or this side's did: heard even when the other never seemed away.
  server.On("relay_back", [this](const protocol::Message&) {
    if (other_ == Other::gone) return;
    other_ = Other::here;
    if (changed_) changed_(Other::here);
  });
  server.On("relay_gone", [this](const protocol::Message&) { Set(Other::gone); });
  // This side's own link broke: the other is out of reach until the relay tells it back. A
  // server that was started again knows no match and never does, and the grace runs out.
  server.OnLost([this](const std::string&) { Set(Other::away); });
}

void RelayInbox::Begin() {
  waiting_.clear();
  other_ = Other::here;
}

std::optional<protocol::Message> RelayInbox::Take() {
  if (waiting_.empty()) return std::nullopt;
  protocol::Message message = std::move(waiting_.front());
  waiting_.pop_front();
  return message;
}

void RelayInbox::Set(Other other) {
  // Once gone, the other comes back only with a new match.
  if (other_ == Other::gone || other_ == other) return;
  other_ = other;
  if (changed_) changed_(other);
}

bool RelayRoad::Send(const protocol::Message& message) {
  return IsOpen() && server_.Send(message.kind, message.fields);
}

std::optional<protocol::Message> RelayRoad::Take() {
  if (!closed_.empty()) return std::nullopt;
  return inbox_.Take();
}

bool RelayRoad::IsOpen() const {
  return closed_.empty() && server_.SignedIn() && inbox_.State() == RelayInbox::Other::here;
}

std::string RelayRoad::Fault() const {
  if (!closed_.empty()) return closed_;
  if (!server_.SignedIn()) return "the link to the server is down";
  switch (inbox_.State()) {
    case RelayInbox::Other::here:
      return {};
    case RelayInbox::Other::away:
      return "the other player's link broke";
    case RelayInbox::Other::gone:
      return "the other player is gone";
  }
  return {};
}

void RelayRoad::Close(const std::string& reason) {
  if (closed_.empty()) closed_ = reason.empty() ? "closed" : reason;
}

}  // namespace online
