#pragma once
// Two real games of a test that play each other in one process, on the local network or through
// the test's own server, and the steps their tests share: frames run side by side with the
// server heard between them, one shot played by the side whose turn it is and then compared on
// both tables to the last bit and in both judges' verdicts, and the popups of a match's end
// closed.

#include <gtest/gtest.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "online/lan_players.h"
#include "server/config.h"
#include "support/loopback_server.h"
#include "support/match_checks.h"
#include "support/net_proxy.h"

namespace online {

// The server's io_context run on a thread of its own, for games whose frames take real time and
// so cannot also serve it; it stops before the server goes.
class ServedApart {
 public:
  explicit ServedApart(asio::io_context& io)
      : io_(io), work_(asio::make_work_guard(io)), thread_([&io] { io.run(); }) {}
  ~ServedApart() {
    work_.reset();
    io_.stop();
    thread_.join();
  }
  ServedApart(const ServedApart&) = delete;
  ServedApart& operator=(const ServedApart&) = delete;

 private:
  asio::io_context& io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

class PlayerPair : public ::testing::Test {
 protected:
  // One of the two games: the name of its data folder, its seed and, through a server, the name
  // it plays under.
  struct Seat {
    const char* folder;
    std::uint64_t seed;
    const char* name = "";
  };
  enum class Road {
    kLocalNetwork,
    // Straight to the test's server, which the frames poll.
    kServer,
    // Through a proxy that delays, stalls and cuts, with the server on a thread of its own and
    // the games' frames in real time.
    kBadServerRoad,
  };
  static constexpr std::chrono::milliseconds kBadRoadDelay{300};

  PlayerPair(Seat first, Seat second, Road road = Road::kLocalNetwork,
             server::ServerConfig config = {})
      : server(road == Road::kLocalNetwork
                   ? nullptr
                   : std::make_unique<testing_support::LoopbackServer>(std::move(config))),
        proxy(road == Road::kBadServerRoad
                  ? std::make_unique<testing_support::NetProxy>(server->Address(), kBadRoadDelay)
                  : nullptr),
        served(road == Road::kBadServerRoad ? std::make_unique<ServedApart>(server->Io())
                                            : nullptr),
        first_folder(first.folder),
        second_folder(second.folder),
        a(first_folder, first.seed, Where(), first.name),
        b(second_folder, second.seed, Where(), second.name) {}

  std::unique_ptr<testing_support::LoopbackServer> server;
  std::unique_ptr<testing_support::NetProxy> proxy;
  std::unique_ptr<ServedApart> served;
  test::FreshFolder first_folder;
  test::FreshFolder second_folder;
  Player a;
  Player b;
  int a_strokes = 0;
  int b_strokes = 0;

  Player& Other(Player& side) { return &side == &a ? b : a; }

  // Both games (and the server, unless it has its own thread), frame by frame, until `done`, for
  // at most `seconds` of the games' clocks.
  bool Run(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frames();
    }
    return done();
  }
  // The same for at most so long of the wall clock: for what waits on real time.
  bool RunFor(std::chrono::milliseconds how_long, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + how_long;
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      Frames();
    }
    return done();
  }
  // A command of one side, then the server hears what it sent.
  void Do(Player& side, const std::string& command) {
    side.Do(command);
    Serve();
  }

  // The side whose turn it is plays one shot; then both play it out until both tables rest with
  // the shot judged, or the match is over on both.
  void PlayOneShot() {
    Player& shooter = a.OurTurn() ? a : b;
    ASSERT_TRUE(shooter.OurTurn()) << "a side has the turn";
    ++(&shooter == &a ? a_strokes : b_strokes);
    Do(shooter, "autoplay 1");
    ASSERT_TRUE(Run(60, [&] {
      return (a.AtRest() && b.AtRest() && a.Mgr().m_curRound == b.Mgr().m_curRound) ||
             (a.Mgr().m_bGameOver && b.Mgr().m_bGameOver);
    })) << "both tables come to rest and judge the shot";
    Run(2, [&] { return a.OurTurn() || b.OurTurn() || a.Mgr().m_bGameOver; });
  }

  // Both tables the same to the last bit, and both judges of one mind.
  void Compare() {
    EXPECT_EQ(a.Table().Difference(b.Table()), "") << "the same table to the last bit";
    test::ExpectTheSameVerdict(a.Match(), b.Match());
  }

  // Closes what a match's or a round's end lays over the page: a level's reward, the reward box,
  // a gift pack.
  void CloseDialogs(Player& side) {
    for (int key = 0; key < 6 && !side.Dialogs().empty(); ++key) {
      Do(side, "key 27");
      Run(0.5, [] { return false; });
    }
    EXPECT_EQ(side.Dialogs(), test::DriverChecks::Strings{});
  }

 private:
  std::string Where() const {
    if (proxy) return proxy->Address();
    return server ? server->Address() : std::string();
  }
  void Serve() {
    if (!server || served) return;
    server->Io().poll();
    server->Io().restart();
  }
  void Frames() {
    Serve();
    a.driver.Frame();
    Serve();
    b.driver.Frame();
  }
};

}  // namespace online
