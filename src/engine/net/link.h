#pragma once
// A link to one other side over TCP: messages out and in, framed and checked by the protocol.
// Nothing blocks. The link works inside the io_context that its owner polls between frames, and
// what arrived waits in order until the game takes it. A link that meets a fault closes for good
// and keeps the reason: a frame or a message the protocol refuses, more messages waiting than
// kMaxWaiting (a side that floods), more bytes queued to send than kMaxQueued (a side that stops
// reading), the other side silent for longer than Timing::silent_after (a side that sends nothing,
// not even the ping every link sends when it has been quiet), or the other side gone.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/message.h"

namespace engine::net {

// How often a quiet link pings, and how long a silent one lives.
struct LinkTiming {
  std::chrono::milliseconds ping_every{5000};     // a quiet link says it is still there
  std::chrono::milliseconds silent_after{15000};  // three pings missed: the other side is gone
};

class Link {
 public:
  static constexpr std::size_t kMaxWaiting = 256;      // messages arrived and not yet taken
  static constexpr std::size_t kMaxQueued = 1u << 20;  // bytes given to Send and not yet written

  using Timing = LinkTiming;

  // A link on a connected socket, as a listener accepts it.
  explicit Link(asio::ip::tcp::socket socket, Timing timing = {});
  // A link that connects to `to`; it is open at once, and what is sent waits for the connection.
  Link(asio::io_context& io, const asio::ip::tcp::endpoint& to, Timing timing = {});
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
  // `timing`.
  Listener(asio::io_context& io, const asio::ip::tcp::endpoint& at, Link::Timing timing = {});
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

}  // namespace engine::net
