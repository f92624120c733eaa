#pragma once
// The game's link to the server: it connects, says hello, signs in with the device's token for
// that server, and hands each message that arrives to the handler of its kind. It works inside an
// io_context that the game polls between frames; nothing of it blocks a frame.

#include <asio/io_context.hpp>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/link.h"
#include "platform/log.h"
#include "protocol/message.h"

namespace online {

// The protocol version this game speaks.
inline constexpr int kProtocolVersion = 1;

class ServerLink {
 public:
  using Handler = std::function<void(const protocol::Message&)>;

  ServerLink(asio::io_context& io, platform::Log& log) : io_(io), log_(log) {}

  // Connects to "HOST:PORT" and signs in with `token` once the link is up; a link open before is
  // closed first. False, with the reason logged, for an address that is not one.
  bool Connect(const std::string& address, const std::string& token);
  void Close();
  bool IsOpen() const { return link_ && link_->IsOpen(); }
  // Signed in: the server knows the player.
  bool SignedIn() const { return IsOpen() && player_.has_value(); }
  std::optional<std::int64_t> Player() const { return player_; }

  // False when the link is not open or the message would not pass.
  bool Send(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

  // The handler of a kind; a message of a kind nothing handles is logged and dropped.
  void On(std::string_view kind, Handler handler);
  // Once signed in: fresh when the server made the player at this contact.
  void OnSignedIn(std::function<void(bool fresh)> handler) { signed_in_ = std::move(handler); }
  // The server refused this game ("version", "maintenance").
  void OnRefused(std::function<void(const std::string&)> handler) { refused_ = std::move(handler); }
  // The link closed by itself (not by Close), with the reason.
  void OnLost(std::function<void(const std::string&)> handler) { lost_ = std::move(handler); }

  // Hands over what arrived since the last call; the io_context must have been polled before.
  void Dispatch();

 private:
  void Handle(const protocol::Message& message);

  asio::io_context& io_;
  platform::Log& log_;
  std::unique_ptr<engine::net::Link> link_;
  std::optional<std::int64_t> player_;
  bool lost_told_ = false;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::function<void(bool)> signed_in_;
  std::function<void(const std::string&)> refused_;
  std::function<void(const std::string&)> lost_;
};

}  // namespace online
