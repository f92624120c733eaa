// baize-relay-load: a server under the load of many duels at once. It starts baize-server on a free
// loopback port, signs in the players, pairs them two by two through the duel search, and then
// has every player send play commands to the other through the relay for a while. It tells how
// long a command took from one game to the other (the relay's delay, as the players see it) and
// how much memory the server took at its peak, and stops the server before it ends. It tells the
// processor that the players' side took as well: when its threads are busy near a whole core each,
// the delays are theirs and not the relay's, and more --threads are wanted.

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <asio/io_context.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/server_link.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class QuietLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

std::string TokenFor(std::size_t n) {
  char token[65];
  std::snprintf(token, sizeof token, "%064zx", n + 1);
  return token;
}

// The server, as a child process on a free port, and its memory as the kernel counts it.
class ServerProcess {
 public:
  ServerProcess(const std::string& program, const std::filesystem::path& data) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string data_text = data.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()),   const_cast<char*>("--listen"),
                            const_cast<char*>("127.0.0.1:0"),     const_cast<char*>("--data"),
                            const_cast<char*>(data_text.c_str()), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start " + program);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The server names its port on its first line.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const auto colon = line.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("the server said: " + line);
    port_ = std::stoi(line.substr(colon + 1));
  }
  ~ServerProcess() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  int Port() const { return port_; }
  // Seconds of processor the process has used so far.
  double Cpu() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i) {
      if (i >= 12) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // The kernel's figure for the process, in MiB: "VmRSS" now, "VmHWM" its peak.
  double Memory(const std::string& field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return -1;
  }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

struct Player {
  std::unique_ptr<online::ServerLink> link;
  bool hosts = false;
  bool in_match = false;
};

// Seconds of processor this process (the players' side) has used so far.
double OwnCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double MsSince(Clock::time_point origin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - origin).count();
}

// The players one thread of the load plays, on an io_context of its own: they sign in, search,
// make or join their rooms and start, then send their commands until the end. The thread keeps
// the delays of the commands its players received.
class Share {
 public:
  Share(std::size_t first, std::size_t count, std::string address, Clock::time_point origin)
      : first_(first), players_(count), address_(std::move(address)), origin_(origin) {}

  void SignIn(std::atomic<std::size_t>& matched) {
    for (std::size_t k = 0; k < players_.size(); ++k) {
      const std::size_t i = first_ + k;
      Player& p = players_[k];
      p.link = std::make_unique<online::ServerLink>(io_, log_);
      online::ServerLink& link = *p.link;
      const std::size_t pair = i / 2;
      const int city = static_cast<int>(pair % 99) + 1;
      link.On("duel_create", [&link, &p, pair, city](const protocol::Message&) {
        p.hosts = true;
        link.Send("duel_room", {{"city", city},
                                {"name", "host " + std::to_string(pair)},
                                {"head", 1},
                                {"info", "ZZ_0"},
                                {"rank_score", 1000}});
      });
      link.On("duel_refresh", [&link, pair](const protocol::Message&) {
        link.Send("duel_join", {{"name", "guest " + std::to_string(pair)},
                                {"head", 2},
                                {"info", "ZZ_0"},
                                {"rank_score", 1000}});
      });
      link.On("duel_user", [](const protocol::Message&) {});
      link.On("duel_users", [&link, &p](const protocol::Message& m) {
        if (p.hosts && m.fields["count"].get<int>() == 2) link.Send("duel_start");
      });
      link.On("duel_go", [&p, &matched](const protocol::Message&) {
        if (!p.in_match) ++matched;
        p.in_match = true;
      });
      link.On("play", [this](const protocol::Message& m) {
        delays_.push_back(MsSince(origin_) - m.fields["number"].get<double>());
      });
      for (const char* word : {"relay_away", "relay_back", "relay_gone"})
        link.On(word, [](const protocol::Message&) {});
      link.OnSignedIn([&link, pair, city](bool) {
        // Scores a thousand apart per pair: only the two of a pair are near enough.
        link.Send("duel_search",
                  {{"city", city}, {"score", 1000.0 * static_cast<double>(pair + 1)}});
      });
      link.Connect(address_, TokenFor(i));
      // A few hundred at a time, as a server's backlog would see a busy evening.
      if (k % 100 == 99) {
        Until(
            [&] {
              for (std::size_t j = k - 99; j <= k; ++j) {
                if (!players_[j].link->SignedIn()) return false;
              }
              return true;
            },
            30);
      }
    }
  }

  // Runs until `done` holds or the time is up.
  template <typename Done>
  bool Until(Done done, double limit) {
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(limit));
    while (!done() && Clock::now() < deadline) {
      io_.run_for(std::chrono::milliseconds(1));
      io_.restart();
      Pump();
    }
    return done();
  }

  void Play(double rate, double end_ms) {
    const double period_ms = 1000 / rate;
    std::vector<double> next(players_.size());
    std::mt19937 spread(static_cast<unsigned>(first_ + 7));
    for (double& n : next)
      n = MsSince(origin_) + std::uniform_real_distribution<double>(0, period_ms)(spread);
    while (MsSince(origin_) < end_ms) {
      const double t = MsSince(origin_);
      for (std::size_t k = 0; k < players_.size(); ++k) {
        if (t < next[k] || !players_[k].in_match) continue;
        players_[k].link->Send("play", {{"id", 1}, {"number", MsSince(origin_)}, {"text", "cue"}});
        ++sent_;
        next[k] += period_ms;
      }
      io_.run_for(std::chrono::microseconds(300));
      io_.restart();
      Pump();
    }
  }

  std::size_t Open() const {
    std::size_t open = 0;
    for (const Player& p : players_) open += p.link && p.link->IsOpen() ? 1 : 0;
    return open;
  }
  std::size_t Sent() const { return sent_; }
  std::vector<double>& Delays() { return delays_; }
  void Close() {
    for (Player& p : players_) p.link->Close();
  }

 private:
  void Pump() {
    io_.poll();
    io_.restart();
    for (Player& p : players_) {
      if (p.link) p.link->Dispatch();
    }
  }

  std::size_t first_;
  asio::io_context io_;
  QuietLog log_;
  std::vector<Player> players_;
  std::string address_;
  Clock::time_point origin_;
  std::vector<double> delays_;
  std::size_t sent_ = 0;
};

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"baize-relay-load: many relayed duels at once against one server on loopback."};
  std::string program = (std::filesystem::path(argv[0]).parent_path() / "baize-server").string();
  std::size_t players = 5000;
  double seconds = 20;
  double rate = 5;
  std::size_t threads = 8;
  app.add_option("--server", program, "The server program")->capture_default_str();
  app.add_option("--players", players, "Players, two a match")->capture_default_str();
  app.add_option("--seconds", seconds, "How long the matches run")->capture_default_str();
  app.add_option("--rate", rate, "Play commands a second from each player")->capture_default_str();
  app.add_option("--threads", threads, "Threads of the players' side")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  players -= players % 2;
  threads = std::clamp<std::size_t>(threads, 1, 64);

  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("baize-relay-load-" + std::to_string(std::random_device{}()));
  int status = 0;
  {
    ServerProcess server(program, data);
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    const Clock::time_point origin = Clock::now();
    std::vector<std::unique_ptr<Share>> shares;
    for (std::size_t t = 0; t < threads; ++t) {
      // Each share holds whole pairs, so that no pair waits on two threads' sign-ins at once.
      const std::size_t pairs = players / 2;
      const std::size_t from = 2 * (pairs * t / threads), to = 2 * (pairs * (t + 1) / threads);
      shares.push_back(std::make_unique<Share>(from, to - from, address, origin));
    }
    std::atomic<std::size_t> matched = 0;
    const auto each = [&](auto work) {
      std::vector<std::thread> running;
      for (auto& share : shares) running.emplace_back([&work, &share] { work(*share); });
      for (std::thread& t : running) t.join();
    };

    each([&](Share& share) {
      share.SignIn(matched);
      share.Until([&] { return matched == players; }, 60);
    });
    const double sign_in_seconds = MsSince(origin) / 1000;
    std::size_t open = 0;
    for (auto& share : shares) open += share->Open();
    std::cout << "players " << players << ", signed in and paired in " << sign_in_seconds
              << " s, in a match " << matched << ", links open " << open << "\n";

    const double cpu_before = server.Cpu();
    const double own_before = OwnCpu();
    const double end = MsSince(origin) + seconds * 1000;
    double peak_rss = 0;
    std::atomic<bool> playing = true;
    std::thread watch([&] {
      while (playing) {
        peak_rss = std::max(peak_rss, server.Memory("VmRSS"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    });
    each([&](Share& share) { share.Play(rate, end); });
    playing = false;
    watch.join();
    const double server_cpu = (server.Cpu() - cpu_before) / seconds;
    const double players_cpu = (OwnCpu() - own_before) / seconds;
    std::size_t sent = 0;
    for (auto& share : shares) sent += share->Sent();
    // What is still on the way arrives within a second.
    each([&](Share& share) { share.Until([] { return false; }, 1); });
    std::vector<double> d;
    for (auto& share : shares) d.insert(d.end(), share->Delays().begin(), share->Delays().end());
    const double peak = std::max(peak_rss, server.Memory("VmHWM"));
    std::cout << "commands sent " << sent << ", received " << d.size() << "\n"
              << "relay delay ms: median " << Percentile(d, 0.5) << ", p99 " << Percentile(d, 0.99)
              << ", max " << (d.empty() ? 0 : *std::max_element(d.begin(), d.end())) << "\n"
              << "server memory: peak " << peak << " MiB; processor: " << 100 * server_cpu
              << " % of one core, " << 1e6 * server_cpu * seconds / std::max<double>(1, sent)
              << " us a relayed command\n"
              << "players' side: " << 100 * players_cpu << " % of one core over " << threads
              << " threads (" << 100 * players_cpu / static_cast<double>(threads) << " % each)\n";
    if (matched != players) {
      std::cout << "not every player reached a match\n";
      status = 1;
    }
    for (auto& share : shares) share->Close();
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return status;
}
