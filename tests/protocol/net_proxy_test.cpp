// The bad network of the online tests must be as bad as it says: the delay, the stall and the
// cut are checked here on plain links, so that a test passing through the proxy means something.

#include "support/net_proxy.h"

#include <gtest/gtest.h>

#include "protocol/link.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Ends {
  Ends()
      : listener(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
        proxy("127.0.0.1:" + std::to_string(listener.Port())) {}

  // Runs until `done` or the deadline; whether it held.
  template <typename Done>
  bool Until(Done done, std::chrono::milliseconds limit = 3000ms) {
    const auto deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline) {
      io.run_for(1ms);
      io.restart();
      if (!far) far = listener.Take();
    }
    return done();
  }
  void Connect() {
    const auto at = asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), proxy.Port());
    near = std::make_unique<protocol::Link>(io, at);
    ASSERT_TRUE(Until([&] { return far != nullptr; }));
  }
  // Sends from the near end and tells how long it took to reach the far end.
  std::optional<std::chrono::milliseconds> Trip() {
    const auto sent = Clock::now();
    near->Send(protocol::Message{"play", {{"id", 1}, {"number", 0}, {"text", "x"}}});
    std::optional<protocol::Message> got;
    if (!Until([&] {
          if (!got) got = far->Take();
          return got.has_value();
        }))
      return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  }

  asio::io_context io;
  protocol::Listener listener;
  testing_support::NetProxy proxy;
  std::unique_ptr<protocol::Link> near, far;
};

TEST(NetProxy, DelaysStallsAndCutsWhatPassesThrough) {
  Ends ends;
  ends.Connect();
  const auto quick = ends.Trip();
  ASSERT_TRUE(quick);
  EXPECT_LT(*quick, 200ms);

  ends.proxy.SetDelay(300ms);
  const auto slow = ends.Trip();
  ASSERT_TRUE(slow);
  EXPECT_GE(*slow, 300ms);

  ends.proxy.SetDelay(0ms);
  ends.proxy.Stall(600ms);
  const auto stalled = ends.Trip();
  ASSERT_TRUE(stalled);
  EXPECT_GE(*stalled, 500ms);

  ends.proxy.Cut();
  EXPECT_TRUE(ends.Until([&] { return !ends.near->IsOpen() && !ends.far->IsOpen(); }));
  EXPECT_EQ(ends.proxy.Connections(), 1);
}

}  // namespace
