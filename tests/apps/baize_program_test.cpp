// The game program itself: it saves on an orderly exit, refuses a second game on one folder, says
// in one line why it cannot start, takes a real mouse in a real X window, and knows when that
// window is put away.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Environment = std::vector<std::pair<std::string, std::string>>;  // an empty value unsets

// The window is drawn off the screen unless a test gives it a display.
const Environment kOffScreen = {{"SDL_VIDEODRIVER", "offscreen"}};

// Runs a program with the standard streams sent to files; returns its process id.
pid_t Spawn(const std::vector<std::string>& argv, const Environment& environment,
            const fs::path& out, const fs::path& err) {
  // The child leaves this block only through execv or _exit, so it never returns into the test
  // runner. The environment is changed after the fork and so in the child alone: the test program
  // and later children keep theirs.
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    // Mode "w" empties a file left by an earlier start under the same name, so a log holds one run
    // only.
    if (!freopen(err.c_str(), "w", stderr) || !freopen(out.c_str(), "w", stdout)) _exit(126);
    // execv takes an array of plain char pointers ended by a null. The pointers borrow the strings
    // of `argv`, which stay alive in the child until the new program replaces it.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output that the
    // child copied from the test program; a plain exit would run them a second time.
    _exit(127);
  }
  return pid;
}

// Blocks without a time limit until the process ends, and reaps it, so it is called once for each
// pid. A process ended by a signal gives -1: a game that simply dies of SIGTERM is thus told apart
// from one that handles it and exits with 0.
int ExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that does not exist reads as an empty string, so a log can be polled before its program
// has created it.
std::string Read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Polls every 10 ms. The time is checked only between calls, so a slow `done` can overrun the
// limit. The last call after the deadline catches a condition that came true during the final
// sleep.
bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// The folder's name carries the process id, so test programs running side by side do not share
// one. Tests within a process reuse the name, which is why it is emptied before each test as well
// as removed after.
class BaizeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("baize-program-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Starts the game on the folder; its standard error goes to the named file.
  pid_t Start(const std::string& log_name, std::vector<std::string> options = {},
              const Environment& environment = kOffScreen) {
    std::vector<std::string> argv{BAIZE_PROGRAM, "--data", folder.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    return Spawn(argv, environment, folder / "out.txt", folder / log_name);
  }
  std::string Log(const std::string& name) { return Read(folder / name); }
  // Searches the whole log from its start on each poll, so a text that was logged earlier matches
  // at once. To prove a new event, wait for a text that cannot have appeared before it.
  bool WaitForLine(const std::string& log_name, const std::string& text) {
    return WaitFor([&] { return Log(log_name).find(text) != std::string::npos; });
  }

  fs::path folder;
};

TEST_F(BaizeProgram, SavesTheRecordOnTerminationAndRefusesASecondGame) {
  const pid_t first = Start("first.log");
  ASSERT_TRUE(WaitForLine("first.log", "running with the data folder")) << Log("first.log");
  // Checked before the signal is sent, so that the record read further down must have been written
  // after this point.
  EXPECT_FALSE(fs::exists(folder / "record_userdata.json")) << "start-up saves nothing";

  const pid_t second = Start("second.log");
  // Waiting for the exit first also means that the second log is complete when it is searched.
  EXPECT_EQ(ExitCode(second), 1);
  EXPECT_NE(Log("second.log").find("Another Baize is already running"), std::string::npos)
      << Log("second.log");

  kill(first, SIGTERM);
  EXPECT_EQ(ExitCode(first), 0) << Log("first.log");
  const std::string record = Log("record_userdata.json");
  EXPECT_NE(record.find("\"cash\""), std::string::npos) << record;
  EXPECT_NE(record.find("\"cue_1\""), std::string::npos) << "the first cue is granted and kept";
}

TEST_F(BaizeProgram, WhatStopsItFromStartingIsOneLineAndAFailingExit) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    Environment environment;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"no display",
       {},
       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
       1,
       "baize: cannot open a window with OpenGL ES 3 (no display to open it on"},
      {"no GL", {}, {{"SDL_VIDEODRIVER", "dummy"}}, 1, "baize: cannot open a window with OpenGL"},
      {"a bad option", {"--frames-per-second", "90"}, kOffScreen, 2, "--frames-per-second"},
      {"a bad language", {"--lang", "fr"}, kOffScreen, 2, "--lang"},
  };
  for (const Case& c : cases) {
    const std::string log = std::string(c.what) + ".log";
    EXPECT_EQ(ExitCode(Start(log, c.options, c.environment)), c.code) << c.what;
    const std::string said = Log(log);
    EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
    // Counts line ends, so a message without its closing newline fails here just as one of two
    // lines does.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
  }
}

// An X server of its own, on a display number it picks, gone with the test.
class OwnXServer {
 public:
  explicit OwnXServer(const fs::path& folder) {
    // Another server starting at the same moment may take the same number; then try again.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) {
      // Ends the server of a failed attempt before Launch overwrites its pid; on the first attempt
      // there is none and this does nothing.
      Stop();
      Launch(folder);
    }
  }
  ~OwnXServer() { Stop(); }
  const std::string& Display() const { return display_; }
  // xdotool reaches the window through the X server, as a player's mouse and keyboard do.
  std::string Xdotool(const std::string& args) const {
    // The command goes through a shell, so quotes inside `args` work as they do on a command line,
    // and error output is returned along with the normal output.
    const std::string command = "DISPLAY=" + display_ + " xdotool " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
      // Waits for xdotool to finish, so successive calls send their input in the order they are
      // written.
      pclose(pipe);
    }
    return out;
  }
  // The game's window, once it is mapped.
  std::string GameWindow() const {
    // With --sync the search itself waits for a matching window. The anchors shut out titles that
    // merely contain the word.
    const std::string found = Xdotool("search --sync --name '^Baize$'");
    return found.substr(0, found.find('\n'));
  }

 private:
  // With -displayfd, Xvfb picks a free display number and writes it to the given descriptor, here
  // the pipe's write end, which stays open across exec. A failure leaves `display_` empty, which
  // makes the constructor try again.
  void Launch(const fs::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten",
             "tcp", "-auth", (folder / "no-auth").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The parent must drop its own write end: otherwise, if Xvfb fails to start, the read below
    // would wait forever instead of seeing the end of the pipe.
    close(ready[1]);
    char number[16] = {};
    // Reads one byte less than the buffer holds, so the text stays null-terminated. "99" and a
    // newline become ":99", as strtol stops at the newline.
    const ssize_t got = read(ready[0], number, sizeof number - 1);
    close(ready[0]);
    if (got <= 0) return;
    const std::string display = ":" + std::to_string(std::strtol(number, nullptr, 10));
    const std::string probe = "DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1";
    // The display counts as usable only once a client has connected to it and got an answer.
    if (WaitFor([&] { return std::system(probe.c_str()) == 0; }, 3)) display_ = display;
  }
  void Stop() {
    // The guard matters beyond saving work: kill with -1 would signal every process this user may
    // signal, and with 0 the test's own process group.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string display_;
};

TEST_F(BaizeProgram, InARealWindowAClickAndADragArriveAsTouchesAndTheWindowResizes) {
  OwnXServer x(folder);
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const Environment on_x = {
      {"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}};
  const pid_t game = Start("game.log", {"--channel", "test"}, on_x);
  ASSERT_TRUE(
      WaitFor([&] { return Log("game.log").find("first frame shown") != std::string::npos; }, 30))
      << Log("game.log");

  const auto xdotool = [&](const std::string& args) { return x.Xdotool(args); };
  const std::string window = x.GameWindow();
  ASSERT_FALSE(window.empty());

  // The window is 1280 x 720 points; y grows downward in X and upward in the game.
  xdotool("mousemove --window " + window + " 640 200 click 1");
  // The height less the X coordinate gives the game's y: 720 - 200 = 520.
  EXPECT_TRUE(WaitForLine("game.log", "input: touch 0 begin 640,520")) << Log("game.log");
  EXPECT_TRUE(WaitForLine("game.log", "input: touch 0 end 640,520"));

  // The pauses keep the press, the middle point and the release from arriving all at once. In the
  // game's coordinates the drag runs from 300,320 through 600,270 to 900,220.
  xdotool("mousemove --window " + window + " 300 400 mousedown 1 sleep 0.1 mousemove --window " +
          window + " 600 450 sleep 0.1 mousemove --window " + window +
          " 900 500 sleep 0.1 mouseup 1");
  EXPECT_TRUE(WaitForLine("game.log", "input: touch 0 begin 300,320"));
  EXPECT_TRUE(WaitForLine("game.log", "input: touch 0 move 600,270"));
  EXPECT_TRUE(WaitForLine("game.log", "input: touch 0 end 900,220")) << Log("game.log");

  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(WaitForLine("game.log", "input: key 27")) << "Escape is the back key";

  xdotool("windowsize " + window + " 960 600");
  EXPECT_TRUE(WaitForLine("game.log", "input: screen 960x600")) << Log("game.log");

  // The game is ended and waited for while `x` still lives; the X server goes only when the test's
  // scope closes.
  kill(game, SIGTERM);
  EXPECT_EQ(ExitCode(game), 0);
  if (HasFailure()) ADD_FAILURE() << "the game's log:\n" << Log("game.log");
}

TEST_F(BaizeProgram, InARealWindowAHiddenWindowIsTheAppInTheBackgroundUntilItShowsAgain) {
  OwnXServer x(folder);
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const Environment on_x = {
      {"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}};
  const pid_t game = Start("game.log", {}, on_x);
  ASSERT_TRUE(
      WaitFor([&] { return Log("game.log").find("first frame shown") != std::string::npos; }, 30))
      << Log("game.log");
  const std::string window = x.GameWindow();
  ASSERT_FALSE(window.empty());
  // WaitForLine would accept an older line, so this makes sure that the one found next was caused
  // by the unmapping.
  EXPECT_EQ(Log("game.log").find("the app is in the background"), std::string::npos);

  x.Xdotool("windowunmap " + window);
  EXPECT_TRUE(WaitForLine("game.log", "baize: the app is in the background")) << Log("game.log");
  x.Xdotool("windowmap " + window);
  EXPECT_TRUE(WaitForLine("game.log", "baize: the app is in front again")) << Log("game.log");

  kill(game, SIGTERM);
  EXPECT_EQ(ExitCode(game), 0);
  if (HasFailure()) ADD_FAILURE() << "the game's log:\n" << Log("game.log");
}

TEST_F(BaizeProgram, InARealWindowAGiftCodeTypedWithABackspacePays) {
  OwnXServer x(folder);
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  const Environment on_x = {
      {"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}};
  const pid_t game = Start("game.log", {}, on_x);
  const std::string window = x.GameWindow();
  ASSERT_FALSE(window.empty());

  // The main menu's gift-code button, tapped until the menu is up and its sheet opens.
  ASSERT_TRUE(WaitFor(
      [&] {
        // A click made before the menu is up opens no sheet, so it is repeated about every half
        // second. The inner wait watches the log after each click and stops the clicking as soon
        // as the sheet is reported.
        x.Xdotool("mousemove --window " + window + " 208 604 click 1");
        return WaitFor(
            [&] {
              return Log("game.log").find("a sheet opens for a gift code") != std::string::npos;
            },
            0.5);
      },
      40))
      << Log("game.log");
  // The keys make "welcomx", then "welcom", then "welcome". Were the backspace ignored, the text
  // would be "welcomxe".
  x.Xdotool("type --window " + window + " welcomx");
  x.Xdotool("key --window " + window + " BackSpace");
  x.Xdotool("type --window " + window + " e");
  x.Xdotool("key --window " + window + " Return");
  EXPECT_TRUE(WaitForLine("game.log", "phone: a gift code was redeemed")) << Log("game.log");

  // The record is read only after the game has exited, when its final save is finished.
  kill(game, SIGTERM);
  EXPECT_EQ(ExitCode(game), 0);
  const nlohmann::json record =
      nlohmann::json::parse(Read(folder / "record_userdata.json"), nullptr, false);
  EXPECT_EQ(record.value("cash", 0.0), 1000) << "the code's 500 coins on a new player's 500";
  if (HasFailure()) ADD_FAILURE() << "the game's log:\n" << Log("game.log");
}

}  // namespace
