// The game program itself: it saves on an orderly exit and refuses a second game on one folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class BaizeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("baize-program-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Starts the game on the folder; its standard error goes to a file.
  pid_t Start(const std::string& log_name) {
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string log = (folder / log_name).string();
      freopen(log.c_str(), "w", stderr);
      freopen("/dev/null", "w", stdout);
      execl(BAIZE_PROGRAM, BAIZE_PROGRAM, "--data", folder.c_str(), "--channel", "desktop",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  std::string Read(const std::string& name) {
    std::ifstream file(folder / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  bool WaitForLine(const std::string& log_name, const std::string& text) {
    for (int i = 0; i < 500; ++i) {
      if (Read(log_name).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  static int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path folder;
};

TEST_F(BaizeProgram, SavesTheRecordOnTerminationAndRefusesASecondGame) {
  const pid_t first = Start("first.log");
  ASSERT_TRUE(WaitForLine("first.log", "running with the data folder")) << Read("first.log");
  EXPECT_FALSE(fs::exists(folder / "record_userdata.json")) << "start-up saves nothing";

  const pid_t second = Start("second.log");
  EXPECT_EQ(ExitCode(second), 1);
  EXPECT_NE(Read("second.log").find("Another Baize is already running"), std::string::npos)
      << Read("second.log");

  kill(first, SIGTERM);
  EXPECT_EQ(ExitCode(first), 0);
  const std::string record = Read("record_userdata.json");
  EXPECT_NE(record.find("\"cash\""), std::string::npos) << record;
  EXPECT_NE(record.find("\"cue_1\""), std::string::npos) << "the first cue is granted and kept";
}

}  // namespace
