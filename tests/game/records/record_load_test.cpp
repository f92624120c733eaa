// Loading and saving the player record: first start, completion of older records, refusal of
// records of the wrong shape, and the checks that run at every load.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/storage/tree_json.h"
#include "game/scripts/records/record_tree.h"
#include "support/test_host.h"

namespace game {
namespace {

// Puts a record into the host's storage, starts or loads the game and compares the player data,
// the money and what a later save writes. Fixture reads a record from a JSON file, which tests
// often alter in one place before StartWith builds a host on it. The record has to be in storage
// before the start, because the start loads it and runs the checks on VIP, rentals and the login
// gift. Those checks compare stored times with the host's clock, which starts at noon on 1 June
// 2024. A fixture that does not parse fails the test and yields an empty tree.
platform::Tree Fixture(const std::string& name) {
  std::ifstream file(std::string(BAIZE_FIXTURES) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto tree = engine::TreeFromJsonText(text.str(), error);
  EXPECT_TRUE(tree.has_value()) << error;
  return tree.value_or(platform::Tree{});
}

// A host whose storage already holds a record, started as a player's game would be.
std::unique_ptr<test::TestHost> StartWith(const platform::Tree& stored) {
  // The caller owns the host. A reference into its data is valid only while the returned pointer
  // is kept, so tests hold it in a variable before they take one.
  auto host = std::make_unique<test::TestHost>();
  host->storage.stored["record_userdata"] = stored;
  host->Start();
  return host;
}

TEST(RecordLoad, FirstStartSavesTheDefaultsAndTheNextStartArmsVip) {
  test::TestHost first;
  first.Start();
  const UserData& data = first.game.record_userdata.data;
  EXPECT_EQ(first.game.currency.m_cash, 500);
  EXPECT_EQ(first.game.currency.m_crystal, 0);
  EXPECT_FALSE(data.serverip.empty());
  EXPECT_TRUE(data.cue.at("cue_1"));
  EXPECT_EQ(first.storage.saves, 0) << "nothing is saved during start-up";

  ASSERT_TRUE(first.game.Save());
  const platform::Tree saved = first.storage.stored.at("record_userdata");
  EXPECT_EQ(saved.Find("cash")->AsNumber(), 500);
  // The first start leaves the VIP time unset, which is saved as an empty object. It is filled in
  // only when that record is loaded again, as the second host shows.
  EXPECT_TRUE(saved.Find("data")->Find("vip_time")->AsObject().empty());

  auto second = StartWith(saved);
  // This is a reference to the live record, so the checks below see each change that
  // CheckVipAcitive makes.
  const UserData& again = second->game.record_userdata.data;
  EXPECT_EQ(again.vip_time, second->clock.Now());
  // The last second of the period still counts as VIP; the one after it does not.
  second->clock.Advance(kVipPeriodSeconds);
  second->game.record_userdata.CheckVipAcitive();
  EXPECT_TRUE(again.bactive_vip);
  second->clock.Advance(1);
  second->game.record_userdata.CheckVipAcitive();
  EXPECT_FALSE(again.bactive_vip);
}

// The record goes through two loads and two saves. The first load shows what is filled in and what
// is kept as it was, the second that a completed record no longer changes.
TEST(RecordLoad, AnOlderRecordLoadsCompleteAndRoundTrips) {
  auto host = StartWith(Fixture("record_older_build.json"));
  ASSERT_EQ(host->storage.refusal, "");
  const UserData& data = host->game.record_userdata.data;

  // Missing fields take the defaults of a first start, one by one.
  EXPECT_EQ(data.tut_head, 1);
  EXPECT_EQ(data.tut_cue, 2);
  EXPECT_EQ(data.tut_spin, 0) << "present fields stay as stored";
  EXPECT_EQ(data.aiWinRateCode[3], "wwwwwww___");
  EXPECT_EQ(data.aiWinRateCode[2], "wwwwwwww__");
  EXPECT_EQ(data.userinfo.champion, 0);
  EXPECT_EQ(data.userinfo.rank_score, 1104);
  EXPECT_TRUE(data.block_girl_emotion);
  EXPECT_EQ(data.serverip, "10.0.0.5:28555") << "a stored address replaces the setting";

  // Other groups keep exactly the keys they have; an absent key reads as zero.
  EXPECT_EQ(data.ladderscore.size(), 2u);
  EXPECT_EQ(data.ladderscore.at("ladder2").maxscore, 0);
  EXPECT_FALSE(data.achv.at("A_WIN_2").bget);
  EXPECT_FALSE(data.cueData.at("cue_3").energy.has_value());
  // An absent energy is not zero: the field stays empty after loading, and the first look-up
  // answers with a full 200.
  EXPECT_EQ(host->game.record_userdata.GetCueEnergy("cue_3"), 200) << "energy is full on first use";

  // Names the tables lack are carried, not dropped.
  EXPECT_TRUE(data.cue.at("cue_999"));
  EXPECT_EQ(data.itemData.at("item_mystery"), 2);

  // Money comes unrounded; the shown coins are rounded down.
  EXPECT_EQ(host->game.currency.m_cash, 1234.5);
  EXPECT_EQ(host->game.currency.GetCash(), 1234);

  // The load's own checks: the login gift of yesterday is offered again, VIP still runs.
  EXPECT_TRUE(data.login.breward);
  EXPECT_TRUE(data.bactive_vip);
  EXPECT_EQ(data.trial_curcue, "cue_5");

  ASSERT_TRUE(host->game.Save());
  const platform::Tree saved = host->storage.stored.at("record_userdata");
  EXPECT_EQ(saved.AsObject().size(), 3u) << "exactly data, cash and crystal";
  EXPECT_EQ(saved.Find("version"), nullptr);

  auto reloaded = StartWith(saved);
  ASSERT_EQ(reloaded->storage.refusal, "");
  ASSERT_TRUE(reloaded->game.Save());
  // The two saves are compared with each other and not with the fixture, because the first load
  // has already added missing fields.
  EXPECT_EQ(reloaded->storage.stored.at("record_userdata"), saved);
}

// Each case spoils one value of a good record and expects the whole load to be refused. Stopping
// halfway would leave a mix of old and new data.
TEST(RecordLoad, ARecordOfTheWrongShapeIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    const char* path;
    platform::Tree value;
  };
  const Case cases[] = {
      {"a text for a number", "cash", platform::Tree("lots")},
      {"a number for a flag", "data.bTutorial", platform::Tree(1)},
      {"a fraction for a whole number", "data.sound", platform::Tree(0.5)},
      {"a text for a profile", "data.userinfo", platform::Tree("me")},
      {"a list for a map", "data.cue", platform::Tree(platform::Tree::Array{})},
      {"a text inside a map", "data.chest.chest1", platform::Tree("one")},
      {"a text for a time", "data.vip_time.year", platform::Tree("2024")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Tree stored = Fixture("record_older_build.json");
    platform::Tree* node = &stored;
    std::string path = c.path;
    // The loop walks down one key for each dot and leaves the last key in path. For
    // data.vip_time.year it passes data and vip_time and then sets year; cash has no dot and is
    // set at the root.
    for (std::size_t dot; (dot = path.find('.')) != std::string::npos;
         path = path.substr(dot + 1)) {
      node = &(*node)[path.substr(0, dot)];
    }
    (*node)[path] = c.value;

    // The host is not started here. The record is registered and loaded by hand, so that the flag
    // can be set first and looked at after the refusal.
    test::TestHost host;
    host.game.record_userdata.data.bTutorial = false;
    host.storage.Register("record_userdata", host.game.record_userdata);
    host.storage.stored["record_userdata"] = stored;
    host.game.Load();  // storage sets a refused copy aside; here it only reports
    // The refusal must name the full path of the spoilt value, such as data.chest.chest1, so that
    // the report leads to the field.
    EXPECT_NE(host.storage.refusal.find(c.path), std::string::npos) << host.storage.refusal;
    EXPECT_FALSE(host.game.record_userdata.data.bTutorial);
    // The fixture holds 1234.5 coins, so 500 shows that the money was not taken over even when the
    // fault lies in another field.
    EXPECT_EQ(host.game.currency.m_cash, 500);
  }
}

TEST(RecordLoad, TheLoginGiftIsOfferedAgainOnANewDayUntilTheSeventh) {
  // Steps 3 and 6 still have gifts to come. At 7 all are taken, and a new day offers nothing more.
  for (int step : {3, 6, 7}) {
    SCOPED_TRACE(step);
    platform::Tree stored = Fixture("record_older_build.json");
    stored["data"]["login"]["step"] = step;
    auto host = StartWith(stored);
    EXPECT_EQ(host->game.record_userdata.data.login.breward, step < 7);
  }
  platform::Tree today = Fixture("record_older_build.json");
  // This makes the last check fall on the day the host's clock starts, 1 June, so no new day has
  // begun and the gift is not offered again.
  today["data"]["login"]["checktime"]["day"] = 1;
  today["data"]["login"]["checktime"]["mon"] = 6;
  EXPECT_FALSE(StartWith(today)->game.record_userdata.data.login.breward);
}

TEST(RecordLoad, VipEndsAfterThirtyDaysOrWhenTheClockWentBack) {
  struct Case {
    platform::TimeRecord vip_time;
    bool active;
  };
  // The clock starts on 1 June 2024 at 12:00:00. Thirty days earlier is 2 May at the same time,
  // which still counts. A time even one second ahead of the clock ends VIP at once.
  const Case cases[] = {
      {{2024, 5, 2, 12, 0, 0}, true},     // exactly 30 days ago
      {{2024, 5, 2, 11, 59, 59}, false},  // a second more
      {{2024, 6, 1, 12, 0, 1}, false},    // in the future
  };
  for (const Case& c : cases) {
    platform::Tree stored = Fixture("record_older_build.json");
    stored["data"]["vip_time"] = ToTree(c.vip_time);
    EXPECT_EQ(StartWith(stored)->game.record_userdata.data.bactive_vip, c.active);
  }
}

TEST(RecordLoad, ARentalThatRanOutIsTakenOutOfUseAndFlaggedForItsOffer) {
  platform::Tree stored = Fixture("record_older_build.json");
  stored["data"]["trial_cue"]["cue_5"]["trial_time"] =
      ToTree(platform::TimeRecord{2024, 5, 29, 11, 59, 59});
  auto host = StartWith(stored);
  const UserData& data = host->game.record_userdata.data;
  EXPECT_FALSE(data.trial_curcue.has_value());
  EXPECT_FALSE(data.trial_cue.at("cue_5").btrial);
  EXPECT_TRUE(host->game.g_poptrialcue);
  EXPECT_EQ(host->game.g_poptrialcuename, "cue_5");
  // With the rental out of use, the current cue falls back to the player's own. The ended rental
  // keeps its entry, with btrial cleared, and its name goes to the offer.
  EXPECT_EQ(host->game.record_userdata.CurrentCue(), "cue_3");
}

}  // namespace
}  // namespace game
