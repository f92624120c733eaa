/*
 * Runs framed messages over a TCP socket as chains of asio handlers, and accepts connections as
 * such links. Read leads to Arrived, which fills the inbox and reads again; Queue fills the
 * outbox, and Write and Written empty it one frame at a time. A link ends through State::Close,
 * and its handlers look at the fault before they go on. Handlers share ownership of the state, so
 * it lasts until they have run. Nothing is locked: calls belong on the thread that runs the
 * io_context.
 */
#include "engine/net/link.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <deque>

#include "protocol/frame.h"

namespace engine::net {

const protocol::Message kPing{"ping", nlohmann::json::object()};

struct Link::State : std::enable_shared_from_this<Link::State> {
  State(asio::ip::tcp::socket s, Timing t)
      : socket(std::move(s)),
        timing(t),
        ping(socket.get_executor()),
        silence(socket.get_executor()) {}

  // The owner is woken when the link closes by itself, never when the owner closes it.
  void Close(const std::string& reason, bool wake_owner = true) {
    // The first reason stands: a later Close neither replaces it nor wakes the owner again.
    if (!fault.empty()) return;
    // The fault is also the closed flag, so an empty reason needs a text, or IsOpen would still
    // say true.
    fault = reason.empty() ? "closed" : reason;
    asio::error_code ignored;
    socket.close(ignored);
    ping.cancel();
    silence.cancel();
    outbox.clear();
    queued = 0;
    // The inbox is left as it is: messages that arrived before the close can still be taken.
    if (wake_owner) Wake();
  }

  void Wake() {
    if (wake) wake();
  }

  // Sends a ping whenever the link has sent nothing for a period.
  void PingLater() {
    ping.expires_after(timing.ping_every);
    ping.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (error || !self->fault.empty()) return;
      // Send does not restart this timer. What counts is whether anything waits to be written at
      // the tick, so a message written a second earlier does not hold the ping back.
      if (self->outbox.empty()) self->Queue(kPing);
      self->PingLater();
    });
  }

  // Closes the link when nothing has been heard for the silent period; each arrival starts it
  // again.
  void WatchSilence() {
    // Setting a new expiry cancels the wait in progress, whose handler then returns on its error.
    // With the default 15 seconds, bytes heard at second 4 move the deadline to second 19.
    silence.expires_after(timing.silent_after);
    silence.async_wait([self = shared_from_this()](const asio::error_code& error) {
      if (error || !self->fault.empty()) return;
      self->Close("the other side fell silent");
    });
  }

  bool Queue(const protocol::Message& message) {
    const std::optional<std::string> body = protocol::Encode(message);
    if (!body) return false;
    std::optional<std::string> frame = protocol::EncodeFrame(*body);
    if (!frame) return false;
    // The count includes the frame being written. The limit is 1048576 bytes: with 1048000 queued,
    // a frame of 500 still fits, while one of 600 closes the link.
    if (queued + frame->size() > kMaxQueued) {
      Close("the other side reads nothing");
      return false;
    }
    queued += frame->size();
    // Adding at the end of a deque leaves its other elements where they are, so the front frame
    // stays put while asio reads from it.
    outbox.push_back(std::move(*frame));
    Write();
    return true;
  }

  void Read() {
    socket.async_read_some(asio::buffer(chunk),
                           [self = shared_from_this()](const asio::error_code& error,
                                                       std::size_t n) { self->Arrived(error, n); });
  }

  void Arrived(const asio::error_code& error, std::size_t n) {
    if (!fault.empty()) return;
    if (error) return Close(error == asio::error::eof ? "the other side left" : error.message());
    reader.Feed(std::string_view(chunk.data(), n));
    // Any bytes count as a sign of life, even part of a frame.
    WatchSilence();
    // One read may bring several frames or only a piece of one.
    while (auto body = reader.Next()) {
      std::string problem;
      auto message = protocol::Decode(*body, &problem);
      if (!message) return Close("a message was refused: " + problem);
      if (message->kind == kPing.kind) continue;
      // With 256 messages waiting, the next one closes the link.
      if (inbox.size() >= kMaxWaiting) return Close("too many messages at once");
      inbox.push_back(std::move(*message));
    }
    // The loop also ends when the reader meets a bad frame, so that case is told apart from a
    // frame still incomplete.
    if (reader.Fault() != protocol::FrameFault::none) return Close("a frame was refused");
    if (!inbox.empty()) Wake();
    // If the owner closed the link inside Wake, this read fails and Arrived returns at its first
    // check.
    Read();
  }

  void Write() {
    // Only one write may be in flight, or the bytes of two frames could mix. What is queued before
    // the connection stands waits for Connected to call this.
    if (writing || outbox.empty() || !connected || !fault.empty()) return;
    writing = true;
    asio::async_write(socket, asio::buffer(outbox.front()),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                        self->Written(error);
                      });
  }

  void Written(const asio::error_code& error) {
    writing = false;
    // Close has emptied the outbox by then, so this check must come before front is touched.
    if (!fault.empty()) return;
    if (error) return Close(error.message());
    queued -= outbox.front().size();
    outbox.pop_front();
    Write();
  }

  // Both timers start here, so an attempt to connect is not cut short by the silent period.
  void Connected() {
    connected = true;
    Read();
    Write();
    PingLater();
    WatchSilence();
  }

  asio::ip::tcp::socket socket;
  Timing timing;
  asio::steady_timer ping;
  asio::steady_timer silence;
  std::array<char, 16 * 1024> chunk{};
  protocol::FrameReader reader;
  std::deque<protocol::Message> inbox;
  std::deque<std::string> outbox;  // whole frames, the first one being written
  std::size_t queued = 0;
  bool connected = false;
  bool writing = false;
  std::string fault;
  std::function<void()> wake;
};

Link::Link(asio::ip::tcp::socket socket, Timing timing)
    : state_(std::make_shared<State>(std::move(socket), timing)) {
  state_->Connected();
}

Link::Link(asio::io_context& io, const asio::ip::tcp::endpoint& to, Timing timing)
    : state_(std::make_shared<State>(asio::ip::tcp::socket(io), timing)) {
  state_->socket.async_connect(to, [self = state_](const asio::error_code& error) {
    if (!self->fault.empty()) return;
    if (error) return self->Close("no connection: " + error.message());
    self->Connected();
  });
}

Link::~Link() {
  state_->wake = nullptr;
  state_->Close("closed", false);
}

bool Link::Send(const protocol::Message& message) {
  // True means queued, not delivered.
  return IsOpen() && message.kind != kPing.kind && state_->Queue(message);
}

std::optional<protocol::Message> Link::Take() {
  if (state_->inbox.empty()) return std::nullopt;
  protocol::Message message = std::move(state_->inbox.front());
  state_->inbox.pop_front();
  return message;
}

bool Link::IsOpen() const {
  return state_->fault.empty();
}

const std::string& Link::Fault() const {
  return state_->fault;
}

void Link::Close(const std::string& reason) {
  state_->Close(reason, false);
}

void Link::SetWake(std::function<void()> wake) {
  state_->wake = std::move(wake);
}

struct Listener::State : std::enable_shared_from_this<Listener::State> {
  State(asio::io_context& io, const asio::ip::tcp::endpoint& at, Link::Timing t)
      : acceptor(io, at), timing(t) {}

  void Accept() {
    acceptor.async_accept(
        [self = shared_from_this()](const asio::error_code& error, asio::ip::tcp::socket socket) {
          // A closed acceptor ends the chain; after a failed accept it goes on to the next.
          if (!self->acceptor.is_open()) return;
          if (!error) {
            // The link starts reading at once, so its messages may already wait when Take hands it
            // over.
            self->arrived.push_back(std::make_unique<Link>(std::move(socket), self->timing));
            if (self->wake) self->wake();
          }
          self->Accept();
        });
  }

  asio::ip::tcp::acceptor acceptor;
  Link::Timing timing;
  std::deque<std::unique_ptr<Link>> arrived;
  std::function<void()> wake;
};

Listener::Listener(asio::io_context& io, const asio::ip::tcp::endpoint& at, Link::Timing timing)
    : state_(std::make_shared<State>(io, at, timing)) {
  state_->Accept();
}

Listener::~Listener() {
  state_->wake = nullptr;
  asio::error_code ignored;
  state_->acceptor.close(ignored);
}

unsigned short Listener::Port() const {
  return state_->acceptor.local_endpoint().port();
}

std::unique_ptr<Link> Listener::Take() {
  if (state_->arrived.empty()) return nullptr;
  std::unique_ptr<Link> link = std::move(state_->arrived.front());
  state_->arrived.pop_front();
  return link;
}

}  // namespace engine::net

namespace engine::net {

void Listener::SetWake(std::function<void()> wake) {
  state_->wake = std::move(wake);
}

}  // namespace engine::net
