/*
 * Runs TLS links over loopback between a calling Link and a Listener, both driven by one
 * io_context on the test's own thread. TlsLoopback owns that context, the listener and the folder
 * with the server's identity. Nothing moves unless PollUntil runs the context, so a test queues
 * its messages first and then polls for the effect. Covered are the pinned certificate, the life
 * of the identity files, sides that never finish a handshake, and a link finished while its last
 * message is still on the way.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <asio/io_context.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "protocol/link.h"
#include "protocol/tls.h"

namespace protocol {
namespace {

using asio::ip::tcp;

// A TLS listener on loopback with its identity in a folder of its own, polled as the game polls.
struct TlsLoopback {
  // Members are built in the order of their declaration, so folder and io exist when the listener
  // takes them. Port 0 lets the system pick a free port, which Address reads back.
  explicit TlsLoopback(LinkTiming timing = {})
      : folder(std::filesystem::temp_directory_path() /
               ("baize-tls-test-" + std::to_string(std::random_device{}()))),
        listener(io, {asio::ip::address_v4::loopback(), 0}, timing, ServerTlsContext(folder)) {}
  ~TlsLoopback() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  tcp::endpoint Address() const { return {asio::ip::address_v4::loopback(), listener.Port()}; }
  std::string Fingerprint() const {
    return CertificateFileFingerprint(IdentityFilesIn(folder).certificate);
  }
  // run_for can leave the context stopped once it runs out of work, and a stopped context runs
  // nothing more until restart. The condition is asked once more at the end, so one met in the
  // last slice still counts.
  bool PollUntil(const std::function<bool()>& done, int most_ms = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(most_ms);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      io.run_for(std::chrono::milliseconds(1));
      io.restart();
    }
    return done();
  }
  // Gives null when no link came within PollUntil's three seconds, so callers check it before use.
  std::unique_ptr<Link> Accepted() {
    std::unique_ptr<Link> accepted;
    PollUntil([&] {
      if (accepted == nullptr) accepted = listener.Take();
      return accepted != nullptr;
    });
    return accepted;
  }

  std::filesystem::path folder;
  asio::io_context io;
  Listener listener;
};

protocol::Message Play(int id, const std::string& text) {
  return {"play", {{"id", id}, {"number", id}, {"text", text}}};
}

TEST(TlsLinks, CarryMessagesBothWaysAndShowThePinnedCertificate) {
  TlsLoopback net;
  const std::string pin = net.Fingerprint();
  ASSERT_EQ(pin.size(), 64u);
  Link caller(net.io, net.Address(), TlsClient{ClientTlsContext(), pin});
  ASSERT_TRUE(caller.Send(Play(1, "before the handshake")));
  std::unique_ptr<Link> answerer = net.Accepted();
  ASSERT_NE(answerer, nullptr);
  // The texts grow from 30 characters at id 2 to 450 at id 30, and the ids follow on from the 1
  // sent before the handshake.
  for (int id = 2; id <= 30; ++id) ASSERT_TRUE(caller.Send(Play(id, std::string(id * 15, 'x'))));
  ASSERT_TRUE(answerer->Send(Play(7, "back")));
  int next = 1;
  std::optional<protocol::Message> back;
  ASSERT_TRUE(net.PollUntil([&] {
    // A message lost, doubled or out of order breaks the match with next, which ends at 31 after
    // thirty good ones.
    while (auto m = answerer->Take()) {
      EXPECT_EQ(m->fields["id"], next);
      ++next;
    }
    if (!back) back = caller.Take();
    return next == 31 && back.has_value();
  }));
  EXPECT_EQ(back->fields["text"], "back");
  EXPECT_EQ(caller.PeerCertificate(), pin);
  EXPECT_TRUE(caller.IsOpen());
  EXPECT_TRUE(answerer->IsOpen());
}

TEST(TlsLinks, TheIdentityIsMadeOnceAndItsKeyIsTheOwnersAlone) {
  TlsLoopback net;
  const TlsIdentityFiles files = IdentityFilesIn(net.folder);
  struct stat info {};
  ASSERT_EQ(::stat(files.key.c_str(), &info), 0);
  // The mask keeps the permission bits alone; 0600 is read and write for the owner and nothing for
  // the rest.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string first = net.Fingerprint();
  // A second start keeps the identity: the games' pins still hold.
  ASSERT_FALSE(EnsureServerIdentity(net.folder).has_value());
  ASSERT_NE(ServerTlsContext(net.folder), nullptr);
  EXPECT_EQ(net.Fingerprint(), first);
  // A lost certificate makes a new identity, key and all.
  std::filesystem::remove(files.certificate);
  ASSERT_NE(ServerTlsContext(net.folder), nullptr);
  EXPECT_NE(net.Fingerprint(), first);
}

TEST(TlsLinks, AServerWithAnotherCertificateIsRefusedBeforeAnythingReachesIt) {
  TlsLoopback net;
  // The pin has the 64 characters of a real fingerprint but is not this server's.
  Link caller(net.io, net.Address(), TlsClient{ClientTlsContext(), std::string(64, 'a')});
  ASSERT_TRUE(caller.Send(Play(1, "a secret")));
  std::unique_ptr<Link> answerer = net.Accepted();
  ASSERT_NE(answerer, nullptr);
  ASSERT_TRUE(net.PollUntil([&] { return !caller.IsOpen() && !answerer->IsOpen(); }));
  EXPECT_EQ(caller.Fault(), kNotPinned);
  // The caller had queued its message before it knew the certificate; none of it may come out at
  // the far end.
  EXPECT_FALSE(answerer->Take().has_value());
}

TEST(TlsLinks, APlainSideAndAHandshakeThatNeverComesAreDropped) {
  // Short times let the silent side be given up well inside PollUntil's limit.
  const LinkTiming quick{std::chrono::milliseconds(50), std::chrono::milliseconds(300)};
  TlsLoopback net(quick);
  // A side that speaks the frames without TLS.
  Link plain(net.io, net.Address());
  ASSERT_TRUE(plain.Send(Play(1, "no handshake")));
  std::unique_ptr<Link> first = net.Accepted();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(net.PollUntil([&] { return !first->IsOpen(); }));
  EXPECT_NE(first->Fault().find("TLS"), std::string::npos) << first->Fault();
  EXPECT_FALSE(first->Take().has_value());
  // A side that connects and says nothing at all.
  tcp::socket silent(net.io);
  silent.connect(net.Address());
  std::unique_ptr<Link> second = net.Accepted();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(net.PollUntil([&] { return !second->IsOpen(); }));
  EXPECT_EQ(second->Fault(), "the other side fell silent");
}

TEST(TlsLinks, AFinishedLinkDeliversItsLastWordThenCloses) {
  TlsLoopback net;
  Link caller(net.io, net.Address(), TlsClient{ClientTlsContext(), {}});
  std::unique_ptr<Link> answerer = net.Accepted();
  ASSERT_NE(answerer, nullptr);
  ASSERT_TRUE(answerer->Send(Play(3, "last word")));
  // Finish shuts the link to its owner at once, while what was sent before it still goes out.
  answerer->Finish("done");
  EXPECT_FALSE(answerer->IsOpen());
  EXPECT_FALSE(answerer->Send(Play(4, "too late")));
  answerer.reset();  // the owner may forget it at once: the last word still goes out
  std::optional<protocol::Message> heard;
  ASSERT_TRUE(net.PollUntil([&] {
    // The message is kept once taken, because the closing may be seen only on a later poll.
    if (!heard) heard = caller.Take();
    return heard.has_value() && !caller.IsOpen();
  }));
  EXPECT_EQ(heard->fields["text"], "last word");
  EXPECT_FALSE(caller.Take().has_value());
  EXPECT_EQ(caller.Fault(), "the other side left");
}

}  // namespace
}  // namespace protocol
