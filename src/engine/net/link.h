#pragma once
// A link to one other side over TCP: messages out and in, framed and checked by the protocol.
// Nothing blocks. The link works inside the io_context that its owner polls between frames, and
// what arrived waits in order until the game takes it. A link that meets a fault closes for good
// and keeps the reason: a frame or a message the protocol refuses, more messages waiting than
// kMaxWaiting (a side that floods), more bytes queued to send than kMaxQueued (a side that stops
// reading), or the other side gone.

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "protocol/message.h"

namespace engine::net {

class Link {
 public:
  static constexpr std::size_t kMaxWaiting = 256;      // messages arrived and not yet taken
  static constexpr std::size_t kMaxQueued = 1u << 20;  // bytes given to Send and not yet written

  // A link on a connected socket, as a listener accepts it.
  explicit Link(asio::ip::tcp::socket socket);
  // A link that connects to `to`; it is open at once, and what is sent waits for the connection.
  Link(asio::io_context& io, const asio::ip::tcp::endpoint& to);
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // False when the link is closed or the message would not pass the protocol.
  bool Send(const protocol::Message& message);
  // The next message that arrived, in order.
  std::optional<protocol::Message> Take();
  bool IsOpen() const;
  // Why the link closed; empty while it is open.
  const std::string& Fault() const;
  void Close(const std::string& reason);

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the work in flight, which may outlive the link
};

// Takes the connections that reach a port, each as a link.
class Listener {
 public:
  // Listens on `at`; port 0 takes a free one (Port tells which).
  Listener(asio::io_context& io, const asio::ip::tcp::endpoint& at);
  ~Listener();
  unsigned short Port() const;
  // The next link that connected, in order.
  std::unique_ptr<Link> Take();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine::net
