// The phone bridge on a desktop: typing on a text entry (any UTF-8, one character at a time), the
// answers a sheet refuses and says why, gift codes paid once per player, a name that stays, and
// the requests a desktop can only log.

#include "engine/device/desktop_phone.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using platform::SystemEvent;

// Keeps the printed lines so that a test can look for a piece of text in them; the search is
// case-sensitive.
class Lines final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  bool Has(std::string_view part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

struct Folder {
  // The process id and the counter keep folders apart within and between runs. Clearing first
  // matters because a process id can come round again and an earlier run may have left its folder
  // behind.
  Folder()
      : path(std::filesystem::temp_directory_path() /
             ("baize-phone-" + std::to_string(getpid()) + "-" + std::to_string(count++))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  static inline int count = 0;
  std::filesystem::path path;
};

// A phone with its parts on one data folder, as the host builds it.
struct Device {
  // log is declared first because codes and phone are built with it, and phone last of the parts
  // because it holds pointers to identity and codes, and so is destroyed before them. The
  // callbacks capture this, so a Device must stay where it was built.
  explicit Device(const std::filesystem::path& folder, std::string name = {})
      : codes(folder, log), identity(std::move(name), folder), phone(log, [this] { ++exits; }) {
    codes.SetCodes({{"Welcome", {"gold", 500}}, {"CLUBNIGHT", {"crystal", 10}}});
    phone.Attach({&identity, &codes, nullptr});
    PhoneAnswers answers;
    answers.gift = [this](std::string_view kind, double amount) {
      // Grants are kept as text with the amount cut to a whole number, so 500 gold reads "gold
      // 500".
      grants.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(amount)));
    };
    answers.talk = [this](std::string_view line) { said.emplace_back(line); };
    answers.video_watched = [this] { ++videos; };
    phone.SetAnswers(std::move(answers));
  }

  Lines log;
  GiftCodeBook codes;
  DesktopIdentity identity;
  DesktopPhone phone;
  std::vector<std::string> grants, said;
  int videos = 0, exits = 0;
};

TEST(DesktopPhoneTyping, TakesAnyUtf8AndBackspaceTakesOneCharacter) {
  Folder folder;
  Device device(folder.path);
  DesktopPhone& phone = device.phone;
  phone.Request(SystemEvent::SE_TALK);
  phone.Compose("ni");
  EXPECT_EQ(phone.Sheet()->composition, "ni");
  phone.Type("你好");  // what the input method gave
  EXPECT_EQ(phone.Sheet()->composition, "") << "typing ends the composition";
  // The line break becomes a blank, while the control character \x01 and the byte \xff, which
  // can't occur in UTF-8, are dropped without taking their neighbours along.
  phone.Type(" é🎱\n\x01ok\xff");
  EXPECT_EQ(phone.Sheet()->text, "你好 é🎱 ok") << "a line break is a blank; the unprintable go";
  // One press must remove a whole character whatever its length in bytes: one for "o", four for
  // the ball, three for 好. Cutting a single byte would leave broken UTF-8 and miss the expected
  // text.
  for (const char* left : {"你好 é🎱 o", "你好 é🎱 ", "你好 é🎱", "你好 é", "你好 ", "你好", "你"}) {
    phone.Backspace();
    EXPECT_EQ(phone.Sheet()->text, left);
  }
  // The first press takes the last character and the second meets an empty text, which must stay
  // empty.
  phone.Backspace();
  phone.Backspace();
  EXPECT_EQ(phone.Sheet()->text, "");

  phone.Type(std::string(300, 'x'));
  EXPECT_EQ(phone.Sheet()->text.size(), static_cast<std::size_t>(DesktopPhone::kMaxTypedLength));
  // An empty answer means accepted; a refusal returns something else. The 300 letters were cut to
  // 120 while typing, and that is what is said.
  EXPECT_EQ(phone.AcceptTyped(), "");
  EXPECT_EQ(device.said, std::vector<std::string>{std::string(120, 'x')});
}

TEST(DesktopPhoneNames, AnEmptyOrOverlongNameIsRefusedOnTheSheetAndAGoodOneStays) {
  Folder folder;
  {
    Device device(folder.path, "");
    DesktopPhone& phone = device.phone;
    const std::string before = device.identity.DisplayName();
    phone.Request(SystemEvent::SE_UPDATE_USERNAME);
    struct Case {
      std::string name;
      const char* message;
    };
    // The limit is 16 characters after trimming. "Seventeen letters" is 9 + 1 + 7 = 17, and the
    // Chinese name is also 17, though 51 bytes long.
    const Case refused[] = {
        {"", "device_name_empty"},
        {"   ", "device_name_empty"},
        {"Seventeen letters", "device_name_long"},
        {"一二三四五六七八九十一二三四五六七", "device_name_long"},  // 17 characters
    };
    // A refusal leaves the sheet open, so the one request above serves all the rows.
    for (const Case& c : refused) {
      EXPECT_NE(phone.Accept(c.name), "") << c.name;
      ASSERT_TRUE(phone.Sheet()) << "the sheet stays open: " << c.name;
      EXPECT_EQ(phone.Sheet()->message, c.message) << c.name;
      EXPECT_EQ(device.identity.DisplayName(), before);
    }
    phone.Type("x");
    EXPECT_EQ(phone.Sheet()->message, "") << "typing clears the refusal";
    // Sixteen characters of three bytes each: counted as characters.
    const std::string sixteen = "一二三四五六七八九十一二三四五六";
    // With its three blanks the input is 19 characters long, so it passes only if trimming comes
    // before counting; a count of bytes would find 48.
    EXPECT_EQ(phone.Accept("  " + sixteen + " "), "");
    EXPECT_FALSE(phone.Sheet());
    EXPECT_EQ(device.identity.DisplayName(), sixteen);
  }
  // The first Device is gone by now, so the name can come only from the folder.
  EXPECT_EQ(Device(folder.path).identity.DisplayName(), "一二三四五六七八九十一二三四五六")
      << "the name stands at the next start";
  EXPECT_EQ(Device(folder.path, "Given").identity.DisplayName(), "Given")
      << "a name on the command line goes before it";
}

// A data folder whose name is taken by a file: nothing can be written into it.
struct BlockedFolder {
  // outer is declared before path, so it is ready when path is derived from it. A plain file where
  // the directory should be makes writes fail whatever the user's rights, which removing write
  // permission would not do for root.
  BlockedFolder() : path(outer.path / "data") { std::ofstream(path) << "in the way"; }
  void Unblock() const {
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
  }
  Folder outer;
  std::filesystem::path path;
};

TEST(DesktopPhoneNames, ANameThatCannotBeKeptIsRefusedAndNothingChanges) {
  BlockedFolder folder;
  Device device(folder.path, "Before");
  device.phone.Request(SystemEvent::SE_UPDATE_USERNAME);
  // The name has to be stored before it is taken over: were it the other way round, DisplayName
  // would give "After" although nothing was kept.
  EXPECT_NE(device.phone.Accept("After"), "");
  ASSERT_TRUE(device.phone.Sheet());
  EXPECT_EQ(device.phone.Sheet()->message, "device_name_unsaved");
  EXPECT_EQ(device.identity.DisplayName(), "Before");
}

TEST(DesktopPhoneGiftCodes, EachCodePaysOncePerPlayerAndAnUnknownOneSaysSo) {
  Folder folder;
  {
    Device device(folder.path);
    DesktopPhone& phone = device.phone;
    phone.Request(SystemEvent::SE_CHARGE);
    EXPECT_NE(phone.Accept("NOPE"), "");
    ASSERT_TRUE(phone.Sheet());
    EXPECT_EQ(phone.Sheet()->message, "device_code_unknown");
    EXPECT_EQ(phone.Sheet()->text, "NOPE") << "the sheet shows what was tried";
    EXPECT_NE(phone.Accept(""), "");
    EXPECT_EQ(phone.Sheet()->message, "device_code_unknown");
    // The code was set as "Welcome", so this match needs both the trimming and the disregard of
    // case. Success closes the sheet, hence the new request before the second try.
    EXPECT_EQ(phone.Accept(" welcome "), "") << "case and blanks around do not matter";
    EXPECT_FALSE(phone.Sheet());
    phone.Request(SystemEvent::SE_CHARGE);
    EXPECT_NE(phone.Accept("WELCOME"), "");
    EXPECT_EQ(phone.Sheet()->message, "device_code_used");
    EXPECT_EQ(device.grants, std::vector<std::string>{"gold 500"});
    EXPECT_FALSE(device.log.Has("WELCOME")) << "a code is not written to the log";
  }
  // A new Device on the same folder knows of the used code only from what the first one stored.
  // CLUBNIGHT was not used there and still pays.
  Device again(folder.path);
  again.phone.Request(SystemEvent::SE_CHARGE);
  EXPECT_NE(again.phone.Accept("welcome"), "") << "used in an earlier run";
  EXPECT_EQ(again.phone.Accept("clubnight"), "");
  EXPECT_EQ(again.grants, std::vector<std::string>{"crystal 10"});
}

TEST(DesktopPhoneGiftCodes, ACodeThatCannotBeKeptAsUsedPaysNothing) {
  BlockedFolder folder;
  Device device(folder.path);
  device.phone.Request(SystemEvent::SE_CHARGE);
  EXPECT_NE(device.phone.Accept("WELCOME"), "");
  EXPECT_EQ(device.phone.Sheet()->message, "device_code_unsaved");
  EXPECT_TRUE(device.grants.empty());
  // The sheet is still open from the refusal, so the same code can be tried again without a new
  // request. It pays now only if the failed attempt left no mark in memory either.
  folder.Unblock();
  EXPECT_EQ(device.phone.Accept("WELCOME"), "") << "not counted as used";
  EXPECT_EQ(device.grants, std::vector<std::string>{"gold 500"});
}

TEST(DesktopPhoneVideo, GrantsOnlyWhenItRunsOutAndClosingStopsIt) {
  Folder folder;
  Device device(folder.path);
  DesktopPhone& phone = device.phone;
  phone.Request(SystemEvent::SE_VIDEO);
  // Accepting can't skip the video; the time has to run out.
  EXPECT_NE(phone.Accept({}), "");
  phone.Update(DesktopPhone::kVideoSeconds - 0.1);
  EXPECT_EQ(device.videos, 0);
  EXPECT_EQ(phone.Decline(), "");
  // Added to the time already run, this second would pass the end, so a countdown that went on
  // after closing would grant here.
  phone.Update(1);
  EXPECT_EQ(device.videos, 0) << "closed early: no grant";
  phone.Request(SystemEvent::SE_VIDEO);
  phone.Update(DesktopPhone::kVideoSeconds);
  EXPECT_EQ(device.videos, 1);
  EXPECT_FALSE(phone.Sheet());
  phone.SetVideoReady(false);
  EXPECT_FALSE(phone.Request(SystemEvent::SE_VIDEO_AVAILABLE));
  phone.Request(SystemEvent::SE_VIDEO);
  EXPECT_FALSE(phone.Sheet()) << "no video to show";
}

TEST(DesktopPhoneRequests, EveryOtherRequestIsAnsweredTruthfullyAndSaysWhatAPhoneWouldDo) {
  struct Case {
    SystemEvent event;
    bool answer;
    const char* logged;
  };
  const Case cases[] = {
      {SystemEvent::SE_NET_AVAILABLE, true, nullptr},
      {SystemEvent::SE_FACEBOOK_AVAILABLE, false, "no social network"},
      {SystemEvent::SE_GOOGLEPLUS_AVAILABLE, false, "no social network"},
      {SystemEvent::SE_RATE, false, "rating page"},
      {SystemEvent::SE_MOREGAME, false, "more games"},
      {SystemEvent::SE_UPDATE_GAME, false, "update"},
      {SystemEvent::SE_VIBRATOR, false, "vibrate"},
      {SystemEvent::SE_LEADERBOARD, false, "leaderboard"},
      {SystemEvent::SE_SHOW_INTER, false, "interstitial"},
      {SystemEvent::SE_SHOW_BANNER, false, "banner"},
      {SystemEvent::SE_HIDE_BANNER, false, "banner"},
      {SystemEvent::SE_GAME_START, false, "state"},
      {SystemEvent::SE_CLOUD_SAVE, false, "no backup file"},
  };
  // Each row gets its own folder and Device, so a line logged by one request can't satisfy the
  // check of another.
  for (const Case& c : cases) {
    Folder folder;
    Device device(folder.path);
    EXPECT_EQ(device.phone.Request(c.event), c.answer) << static_cast<int>(c.event);
    if (c.logged != nullptr) {
      EXPECT_TRUE(device.log.Has(c.logged)) << static_cast<int>(c.event);
    }
    EXPECT_FALSE(device.phone.Sheet());
  }
  Folder folder;
  Device device(folder.path);
  device.phone.Request(SystemEvent::SE_RATE);
  ASSERT_TRUE(device.phone.Notice());
  EXPECT_EQ(device.phone.Notice()->text_id, "device_rate_thanks");
  // One update of the notice's full length is enough to remove it.
  device.phone.Update(DesktopPhone::kNoticeSeconds);
  EXPECT_FALSE(device.phone.Notice()) << "a notice goes by itself";
  device.phone.Request(SystemEvent::SE_INPUT_PHONE);
  EXPECT_EQ(device.phone.Accept("0123456789"), "");
  EXPECT_FALSE(device.log.Has("0123456789")) << "a phone number stays out of the log";
  // Leaving reaches the host through the callback given to the constructor, which here just
  // counts.
  device.phone.Request(SystemEvent::SE_EXIT);
  EXPECT_EQ(device.exits, 1);
}

}  // namespace
}  // namespace engine
