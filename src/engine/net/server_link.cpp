/*
 * Runs one connection at a time through connecting, signing in, dispatching and, for a kept link,
 * retrying. Open builds a new link and sends the greeting, Dispatch drains its messages into
 * Handle, and a link found closed afterwards goes to Lost, which may start the retry timer that
 * leads back to Open. The flags kept_, retry_pending_ and lost_told_ steer this cycle, and Close
 * resets the first two so that nothing reconnects by itself.
 */
#include "engine/net/server_link.h"

#include <algorithm>
#include <asio/ip/address.hpp>
#include <charconv>

namespace online {
namespace {

std::optional<asio::ip::tcp::endpoint> EndpointOf(const std::string& address) {
  // The last colon parts host and port, as an IPv6 host has colons of its own: "[::1]:4000" gives
  // port 4000 and, without brackets, "::1".
  const auto colon = address.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  unsigned port = 0;
  const char* first = address.data() + colon + 1;
  const char* last = address.data() + address.size();
  const auto [end, error] = std::from_chars(first, last, port);
  // The end must be reached, so "80x" is refused, as are an empty port, 0 and 65536.
  if (error != std::errc() || end != last || port == 0 || port > 65535) return std::nullopt;
  std::string host = address.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  asio::error_code bad;
  // Parses numeric addresses only; a host name is an error and no lookup is made.
  const asio::ip::address ip = asio::ip::make_address(host, bad);
  if (bad) return std::nullopt;
  return asio::ip::tcp::endpoint(ip, static_cast<unsigned short>(port));
}

}  // namespace

bool IsServerAddress(const std::string& address) {
  return EndpointOf(address).has_value();
}

ServerLink::ServerLink(asio::io_context& io, platform::Log& log)
    : io_(io), log_(log), tls_(protocol::ClientTlsContext()), retry_timer_(io) {}

ServerLink::~ServerLink() {
  retry_timer_.cancel();
}

void ServerLink::Expect(const std::string& address, const std::string& fingerprint) {
  expected_[address] = fingerprint;
}

bool ServerLink::Connect(const std::string& address, const std::string& token) {
  // Also clears kept_, so a plain Connect ends an earlier Keep, even when the new address is
  // refused.
  Close();
  if (!EndpointOf(address)) {
    log_.Print("server: no address " + address);
    return false;
  }
  address_ = address;
  token_ = token;
  Open();
  return true;
}

bool ServerLink::Keep(const std::string& address, const std::string& token, RetryTiming retry) {
  if (!Connect(address, token)) return false;
  // Set after Connect, whose Close would clear it again.
  kept_ = true;
  retry_ = retry;
  wait_ = std::chrono::milliseconds(0);
  return true;
}

void ServerLink::Hurry() {
  if (!kept_ || !retry_pending_) return;
  retry_timer_.cancel();
  // Stops a timer handler that was already due when the cancel came, which would open a second
  // link. The wait is not reset, so a further loss goes on doubling.
  retry_pending_ = false;
  Open();
}

void ServerLink::Open() {
  // A certificate given to Expect goes before the pin book.
  const auto expected = expected_.find(address_);
  protocol::TlsClient tls{tls_, expected != expected_.end() ? expected->second
                                : pins_ != nullptr          ? pins_->Pinned(address_)
                                                            : std::string()};
  // The endpoint can be dereferenced because Connect stores an address only after it has parsed.
  link_ = std::make_unique<protocol::Link>(io_, *EndpointOf(address_), std::move(tls));
  lost_told_ = false;
  player_.reset();
  Send("hello", {{"version", kProtocolVersion}, {"build", "baize"}});
  Send("sign_in", {{"token", token_}});
}

void ServerLink::Close() {
  kept_ = false;
  retry_pending_ = false;
  retry_timer_.cancel();
  if (link_) link_->Close("closed by the game");
  // With no link left, Dispatch finds no loss to report, so the OnLost handlers stay silent.
  link_.reset();
  player_.reset();
}

bool ServerLink::Send(std::string_view kind, nlohmann::json fields) {
  return link_ && link_->Send(protocol::Message{std::string(kind), std::move(fields)});
}

void ServerLink::On(std::string_view kind, Handler handler) {
  // One handler per kind: a later one replaces the earlier, unlike the three lists below, which
  // grow.
  handlers_[std::string(kind)] = std::move(handler);
}

void ServerLink::OnSignedIn(std::function<void(bool fresh)> handler) {
  signed_in_.push_back(std::move(handler));
}

void ServerLink::OnRefused(std::function<void(const std::string&)> handler) {
  refused_.push_back(std::move(handler));
}

void ServerLink::OnLost(std::function<void(const std::string&)> handler) {
  lost_.push_back(std::move(handler));
}

void ServerLink::Dispatch() {
  // A handler may close the link or connect anew: each turn looks at the link as it is then.
  while (link_) {
    std::optional<protocol::Message> message = link_->Take();
    if (!message) break;
    Handle(*message);
  }
  // Looked at only after the messages are drained, so what arrived before the break is still
  // handled; lost_told_ limits the report to one per link.
  if (link_ && !link_->IsOpen() && !lost_told_) Lost(link_->Fault());
}

void ServerLink::Lost(const std::string& reason) {
  lost_told_ = true;
  player_.reset();
  if (reason == protocol::kNotPinned) {
    log_.Print("server: " + address_ +
               " shows another certificate than the one pinned; not trusted");
    kept_ = false;
  } else {
    log_.Print("server: the link is lost: " + reason);
  }
  // Scheduled before the handlers run, so that a handler calling Close or Connect cancels it.
  if (kept_) RetryLater();
  // A handler may close the link or connect anew: they are told from a copy.
  const auto handlers = lost_;
  for (const auto& lost : handlers) lost(reason);
}

void ServerLink::RetryLater() {
  // With the default timing the waits are 1, 2, 4, 8, 16 and 32 seconds, then 60, as 64 is over
  // the cap.
  wait_ = wait_.count() == 0 ? retry_.first : std::min(wait_ * 2, retry_.most);
  retry_pending_ = true;
  retry_timer_.expires_after(wait_);
  retry_timer_.async_wait([this](const asio::error_code& error) {
    if (error || !retry_pending_) return;
    retry_pending_ = false;
    if (kept_) Open();
  });
}

void ServerLink::Handle(const protocol::Message& message) {
  if (message.kind == "signed_in") {
    player_ = message.fields["player"].get<std::int64_t>();
    // The next loss starts again from the first wait.
    wait_ = std::chrono::milliseconds(0);
    // A certificate is pinned only once the server has accepted the sign-in, and never over an
    // expected or existing one.
    if (pins_ != nullptr && expected_.count(address_) == 0 && pins_->Pinned(address_).empty())
      pins_->Pin(address_, link_->PeerCertificate());
    const bool fresh = message.fields["fresh"].get<bool>();
    const auto handlers = signed_in_;
    for (const auto& signed_in : handlers) signed_in(fresh);
    return;
  }
  if (message.kind == "refused") {
    const std::string reason = message.fields["reason"].get<std::string>();
    log_.Print("server: refused: " + reason);
    // Cleared before the handlers, so one that calls Keep again is not undone.
    kept_ = false;
    const auto handlers = refused_;
    for (const auto& refused : handlers) refused(reason);
    return;
  }
  const auto handler = handlers_.find(message.kind);
  if (handler == handlers_.end()) {
    log_.Print("server: nothing takes a message of kind " + message.kind);
    return;
  }
  handler->second(message);
}

}  // namespace online
