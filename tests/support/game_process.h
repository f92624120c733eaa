#pragma once
// A whole game in a process of its own, driven as the driver is: one command a line in, one JSON
// answer a line out. The online tests run two of them, and a server, as three programs on one
// machine talk to each other; a test may kill any of them at any moment.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProcess {
 public:
  // Starts `program` with `args`; its standard input and output are the test's, its errors go
  // to `errors` (a file), so that a failing test can show them.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& errors = "/dev/null") {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int started =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
    if (started != 0) throw std::runtime_error("cannot start " + program);
  }
  ~ChildProcess() {
    if (to_ >= 0) close(to_);
    // A driver ends when its input does; one that does not within a few seconds is killed.
    for (int i = 0; i < 300 && Alive(); ++i) usleep(10000);
    Kill();
    if (from_ >= 0) close(from_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Alive() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      return false;
    }
    return true;
  }
  // Ends the process at once, as a crash or a pulled plug would.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  pid_t Pid() const { return pid_; }

  bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    return write(to_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // The next line of output within the time; nothing when none came or the process ended.
  std::optional<std::string> ReadLine(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (true) {
      const auto newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd wait{from_, POLLIN, 0};
      if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

 private:
  pid_t pid_ = 0;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

// A game driven in its own process.
class GameProcess {
 public:
  GameProcess(const std::string& driver, const std::vector<std::string>& args,
              const std::string& errors = "/dev/null")
      : child_(driver, args, errors) {}

  // One command and its answer; an answer that does not come within the time is an error.
  nlohmann::json Run(const std::string& command,
                     std::chrono::milliseconds within = std::chrono::seconds(120)) {
    if (!child_.WriteLine(command)) return Failed("the game is gone");
    const std::optional<std::string> line = child_.ReadLine(within);
    if (!line) return Failed("no answer to " + command);
    nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
    if (answer.is_discarded()) return Failed("not JSON: " + *line);
    return answer;
  }
  ChildProcess& Process() { return child_; }

 private:
  static nlohmann::json Failed(const std::string& why) { return {{"ok", false}, {"error", why}}; }

  ChildProcess child_;
};

}  // namespace testing_support
