// The race room form on the real host and game, opened by hand since no page opens it, with its
// stand-in filled by the test and the race rooms of a network match service that keeps what it
// is asked: the cities open and locked, the choices, the room asked for, and the ways out.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/ui/pages/createlan_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// One object is both the match service and the race rooms. It is handed over with the services
// alone, so a request that arrives here has gone through the game's own path to the network.
class RaceNet final : public platform::NetMatch, public RaceRooms {
 public:
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return true; }
  void Shutdown() override {}
  void CreateRaceRoom(const RaceRoomRequest& room, const RacerInfo& racer) override {
    // Room and racer are stored together, so the same index in both lists belongs to one request.
    rooms.push_back(room);
    racers.push_back(racer);
  }
  std::vector<RaceRoomRequest> rooms;
  std::vector<RacerInfo> racers;
};

// A page of the race that this game does not have, noting its openings.
class RacePage final : public platform::PageScript {
 public:
  // The counter lives in the fixture and the page holds only a reference to it, so a test can read
  // it without looking up the page.
  explicit RacePage(int& opened) : opened_(opened) {}
  int EventActive(platform::Page&) override {
    ++opened_;
    return 1;
  }

 private:
  int& opened_;
};

// Copies the set of services with the network replaced. The entries are matched by position, so
// this list has to follow the order of the members of platform::Services. All the others remain
// the checked ones.
platform::Services Rewired(platform::Services& s, platform::NetMatch& net) {
  return {s.log,       s.clock, s.random,     s.storage,  s.phone,  s.remote,
          s.analytics, s.audio, s.camera,     s.identity, s.server, net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

struct Form : test::DriverChecks {
  // The base class gets references to members that do not exist yet and may only keep them until
  // the constructor body runs.
  Form() : DriverChecks(driver, host), options(test::DrivenOptions("createlan-test", 17)) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
  }
  // The folder has to go before the next Form is made, because each one asks for its options under
  // the same name.
  ~Form() { std::filesystem::remove_all(options.data_folder); }

  CreateLanPage& Page() {
    // Throws std::bad_cast if the page's script is not the form, so a wrong page cannot be tested
    // by mistake.
    return dynamic_cast<CreateLanPage&>(game.ui.GetPage("createlan")->Script());
  }
  RaceFormStandIn& Garage() { return Page().StandIn(); }
  // The race's own pages, for a form that leads somewhere.
  void InstallRacePages() {
    host.Ui().AddPage("page_room", std::make_unique<RacePage>(room_opened));
    host.Ui().AddPage("page_roomlist", std::make_unique<RacePage>(list_opened));
  }
  void Open() {
    game.ui.OpenWindow("createlan");
    // Only this helper is left if the form does not come up; the calling test goes on and fails at
    // its own checks.
    ASSERT_TRUE(driver.Run("until createlan 2")["ok"]);
  }
  std::string Symbol(const std::string& control) {
    return Get("createlan/" + control)["symbol"].get<std::string>();
  }
  bool Visible(const std::string& control) {
    return Get("createlan/" + control)["visible"].get<bool>();
  }
  bool Enabled(const std::string& control) {
    return Get("createlan/" + control)["enabled"].get<bool>();
  }
  // A radio button has no checked flag here. Its state is read from its picture, whose name ends
  // in _on when it is chosen.
  bool Checked(const std::string& radio) { return Symbol(radio).ends_with("_on"); }
  platform::Control& Control(const std::string& name) {
    // Looks the control up in the page, not through the driver, for properties such as tint and
    // scroll position. The name must exist, since the result is used without a check.
    return *game.ui.GetPage("createlan")->Root().FindChild(name);
  }
  // A child of a control, shown or not.
  bool Shown(const std::string& control, const std::string& child) {
    return Control(control).FindChild(child)->IsVisible();
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  // The network and the checked services must stand above services, which is made from both, and
  // services above the game that is started with it.
  RaceNet net;
  platform::Services services = Rewired(checked.Get(), net);
  Game game{services};
  apps::Driver driver{host, game, 19};
  int room_opened = 0, list_opened = 0;
};

TEST(CreateLan, ShowsTheOpenCitiesTheCarsClassAndTheFirstOpenTrack) {
  Form form;
  RaceFormStandIn& garage = form.Garage();
  for (RaceCity& city : garage.cities) city.unlocked = false;
  garage.cities[3].unlocked = true;  // Metro, track 4
  // A second open city, so that the choice of track 4 shows that the first one wins. The index is
  // one less than the track number.
  garage.cities[5].unlocked = true;
  garage.car.car_class = 3;
  form.Open();

  EXPECT_EQ(form.Page().Room().track, 4) << "the first open city";
  EXPECT_TRUE(form.Shown("btn_metro", "sel_track"));
  EXPECT_FALSE(form.Shown("btn_coast", "sel_track"));
  // The locks are numbered from 11 for track 1, so 14 is the lock of track 4, the open one.
  EXPECT_TRUE(form.Visible("btn_lock_11")) << "the first city, locked";
  EXPECT_FALSE(form.Visible("btn_lock_14"));
  EXPECT_FALSE(form.Enabled("btn_harbour"));
  // A locked city is also darkened to 0.4, while an open one keeps its full colour of 1.
  EXPECT_DOUBLE_EQ(form.Control("btn_harbour").Tint().r, 0.4);
  EXPECT_DOUBLE_EQ(form.Control("btn_metro").Tint().r, 1);

  EXPECT_TRUE(form.Checked("btn_class_a")) << "the car's class";
  EXPECT_FALSE(form.Checked("btn_class_c"));
  for (const char* c : {"btn_class_c", "btn_class_b", "btn_class_a", "btn_class_s"})
    EXPECT_FALSE(form.Enabled(c)) << c << " only shows the class";
  EXPECT_TRUE(form.Checked("btn_lobby_classic"));
  EXPECT_TRUE(form.Shown("btn_lobby_classic", "txt_lobby_classic_on"));
  EXPECT_FALSE(form.Enabled("btn_lobby_elimination"));
  EXPECT_DOUBLE_EQ(form.Control("btn_lobby_elimination").Tint().r, 0.4);
  EXPECT_TRUE(form.Checked("btn_trafic_normal"));
  EXPECT_TRUE(form.Enabled("btn_create_lan"));
  EXPECT_FALSE(form.driver.Run("tap createlan/btn_harbour")["ok"]) << "a locked city";
  EXPECT_EQ(form.Problems(), Strings{});
}

TEST(CreateLan, ChoicesMakeTheRoomAskedForWithTheCarAndTheVipLevel) {
  Form form;
  form.InstallRacePages();
  RaceFormStandIn& garage = form.Garage();
  garage.cities[6].unlocked = true;  // Forest, track 7
  // The numbers all differ, so a mixed-up field would show: 2 comes back as the room's level, 210
  // as the racer's speed.
  garage.car = {"car_9", 2, 8.5, 210, 3, 6.5, "red"};
  // Far more points than a first VIP level needs. The request is compared with the record's own
  // level, and the check for more than 0 keeps that comparison from passing on two zeros.
  form.game.record_userdata.data.userinfo.vipexp = 1e9;
  form.Open();
  // Starts the list afresh, so the four sounds checked at the end belong to the touches below.
  garage.played.clear();

  // The drag begins on a city button, where a touch could also count as a choice. Track 1 must
  // still be chosen afterwards.
  form.Run("drag createlan/btn_harbour -480 0 0.4");
  form.Run("wait 1");
  EXPECT_LT(form.Control("lobby_track_listbox").ScrollPosition().x, 0)
      << "a drag on a city scrolls";
  EXPECT_EQ(form.Page().Room().track, 1) << "and chooses nothing";
  form.Run("tap createlan/btn_forest");
  form.Run("tap createlan/btn_lobby_1vs1");
  form.Run("tap createlan/btn_trafic_busy");
  EXPECT_TRUE(form.Shown("btn_forest", "sel_track"));
  EXPECT_FALSE(form.Shown("btn_harbour", "sel_track"));
  EXPECT_FALSE(form.Checked("btn_lobby_classic"));
  EXPECT_TRUE(form.Shown("btn_trafic_busy", "txt_trafic_busy_on"));
  EXPECT_FALSE(form.Shown("btn_trafic_normal", "txt_trafic_normal_on"));
  form.Run("tap createlan/btn_create_lan");

  ASSERT_EQ(form.net.rooms.size(), 1u);
  const RaceRoomRequest& room = form.net.rooms[0];
  EXPECT_EQ(room.title, "room");
  EXPECT_EQ(room.track, 7);
  EXPECT_EQ(room.mode, race::MODE_PK);
  EXPECT_EQ(room.level, 2) << "the car's class";
  EXPECT_EQ(room.trafic, race::TRAFIC_BUSY);
  const RacerInfo& racer = form.net.racers[0];
  EXPECT_EQ(racer.carname, "car_9");
  EXPECT_EQ(racer.speed, 210);
  EXPECT_EQ(racer.paint, "red");
  EXPECT_EQ(racer.vip, form.game.record_userdata.GetVipLv());
  EXPECT_GT(racer.vip, 0);
  // Three choices and the creation make four sounds. The drag adds none.
  EXPECT_EQ(garage.played, (std::vector<FormSound>{FormSound::tag, FormSound::tag, FormSound::tag,
                                                   FormSound::start}));
  EXPECT_FALSE(form.game.ui.IsOpen("createlan"));
  EXPECT_EQ(form.room_opened, 1);
  EXPECT_EQ(form.Problems(), Strings{});
}

TEST(CreateLan, WithoutAnOpenCityNothingCanBeCreated) {
  Form form;
  for (RaceCity& city : form.Garage().cities) city.unlocked = false;
  form.Open();
  // Track 0 stands for no choice, as the tracks are numbered from 1.
  EXPECT_EQ(form.Page().Room().track, 0);
  EXPECT_FALSE(form.Enabled("btn_create_lan"));
  EXPECT_FALSE(form.driver.Run("tap createlan/btn_create_lan")["ok"]);
  EXPECT_TRUE(form.net.rooms.empty());
}

TEST(CreateLan, CloseAndBackLeaveForTheRoomListWithTheBackSound) {
  // Each way out gets its own form, since the first one closes it and the counts must start from
  // 0.
  for (const char* how : {"tap createlan/btn_create_lan_close", "key 27"}) {
    Form form;
    form.InstallRacePages();
    form.Open();
    form.Run(how);
    EXPECT_FALSE(form.game.ui.IsOpen("createlan")) << how;
    EXPECT_EQ(form.list_opened, 1) << how;
    // The list was not cleared after the opening, so this also shows that opening the form makes
    // no sound.
    EXPECT_EQ(form.Garage().played, std::vector<FormSound>{FormSound::back}) << how;
    EXPECT_TRUE(form.net.rooms.empty());
  }
  // In this game the race's pages are not there: the form closes and asks for none of them.
  Form form;
  form.Open();
  form.Run("key 27");
  EXPECT_FALSE(form.game.ui.IsOpen("createlan"));
  // Leaving for a page that is not installed must not be noted as a problem either.
  EXPECT_EQ(form.driver.Run("audit")["problems"].get<Strings>(), Strings{});
}

}  // namespace
}  // namespace game
