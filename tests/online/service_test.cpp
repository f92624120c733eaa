// The game's network service and its server: the game's own server on loopback, the device's
// token and pin, a lost server, and a server killed and started again.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <asio/ip/tcp.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "apps/baize/local_server.h"
#include "engine/net/credentials.h"
#include "engine/net/online_service.h"
#include "engine/storage/durable_files.h"
#include "server/game_server.h"

namespace {

// Keeps every line, so that a test can look for what must never be written.
class KeptLog final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  bool Holds(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

struct TempFolder {
  TempFolder()
      : path(std::filesystem::temp_directory_path() /
             ("baize-online-test-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

using Clock = std::chrono::steady_clock;

// Updates the service as the game does between frames until `done` or the deadline.
bool Frames(online::OnlineService& service, const std::function<bool()>& done, double seconds = 5,
            const std::function<void()>& also = {}) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  while (Clock::now() < deadline) {
    service.Update();
    if (also) also();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// A port that is free now, for a server that a test starts twice at the same address.
unsigned short FreePort() {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
  return probe.local_endpoint().port();
}

online::ServerChoice OwnServer(unsigned short port) {
  online::ServerChoice choice;
  choice.run_local = apps::StartLocalServer();
  choice.local_port = port;
  choice.retry = {std::chrono::milliseconds(20), std::chrono::milliseconds(200)};
  return choice;
}

std::string StoredToken(const std::filesystem::path& folder) {
  const auto read = engine::files::ReadWhole(folder / online::Credentials::kFileName, 1 << 20);
  const nlohmann::json stored = nlohmann::json::parse(read.bytes, nullptr, false);
  if (!stored.is_object() || stored.empty()) return {};
  return stored.begin()->value("token", "");
}

TEST(OnlineService, TheGameRunsItsOwnServerAndKeepsItsAccountPrivate) {
  TempFolder data;
  const unsigned short port = FreePort();
  std::optional<std::int64_t> player;
  {
    KeptLog log;
    online::OnlineService service(log, data.path, OwnServer(port));
    std::vector<bool> fresh;
    service.Server().OnSignedIn([&](bool f) { fresh.push_back(f); });
    service.RequestProfiles("cue", true);
    ASSERT_TRUE(Frames(service, [&] { return service.Server().SignedIn(); }));
    ASSERT_NE(service.Local(), nullptr);
    EXPECT_TRUE(service.Local()->Running());
    EXPECT_EQ(fresh, std::vector<bool>{true});
    player = service.Server().Player();

    const std::string token = StoredToken(data.path);
    ASSERT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((data.path / online::Credentials::kFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(log.Holds(token));
    // Asking again while signed in opens no second link.
    service.ReachServer();
    EXPECT_TRUE(service.Server().SignedIn());
  }
  // The next start finds the same account on its own server.
  KeptLog log;
  online::OnlineService service(log, data.path, OwnServer(port));
  std::vector<bool> fresh;
  service.Server().OnSignedIn([&](bool f) { fresh.push_back(f); });
  service.ReachServer();
  ASSERT_TRUE(Frames(service, [&] { return service.Server().SignedIn(); }));
  EXPECT_EQ(fresh, std::vector<bool>{false});
  EXPECT_EQ(service.Server().Player(), player);
}

TEST(OnlineService, AGameWhosePortIsTakenUsesTheServerThatHasIt) {
  TempFolder first, second;
  KeptLog log;
  apps::LocalServer running(first.path, log, 0);
  ASSERT_TRUE(running.Running());
  const unsigned short port = static_cast<unsigned short>(
      std::stoi(running.Address().substr(running.Address().rfind(':') + 1)));
  apps::LocalServer beside(second.path, log, port);
  EXPECT_FALSE(beside.Running());
  EXPECT_EQ(beside.Address(), running.Address());
}

TEST(OnlineService, NoServerNamedAndNoneOfItsOwnMeansNoLinkAtAll) {
  TempFolder data;
  KeptLog log;
  online::OnlineService service(log, data.path, online::ServerChoice{});
  service.RequestProfiles("cue", true);
  service.Update();
  EXPECT_FALSE(service.Server().IsOpen());
  EXPECT_EQ(service.Local(), nullptr);
  EXPECT_TRUE(service.ServerAddress().empty());
}

// A server on a port of its own, that a test can kill and start again on the same port and data.
struct StandaloneServer {
  explicit StandaloneServer(const std::filesystem::path& folder, unsigned short port = 0) {
    server::ServerConfig config;
    config.port = port;
    config.data = folder;
    game = std::make_unique<server::GameServer>(io, config);
    if (auto problem = game->Start()) throw std::runtime_error(*problem);
  }
  void Turn() {
    io.poll();
    io.restart();
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(game->Port()); }
  asio::io_context io;
  std::unique_ptr<server::GameServer> game;
};

TEST(OnlineService, ALostServerIsSoughtAgainAndLosesNothingItAcknowledged) {
  TempFolder server_data, game_data;
  auto standalone = std::make_unique<StandaloneServer>(server_data.path);
  const std::string address = standalone->Address();
  const unsigned short port = standalone->game->Port();
  KeptLog log;
  online::ServerChoice choice;
  choice.named = address;
  choice.retry = {std::chrono::milliseconds(20), std::chrono::milliseconds(100)};
  online::OnlineService service(log, game_data.path, choice);
  int losses = 0;
  service.Server().OnLost([&](const std::string&) { ++losses; });
  service.ReachServer();
  ASSERT_TRUE(Frames(
      service, [&] { return service.Server().SignedIn(); }, 5, [&] { standalone->Turn(); }));
  const auto player = service.Server().Player();

  // Killed: the game hears of it, and keeps knocking without hanging a frame.
  standalone.reset();
  ASSERT_TRUE(Frames(service, [&] { return losses >= 3; }));
  EXPECT_FALSE(service.Server().SignedIn());

  // Back on the same port with the same data: the same player, found again by itself.
  standalone = std::make_unique<StandaloneServer>(server_data.path, port);
  std::vector<bool> fresh;
  service.Server().OnSignedIn([&](bool f) { fresh.push_back(f); });
  ASSERT_TRUE(Frames(
      service, [&] { return service.Server().SignedIn(); }, 5, [&] { standalone->Turn(); }));
  EXPECT_EQ(service.Server().Player(), player);
  EXPECT_EQ(fresh, std::vector<bool>{false});
}

TEST(OnlineService, AServerThatShowsAnotherCertificateIsNotTrusted) {
  TempFolder first_data, second_data, game_data;
  std::string address;
  std::unique_ptr<StandaloneServer> standalone;
  unsigned short port = 0;
  KeptLog log;
  online::ServerChoice choice;
  {
    standalone = std::make_unique<StandaloneServer>(first_data.path);
    port = standalone->game->Port();
    choice.named = standalone->Address();
    choice.retry = {std::chrono::milliseconds(20), std::chrono::milliseconds(100)};
    online::OnlineService service(log, game_data.path, choice);
    service.ReachServer();
    ASSERT_TRUE(Frames(
        service, [&] { return service.Server().SignedIn(); }, 5, [&] { standalone->Turn(); }));
  }
  // Another server, with another identity, answers at the pinned address.
  standalone.reset();
  standalone = std::make_unique<StandaloneServer>(second_data.path, port);
  online::OnlineService service(log, game_data.path, choice);
  std::vector<std::string> lost;
  service.Server().OnLost([&](const std::string& why) { lost.push_back(why); });
  service.ReachServer();
  ASSERT_TRUE(Frames(
      service, [&] { return !lost.empty(); }, 5, [&] { standalone->Turn(); }));
  EXPECT_EQ(lost.front(), protocol::kNotPinned);
  EXPECT_TRUE(log.Holds("not trusted"));
  // It does not knock again by itself, and the impostor never saw the token.
  Frames(
      service, [] { return false; }, 0.3, [&] { standalone->Turn(); });
  EXPECT_EQ(lost.size(), 1u);
  EXPECT_EQ(
      standalone->game->Core().Data().Db().execAndGet("SELECT COUNT(*) FROM accounts").getInt(), 0);
}

}  // namespace
