#include "engine/net/lan_rooms.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <asio/ip/udp.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "protocol/frame.h"
#include "protocol/message.h"

namespace engine::net {
namespace {

// A discovery port of this test process's own, so that tests run side by side hear only
// themselves.
unsigned short TestPort() {
  return static_cast<unsigned short>(47200 + getpid() % 700);
}

struct Network {
  // Polls for real time until `done` holds, for `most` milliseconds at most.
  bool PollUntil(const std::function<bool()>& done, int most = 2000) {
    for (int turn = 0; turn < most && !done(); ++turn) {
      io.run_for(std::chrono::milliseconds(1));
      io.restart();
    }
    return done();
  }
  asio::io_context io;
};

TEST(LanRooms, TwoGamesOnOneMachineBothHearARoomAndItsChanges) {
  Network net;
  LanBrowser first(net.io, TestPort()), second(net.io, TestPort());
  ASSERT_TRUE(first.Listening());
  ASSERT_TRUE(second.Listening()) << "every game on a machine shares the port";
  LanAnnouncer host(net.io, TestPort());
  host.SetRoom({"Marta's table", 3, 1, 2, "", 40123});
  double now = 0;
  host.Update(now);
  ASSERT_TRUE(net.PollUntil([&] {
    first.Update(now);
    second.Update(now);
    return first.Rooms().size() == 1 && second.Rooms().size() == 1;
  }));
  const LanRoom& heard = first.Rooms().front();
  EXPECT_EQ(heard.title, "Marta's table");
  EXPECT_EQ(heard.level, 3);
  EXPECT_EQ(heard.playercount, 1);
  EXPECT_EQ(heard.playertotal, 2);
  EXPECT_EQ(heard.port, 40123);
  EXPECT_FALSE(heard.address.empty());

  // The second player sits down: the same room, changed in place.
  host.SetRoom({"Marta's table", 3, 2, 2, "", 40123});
  now = kAnnouncePeriod;
  host.Update(now);
  ASSERT_TRUE(net.PollUntil([&] {
    second.Update(now);
    return second.Rooms().front().playercount == 2;
  }));
  EXPECT_EQ(second.Rooms().size(), 1u);

  // The host is gone: its room is forgotten once it has missed its announcements.
  now += kForgetAfter - 0.1;
  second.Update(now);
  EXPECT_EQ(second.Rooms().size(), 1u);
  now += 0.2;
  second.Update(now);
  EXPECT_TRUE(second.Rooms().empty());
}

TEST(LanRooms, ADatagramThatHoldsNoSingleRoomIsIgnored) {
  Network net;
  LanBrowser browser(net.io, TestPort() + 1);
  ASSERT_TRUE(browser.Listening());
  const auto framed = [](const protocol::Message& message) {
    const std::optional<std::string> body = protocol::Encode(message);
    EXPECT_TRUE(body) << message.kind;
    return *protocol::EncodeFrame(body.value_or(""));
  };
  const std::string play = framed({"play", {{"id", 1}, {"number", 0}, {"text", ""}}});
  const std::string room = framed({"room",
                                   {{"host", 5},
                                    {"title", "t"},
                                    {"level", 1},
                                    {"playercount", 0},
                                    {"playertotal", 2},
                                    {"port", 9}}});
  asio::ip::udp::socket sender(net.io, asio::ip::udp::v4());
  const asio::ip::udp::endpoint to(asio::ip::address_v4::loopback(), TestPort() + 1);
  for (const std::string& datagram : {std::string("hello?"), play, room + room, room.substr(0, 12)})
    sender.send_to(asio::buffer(datagram), to);
  sender.send_to(asio::buffer(room), to);  // the one that counts, sent last
  ASSERT_TRUE(net.PollUntil([&] {
    browser.Update(0);
    return !browser.Rooms().empty();
  }));
  // Let anything still on its way arrive: nothing else may have been taken for a room.
  net.PollUntil([] { return false; }, 50);
  browser.Update(0);
  ASSERT_EQ(browser.Rooms().size(), 1u);
  EXPECT_EQ(browser.Rooms().front().port, 9);
}

}  // namespace
}  // namespace engine::net
