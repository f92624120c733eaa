// The server program killed outright and started again on its data: nothing it acknowledged is
// lost, and a game that was signed in finds its player again by itself. What the server has
// answered for is what it acknowledged: a profile, a cue list and a week's prize it has given
// back, an arena reward it has handed out and one whose collection it answered after.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio/io_context.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/net/server_link.h"
#include "protocol/catalogue.h"
#include "server/accounts.h"
#include "server/arena.h"
#include "server/config.h"
#include "server/profiles.h"
#include "server/relay.h"
#include "support/loopback_server.h"

#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

extern char** environ;

namespace {

using nlohmann::json;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// A baize-server process on loopback that the test started, and so may kill.
class ServerProcess {
 public:
  ServerProcess(const std::filesystem::path& data, unsigned short port,
                const std::filesystem::path& config = {}) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args{BAIZE_SERVER_PROGRAM, "--listen", listen, "--data",
                                  data.string()};
    if (!config.empty()) args.insert(args.end(), {"--config", config.string()});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, BAIZE_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    port_ = ReadPort(out[0]);
    ::close(out[0]);
  }
  ~ServerProcess() { Kill(); }

  // The port it listens on, from its first line; 0 when it never said.
  unsigned short Port() const { return port_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  static unsigned short ReadPort(int fd) {
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 100) <= 0) continue;
      char chunk[256];
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) break;
      said.append(chunk, static_cast<std::size_t>(n));
    }
    const auto colon = said.rfind(':', said.find('\n'));
    if (colon == std::string::npos) return 0;
    return static_cast<unsigned short>(std::stoi(said.substr(colon + 1)));
  }

  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

bool Turn(asio::io_context& io, online::ServerLink& link, const std::function<bool()>& done,
          double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  while (std::chrono::steady_clock::now() < deadline) {
    io.run_for(std::chrono::milliseconds(5));
    io.restart();
    link.Dispatch();
    if (done()) return true;
  }
  return done();
}

// A data folder of its own, removed at the end.
class DataFolder {
 public:
  DataFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("baize-server-kill-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(ServerKill, AKilledServerLosesNoAccountItAcknowledgedAndTheGameFindsItAgain) {
  DataFolder data;
  auto server = std::make_unique<ServerProcess>(data.Path(), 0);
  const unsigned short port = server->Port();
  ASSERT_NE(port, 0);
  const std::string address = "127.0.0.1:" + std::to_string(port);

  asio::io_context io;
  NullLog log;
  online::ServerLink first(io, log), second(io, log);
  first.Keep(address, TokenFor(1), {std::chrono::milliseconds(50)});
  second.Connect(address, TokenFor(2));
  ASSERT_TRUE(Turn(io, first, [&] {
    second.Dispatch();
    return first.SignedIn() && second.SignedIn();
  }));
  const auto player = first.Player();
  const auto other = second.Player();

  server->Kill();
  ASSERT_TRUE(Turn(io, first, [&] { return !first.IsOpen() || !first.SignedIn(); }));
  server = std::make_unique<ServerProcess>(data.Path(), port);
  ASSERT_EQ(server->Port(), port);
  bool fresh = true;
  first.OnSignedIn([&](bool f) { fresh = f; });
  ASSERT_TRUE(Turn(io, first, [&] { return first.SignedIn(); }));
  EXPECT_EQ(first.Player(), player);
  EXPECT_FALSE(fresh);

  // The other game signs in by hand afterwards: its account was kept as well.
  second.Connect(address, TokenFor(2));
  ASSERT_TRUE(Turn(io, second, [&] { return second.SignedIn(); }));
  EXPECT_EQ(second.Player(), other);
}

// A game's link to the server process that keeps every message it hears, in order.
class Game {
 public:
  Game(asio::io_context& io, int n) : io_(io), link_(io, log_), token_(TokenFor(n)) {
    for (auto kinds : {protocol::ProfileKinds(), protocol::ArenaKinds()}) {
      for (const protocol::KindRule& rule : kinds)
        link_.On(rule.kind, [this](const protocol::Message& m) { heard_.push_back(m); });
    }
  }

  bool SignIn(unsigned short port) {
    heard_.clear();
    link_.Connect("127.0.0.1:" + std::to_string(port), token_);
    return Until([&] { return link_.SignedIn(); });
  }
  void Send(std::string_view kind, json fields = json::object()) {
    link_.Send(kind, std::move(fields));
  }
  // Sends a request and waits for the answer of a kind: its fields, null when none came.
  json Ask(std::string_view kind, json fields, std::string_view answer) {
    const std::size_t before = heard_.size();
    Send(kind, std::move(fields));
    json found = nullptr;
    Until([&] {
      for (std::size_t i = before; i < heard_.size(); ++i) {
        if (heard_[i].kind == answer) found = heard_[i].fields;
      }
      return !found.is_null();
    });
    return found;
  }
  // Every message of a kind heard since `since`.
  std::vector<json> Heard(std::string_view kind, std::size_t since = 0) const {
    std::vector<json> out;
    for (std::size_t i = since; i < heard_.size(); ++i) {
      if (heard_[i].kind == kind) out.push_back(heard_[i].fields);
    }
    return out;
  }
  std::size_t Count() const { return heard_.size(); }
  std::int64_t Id() const { return link_.Player().value_or(0); }
  bool Until(const std::function<bool()>& done, double seconds = 10) {
    return Turn(io_, link_, done, seconds);
  }

 private:
  asio::io_context& io_;
  NullLog log_;
  online::ServerLink link_;
  std::string token_;
  std::vector<protocol::Message> heard_;
};

// A profile as the game uploads it after a match: coins in `jeton`, crystals in `cash`.
json Uploaded(double exp, double coins) {
  return {{"name", "Ann"},   {"head", 4},          {"exp", exp},           {"game_win", 3},
          {"game_total", 5}, {"balls_potted", 21}, {"total_winning", 900}, {"win_streak", 2},
          {"country", "DE"}, {"cue", "cue_3"},     {"rank_score", 1234},   {"vipexp", 30},
          {"trophy", 2},     {"total_trophy", 4},  {"champion", 1},        {"jeton", coins},
          {"cash", 17},      {"flags", "0110"}};
}

// The own profile, the cue list and the week's board, as the server gives them back.
struct Answers {
  json profile, cues, week;
};

Answers AskBack(Game& game) {
  Answers out;
  out.profile = game.Ask("profile_get", {{"own", true}}, "profile");
  out.cues = game.Ask("cues_get", json::object(), "cues");
  const std::size_t since = game.Count();
  game.Ask("board_get", {{"list", "week"}, {"tier", 0}}, "board_end");
  out.week = game.Heard("week_row", since);
  return out;
}

TEST(ServerKill, AProfileACueListAndAPrizeTheServerGaveBackAreThereAfterAKill) {
  DataFolder data;
  auto server = std::make_unique<ServerProcess>(data.Path(), 0);
  const unsigned short port = server->Port();
  ASSERT_NE(port, 0);
  asio::io_context io;
  Game game(io, 1);
  ASSERT_TRUE(game.SignIn(port));

  // Match after match, as fast as the game can send; the server answers for the last.
  for (int match = 1; match <= 20; ++match) {
    game.Send("profile_put", Uploaded(100.0 * match, 500.0 + match));
    game.Send("week_prize", {{"score", 50}});
  }
  game.Send("cues_put", {{"cues", "1/0_5/2_"}});
  const Answers before = AskBack(game);
  ASSERT_FALSE(before.profile.is_null());
  EXPECT_EQ(before.profile["exp"], 2000);
  EXPECT_EQ(before.profile["cash"], 520) << "the coins come back in cash";
  EXPECT_EQ(before.profile["crystal"], 17) << "the crystals in crystal";
  EXPECT_EQ(before.profile["rank_score"], 1234);
  EXPECT_EQ(before.cues, json({{"cues", "1/0_5/2_"}}));
  ASSERT_EQ(before.week.size(), 1u);
  EXPECT_EQ(before.week[0]["score"], 1000) << "twenty prizes of 50";

  server->Kill();
  server = std::make_unique<ServerProcess>(data.Path(), port);
  ASSERT_EQ(server->Port(), port);
  ASSERT_TRUE(game.SignIn(port));
  const Answers after = AskBack(game);
  EXPECT_EQ(after.profile, before.profile);
  EXPECT_EQ(after.cues, before.cues);
  EXPECT_EQ(after.week, before.week);
}

// One lobby room with one table whose only round is the final, worth seven trophies; a period
// of an hour, whose first place wins 500 coins and second 20 crystals.
constexpr const char* kArenaConfig = R"({"arena": {
  "rooms": [{"tables": [{"maxround": 1, "trophy": 7, "sceneindex": 6, "initprize": 1000,
                         "mutipower": 2}]}],
  "prizes": [{"kind": "jeton", "amount": 500}, {"kind": "cash", "amount": 20}],
  "period_hours": 1}})";
constexpr std::int64_t kHour = 3600;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A final that player 1 won against player 2 two hours ago, played on the server's own code with
// its clock set back, over the data folder that the server process then takes.
void WinAFinalTwoHoursAgo(const std::filesystem::path& folder, const server::ServerConfig& base) {
  asio::io_context io;
  server::ServerConfig config = base;
  config.host = "127.0.0.1";
  config.port = 0;
  config.data = folder;
  const std::int64_t then = Now() - 2 * kHour;
  server::Server core(io, config);
  server::Accounts accounts(core);
  server::Profiles profiles(core, [then] { return then; });
  server::Relay relay(core, config.relay_grace);
  server::Arena arena(core, relay, [then] { return then; });
  ASSERT_FALSE(core.Start());
  Game winner(io, 1), loser(io, 2);
  ASSERT_TRUE(winner.SignIn(core.Port()));
  ASSERT_TRUE(loser.SignIn(core.Port()));
  const auto heard = [](Game& side, std::string_view kind) {
    return side.Until([&] { return !side.Heard(kind).empty(); });
  };
  for (Game* side : {&winner, &loser}) side->Send("arena_enter", {{"room", 1}});
  ASSERT_TRUE(heard(winner, "arena_ranking") && heard(loser, "arena_ranking"));
  winner.Send("arena_sit", {{"table", 1}, {"head", 3}, {"rank_score", 1200}});
  ASSERT_TRUE(heard(winner, "arena_seat"));
  loser.Send("arena_sit", {{"table", 1}, {"head", 4}, {"rank_score", 1300}});
  ASSERT_TRUE(heard(loser, "arena_seat"));
  loser.Send("arena_ready", {{"chair", 2}});
  ASSERT_TRUE(heard(winner, "arena_other_ready"));
  winner.Send("arena_ready", {{"chair", 1}});
  ASSERT_TRUE(heard(winner, "arena_make_room"));
  winner.Send("arena_room_make", {{"sceneindex", 6}});
  ASSERT_TRUE(heard(loser, "arena_join_room"));
  loser.Send("arena_room_join");
  ASSERT_TRUE(winner.Until([&] {
    const std::vector<json> users = winner.Heard("arena_room_users");
    return !users.empty() && users.back() == json{{"count", 2}};
  }));
  winner.Send("arena_start");
  ASSERT_TRUE(heard(winner, "arena_loading") && heard(loser, "arena_loading"));
  winner.Send("arena_round", {{"won", true}, {"round", 1}, {"quit", false}});
  loser.Send("arena_round", {{"won", false}, {"round", 1}, {"quit", false}});
  ASSERT_TRUE(heard(winner, "arena_round_over"));
  EXPECT_EQ(arena.Trophies(winner.Id()), 7);
}

TEST(ServerKill, AnArenaRewardHandedOutIsHandedOutAgainAfterAKillUntilItsCollectionIsAnswered) {
  DataFolder data;
  const std::filesystem::path config_file = data.Path() / "arena.json";
  std::ofstream(config_file) << kArenaConfig;
  server::ServerConfig config;
  ASSERT_FALSE(server::ReadConfigFile(config_file, config));
  const std::filesystem::path store = data.Path() / "server";
  WinAFinalTwoHoursAgo(store, config);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  // The period of that final is over: the server grants its places at the first lobby it is
  // asked for, and hands the winner the reward.
  auto server = std::make_unique<ServerProcess>(store, 0, config_file);
  const unsigned short port = server->Port();
  ASSERT_NE(port, 0);
  asio::io_context io;
  Game winner(io, 1);
  ASSERT_TRUE(winner.SignIn(port));
  const json reward = winner.Ask("arena_lobby", {{"channel", "desktop"}}, "arena_reward");
  ASSERT_FALSE(reward.is_null()) << "the winner's reward";
  EXPECT_EQ(reward["place"], 1);
  EXPECT_EQ(reward["prize"], "jeton");
  EXPECT_EQ(reward["amount"], "500");

  // Handed out, not collected: after a kill it is handed out again, the same one.
  server->Kill();
  server = std::make_unique<ServerProcess>(store, port, config_file);
  ASSERT_TRUE(winner.SignIn(port));
  EXPECT_EQ(winner.Ask("arena_lobby", {{"channel", "desktop"}}, "arena_reward"), reward);

  // Collected, and the collection answered for by the lobby that follows it: never again.
  winner.Send("arena_reward_ack", {{"reward", reward["reward"]}});
  ASSERT_FALSE(winner.Ask("arena_lobby", {{"channel", "desktop"}}, "arena_rooms_end").is_null());
  server->Kill();
  server = std::make_unique<ServerProcess>(store, port, config_file);
  ASSERT_TRUE(winner.SignIn(port));
  ASSERT_FALSE(winner.Ask("arena_lobby", {{"channel", "desktop"}}, "arena_rooms_end").is_null());
  winner.Until([] { return false; }, 0.3);
  EXPECT_TRUE(winner.Heard("arena_reward").empty()) << "a collected reward is gone";
}

}  // namespace
