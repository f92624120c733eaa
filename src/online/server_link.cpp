/*
 * Keeps one link at a time, opens it with a greeting and a sign-in, and routes what arrives to
 * callbacks. Messages wait in the link until Dispatch takes them, so handlers run inside that
 * call. The player's id is set by the sign-in answer and cleared when the link closes or is lost,
 * while handlers outlast a reconnect.
 */
#include "online/server_link.h"

#include <asio/ip/address.hpp>
#include <charconv>

namespace online {
namespace {

std::optional<asio::ip::tcp::endpoint> EndpointOf(const std::string& address) {
  // The last colon splits off the port, so "::1:8080" gives the address ::1 and port 8080.
  const auto colon = address.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  unsigned port = 0;
  const char* first = address.data() + colon + 1;
  const char* last = address.data() + address.size();
  const auto [end, error] = std::from_chars(first, last, port);
  // The port must be digits to the very end, and the range is checked before the cast, which would
  // turn 65536 into 0.
  if (error != std::errc() || end != last || port == 0 || port > 65535) return std::nullopt;
  asio::error_code bad;
  // Takes numeric addresses only; a host name is not looked up and gives no endpoint.
  const asio::ip::address ip = asio::ip::make_address(address.substr(0, colon), bad);
  if (bad) return std::nullopt;
  return asio::ip::tcp::endpoint(ip, static_cast<unsigned short>(port));
}

}  // namespace

bool ServerLink::Connect(const std::string& address, const std::string& token) {
  // Comes before the address is parsed, so a bad address also ends the link that was open.
  Close();
  const std::optional<asio::ip::tcp::endpoint> to = EndpointOf(address);
  if (!to) {
    log_.Print("server: no address " + address);
    return false;
  }
  link_ = std::make_unique<engine::net::Link>(io_, *to);
  lost_told_ = false;
  Send("hello", {{"version", kProtocolVersion}, {"build", "baize"}});
  Send("sign_in", {{"token", token}});
  return true;
}

void ServerLink::Close() {
  if (link_) link_->Close("closed by the game");
  link_.reset();
  player_.reset();
}

bool ServerLink::Send(std::string_view kind, nlohmann::json fields) {
  return link_ && link_->Send(protocol::Message{std::string(kind), std::move(fields)});
}

void ServerLink::On(std::string_view kind, Handler handler) {
  handlers_[std::string(kind)] = std::move(handler);
}

void ServerLink::Dispatch() {
  if (!link_) return;
  // A handler may close the link, so link_ is tested again before each message is taken.
  while (link_) {
    std::optional<protocol::Message> message = link_->Take();
    if (!message) break;
    Handle(*message);
  }
  // Checked after the loop, so messages that arrived before the loss are still delivered. Close
  // resets link_, so a deliberate close never gets here.
  if (link_ && !link_->IsOpen() && !lost_told_) {
    lost_told_ = true;
    player_.reset();
    log_.Print("server: the link is lost: " + link_->Fault());
    if (lost_) lost_(link_->Fault());
  }
}

void ServerLink::Handle(const protocol::Message& message) {
  if (message.kind == "signed_in") {
    // Set before the callback, which can then already read Player().
    player_ = message.fields["player"].get<std::int64_t>();
    if (signed_in_) signed_in_(message.fields["fresh"].get<bool>());
    return;
  }
  if (message.kind == "refused") {
    const std::string reason = message.fields["reason"].get<std::string>();
    log_.Print("server: refused: " + reason);
    if (refused_) refused_(reason);
    return;
  }
  // The two kinds above return early, so a handler registered for either would never be called.
  const auto handler = handlers_.find(message.kind);
  if (handler == handlers_.end()) {
    log_.Print("server: nothing takes a message of kind " + message.kind);
    return;
  }
  handler->second(message);
}

}  // namespace online
