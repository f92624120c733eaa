#pragma once
// A link to one other side over TCP, or over TLS on TCP: messages out and in, framed and checked
// by the protocol.
// Nothing blocks. The link works inside the io_context that its owner polls between frames, and
// what arrived waits in order until the game takes it. A link that meets a fault closes for good
// and keeps the reason: a frame or a message the protocol refuses, more messages waiting than
// kMaxWaiting (a side that floods), more bytes queued to send than kMaxQueued (a side that stops
// reading), the other side silent for longer than Timing::silent_after (a side that sends nothing,
// not even the ping every link sends when it has been quiet), or the other side gone. A link
// that is still connecting, or still in its TLS handshake, after Timing::silent_after closes too.
//
// Over TLS the caller knows the server by the SHA-256 of its certificate: with a pin, a server
// whose certificate differs is refused before anything sent reaches it; without one (a first
// contact), PeerCertificate tells what to pin.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/message.h"
#include "protocol/tls.h"

namespace protocol {

// How often a quiet link pings, and how long a silent one lives.
struct LinkTiming {
  std::chrono::milliseconds ping_every{5000};     // a quiet link says it is still there
  std::chrono::milliseconds silent_after{15000};  // three pings missed: the other side is gone
};

// The fault of a TLS link whose server showed a certificate other than the pinned one.
inline constexpr char kNotPinned[] = "the server's certificate is not the one pinned";

// The game's side of a TLS link.
struct TlsClient {
  TlsContext context;
  std::string pinned;  // the certificate's SHA-256 in hexadecimal; empty: take what comes
};

class Link {
 public:
  static constexpr std::size_t kMaxWaiting = 256;      // messages arrived and not yet taken
  static constexpr std::size_t kMaxQueued = 1u << 20;  // bytes given to Send and not yet written

  using Timing = LinkTiming;

  // A link on a connected socket, as a listener accepts it.
  explicit Link(asio::ip::tcp::socket socket, Timing timing = {});
  // The same over TLS, the accepting side, on the server's identity.
  Link(asio::ip::tcp::socket socket, TlsContext tls, Timing timing = {});
  // A link that connects to `to`; it is open at once, and what is sent waits for the connection.
  Link(asio::io_context& io, const asio::ip::tcp::endpoint& to, Timing timing = {});
  // The same over TLS; what is sent waits for the handshake and the pin.
  Link(asio::io_context& io, const asio::ip::tcp::endpoint& to, TlsClient tls, Timing timing = {});
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // False when the link is closed or the message would not pass the protocol; a ping is the
  // link's own.
  bool Send(const protocol::Message& message);
  // The next message that arrived, in order; the pings are the link's own and never come out.
  std::optional<protocol::Message> Take();
  bool IsOpen() const;
  // Why the link closed; empty while it is open.
  const std::string& Fault() const;
  void Close(const std::string& reason);
  // Closes once what was sent before is written (for a last word such as a refusal); nothing more
  // is taken in or sent meanwhile, and IsOpen is false at once.
  void Finish(const std::string& reason);
  // Over TLS, the SHA-256 of the other side's certificate once the handshake is done; else empty.
  const std::string& PeerCertificate() const;
  // Called inside the io_context whenever messages have arrived or the link has closed, for an
  // owner that runs the io_context rather than polling it; the owner then takes what waits.
  void SetWake(std::function<void()> wake);

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the work in flight, which may outlive the link
};

// Takes the connections that reach a port, each as a link.
class Listener {
 public:
  // Listens on `at`; port 0 takes a free one (Port tells which). The links it hands over keep
  // `timing`, and speak TLS on `tls` when it is given.
  Listener(asio::io_context& io, const asio::ip::tcp::endpoint& at, Link::Timing timing = {},
           TlsContext tls = nullptr);
  ~Listener();
  unsigned short Port() const;
  // The next link that connected, in order.
  std::unique_ptr<Link> Take();
  // Called inside the io_context whenever a link has connected.
  void SetWake(std::function<void()> wake);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace protocol
