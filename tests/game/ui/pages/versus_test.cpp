// The versus screen on the real host and game with the virtual clock: the search with and without
// the network, a scripted peer found, lost or never starting, the stakes and the one fee, the
// result view with its offers, and the rematch handshake, driven through the real touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/match/peer_commands.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/versus_page.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/duel_search.h"
#include "platform/net_match.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The network match service as the versus page meets it, with the other player's side played by
// the test: it keeps every request and answers from the room the test fills.
class ScriptedPeer final : public platform::NetMatch,
                           public platform::DuelSearch,
                           public platform::MatchLink {
 public:
  void ReportCueObtained(std::string_view) override {}
  // Each call is kept as one line of text with the number cut to an integer, so a rematch request
  // reads "command 10 -1 cue" and the tests can compare or count it as a plain string.
  void SendPlayCommand(int id, double number, std::string_view text) override {
    calls.push_back("command " + std::to_string(id) + " " + std::to_string(int(number)) + " " +
                    std::string(text));
  }
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return host; }
  void Shutdown() override { calls.emplace_back("leave"); }

  void StartSearch() override { calls.emplace_back("search"); }
  void StopSearch() override { calls.emplace_back("withdraw"); }
  // The cue is written as a field of its own after the info. JoinRoom keeps only name and info, so
  // the expected strings of the two calls differ in shape as well as in their info fields.
  void CreateRoom(int city, const platform::RoomProfile& profile) override {
    calls.push_back("create " + std::to_string(city) + " " + profile.name + " " + profile.info +
                    " " + profile.cue);
  }
  void JoinRoom(int number, const platform::RoomProfile& profile) override {
    calls.push_back("join " + std::to_string(number) + " " + profile.name + " " + profile.info);
  }
  // An empty room, the default, stands for a player who is still alone: a UserUpdate sent then is
  // expected to return 0.
  int RoomUserCount() const override { return static_cast<int>(room.size()); }
  int OwnRoomIndex() const override { return own_index; }
  // An index outside the room gives an empty optional instead of reading past the vector.
  std::optional<platform::RoomUser> RoomUserAt(int index) const override {
    if (index < 0 || index >= RoomUserCount()) return std::nullopt;
    return room[static_cast<std::size_t>(index)];
  }
  void StartRace() override { calls.emplace_back("start"); }
  void CloudFallback() override { calls.emplace_back("cloud"); }
  void SetClientJoin() override { calls.emplace_back("client join"); }

  void StopMessages() override { calls.emplace_back("stop messages"); }
  void ReportArenaRound(bool, int, bool) override {}
  void PostRackOrder(const platform::Tree&) override {}
  void ReportLoadOver() override {}

  // Compares whole strings, so a call with arguments is found only when they are all spelled out,
  // as in "command 10 -1 cue".
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  // In the order the page made them. Tests compare the whole list where the order matters and use
  // Count where it does not.
  Strings calls;
  std::vector<platform::RoomUser> room;
  // The player's own seat. PeerJoins builds the room to match it, so set it before the peer joins.
  int own_index = 0;
  bool host = true;
};

// The device's bridge, keeping the interstitials asked for.
class CountingPhone final : public platform::PhoneBridge {
 public:
  explicit CountingPhone(platform::PhoneBridge& device) : device_(device) {}
  bool Request(platform::SystemEvent event) override {
    // Only the interstitial is counted, but all requests still reach the device and its answer is
    // returned unchanged.
    if (event == platform::SystemEvent::SE_SHOW_INTER) ++interstitials;
    return device_.Request(event);
  }
  int interstitials = 0;

 private:
  platform::PhoneBridge& device_;
};

// The device's audio, keeping which loops still sound.
class LoopWatch final : public platform::AudioService {
 public:
  explicit LoopWatch(platform::AudioService& device) : device_(device) {}
  // The device plays first, because only a channel it really gave can be watched. A sound with a
  // loop count of 0 ends by itself and is not kept; any other count stays in the list until Stop
  // is called for its channel.
  std::optional<Channel> PlayFile(std::string_view path, int loops) override {
    const std::optional<Channel> channel = device_.PlayFile(path, loops);
    if (channel && loops != 0) sounding.push_back(*channel);
    return channel;
  }
  void Stop(Channel channel) override {
    std::erase(sounding, channel);
    device_.Stop(channel);
  }
  void PlayMusic(std::string_view path, int loops) override { device_.PlayMusic(path, loops); }
  void SetSoundVolume(double volume) override { device_.SetSoundVolume(volume); }
  void SetMusicVolume(double volume) override { device_.SetMusicVolume(volume); }
  std::vector<Channel> sounding;

 private:
  platform::AudioService& device_;
};

// Keeps the values of "pk_enter" alone and drops other events. The tests read one entry as one
// duel started against the computer, and an empty list as none.
class CountingAnalytics final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value& value) override {
    if (name == "pk_enter") pk_enters.push_back(platform::AsNumber(value));
  }
  std::vector<double> pk_enters;
};

apps::HostOptions Options(const std::string& channel) {
  return test::DrivenOptions("versus-test", 9, channel);
}

// Copies the service bundle with phone, analytics, audio and net replaced by the test's own. The
// initialisers go by position, so their order must follow the order in which Services takes them.
platform::Services Swapped(platform::Services& s, platform::NetMatch& net,
                           platform::PhoneBridge& phone, platform::Analytics& analytics,
                           platform::AudioService& audio) {
  return {s.log,     s.clock, s.random,     s.storage,  phone,    s.remote,
          analytics, audio,   s.camera,     s.identity, s.server, net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

constexpr int kCity = 2;  // prize 700, fee 400

// The real host and game after start-up, in the duel menu at a city with the coins to play,
// the menus' pages closed.
struct Duel : test::DriverChecks {
  // The base is built before the members, so it is handed driver and host before either has been
  // constructed. It may bind them here but must not use them until this constructor's body runs.
  explicit Duel(const std::string& channel = "desktop")
      : DriverChecks(driver, host), options(Options(channel)) {
    game.Init();
    game.OnLoaded();
    for (const platform::Layer layer : {platform::Layer::kDialog, platform::Layer::kWindow}) {
      for (platform::Page* page : host.Ui().OpenPages(layer)) host.Ui().Close(*page);
    }
    game.record_userdata.data.bTutorial = true;
    // The starting purse behind the amounts checked later: one fee leaves 5000 - 400 = 4600, and a
    // second one would leave 4200.
    game.currency.m_cash = 5000;
    game.g_gamemodel = G_MODE_PK;
    const LevelData& city = *FindLevel(kCity);
    game.game_mgr.SetLevelData(city);
    game.game_mgr.SetLevel(MODE_PK, kCity, city.call_mode);
  }
  // The body runs while the members are still alive, so the folder is removed before the game and
  // host are destroyed.
  ~Duel() { std::filesystem::remove_all(options.data_folder); }

  // The last ten duels in the city all won: the duel searches online.
  void WinningStreak() { game.record_userdata.data.levelWinRate[kCity - 1] = "wwwwwwwwww"; }
  // The cast is to a reference, so a page with another script throws std::bad_cast instead of
  // giving a null pointer.
  VersusScreen& Page() { return dynamic_cast<VersusScreen&>(game.ui.GetPage("vs")->Script()); }
  // Half a second has already passed when this returns. Timings measured afterwards have to allow
  // for it.
  void Open(int type) {
    game.ui.OpenWindow("vs", static_cast<double>(type));
    Run("wait 0.5");
  }
  json Get(const std::string& control) { return driver.Run("get vs/" + control); }
  bool Visible(const std::string& control) { return Get(control)["visible"].get<bool>(); }
  std::string Text(const std::string& control) { return Get(control)["text"].get<std::string>(); }
  // While the search runs, the name control shows this symbol in place of a name. Its
  // disappearance is how the tests notice that an opponent was chosen.
  bool Searching() { return Get("other_name")["symbol"] == "wenhao"; }
  bool VsOpen() { return game.ui.IsOpen("vs"); }
  double Now() { return host.Services().clock.SteadySeconds(); }
  // Frames until `done` holds; the seconds it took, or -1 after `limit`.
  template <typename Done>
  double SecondsUntil(Done done, double limit) {
    // The condition is tested before the first frame, so one that already holds gives 0. The limit
    // is checked between frames and may be overrun by one frame. Since -1 would pass an upper
    // bound, callers also check a lower one.
    const double start = Now();
    while (!done()) {
      if (Now() - start > limit) return -1;
      driver.Frame();
    }
    return Now() - start;
  }
  // Seats the player at his place in the room and the peer at the other, and tells the page.
  int PeerJoins(const platform::RoomUser& peer) {
    // Seat order carries meaning: with own_index 0 the room is own, peer; with 1 it is peer, own.
    // The room must be filled before the event is sent, because the page reads it while handling
    // the event. The event's result is returned for the caller to check.
    platform::RoomUser own;
    own.name = "Ada";
    net.room = net.own_index == 0 ? std::vector<platform::RoomUser>{own, peer}
                                  : std::vector<platform::RoomUser>{peer, own};
    return host.Ui().SendDesktopEvent("UserUpdate", {}, {});
  }
  double Coins() { return game.currency.m_cash; }
  // A page counts as asked for in two ways: it is open, or the audit lists it as a page that was
  // wanted but is not there. This lets the tests check pages such as "loading" whether or not the
  // host has them.
  bool AskedFor(const std::string& page) {
    const Strings all = driver.Run("audit")["problems"].get<Strings>();
    // Asking the page manager about a page that is not there would itself be recorded.
    return std::find(all.begin(), all.end(), "page " + page) != all.end() ||
           (host.Ui().HasPage(page) && game.ui.IsOpen(page));
  }

  // Members are built in this order and destroyed in reverse, and each uses earlier ones: host
  // takes options, checked takes host, the wrappers take the device services, services gathers
  // them, game takes services and driver takes both host and game. Moving a line would pass on an
  // object that does not exist yet.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  ScriptedPeer net;
  // Wraps the host's own phone service, whereas the audio below wraps the checked one, so phone
  // requests do not pass through the checked services.
  CountingPhone phone{host.Services().phone};
  CountingAnalytics analytics;
  LoopWatch audio{checked.Get().audio};
  platform::Services services = Swapped(checked.Get(), net, phone, analytics, audio);
  Game game{services};
  apps::Driver driver{host, game, 5};
};

// An empty score stands for a peer who sent none. The picture is fixed, so tests vary just the
// name, the info and the score.
platform::RoomUser Peer(std::string name, std::string info, std::optional<double> score = 1234) {
  platform::RoomUser peer;
  peer.name = std::move(name);
  peer.head = 14;
  peer.info = std::move(info);
  peer.rank_score = score;
  return peer;
}

TEST(Versus, AmountsReadAsWholeCoinsInGroupsOfThree) {
  // The last case is a trap of binary fractions: 700 * 1.15 lands a hair below 805 in a double, so
  // plain truncation would print 804. The text must absorb an error that small and still cut 999.9
  // to 999.
  const std::pair<double, const char*> cases[] = {
      {0, "0"}, {999.9, "999"}, {1000, "1,000"}, {160000, "160,000"}, {700 * 1.15, "805"}};
  for (const auto& [coins, text] : cases) EXPECT_EQ(CoinText(coins), text) << coins;
}

TEST(Versus, SearchWithoutNetworkShowsTheComputerAsAPlayerAndStartsAfterThePassesWithOneFee) {
  // The opponent's profile has two sources: with a player stored in otherinfo his name and score
  // are shown, and with none stored the name comes from the pool. Each pass builds a new Duel so
  // that nothing carries over.
  for (const bool cached : {false, true}) {
    Duel duel;
    if (cached) {
      UserInfo known;
      known.name = "Marta";
      known.head = 16;
      known.rank_score = 1310;
      duel.game.record_userdata.data.otherinfo["name77"] = known;
    }
    duel.Open(VersusScreen::kTypeSearch);
    EXPECT_TRUE(duel.Searching());
    EXPECT_EQ(duel.Get("country2")["symbol"], "ZZ");
    EXPECT_EQ(duel.Text("ladderscore2"), "???");
    EXPECT_TRUE(duel.Visible("btn_return_1_1_1"));
    EXPECT_EQ(duel.Text("st_total_cash"), "700");
    EXPECT_EQ(duel.Text("st_self_cash"), "400");

    const double waited = duel.SecondsUntil([&] { return !duel.Searching(); }, 11);
    // The search began before this measurement: Open had already used 0.5 s, and another 0.1 s is
    // left for frame steps. This bound also catches the -1 of a search that never ended.
    EXPECT_GE(waited, VersusScreen::kQuickSearchMin - 0.6) << cached;
    EXPECT_LE(waited, VersusScreen::kQuickSearchMax) << cached;
    EXPECT_EQ(duel.net.calls, Strings{}) << "the search without network asks nothing of it";
    EXPECT_FALSE(duel.Visible("btn_return_1_1_1"));
    EXPECT_EQ(duel.game.game_mgr.m_mode, MODE_PK);
    const std::string name = duel.Text("other_name");
    if (cached) {
      EXPECT_EQ(name, "Marta") << "a real player's name, as he typed it";
      EXPECT_EQ(duel.Text("ladderscore2"), "1310");
      EXPECT_EQ(duel.Get("ladderlv2")["symbol"], "ld_lv3");
    } else {
      EXPECT_FALSE(name.empty());
      EXPECT_FALSE(name.starts_with("playername")) << "a name from the pool, in words";
    }
    EXPECT_EQ(duel.Coins(), 5000) << "nothing is paid before the stakes are in";

    const double started = duel.SecondsUntil([&] { return !duel.VsOpen(); }, 4);
    EXPECT_NEAR(started, VersusScreen::kStakeCountSeconds, 0.1);
    EXPECT_EQ(duel.Coins(), 5000 - 400);
    // The event carries the city's prize, not the fee that was paid.
    EXPECT_EQ(duel.analytics.pk_enters, std::vector<double>{700});
    EXPECT_TRUE(duel.AskedFor("loading"));
    // The page is closed by now, so a fee charged by a leftover timer would show up in these two
    // seconds.
    duel.Run("wait 2");
    EXPECT_EQ(duel.Coins(), 5000 - 400);
    EXPECT_EQ(duel.Problems(), Strings{});
  }
}

TEST(Versus, OnlineSearchWithoutAPeerWithdrawsAfterThirtySecondsAndThePlayerMeetsTheComputer) {
  Duel duel;
  duel.WinningStreak();
  duel.Open(VersusScreen::kTypeSearch);
  EXPECT_EQ(duel.net.calls, Strings{"search"});

  // The three events are answered by create, join and cloud in that order, as the list below
  // shows. Their results differ, 1 for the first and 0 for the others, and the page must keep that
  // difference.
  EXPECT_EQ(duel.host.Ui().SendDesktopEvent("CreateRoom", {}, {}), 1);
  EXPECT_EQ(duel.host.Ui().SendDesktopEvent("RefreshRoom", {}, {}), 0) << "others may want it";
  EXPECT_EQ(duel.host.Ui().SendDesktopEvent("natlost", {}, {}), 0);
  // Name and country are read from the identity service, so the expected strings hold whatever
  // identity the test host gives.
  const std::string own = duel.game.host.identity.DisplayName();
  const std::string country = duel.game.host.identity.CountryCode();
  const Strings rooms = {"search", "create 2 " + own + " " + country + "_0 cue_1",
                         "join 0 " + own + " " + country + "_0_0", "cloud"};
  EXPECT_EQ(duel.net.calls, rooms) << "two info fields to create, three to join";
  EXPECT_EQ(duel.host.Ui().SendDesktopEvent("UserUpdate", {}, {}), 0) << "alone in the room";

  // With the 0.5 s spent in Open this reaches 29.5 s, just short of the thirty. The next second
  // takes it to 30.5 s, so the end of the search is caught from both sides.
  duel.Run("wait 29");
  EXPECT_TRUE(duel.Searching());
  duel.Run("wait 1");
  EXPECT_FALSE(duel.Searching());
  EXPECT_EQ(duel.net.Count("withdraw"), 1);
  EXPECT_EQ(duel.game.game_mgr.m_mode, MODE_PK);
  EXPECT_GE(duel.SecondsUntil([&] { return !duel.VsOpen(); }, 4), 0);
  EXPECT_EQ(duel.Coins(), 5000 - 400);
  EXPECT_EQ(duel.net.Count("start"), 0);
}

TEST(Versus, FoundPeerIsShownAsHeSentHimselfAndOnlyTheHostStartsTheMatch) {
  for (const bool host : {true, false}) {
    Duel duel;
    duel.WinningStreak();
    duel.net.host = host;
    // The host sits first in the room and the guest second, so the page must find the peer by the
    // own index and not by a fixed seat.
    duel.net.own_index = host ? 0 : 1;
    duel.Open(VersusScreen::kTypeSearch);
    duel.Run("wait 7");
    // The info is split at the underscores: DE becomes the country and 120 gives the level 4
    // badge. Only the country stays in the stored info, as checked below.
    ASSERT_EQ(duel.PeerJoins(Peer("Kai_99", "DE_120_3")), 1);
    EXPECT_FALSE(duel.Searching());
    EXPECT_EQ(duel.Text("other_name"), "Kai_99");
    EXPECT_EQ(duel.Get("country2")["symbol"], "DE");
    EXPECT_EQ(duel.Text("ladderscore2"), "1234");
    EXPECT_TRUE(duel.Visible("vs_icon_vip_other"));
    EXPECT_EQ(duel.Get("vs_icon_vip_other")["symbol"], "vip_lv4");
    EXPECT_EQ(duel.game.game_mgr.m_mode, MODE_WIFI);
    EXPECT_EQ(duel.game.game_mgr.m_otherinfo.info, "DE");
    EXPECT_EQ(duel.net.Count("withdraw"), 1) << "a found peer ends the search too";

    if (host) {
      // Long enough for the stakes count to run out, at which point the host pays and asks for the
      // start. The page itself must stay open until StartLoading arrives.
      duel.Run("wait 3.2");
      EXPECT_TRUE(duel.VsOpen()) << "a network match waits for the service's start";
      EXPECT_EQ(duel.net.Count("start"), 1);
      EXPECT_EQ(duel.Coins(), 5000 - 400);
    } else {
      duel.Run("wait 1.5");  // the host's stakes ended first
    }
    // The two sides get here differently: the host has already paid when his count ended, while
    // the guest's count is still running after 1.5 s and his fee is due now. Both must end at
    // 4600.
    EXPECT_EQ(duel.host.Ui().SendDesktopEvent("StartLoading", {}, {}), 1);
    EXPECT_FALSE(duel.VsOpen());
    EXPECT_TRUE(duel.AskedFor("loading"));
    EXPECT_EQ(duel.Coins(), 5000 - 400) << "the fee of the match, once, on either side";
    EXPECT_EQ(duel.net.Count("start"), host ? 1 : 0) << "only the host starts";
    EXPECT_TRUE(duel.analytics.pk_enters.empty()) << "no duel against the computer";
    EXPECT_TRUE(duel.audio.sounding.empty());
  }
}

TEST(Versus, PeerWithoutAUsableProfileGetsAScoreNearTheOwnAndNoVipBadge) {
  // A missing score and one that is not a number are separate cases: the second is present, so a
  // check for presence alone would let it through to the card.
  for (const std::optional<double> score : {std::optional<double>{}, std::optional<double>{NAN}}) {
    Duel duel;
    duel.WinningStreak();
    // So low an own score tests the lower edge: ten points below 5 would be -5, yet the shown
    // score may not be negative. The upper bound is 5 + 10 = 15.
    duel.game.record_userdata.data.userinfo.rank_score = 5;
    duel.Open(VersusScreen::kTypeSearch);
    duel.PeerJoins(Peer("Nobody", "fr", score));
    EXPECT_EQ(duel.Get("country2")["symbol"], "FR");
    const int shown = std::stoi(duel.Text("ladderscore2"));
    EXPECT_GE(shown, 0);
    EXPECT_LE(shown, 15);
    EXPECT_FALSE(duel.Visible("vs_icon_vip_other"));
    EXPECT_EQ(duel.game.game_mgr.m_otherinfo.vipexp, 0);
    // The invented score must be chosen once and stored. Were it drawn again for the profile, the
    // card and the match could disagree.
    EXPECT_EQ(duel.game.game_mgr.m_otherinfo.rank_score, shown);
  }
}

TEST(Versus, LostOrSilentPeerHandsTheMatchToTheComputerUnderTheSameCardForOneFee) {
  // The moments at which the peer can fail: while the stakes are still being passed, once they are
  // in and the start is awaited, or with no loss reported at all.
  enum class Loss { during_passes, after_passes, never_started };
  for (const Loss loss : {Loss::during_passes, Loss::after_passes, Loss::never_started}) {
    Duel duel;
    duel.WinningStreak();
    duel.Open(VersusScreen::kTypeSearch);
    duel.PeerJoins(Peer("Kai", "DE_0"));
    if (loss == Loss::during_passes) {
      duel.Run("wait 1");
      // A loss this early switches the mode at once, but the count already running goes on, so the
      // page closes within the usual time and no second count is added.
      EXPECT_EQ(duel.host.Ui().SendDesktopEvent("RetryConnection", {}, {}), 0);
      EXPECT_EQ(duel.game.game_mgr.m_mode, MODE_PK);
      EXPECT_GE(duel.SecondsUntil([&] { return !duel.VsOpen(); }, 2.5), 0);
    } else {
      duel.Run("wait 3.5");
      EXPECT_TRUE(duel.VsOpen());
      // After the stakes are in, the reported loss does not shorten the wait. Both late cases
      // therefore share the timing checks below.
      if (loss == Loss::after_passes) duel.host.Ui().SendDesktopEvent("RetryConnection", {}, {});
      duel.Run("wait 20");
      EXPECT_TRUE(duel.VsOpen()) << "the start is awaited 30 to 35 s from the peer's arrival";
      const double fell = duel.SecondsUntil([&] { return !duel.VsOpen(); }, 15);
      // 3.5 s and 20 s have passed since the peer arrived, hence the 23.5. With a wait of 30 s,
      // 6.5 s of it remain, and then the stakes are counted once more for the computer before the
      // page closes. That second count must not charge a second fee.
      EXPECT_GE(fell, VersusScreen::kPeerStartMin - 23.5 + VersusScreen::kStakeCountSeconds - 0.1);
      EXPECT_LE(fell, VersusScreen::kPeerStartMax - 23.5 + VersusScreen::kStakeCountSeconds + 0.2);
    }
    EXPECT_EQ(duel.game.game_mgr.m_mode, MODE_PK);
    EXPECT_EQ(duel.game.game_mgr.m_otherinfo.name, "Kai") << "the card already shown";
    EXPECT_EQ(duel.Coins(), 5000 - 400) << "one fee in all";
    EXPECT_EQ(duel.analytics.pk_enters.size(), 1u);
  }
}

TEST(Versus, BackDuringTheSearchLeavesTheNetworkOnlyAfterAnOnlineSearch) {
  for (const bool online : {true, false}) {
    Duel duel;
    if (online) duel.WinningStreak();
    duel.Open(VersusScreen::kTypeSearch);
    duel.Run("wait 1");
    EXPECT_EQ(duel.audio.sounding.size(), 1u) << "the search sound runs";
    duel.Run("tap vs/btn_return_1_1_1");
    EXPECT_FALSE(duel.VsOpen());
    EXPECT_TRUE(duel.audio.sounding.empty()) << "and stops with the page";
    EXPECT_TRUE(duel.AskedFor("level"));
    // The order is part of the check: the page leaves the network first and then withdraws the
    // search. Without a winning streak the network is never touched, so there is nothing to leave.
    const Strings left = online ? Strings{"search", "leave", "withdraw"} : Strings{};
    EXPECT_EQ(duel.net.calls, left) << online;
    EXPECT_EQ(duel.Coins(), 5000);
    // Outlasts the 11 s allowed elsewhere for a search without network, so a search timer that
    // survived the page would have fired by now.
    duel.Run("wait 12");
    EXPECT_EQ(duel.Coins(), 5000) << "no match starts later";
  }
}

// A result view after a duel whose card shows the computer's or a peer's profile.
struct Result : Duel {
  // Runs a real search first, because the result view takes the opponent's card from what the
  // search stored. The page is closed before the stakes count ends, so no fee has been paid, and
  // the calls are cleared so that tests see just those of the result view.
  explicit Result(bool network, const std::string& channel = "desktop") : Duel(channel) {
    if (network) {
      WinningStreak();
      Open(VersusScreen::kTypeSearch);
      PeerJoins(Peer("Kai", "DE_120"));
    } else {
      Open(VersusScreen::kTypeSearch);
      SecondsUntil([&] { return !Searching(); }, 11);
    }
    game.ui.Close("vs");
    net.calls.clear();
  }
  // The outcome has to be in the game manager before the page opens. Together with Open, two
  // seconds pass, which lets the pot finish moving before amounts are read.
  void Show(bool won, double rise = 0, double rival = 0) {
    GameMgr& mgr = game.game_mgr;
    mgr.m_bWin = won;
    mgr.m_scoreToAdd = rise;
    mgr.m_rivalScoreToAdd = rival;
    Open(VersusScreen::kTypeResult);
    Run("wait 1.5");
  }
};

TEST(Versus, ResultMovesThePotToTheWinnerAndShowsBothLadderChanges) {
  Result result(false);
  // Read beforehand because the computer's score is not fixed; the test checks the change of -5
  // and not an absolute value.
  const double rival_before = result.game.game_mgr.m_otherinfo.rank_score;
  result.Show(true, 7, -5);
  EXPECT_EQ(result.Text("st_total_cash"), "0");
  EXPECT_EQ(result.Text("st_self_cash"), "700");
  EXPECT_EQ(result.Text("st_other_cash"), "0")
      << "the loser's stake is in the pot, though the page closed before its count ran out";
  EXPECT_TRUE(result.Visible("sp_wintip_1"));
  EXPECT_FALSE(result.Visible("sp_wintip_2"));
  EXPECT_TRUE(result.Visible("btn_quitgame_vs"));
  EXPECT_TRUE(result.Get("btn_gambling_room_start")["enabled"]);
  EXPECT_EQ(result.Text("dt_ladder_score_dif"), "(+7)");
  EXPECT_EQ(result.Text("dt_ladder_score_dif_2"), "(-5)");
  EXPECT_EQ(result.game.game_mgr.m_otherinfo.rank_score, rival_before - 5);
  EXPECT_EQ(result.Problems(), Strings{});

  Result even(false);
  // An own change of 0 hides both labels, even though the rival's change is 3.
  even.Show(false, 0, 3);
  EXPECT_TRUE(even.Visible("sp_wintip_2"));
  EXPECT_EQ(even.Text("st_other_cash"), "700");
  EXPECT_EQ(even.Text("st_self_cash"), "0");
  EXPECT_FALSE(even.Visible("dt_ladder_score_dif"));
  EXPECT_FALSE(even.Visible("dt_ladder_score_dif_2"));
}

TEST(Versus, VipBonusBadgeShowsTheLevelButPaysOnlyWhileTheVipIsActive) {
  struct Case {
    bool active;
    const char* winnings;
  };
  // The badge says 15% in both cases, and only the payout differs: 700 without an active VIP, 700
  // * 1.15 = 805 with one.
  for (const Case c : {Case{false, "700"}, Case{true, "805"}}) {
    Result result(false);
    result.game.record_userdata.data.userinfo.vipexp = 65;  // level 3: 15 percent
    result.game.record_userdata.data.bactive_vip = c.active;
    result.Show(true);
    result.Run("wait 1.2");
    EXPECT_TRUE(result.Visible("dt_vip_bonus"));
    EXPECT_EQ(result.Text("dt_vip_bonus"), "15%");
    EXPECT_EQ(result.Text("st_self_cash"), c.winnings) << c.active;
  }
}

TEST(Versus, TheComputerNeverTakesTheRematchAndTheViewReturnsToTheCities) {
  Result result(false);
  result.Show(true);
  // Taken after the result is shown, so the winnings cannot be mistaken for a missing or extra
  // fee.
  const double coins = result.Coins();
  result.Run("tap vs/btn_gambling_room_start");
  EXPECT_TRUE(result.Visible("win_playagean1"));
  EXPECT_FALSE(result.Visible("win_playagean2"));
  EXPECT_FALSE(result.Get("btn_gambling_room_start")["enabled"]);
  // Together with the next wait this brackets the ten seconds: still open at 9.8 s after the tap,
  // closed at 10.2 s. The time runs from the tap, since the view had already been open for about
  // two seconds.
  result.Run("wait 9.8");
  EXPECT_TRUE(result.VsOpen());
  result.Run("wait 0.4");
  EXPECT_FALSE(result.VsOpen());
  EXPECT_TRUE(result.AskedFor("level"));
  EXPECT_EQ(result.Coins(), coins) << "no new match, no fee";
}

TEST(Versus, NetworkRematchStartsWhenBothHaveAskedTwiceWhateverTheOrder) {
  struct Case {
    bool peer_asks_first;     // the peer's automatic request comes before the result view
    bool peer_presses_first;  // the peer presses again before the player does
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.peer_asks_first) + std::to_string(c.peer_presses_first));
    Result result(true);
    const double coins = result.Coins();
    // Sent while the page is closed, so the request has to be remembered until the result view
    // opens. If it were lost, the rematch button would stay disabled.
    if (c.peer_asks_first) result.game.game_mgr.PeerCommand(kCmdReplay, -1, "cue");
    result.Show(true);
    EXPECT_EQ(result.net.Count("stop messages"), 1);
    EXPECT_EQ(result.net.Count("command 10 -1 cue"), 1) << "the own request goes out by itself";
    if (!c.peer_asks_first) {
      // The first request from the peer is what enables the button. Until then a press could not
      // be answered.
      EXPECT_FALSE(result.Get("btn_gambling_room_start")["enabled"]);
      result.game.game_mgr.PeerCommand(kCmdReplay, -1, "cue");
    }
    EXPECT_TRUE(result.Get("btn_gambling_room_start")["enabled"]);
    EXPECT_FALSE(result.Visible("win_playagean1")) << "the automatic requests show nothing";

    // Each side needs two requests, the automatic one and a real press. The first press only shows
    // that side's bubble, and the second side's press starts the rematch, whichever side that is.
    if (c.peer_presses_first) {
      result.game.game_mgr.PeerCommand(kCmdReplay, -1, "cue");
      EXPECT_TRUE(result.Visible("win_playagean2"));
      result.Run("wait 5");
      result.Run("tap vs/btn_gambling_room_start");
    } else {
      result.Run("tap vs/btn_gambling_room_start");
      EXPECT_TRUE(result.Visible("win_playagean1"));
      result.Run("wait 5");
      result.game.game_mgr.PeerCommand(kCmdReplay, -1, "cue");
    }
    EXPECT_EQ(result.net.Count("client join"), 1);
    // The automatic request and the press send the same command, so the total is two; a third
    // would mean that starting the rematch had sent one more.
    EXPECT_EQ(result.net.Count("command 10 -1 cue"), 2);
    EXPECT_EQ(result.Page().m_type, VersusScreen::kTypeSearch) << "the stakes again";
    result.Run("wait 0.5");
    EXPECT_FALSE(result.Visible("btn_gambling_room_start")) << "the stakes show no rematch";
    EXPECT_FALSE(result.Visible("btn_quitgame_vs"));
    EXPECT_EQ(result.Text("other_name"), "Kai");
    result.Run("wait 3.2");
    EXPECT_EQ(result.net.Count("start"), 1);
    EXPECT_EQ(result.Coins(), coins - 400) << "the rematch's fee, once";
    result.Run("wait 12");
    EXPECT_TRUE(result.VsOpen()) << "no wait is armed for a rematch's start";
    // The link breaks while the start is pending: the computer plays the rematch at once.
    result.host.Ui().SendDesktopEvent("RetryConnection", {}, {});
    // No frame runs between the event and this check, so the switch to the computer must happen
    // inside the event's handling. The fee was taken when the stakes ended and is not taken again.
    EXPECT_FALSE(result.VsOpen());
    EXPECT_EQ(result.game.game_mgr.m_mode, MODE_PK);
    EXPECT_EQ(result.Coins(), coins - 400);
    EXPECT_EQ(result.analytics.pk_enters.size(), 1u);
  }
}

TEST(Versus, PeerAskingAloneIsShownAndTheViewGivesUpAfterTenSeconds) {
  Result result(true);
  result.Show(false);
  // The first of these equal commands counts as the peer's automatic request and the second as his
  // press, so it takes both to show his bubble.
  result.game.game_mgr.PeerCommand(kCmdReplay, -1, "cue");
  result.game.game_mgr.PeerCommand(kCmdReplay, -1, "cue");
  EXPECT_TRUE(result.Visible("win_playagean2"));
  EXPECT_EQ(result.Text("againtxt2"), result.game.ui.m_uiMgr.Text("lucky_text5"));
  result.Run("wait 10.2");
  EXPECT_FALSE(result.VsOpen());
  EXPECT_EQ(result.net.Count("leave"), 1) << "an online duel leaves the network";
}

TEST(Versus, RematchWithTooFewCoinsOpensTheShopAndCountsNothing) {
  Result result(false);
  result.Show(true);
  // One coin below the fee of 400, the largest whole amount that must still be refused.
  result.game.currency.m_cash = 399;
  result.Run("tap vs/btn_gambling_room_start");
  EXPECT_TRUE(result.AskedFor("iapshop"));
  EXPECT_TRUE(result.AskedFor("jetonpack"));
  // A refused press leaves no trace: the request count stays 0 and the button stays enabled, so
  // the player can press again after buying coins.
  EXPECT_EQ(result.Page().m_replay, 0);
  EXPECT_TRUE(result.Get("btn_gambling_room_start")["enabled"]);
  EXPECT_FALSE(result.Visible("win_playagean1"));
}

TEST(Versus, OffersAfterTheResultFollowTheRatingTheLessonsAndTheVipLevel) {
  Result result(false);
  // One Result is used for the whole test because the counts of views and losses have to survive
  // the closing of the page. These two wins are views one and two.
  for (int view = 1; view <= 2; ++view) {
    result.Show(true);
    EXPECT_FALSE(result.AskedFor("pinglun")) << view;
    result.game.ui.Close("vs");
  }
  EXPECT_EQ(result.phone.interstitials, 2) << "no gift pack is on offer";
  // View three and also the first loss. The rating request takes the place of other offers, but
  // the loss is still counted, which makes the next view the second loss.
  result.Show(false);
  EXPECT_TRUE(result.AskedFor("pinglun")) << "the third view asks for a rating";
  EXPECT_EQ(result.phone.interstitials, 2) << "and offers nothing else";
  result.game.ui.Close("vs");

  result.Show(false);
  // The lesson must lie on top of the result view, so the last page of the window layer is checked
  // and not merely whether "info" is open.
  EXPECT_EQ(result.game.host.ui.OpenPages(platform::Layer::kWindow).back()->Name(), "info")
      << "the second loss offers a spin lesson";
  result.game.ui.Close("info");
  result.game.ui.Close("vs");
  result.Show(false);
  EXPECT_TRUE(result.game.ui.IsOpen("info")) << "and every loss after it";
  result.game.ui.Close("info");
  result.game.ui.Close("vs");

  result.game.record_userdata.data.training_topspin_1 = true;
  result.Show(false);
  EXPECT_FALSE(result.game.ui.IsOpen("info"));
  EXPECT_EQ(result.Page().m_lost_count, 0) << "a lesson done: the count starts again";
  result.game.ui.Close("vs");
  // Earlier views may have added to the count, so it is read here and compared for no change once
  // the VIP level hides the ads.
  const int ads = result.phone.interstitials;
  result.game.record_userdata.data.userinfo.vipexp = 28;  // level 2 shows no ads
  result.Show(true);
  EXPECT_EQ(result.phone.interstitials, ads);
}

}  // namespace
}  // namespace game
