// A set of names in a file of the data folder: missing means none, an unreadable file is logged,
// counts as empty and gives way at the next save, and what is saved comes back at the next start.

#include "engine/device/stored_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

// Print gets a view that need not outlive the call, so each line is stored as a string of its own
// for the checks that follow.
class Lines final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

constexpr const char* kFile = "names.json";
constexpr const char* kUnreadable = "names.json is unreadable";

// Handed to StoredNames as the function that makes names normal. The cast to unsigned char is
// needed because toupper is undefined for a negative char, which a byte above 127 is where char is
// signed.
std::string Upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

TEST(DeviceStoredNames, NoFileHoldsNoNamesAndSavedNamesComeBackAtTheNextStart) {
  TempFolder folder;
  Lines log;
  {
    // The inner scope ends this object before the file is looked at, so nothing held in memory can
    // stand in for what was written.
    StoredNames names(folder.path(), kFile, log, kUnreadable);
    EXPECT_FALSE(names.Contains("b"));
    names.Add("b");
    names.Add("a");
    names.Add("gone");
    names.Remove("gone");
    EXPECT_EQ(names.Save(), "");
  }
  // The exact bytes are fixed: "b" went in before "a" yet the file is sorted, "gone" leaves no
  // trace, and a newline ends it.
  EXPECT_EQ(ReadFile(folder.path() / kFile), "[\n  \"a\",\n  \"b\"\n]\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "names.json.tmp"));

  // Written by hand, since names saved by the class would hold no 7 or null. Such entries do not
  // make the file unreadable, so the log stays empty.
  WriteFile(folder.path() / kFile, R"(["a", 7, null, "mixed Case"])");
  const StoredNames again(folder.path(), kFile, log, kUnreadable, &Upper);
  EXPECT_TRUE(again.Contains("A"));
  EXPECT_TRUE(again.Contains("MIXED CASE")) << "each name read is made normal";
  EXPECT_FALSE(again.Contains("7")) << "what is not a string is passed over";
  EXPECT_TRUE(log.lines.empty());

  // With an empty folder path Save still reports no error, and the names last as long as the
  // object.
  StoredNames this_run({}, kFile, log, kUnreadable);
  this_run.Add("x");
  EXPECT_EQ(this_run.Save(), "");
  EXPECT_TRUE(this_run.Contains("x"));
}

TEST(DeviceStoredNames, AnUnreadableFileIsLoggedCountsAsEmptyAndGivesWayAtTheNextSave) {
  // The large case is valid JSON, an empty array of 1,048,578 bytes (1 MiB of spaces and two
  // brackets), so its size alone makes it unreadable.
  const struct {
    const char* name;
    std::string bytes;  // empty: a folder stands in the file's place
  } cases[] = {
      {"not JSON", R"(["a", )"},
      {"an object", R"({"a": true})"},
      {"a lone string", R"("a")"},
      {"too large", "[" + std::string(1024 * 1024, ' ') + "]"},
      {"a folder", ""},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / kFile;
    if (c.bytes.empty()) {
      std::filesystem::create_directory(file);
    } else {
      WriteFile(file, c.bytes);
    }
    Lines log;
    StoredNames names(folder.path(), kFile, log, kUnreadable);
    EXPECT_EQ(log.lines, std::vector<std::string>{kUnreadable}) << c.name;
    EXPECT_FALSE(names.Contains("a")) << c.name;
    names.Add("b");
    const std::string error = names.Save();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "names.json.tmp")) << c.name;
    // A folder cannot give way to a file: Save returns an error naming the path and leaves the
    // folder standing.
    if (c.bytes.empty()) {
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
      EXPECT_TRUE(std::filesystem::is_directory(file));
      continue;
    }
    EXPECT_EQ(error, "") << c.name;
    // A second log keeps the message of the first load out of the check that the saved file now
    // reads without complaint.
    Lines quiet;
    EXPECT_TRUE(StoredNames(folder.path(), kFile, quiet, kUnreadable).Contains("b")) << c.name;
    EXPECT_TRUE(quiet.lines.empty()) << c.name;
  }
}

}  // namespace
}  // namespace engine
