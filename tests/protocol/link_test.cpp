/*
 * Runs links against a listener over real loopback sockets, all on one thread. Nothing moves
 * unless PollUntil turns the shared io_context, so each test sends, then polls until the effect
 * shows or the turns run out. A closed link gives its reason through Fault, and the tests compare
 * that text to tell a broken protocol, a flood, a departure and silence apart.
 */
#include "protocol/link.h"

#include <gtest/gtest.h>

#include <asio/connect.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "protocol/frame.h"

namespace protocol {
namespace {

using asio::ip::tcp;

// Two sides on loopback in one io_context, polled as the game polls it between frames.
struct Loopback {
  // Port 0 lets the system pick a free port, which Address then reads back from the listener.
  explicit Loopback(LinkTiming timing = {})
      : listener(io, {asio::ip::address_v4::loopback(), 0}, timing) {}

  tcp::endpoint Address() const { return {asio::ip::address_v4::loopback(), listener.Port()}; }
  // Polls until `done` holds, a millisecond a turn, for `most` milliseconds at most.
  bool PollUntil(const std::function<bool()>& done, int most = 2000) {
    for (int turn = 0; turn < most && !done(); ++turn) {
      io.run_for(std::chrono::milliseconds(1));
      // An io_context that runs out of work stops, and later runs would return at once without
      // doing anything until it is restarted.
      io.restart();
    }
    // The condition is evaluated again here, even after it has held in the loop. A condition that
    // takes a message must therefore keep it and stay true when called once more.
    return done();
  }
  // The accepted side of a link that connects to the listener.
  std::unique_ptr<Link> Accepted() {
    // Stays null if no connection comes in time. Links are taken one at a time, so a test with
    // several callers connects one and accepts it before the next.
    std::unique_ptr<Link> accepted;
    PollUntil([&] {
      if (accepted == nullptr) accepted = listener.Take();
      return accepted != nullptr;
    });
    return accepted;
  }

  // The listener is built on the context, so the context is declared first and destroyed last.
  asio::io_context io;
  Listener listener;
};

// Ids have an upper bound that Send enforces through the message rules: 40 passes in these tests,
// while 99 is refused.
protocol::Message Play(int id, const std::string& text) {
  return {"play", {{"id", id}, {"number", id * 1.5}, {"text", text}}};
}

TEST(Links, MessagesArriveWholeAndInOrderBothWays) {
  Loopback net;
  Link caller(net.io, net.Address());
  // Sent before the connection stands: it waits.
  ASSERT_TRUE(caller.Send(Play(1, "cue")));
  std::unique_ptr<Link> answerer = net.Accepted();
  ASSERT_NE(answerer, nullptr);
  // The texts grow from 24 to 480 characters, so the messages differ in size and their boundaries
  // fall at uneven places in the stream.
  for (int id = 2; id <= 40; ++id) ASSERT_TRUE(caller.Send(Play(id, std::string(id * 12, 'a'))));
  ASSERT_TRUE(answerer->Send(Play(9, "hello back")));

  std::vector<int> ids;
  ASSERT_TRUE(net.PollUntil([&] {
    while (auto message = answerer->Take()) ids.push_back(message->fields["id"].get<int>());
    return ids.size() == 40;
  }));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(ids[i], i + 1);
  std::optional<protocol::Message> back;
  // Once a message is held, the left side ends the test. Without it, the last evaluation in
  // PollUntil would take again and overwrite the message with nothing.
  ASSERT_TRUE(net.PollUntil([&] { return back || (back = caller.Take()); }));
  EXPECT_EQ(back->fields["text"], "hello back");
  EXPECT_TRUE(caller.IsOpen());
  EXPECT_TRUE(answerer->IsOpen());
}

TEST(Links, ASideThatBreaksTheProtocolIsDroppedAndTheOthersGoOn) {
  struct Case {
    std::string bytes;
    const char* fault;
  };
  // Framed by hand, because encoding it as a message would refuse the id. The frame itself is
  // sound, so the fault arises one layer up, in the message.
  const std::string refused = *protocol::EncodeFrame(R"({"kind":"play","id":99})");
  const Case cases[] = {
      {"GET / HTTP/1.1\r\n\r\n", "a frame was refused"},
      {refused, "a message was refused: id is out of bounds"},
  };
  for (const Case& c : cases) {
    Loopback net;
    Link good(net.io, net.Address());
    std::unique_ptr<Link> good_end = net.Accepted();
    tcp::socket raw(net.io);
    // This blocking connect returns without a turn of the context, since the system completes it
    // from the listener's queue.
    raw.connect(net.Address());
    std::unique_ptr<Link> raw_end = net.Accepted();
    ASSERT_NE(raw_end, nullptr);
    asio::write(raw, asio::buffer(c.bytes));
    ASSERT_TRUE(net.PollUntil([&] { return !raw_end->IsOpen(); })) << c.fault;
    EXPECT_EQ(raw_end->Fault(), c.fault);
    EXPECT_FALSE(raw_end->Take()) << "nothing past the fault is read";

    ASSERT_TRUE(good.Send(Play(3, "still here")));
    std::optional<protocol::Message> got;
    ASSERT_TRUE(net.PollUntil([&] { return got || (got = good_end->Take()); }));
    EXPECT_EQ(got->fields["text"], "still here");
  }
}

TEST(Links, AFloodClosesTheLinkOnceTooManyMessagesWait) {
  Loopback net;
  Link flooder(net.io, net.Address());
  std::unique_ptr<Link> end = net.Accepted();
  // The loop sends kMaxWaiting + 1 messages, and nobody takes any at the other end, so the last
  // one goes over the limit.
  for (std::size_t i = 0; i <= Link::kMaxWaiting; ++i) ASSERT_TRUE(flooder.Send(Play(1, "")));
  ASSERT_TRUE(net.PollUntil([&] { return !end->IsOpen(); }));
  EXPECT_EQ(end->Fault(), "too many messages at once");
}

TEST(Links, ALeavingSideIsToldAndNothingMoreIsSent) {
  Loopback net;
  auto leaving = std::make_unique<Link>(net.io, net.Address());
  std::unique_ptr<Link> end = net.Accepted();
  leaving.reset();
  ASSERT_TRUE(net.PollUntil([&] { return !end->IsOpen(); }));
  EXPECT_EQ(end->Fault(), "the other side left");
  EXPECT_FALSE(end->Send(Play(1, "anyone?")));

  // Nothing is expected to listen on port 1, so the connection fails. Only the start of the fault
  // is compared, as the rest may vary with the system.
  Link nowhere(net.io, {asio::ip::address_v4::loopback(), 1});
  ASSERT_TRUE(net.PollUntil([&] { return !nowhere.IsOpen(); }));
  EXPECT_EQ(nowhere.Fault().rfind("no connection", 0), 0u) << nowhere.Fault();
}

TEST(Links, AQuietLinkLivesOnItsPingsAndASilentSideIsDropped) {
  using std::chrono::milliseconds;
  // A ping every 20 ms against a silent limit of 400 ms leaves room for many late pings before a
  // live link is dropped.
  const LinkTiming quick{milliseconds(20), milliseconds(400)};
  Loopback net(quick);
  Link quiet(net.io, net.Address(), quick);
  std::unique_ptr<Link> quiet_end = net.Accepted();
  // A bare socket sends no pings, so it alone runs into the limit.
  tcp::socket silent(net.io);
  silent.connect(net.Address());
  std::unique_ptr<Link> silent_end = net.Accepted();
  ASSERT_NE(silent_end, nullptr);

  ASSERT_TRUE(net.PollUntil([&] { return !silent_end->IsOpen(); }));
  EXPECT_EQ(silent_end->Fault(), "the other side fell silent");
  // Long past the silent limit, and nobody sent a word: the pings kept both ends open.
  net.PollUntil([] { return false; }, 1000);
  EXPECT_TRUE(quiet.IsOpen()) << quiet.Fault();
  EXPECT_TRUE(quiet_end->IsOpen()) << quiet_end->Fault();
  EXPECT_FALSE(quiet_end->Take()) << "the pings are the link's own";
  // Callers may not send the link's own kind of message, even while the link is open.
  EXPECT_FALSE(quiet.Send({"ping", nlohmann::json::object()}));
}

TEST(Links, EachArrivalPutsOffTheSilentLimitAndASideThatStopsIsStillDropped) {
  using std::chrono::milliseconds;
  // Neither side pings within the test; only the listening side watches for silence.
  const LinkTiming watched{milliseconds(60000), milliseconds(600)};
  Loopback net(watched);
  Link talker(net.io, net.Address(), LinkTiming{milliseconds(60000), milliseconds(60000)});
  std::unique_ptr<Link> end = net.Accepted();
  ASSERT_NE(end, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const auto since = [&] { return std::chrono::steady_clock::now() - start; };

  // One word well inside the limit, then nothing at all.
  net.PollUntil([&] { return since() >= milliseconds(300); });
  // Read before the word is sent, so the word cannot arrive earlier than this. That makes spoke +
  // 600 ms a firm lower bound for the drop: a word at 300 ms allows none before 900 ms.
  const auto spoke = since();
  ASSERT_TRUE(talker.Send(Play(3, "still here")));
  std::optional<protocol::Message> word;
  ASSERT_TRUE(net.PollUntil([&] { return word || (word = end->Take()); })) << end->Fault();

  // Past the limit counted from the start, but not from the word.
  net.PollUntil([&] { return since() >= milliseconds(750); });
  // On a slow machine the time may already be past the new limit, and a closed link would then be
  // right, so the check is skipped.
  if (since() < spoke + milliseconds(600)) {
    EXPECT_TRUE(end->IsOpen()) << "the word put the limit off: " << end->Fault();
  }
  ASSERT_TRUE(net.PollUntil([&] { return !end->IsOpen(); }, 3000));
  EXPECT_EQ(end->Fault(), "the other side fell silent");
  EXPECT_GE(since(), spoke + milliseconds(600));
}

}  // namespace
}  // namespace protocol
