#pragma once
// The game's link to the server: it connects over TLS, says hello, signs in with the device's
// token for that server, and hands each message that arrives to the handler of its kind. It works
// inside an io_context that the game polls between frames; nothing of it blocks a frame.
//
// The server is known by its certificate. With a pin book, the link pins the certificate at its
// first contact with an address and refuses a server that shows another one afterwards; the
// refusal is logged and told as a lost server, and the link does not try that server again by
// itself. A link that is kept (Keep) connects again after a loss, waiting longer each time.

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "protocol/link.h"
#include "protocol/message.h"

namespace online {

// The protocol version this game speaks.
inline constexpr int kProtocolVersion = 1;

// Whether the text is a server address the link can connect to: "IP:PORT", "[IPv6]:PORT".
bool IsServerAddress(const std::string& address);

// The certificates a game has pinned, by server address.
class PinBook {
 public:
  virtual ~PinBook() = default;
  // The SHA-256 pinned for the address; empty when it has none.
  virtual std::string Pinned(const std::string& address) const = 0;
  virtual void Pin(const std::string& address, const std::string& fingerprint) = 0;
};

// The growing wait between attempts to reach a kept server.
struct RetryTiming {
  std::chrono::milliseconds first{1000};
  std::chrono::milliseconds most{60000};
};

class ServerLink {
 public:
  using Handler = std::function<void(const protocol::Message&)>;

  ServerLink(asio::io_context& io, platform::Log& log);
  ~ServerLink();
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  // Where the link keeps and checks its pins; without a book, every server is taken as it is.
  void SetPins(PinBook* pins) { pins_ = pins; }
  // A certificate to expect of one address whatever the book says: the game's own server.
  void Expect(const std::string& address, const std::string& fingerprint);

  // Connects to "HOST:PORT" and signs in with `token` once the link is up; a link open before is
  // closed first. False, with the reason logged, for an address that is not one.
  bool Connect(const std::string& address, const std::string& token);
  // Connects as Connect does and keeps the link up: after a loss it connects again, after
  // `retry.first`, doubling to `retry.most`. A refusal or a certificate that is not the pinned one
  // stops that until Keep is called again.
  bool Keep(const std::string& address, const std::string& token, RetryTiming retry = {});
  // A kept link that is down and waiting for its next attempt tries now.
  void Hurry();
  void Close();
  bool IsOpen() const { return link_ && link_->IsOpen(); }
  // Signed in: the server knows the player.
  bool SignedIn() const { return IsOpen() && player_.has_value(); }
  std::optional<std::int64_t> Player() const { return player_; }
  // The address last connected to; empty before.
  const std::string& Address() const { return address_; }

  // False when the link is not open or the message would not pass.
  bool Send(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

  // The handler of a kind; a message of a kind nothing handles is logged and dropped.
  void On(std::string_view kind, Handler handler);
  // Each added handler is told, in order: signed in (fresh when the server made the player at
  // this contact); refused by the server ("version", "maintenance"); the link lost by itself (not
  // by Close), with the reason, also when a connection could not be made.
  void OnSignedIn(std::function<void(bool fresh)> handler);
  void OnRefused(std::function<void(const std::string&)> handler);
  void OnLost(std::function<void(const std::string&)> handler);

  // Hands over what arrived since the last call; the io_context must have been polled before.
  void Dispatch();

 private:
  void Open();
  void Handle(const protocol::Message& message);
  void Lost(const std::string& reason);
  void RetryLater();

  asio::io_context& io_;
  platform::Log& log_;
  protocol::TlsContext tls_;
  PinBook* pins_ = nullptr;
  std::map<std::string, std::string> expected_;
  std::unique_ptr<protocol::Link> link_;
  std::string address_;
  std::string token_;
  std::optional<std::int64_t> player_;
  bool lost_told_ = false;
  bool kept_ = false;
  RetryTiming retry_;
  std::chrono::milliseconds wait_{0};
  asio::steady_timer retry_timer_;
  bool retry_pending_ = false;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::vector<std::function<void(bool)>> signed_in_;
  std::vector<std::function<void(const std::string&)>> refused_;
  std::vector<std::function<void(const std::string&)>> lost_;
};

}  // namespace online
