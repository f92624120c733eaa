/*
 * Checks that stored records survive bad files, failed writes and restarts, and that the data
 * folder and JSON conversion beneath them keep their own rules. The storage tests register a
 * TreeRecord under a name, call Save or Load, and then look at three things: the record's value,
 * the files in the folder and the captured log. Most start from SavedTwice, where the counter
 * tells which copy was loaded: 2 is the current file and 1 the backup. The later tests cover the
 * choice, creation and locking of the data folder, then the conversion between Tree and JSON text,
 * including its depth limit and malformed input.
 */
#include "engine/storage/json_record_storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/data_folder.h"
#include "engine/storage/temp_folder.h"
#include "engine/storage/tree_json.h"
#include "engine/system/random_source.h"

namespace engine {
namespace {

using platform::Tree;
using ::testing::HasSubstr;

class CapturingLog final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  std::string All() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }
  std::vector<std::string> lines;
};

// Holds any tree, and refuses one without a numeric "counter" as a record refuses a field of
// the wrong kind.
class TreeRecord final : public platform::StoredRecord {
 public:
  explicit TreeRecord(Tree initial = Tree()) : value(std::move(initial)) {}

  void Save(Tree& out) const override { out = value; }
  std::string Load(const Tree& stored) override {
    // Refused attempts count too, so a count of 0 proves that no stored copy got as far as the
    // record.
    ++load_calls;
    const Tree* counter = stored.Find("counter");
    // The check comes before the assignment, so a refused tree leaves the earlier value untouched.
    // The returned text is the reason that the storage puts in its log; an empty one means
    // accepted.
    if (counter == nullptr || !counter->IsNumber()) return "counter is not a number";
    value = stored;
    return "";
  }

  // Needs a tree that holds a counter: a record built without an initial tree has none until a
  // Load succeeds.
  double Counter() const { return value.Find("counter")->AsNumber(); }

  Tree value;
  int load_calls = 0;
};

Tree Counted(double counter) {
  Tree tree;
  tree["counter"] = counter;
  return tree;
}

// Set-aside copies are known by ".broken-" in the file name. Directory iteration has no fixed
// order, so the names are sorted.
std::vector<std::string> SetAsideFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".broken-") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The storage adds to this name: .json for the current copy, .json.bak for the backup and
// .json.tmp while writing.
constexpr const char* kName = "record_userdata";

// A folder that holds a current copy (counter 2) and its backup (counter 1).
class SavedTwice {
 public:
  // The second save turns the file with counter 1 into the backup. EXPECT is used because the
  // fatal ASSERT macros return from the function, which a constructor does not allow.
  SavedTwice() {
    CapturingLog log;
    JsonRecordStorage storage(folder_.path(), log);
    TreeRecord record(Counted(1));
    storage.Register(kName, record);
    EXPECT_TRUE(storage.Save());
    record.value = Counted(2);
    EXPECT_TRUE(storage.Save());
  }

  const std::filesystem::path& path() const { return folder_.path(); }
  std::filesystem::path File(std::string_view suffix) const {
    return folder_.path() / (std::string(kName) + std::string(suffix));
  }

 private:
  TempFolder folder_;
};

TEST(JsonRecordStorage, RoundTripsARecordInItsOwnFile) {
  TempFolder folder;
  CapturingLog log;
  // The tree mixes quotes, non-ASCII text, nesting, a null inside a list and fractions that a
  // double holds exactly, so plain equality can judge the round trip.
  Tree stored = Counted(1234.5);
  stored["name"] = "Zoë \"the shark\"";
  stored["owned"]["cue_7"] = true;
  stored["history"] = Tree::Array{Tree("w_w"), Tree(), Tree(-0.125)};
  Tree other = Counted(7);
  {
    JsonRecordStorage storage(folder.path(), log);
    TreeRecord record(stored);
    TreeRecord other_record(other);
    storage.Register(kName, record);
    storage.Register("other", other_record);
    ASSERT_TRUE(storage.Save());
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "record_userdata.json"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "other.json"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "record_userdata.json.tmp"));

  // The storage and records that saved are gone by now, so whatever the new ones hold was read
  // from the files.
  JsonRecordStorage storage(folder.path(), log);
  TreeRecord record;
  TreeRecord other_record;
  storage.Register(kName, record);
  storage.Register("other", other_record);
  storage.Load();
  EXPECT_EQ(record.value, stored);
  EXPECT_EQ(other_record.value, other);
  EXPECT_TRUE(SetAsideFiles(folder.path()).empty()) << log.All();
}

TEST(JsonRecordStorage, KeepsThePreviousCopyAsBackup) {
  const SavedTwice saved;
  CapturingLog log;
  JsonRecordStorage storage(saved.path(), log);
  TreeRecord current;
  storage.Register(kName, current);
  storage.Load();
  EXPECT_EQ(current.Counter(), 2);

  // With the current file removed, a fresh storage and record must get counter 1, which only the
  // backup holds.
  std::remove(saved.File(".json").c_str());
  TreeRecord backup;
  JsonRecordStorage again(saved.path(), log);
  again.Register(kName, backup);
  again.Load();
  EXPECT_EQ(backup.Counter(), 1);
  EXPECT_THAT(log.All(), HasSubstr("record_userdata.json is missing; loaded record_userdata from "
                                   "its backup record_userdata.json.bak"));
}

TEST(JsonRecordStorage, SetsAsideAnUnusableCopyAndLoadsTheBackup) {
  const SavedTwice saved;
  // The truncated case is cut from a real saved file, so it breaks off in the middle of otherwise
  // valid text.
  const std::string good = ReadFile(saved.File(".json"));
  struct Case {
    const char* what;
    std::string bytes;
    const char* logged;
  };
  // The third text passes its length, 11, because it holds a nul: nine characters of "counter=2",
  // the nul and one 0xff byte. The last case is valid JSON, so it gets past the parser and is
  // turned down by TreeRecord::Load.
  const std::vector<Case> cases = {
      {"empty", "", "it is empty"},
      {"truncated", good.substr(0, good.size() / 2), "truncated JSON"},
      {"not JSON", std::string("counter=2\0\xff", 11), "not valid JSON"},
      {"refused by the record", R"({"counter": "two"})", "the record refused it: counter is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading renames files, so each case works on its own copy of the saved folder.
    TempFolder folder;
    std::filesystem::copy(saved.path(), folder.path(), std::filesystem::copy_options::recursive);
    WriteFile(folder.path() / "record_userdata.json", c.bytes);
    const std::string backup = ReadFile(folder.path() / "record_userdata.json.bak");
    CapturingLog log;

    JsonRecordStorage storage(folder.path(), log);
    // The start value 0 differs from both stored counters, so a 1 afterwards can only have come
    // from the backup.
    TreeRecord record(Counted(0));
    storage.Register(kName, record);
    storage.Load();

    EXPECT_EQ(record.Counter(), 1);
    const std::vector<std::string> aside = SetAsideFiles(folder.path());
    // This has to be fatal, since the lines after it index aside[0].
    ASSERT_EQ(aside.size(), 1u) << log.All();
    EXPECT_THAT(aside[0], ::testing::StartsWith("record_userdata.json.broken-"));
    EXPECT_EQ(ReadFile(folder.path() / aside[0]), c.bytes);
    EXPECT_THAT(log.All(), HasSubstr("record_userdata.json is unusable (" + std::string(c.logged)));
    EXPECT_THAT(log.All(), HasSubstr("set aside as " + aside[0]));
    EXPECT_THAT(log.All(), HasSubstr("loaded record_userdata from its backup"));

    // The good backup survives the next save; the broken copy never becomes one.
    record.value = Counted(3);
    // The current copy was set aside during the load, so this save has no current file to turn
    // into the backup, and the backup with counter 1 must stay as it is.
    ASSERT_TRUE(storage.Save());
    EXPECT_EQ(ReadFile(folder.path() / "record_userdata.json.bak"), backup);
    EXPECT_EQ(ReadFile(folder.path() / aside[0]), c.bytes);
  }
}

TEST(JsonRecordStorage, KeepsDefaultsWhenNoCopyIsUsable) {
  const SavedTwice saved;
  CapturingLog log;
  WriteFile(saved.File(".json"), "{\"counter\": 2");
  WriteFile(saved.File(".json.bak"), "");
  JsonRecordStorage storage(saved.path(), log);
  TreeRecord record(Counted(-1));
  storage.Register(kName, record);
  storage.Load();

  // Neither file parses, one being cut short and the other empty, so the record is never asked and
  // its initial -1 stands.
  EXPECT_EQ(record.load_calls, 0);
  EXPECT_EQ(record.Counter(), -1);
  EXPECT_EQ(SetAsideFiles(saved.path()).size(), 2u);
  EXPECT_THAT(log.All(),
              HasSubstr("no usable copy of record_userdata is left; it keeps its defaults"));
}

TEST(JsonRecordStorage, FirstStartKeepsDefaultsQuietly) {
  TempFolder folder;
  CapturingLog log;
  JsonRecordStorage storage(folder.path(), log);
  TreeRecord record(Counted(500));
  storage.Register(kName, record);
  storage.Load();
  EXPECT_EQ(record.load_calls, 0);
  EXPECT_EQ(record.Counter(), 500);
  // The whole log is compared, so a first start may write this one line and no complaint about
  // missing files.
  EXPECT_EQ(log.All(),
            "record storage: record_userdata has no stored copy yet; it keeps its defaults\n");
}

TEST(JsonRecordStorage, NeverOverwritesASetAsideCopy) {
  const SavedTwice saved;
  CapturingLog log;
  // Both land in the same second more often than not, which is the case that matters.
  for (const char* bytes : {"first", "second", "third"}) {
    // None of these words is valid JSON, so each load sets the current file aside and the next
    // round writes a new one in its place.
    WriteFile(saved.File(".json"), bytes);
    JsonRecordStorage storage(saved.path(), log);
    TreeRecord record;
    storage.Register(kName, record);
    storage.Load();
  }
  std::vector<std::string> contents;
  for (const std::string& name : SetAsideFiles(saved.path())) {
    contents.push_back(ReadFile(saved.path() / name));
  }
  // The contents are compared and not the names, which vary from run to run; sorting removes the
  // dependence on name order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

// Lets writes fail past a size, as a full disk does; restores the limit on leaving.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so every file written while this object lives is
  // subject to it.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignoring it makes
    // the write fail with EFBIG instead, and it must be ignored before the limit drops.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered, because an unprivileged process cannot raise a hard limit
    // again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is restored before the handler, the reverse of the constructor, so the low limit
    // is never in force with the default action.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST(JsonRecordStorage, FailedSaveReportsAndKeepsTheStoredRecord) {
  const SavedTwice saved;
  CapturingLog log;
  const std::string current = ReadFile(saved.File(".json"));
  const std::string backup = ReadFile(saved.File(".json.bak"));
  Tree large = Counted(3);
  // 64 * 1024 = 65536 bytes of filler go well past the 4096 allowed below, so the write is sure to
  // hit the limit.
  large["filler"] = std::string(std::size_t{64} * 1024, 'x');

  {
    SCOPED_TRACE("the disk fills up during the write");
    JsonRecordStorage storage(saved.path(), log);
    TreeRecord record(large);
    storage.Register(kName, record);
    // The result is kept outside the inner block so that the limit is lifted before the
    // expectations run, as they may write output themselves.
    bool wrote = true;
    {
      FileSizeLimit limit(4096);
      wrote = storage.Save();
    }
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(std::filesystem::exists(saved.File(".json.tmp")));
  }
  {
    SCOPED_TRACE("the temporary file cannot be created");
    // A directory under the temporary name stops a file from being created there.
    std::filesystem::create_directory(saved.File(".json.tmp"));
    JsonRecordStorage storage(saved.path(), log);
    TreeRecord record(large);
    storage.Register(kName, record);
    EXPECT_FALSE(storage.Save());
    // The failed save must leave alone what it did not create, unlike the half-written file above,
    // which it removes.
    EXPECT_TRUE(std::filesystem::is_directory(saved.File(".json.tmp")));
    std::filesystem::remove(saved.File(".json.tmp"));
  }
  // Both copies are compared byte for byte after both failures, so neither failed save may have
  // renamed or rewritten them.
  EXPECT_EQ(ReadFile(saved.File(".json")), current);
  EXPECT_EQ(ReadFile(saved.File(".json.bak")), backup);
  // Each failed save writes exactly one line, in the order of the two blocks; the size is checked
  // fatally because the lines are indexed next.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_THAT(log.lines[0], HasSubstr("cannot save record_userdata: cannot write"));
  EXPECT_THAT(log.lines[0], HasSubstr("File too large"));
  EXPECT_THAT(log.lines[1], HasSubstr("cannot save record_userdata: cannot create"));
  EXPECT_THAT(log.lines[1], HasSubstr("record is unchanged"));
}

TEST(DataFolder, ChoosesTheOptionThenXdgThenHome) {
  struct Case {
    const char* option;
    const char* xdg;
    const char* home;
    const char* chosen;
  };
  // The option is used as it stands, while an XDG path gets the program's folder added: /xdg
  // becomes /xdg/baize. A relative XDG path is passed over like an unset one, and with nothing to
  // go by the result is an empty path.
  const Case cases[] = {
      {"/games/pool", "/xdg", "/home/ann", "/games/pool"},
      {"", "/xdg", "/home/ann", "/xdg/baize"},
      {"", "", "/home/ann", "/home/ann/.local/share/baize"},
      {"", "relative/xdg", "/home/ann", "/home/ann/.local/share/baize"},
      {"", nullptr, "/home/ann", "/home/ann/.local/share/baize"},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDataFolder(c.option, c.xdg, c.home), std::filesystem::path(c.chosen))
        << c.option << " | " << (c.xdg ? c.xdg : "unset") << " | " << (c.home ? c.home : "unset");
  }
}

TEST(DataFolder, CreatesAMissingFolder) {
  TempFolder folder;
  const std::filesystem::path nested = folder.path() / "share" / "baize";
  // Neither share nor baize exists yet, so both levels have to be created. An empty string means
  // success, and the repeated call shows that an existing folder is a success too.
  EXPECT_EQ(EnsureDataFolder(nested), "");
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(EnsureDataFolder(nested), "");

  // A plain file already holds this name, so no folder can be made and the error names the path.
  WriteFile(folder.path() / "plain", "x");
  EXPECT_THAT(EnsureDataFolder(folder.path() / "plain"), HasSubstr("plain"));
}

TEST(DataFolder, RefusesASecondGameOnTheSameFolder) {
  TempFolder folder;
  std::string error;
  std::optional<DataFolderLock> first = DataFolderLock::Acquire(folder.path(), error);
  ASSERT_TRUE(first.has_value()) << error;

  // The refusal holds even within one process, for as long as the first lock object exists.
  EXPECT_FALSE(DataFolderLock::Acquire(folder.path(), error).has_value());
  EXPECT_EQ(error, "Another Baize is already running with the data folder " +
                       folder.path().string() + ".");

  // Destroying the lock object releases the folder, so the same path can be locked again.
  first.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), error).has_value()) << error;
}

// The numbers sit at the edges of a double: 5e-324 is the smallest positive one, the huge one is
// the lowest finite one, and 9007199254740992 is 2^53, after which the next double is 2 further
// on. The nul in the text is added as a separate string because a literal would end at it.
Tree EveryKind() {
  Tree tree;
  tree["null"] = Tree();
  tree["yes"] = true;
  tree["no"] = false;
  tree["coins"] = 1234.5;
  tree["tiny"] = 5e-324;
  tree["huge"] = -1.7976931348623157e308;
  tree["third"] = 1.0 / 3.0;
  tree["largest_whole"] = 9007199254740992.0;
  tree["past_whole"] = 9007199254740994.0;
  tree["negative_zero"] = -0.0;
  tree["text"] = "quote \" backslash \\ newline \n tab \t nul " + std::string(1, '\0') + " 台球 🎱";
  tree["empty_text"] = "";
  tree["empty_list"] = Tree::Array{};
  tree["empty_map"] = Tree::Object{};
  tree["nested"]["list"] = Tree::Array{Tree(1), Tree("two"), Tree(Tree::Array{Tree(3)})};
  return tree;
}

TEST(TreeJson, RoundTripsEveryKind) {
  for (int indent : {-1, 2}) {
    std::string error;
    const std::optional<Tree> back = TreeFromJsonText(TreeToJsonText(EveryKind(), indent), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, EveryKind()) << "indent " << indent;
    // -0.0 == 0.0 is true, so the equality above would not notice a lost sign.
    EXPECT_TRUE(std::signbit(back->Find("negative_zero")->AsNumber()));
  }
  const std::optional<Tree> back = TreeFromJson(TreeToJson(EveryKind()));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, EveryKind());
}

TEST(TreeJson, WritesWholeNumbersWithoutAFraction) {
  Tree tree;
  tree["cash"] = 500;
  tree["debt"] = -3;
  tree["coins"] = 1234.5;
  // Keys come out in alphabetical order, not in the order they were set, and 500 is written
  // without ".0".
  EXPECT_EQ(TreeToJsonText(tree), R"({"cash":500,"coins":1234.5,"debt":-3})");
}

TEST(TreeJson, ReadsEveryNumberAsADouble) {
  std::string error;
  const std::optional<Tree> tree =
      TreeFromJsonText(R"([7, -2, 3.5, 1e3, 18446744073709551615, {"a": 1, "a": 2}])", error);
  ASSERT_TRUE(tree.has_value()) << error;
  const Tree::Array& items = tree->AsArray();
  EXPECT_EQ(items[0], Tree(7.0));
  EXPECT_EQ(items[1], Tree(-2.0));
  EXPECT_EQ(items[2], Tree(3.5));
  EXPECT_EQ(items[3], Tree(1000.0));
  // 2^64 - 1 has no exact double, so both sides round to 2^64; a large integer loses precision but
  // is not refused.
  EXPECT_EQ(items[4], Tree(18446744073709551615.0));
  EXPECT_EQ(*items[5].Find("a"), Tree(2.0)) << "the last of repeated keys counts";
}

TEST(TreeJson, RefusesMalformedTextWithAReason) {
  // These brackets are never closed, yet the expected reason is depth and not truncation, so the
  // limit has to be noticed while reading, before the end of the text is reached.
  const std::string deep(100000, '[');
  const std::string at_limit = std::string(kMaxTreeDepth, '[') + std::string(kMaxTreeDepth, ']');
  // One more pair of brackets around the text at the limit makes 257 levels, the first depth to be
  // refused.
  const std::string past_limit = "[" + at_limit + "]";
  struct Case {
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"", "truncated"},         {"{\"a\": [1, 2", "truncated"},  {"{\"name\": \"Ann", "truncated"},
      {"[1, tr", "truncated"},   {"{\"a\" 1}", "not valid JSON"}, {"{} {}", "not valid JSON"},
      {"yes", "not valid JSON"}, {"\"\xff\"", "not valid JSON"},  {"1e400", "not valid JSON"},
      {deep, "deeper than 256"}, {past_limit, "deeper than 256"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TreeFromJsonText(c.text, error).has_value()) << c.text.substr(0, 20);
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.text.substr(0, 20);
  }
  std::string error;
  EXPECT_TRUE(TreeFromJsonText(at_limit, error).has_value()) << error;
}

TEST(TreeJson, SurvivesMangledText) {
  const std::string good = TreeToJsonText(EveryKind(), 2);
  // The length is given so that the final nul counts as one of the ten characters.
  constexpr std::string_view kTroublemakers("{}[]\",:0\xff\0", 10);
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
  RandomSource random(17);
  const auto pick = [&](std::size_t count) {
    // Scales a random number to an index; staying below count relies on Uniform staying below 1.
    return static_cast<std::size_t>(random.Uniform() * static_cast<double>(count));
  };
  for (int round = 0; round < 2000; ++round) {
    std::string text = good;
    // Rounds take turns: cut the text short, overwrite one byte with any value, or insert one
    // structural or invalid character.
    switch (round % 3) {
      case 0:
        text.resize(pick(text.size()));
        break;
      case 1:
        text[pick(text.size())] = static_cast<char>(pick(256));
        break;
      default:
        text.insert(pick(text.size()), 1, kTroublemakers[pick(kTroublemakers.size())]);
    }
    std::string error;
    const std::optional<Tree> tree = TreeFromJsonText(text, error);
    // Damaged text may still be valid JSON, for instance when a letter inside a string changes. So
    // either outcome is allowed, but a tree must come without an error and a refusal with one.
    EXPECT_NE(tree.has_value(), !error.empty()) << text;
  }
}

TEST(TreeJson, LimitsTheDepthOfParsedJsonToo) {
  nlohmann::json deep = nlohmann::json::array();
  // The empty array is already level 1, so the loop adds kMaxTreeDepth - 1 wrappers and ends
  // exactly at the limit; one more wrapper must be refused.
  for (int level = 1; level < kMaxTreeDepth; ++level) deep = nlohmann::json::array({deep});
  EXPECT_TRUE(TreeFromJson(deep).has_value());
  EXPECT_FALSE(TreeFromJson(nlohmann::json::array({deep})).has_value());
}

TEST(TreeJson, WritesWhatJsonCannotHoldWithoutFailing) {
  Tree tree;
  tree["nan"] = std::nan("");
  tree["infinite"] = std::numeric_limits<double>::infinity();
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xff
  // escape.
  tree["bad_utf8"] =
      "a\xff"
      "b";
  std::string error;
  const std::optional<Tree> back = TreeFromJsonText(TreeToJsonText(tree), error);
  ASSERT_TRUE(back.has_value()) << error;
  // JSON has no notation for NaN or infinity, so both are written as null and their original
  // values are lost.
  EXPECT_TRUE(back->Find("nan")->IsNull());
  EXPECT_TRUE(back->Find("infinite")->IsNull());
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which stands in for the one
  // invalid byte while its neighbours stay.
  EXPECT_EQ(back->Find("bad_utf8")->AsString(),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace engine
