// Saves one record over and over, counter 1, 2, 3, ... after whatever the folder held, until it
// is killed. Prints nothing unless a save fails. Usage: record_soak FOLDER

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/storage/json_record_storage.h"
#include "soak_record.h"

namespace {

// Stops by itself in case nobody kills it.
constexpr std::chrono::seconds kLifetime(10);

class LastLineLog final : public platform::Log {
 public:
  void Print(std::string_view line) override { last.assign(line); }
  std::string last;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) return 0;

  LastLineLog log;
  engine::JsonRecordStorage storage(argv[1], log);
  soak::SoakRecord record;
  storage.Register(soak::kRecordName, record);
  storage.Load();

  const auto end = std::chrono::steady_clock::now() + kLifetime;
  while (std::chrono::steady_clock::now() < end) {
    ++record.counter;
    if (!storage.Save()) {
      std::fprintf(stderr, "%s\n", log.last.c_str());
      return 1;
    }
  }
  return 0;
}
