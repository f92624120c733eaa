/*
 * Relays TCP bytes between clients and one target, holding each piece back for a set time. Once
 * the thread runs, sockets and settings are touched in handlers on that one thread, so State needs
 * no lock; the public setters post their change and return without waiting. For an accepted client
 * a second socket connects to the target, then the two directions loop separately: Read queues a
 * piece with its due time, Deliver writes from the front of the queue. Handlers share ownership of
 * State and their pair, so both outlive the work in flight.
 */
#include "support/net_proxy.h"

#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <deque>
#include <list>
#include <vector>

namespace testing_support {

using Clock = std::chrono::steady_clock;
using asio::ip::tcp;

namespace {

std::pair<std::string, unsigned short> Split(const std::string& address) {
  const auto colon = address.rfind(':');
  return {address.substr(0, colon),
          static_cast<unsigned short>(std::stoi(address.substr(colon + 1)))};
}

}  // namespace

struct NetProxy::State : std::enable_shared_from_this<NetProxy::State> {
  // One direction of one connection: what was read, each piece with the time it may go on.
  struct Flow {
    Flow(tcp::socket* f, tcp::socket* t) : from(f), to(t) {}
    tcp::socket* from;
    tcp::socket* to;
    std::array<char, 16 * 1024> chunk{};
    std::deque<std::pair<Clock::time_point, std::string>> waiting;
    bool writing = false;
    std::unique_ptr<asio::steady_timer> timer;
  };
  struct Pair {
    explicit Pair(asio::io_context& io) : client(io), server(io) {}
    tcp::socket client, server;
    // The flows point at the sockets beside them, so a Pair must stay where it was built.
    Flow up{&client, &server}, down{&server, &client};
    bool closed = false;
  };

  explicit State(const std::string& to)
      : acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), target(Split(to)) {}

  void Accept() {
    auto pair = std::make_shared<Pair>(io);
    acceptor.async_accept(pair->client, [self = shared_from_this(), pair](asio::error_code error) {
      if (error) return;
      ++self->connections;
      if (self->refusing) {
        asio::error_code ignored;
        pair->client.close(ignored);
      } else {
        self->Connect(pair);
      }
      self->Accept();
    });
  }

  void Connect(const std::shared_ptr<Pair>& pair) {
    // Listed before the connect ends, so that a cut meanwhile closes this pair too.
    pairs.push_back(pair);
    const tcp::endpoint at(asio::ip::make_address(target.first), target.second);
    pair->server.async_connect(at, [self = shared_from_this(), pair](asio::error_code error) {
      if (error) return self->Close(*pair);
      asio::error_code ignored;
      pair->client.set_option(tcp::no_delay(true), ignored);
      pair->server.set_option(tcp::no_delay(true), ignored);
      for (Flow* flow : {&pair->up, &pair->down}) {
        flow->timer = std::make_unique<asio::steady_timer>(self->io);
        self->Read(pair, *flow);
      }
    });
  }

  void Read(const std::shared_ptr<Pair>& pair, Flow& flow) {
    flow.from->async_read_some(
        asio::buffer(flow.chunk),
        [self = shared_from_this(), pair, &flow](asio::error_code error, std::size_t n) {
          if (error || pair->closed) return self->Close(*pair);
          // The due time is fixed on reading, so a later SetDelay leaves queued pieces as they
          // are. The bytes are copied out because the next read reuses the chunk.
          flow.waiting.emplace_back(Clock::now() + self->delay, std::string(flow.chunk.data(), n));
          self->Deliver(pair, flow);
          self->Read(pair, flow);
        });
  }

  // Writes the first waiting piece once its time and any stall are over.
  void Deliver(const std::shared_ptr<Pair>& pair, Flow& flow) {
    // One write at a time per flow keeps the bytes in order; the handler of a running write calls
    // back here for the next piece.
    if (flow.writing || flow.waiting.empty() || pair->closed) return;
    // With a delay of 50 ms, a piece read at 0 is due at 50; a stall of 200 ms begun at 10 moves
    // that to 210.
    const Clock::time_point due = std::max(flow.waiting.front().first, stalled_until);
    if (due > Clock::now()) {
      // Setting the expiry cancels an earlier wait, whose handler then gets an error and does
      // nothing, so one live wait per flow remains.
      flow.timer->expires_at(due);
      flow.timer->async_wait([self = shared_from_this(), pair, &flow](asio::error_code error) {
        if (!error) self->Deliver(pair, flow);
      });
      return;
    }
    flow.writing = true;
    asio::async_write(
        *flow.to, asio::buffer(flow.waiting.front().second),
        [self = shared_from_this(), pair, &flow](asio::error_code error, std::size_t) {
          flow.writing = false;
          if (error) return self->Close(*pair);
          // Popped only now, because async_write reads from the string's own memory until it
          // completes.
          flow.waiting.pop_front();
          self->Deliver(pair, flow);
        });
  }

  // Both directions and a cut can get here for the same pair; the flag makes the later calls do
  // nothing.
  void Close(Pair& pair) {
    if (pair.closed) return;
    pair.closed = true;
    asio::error_code ignored;
    pair.client.close(ignored);
    pair.server.close(ignored);
    for (Flow* flow : {&pair.up, &pair.down}) {
      if (flow->timer) flow->timer->cancel();
    }
  }

  void CutAll() {
    for (auto& pair : pairs) Close(*pair);
    pairs.clear();
  }

  void WakeAll() {
    for (auto& pair : pairs) {
      for (Flow* flow : {&pair->up, &pair->down}) {
        if (flow->timer) flow->timer->cancel();
        Deliver(pair, *flow);
      }
    }
  }

  asio::io_context io;
  tcp::acceptor acceptor;
  std::pair<std::string, unsigned short> target;
  std::chrono::milliseconds delay{0};
  Clock::time_point stalled_until{};
  bool refusing = false;
  // Atomic, since the test's thread reads it while the proxy's thread counts. Refused connections
  // count too.
  std::atomic<int> connections = 0;
  std::list<std::shared_ptr<Pair>> pairs;
};

NetProxy::NetProxy(const std::string& to, std::chrono::milliseconds delay)
    : state_(std::make_shared<State>(to)) {
  state_->delay = delay;
  port_ = state_->acceptor.local_endpoint().port();
  // Not done in State's constructor, since shared_from_this needs the shared pointer to exist, and
  // done before the thread starts, since run returns at once when there is no work.
  state_->Accept();
  // The thread runs until the work in flight is done: the destructor ends it, and every handler
  // then finishes and lets go of what it holds.
  thread_ = std::thread([state = state_] { state->io.run(); });
}

NetProxy::~NetProxy() {
  asio::post(state_->io, [state = state_] {
    asio::error_code ignored;
    state->acceptor.close(ignored);
    state->CutAll();
  });
  thread_.join();
}

void NetProxy::SetDelay(std::chrono::milliseconds delay) {
  asio::post(state_->io, [state = state_, delay] { state->delay = delay; });
}

void NetProxy::Stall(std::chrono::milliseconds how_long) {
  asio::post(state_->io, [state = state_, how_long] {
    state->stalled_until = Clock::now() + how_long;
    state->WakeAll();
  });
}

void NetProxy::Cut() {
  asio::post(state_->io, [state = state_] { state->CutAll(); });
}

void NetProxy::Refuse(bool refusing) {
  asio::post(state_->io, [state = state_, refusing] { state->refusing = refusing; });
}

int NetProxy::Connections() const {
  return state_->connections;
}

}  // namespace testing_support
