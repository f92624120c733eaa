// The arena's pages on the real host and game with the virtual clock, touched as a finger would:
// the waits of entering and leaving, the lost link and its retry, the room list, the hall's rows
// as the server fills them, taking a seat with each of the server's answers, the busy cover that
// lifts by itself, the maintenance key and the rules. The service is played by the test; the
// table room and the ranking panel are stand-ins.

#include "game/ui/pages/arena_hall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_fit.h"
#include "game/scripts/game.h"
#include "game/ui/pages/arena_lobby.h"
#include "platform/arena_lobby.h"
#include "support/arena_rig.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;
using nlohmann::json;
using platform::Layer;

constexpr int kRoom = 2;

// The rig with a player signed in. The two names passed on are the pages the test replaces. The
// server address, head 14 and ladder score 1250 come back in the recorded network calls: "rooms"
// carries the address, and "sit 1 14 1250" the table, the head and the score.
struct Hall : test::ArenaRig {
  Hall() : ArenaRig({"arena_inside", "rewards"}) {
    game.record_userdata.data.serverip = "10.0.0.5:28555";
    Data().userinfo.head = 14;
    Data().userinfo.rank_score = 1250;
  }
  UserData& Data() { return game.record_userdata.data; }
  // What the driver answers of a shown control; a control it cannot find fails the test.
  json Shown(const std::string& control, const char* key) {
    json answer = Get(control);
    if (!answer["ok"].get<bool>() || !answer.contains(key)) {
      // Recording the failure without stopping lets the test run on. The null returned here
      // becomes an empty string in Symbol and Text, and false in Visible.
      ADD_FAILURE() << control << ": " << answer.dump();
      return json();
    }
    return answer[key];
  }
  std::string Symbol(const std::string& control) {
    const json symbol = Shown(control, "symbol");
    return symbol.is_string() ? symbol.get<std::string>() : std::string();
  }
  std::string Text(const std::string& control) {
    const json text = Shown(control, "text");
    return text.is_string() ? text.get<std::string>() : std::string();
  }
  bool Visible(const std::string& control) { return Shown(control, "visible") == true; }
  // The names are listed from bottom to top, so the last one is the page in front; with nothing
  // open the result is empty.
  std::string Top(Layer layer) {
    const auto names = OpenNames(layer);
    return names.empty() ? std::string() : names.back();
  }
  // The info dialog is open on top with this message.
  void ExpectInfo(const std::string& text_id) {
    EXPECT_EQ(Top(Layer::kDialog), "info");
    EXPECT_EQ(Symbol("info/dt_info_content"), text_id);
  }
  void CloseInfo() {
    Run("tap info/btn_info");
    Run("wait 0.3");
  }
  // Into the hall of a room of four tables, the tables described and seated as given.
  void EnterHall() {
    // The calls are cleared at the end so that a test's checks of net.calls see its own requests
    // and not those made on the way in.
    InRoom(kRoom, 4);
    game.ui.OpenWindow("arena");
    Run("until arena 2");
    net.calls.clear();
  }
  // Plays the server's two messages about a table, the description first and the seats after it;
  // despite its name, GetTableInfo delivers the rules. The fee doubles with each round, so the
  // default of 100 makes 100, 200 and 400. The second player's score is left unset, and the first
  // country is in lower case, which the hall is expected to show in capitals.
  void Table(int table, int round, bool cansit, int head1, int head2, double fee = 100) {
    platform::TableDescription rules;
    rules.maxround = 3;
    rules.trophy = 2;
    rules.sceneindex = 3;
    rules.initprize = fee;
    rules.mutipower = 2;
    Mgr().GetTableInfo(table, rules);
    platform::TableSeats seats;
    seats.round = round;
    seats.cansit = cansit;
    seats.head1 = head1;
    seats.head2 = head2;
    seats.name1 = "Marta";
    seats.name2 = "Jonas";
    seats.country1 = "es";
    seats.country2 = "SE";
    seats.rank_score1 = 1310;
    Mgr().UpdateTableInfo(table, seats);
  }
  // The row is the place in the list from 1, not the table's number: table 3 alone in the hall is
  // in row 1.
  void TapChallenge(int row) { Run("tap arena/btn_arena_challenge#" + std::to_string(row)); }
  // Whether a control of the hall's row at a place from 1 is shown; the driver finds shown
  // controls only.
  bool Shown(int row, std::string_view name) {
    // Reads the control tree directly, as the driver cannot answer for a hidden control. Children
    // count from 0, hence row - 1. A missing list, row or control counts as not shown.
    platform::Control* list = host.Ui().GetPage("arena")->Root().FindChild("list_arena");
    platform::Control* item = list != nullptr ? list->Child(row - 1) : nullptr;
    platform::Control* control = item != nullptr ? item->FindChild(name) : nullptr;
    return control != nullptr && control->IsVisible();
  }
  // A key as the page manager hands it on; the window passes keys beyond the back key on the
  // test channel only.
  void Key(int code) {
    host.Ui().KeyUp(code);
    driver.Frame();
  }
};

// The time is stepped to just before and just after the limit: half a second short nothing may
// show, and 0.6 more crosses it. The retry closes the old link before it asks again, and the check
// one second short of the limit would fail if the first wait were still counting. The two lobby
// calls at the end play the server's answer, one room and then the end of the list.
TEST(ArenaLobbyPages, EnteringWaitsFifteenSecondsThenOffersARetryThatAsksAgain) {
  Hall rig;
  rig.game.ui.OpenWindow("gamemodel");
  rig.Run("until gamemodel 2");
  rig.Run("tap gamemodel/btn_model_arena");
  EXPECT_EQ(rig.game.g_gamemodel, G_MODE_ARENA);
  EXPECT_EQ(rig.net.calls, Calls{"rooms 10.0.0.5:28555 desktop"});
  EXPECT_EQ(rig.Windows(), Calls{"in_out_room"});
  EXPECT_EQ(rig.Symbol("in_out_room/logo1_3"), "logo1");
  rig.Run("key 27");
  EXPECT_TRUE(rig.IsOpen("in_out_room")) << "no key cuts the wait short";

  rig.Frames(InOutRoomPage::kEnterSeconds - 0.5);
  EXPECT_FALSE(rig.IsOpen("lostserver"));
  rig.Frames(0.6);
  EXPECT_EQ(rig.Top(Layer::kWindow), "lostserver") << "a window when no answer came";

  rig.net.calls.clear();
  rig.Run("tap lostserver/btn_tryagain_2");
  EXPECT_EQ(rig.net.calls, (Calls{"close", "rooms 10.0.0.5:28555 desktop"}));
  EXPECT_EQ(rig.Windows(), Calls{"in_out_room"});
  rig.Frames(InOutRoomPage::kEnterSeconds - 1);
  EXPECT_FALSE(rig.IsOpen("lostserver")) << "a fresh wait of its own";

  rig.Mgr().GetLobblyRoomCount(1, 40, 4);
  rig.Mgr().GetLobblyRoomCountOver();
  rig.Frames(2);
  EXPECT_EQ(rig.Windows(), Calls{"arena_room_list"}) << "the room list ends the wait";
}

// The same picture shows logo1 on the default channel, as the entering test checks.
TEST(ArenaLobbyPages, TheMainlandChannelShowsItsOwnLogo) {
  Hall rig;
  rig.game.channel.m_channel = "android_my";
  rig.game.ui.OpenWindow("in_out_room", 1.0);
  EXPECT_EQ(rig.Symbol("in_out_room/logo1_3"), "logo2");
}

// The link is closed at once, yet the page stays for the full wait. The mode must remain the
// arena's until the hub opens and change to local with it; the two steps of frames end 0.2 before
// and 0.1 after the limit.
TEST(ArenaLobbyPages, LeavingAlwaysWaitsFiveSecondsThenTheModeHub) {
  Hall rig;
  rig.game.g_gamemodel = G_MODE_ARENA;
  rig.Mgr().GetLobblyRoomCount(1, 40, 4);
  rig.Mgr().GetLobblyRoomCountOver();
  rig.Run("until arena_room_list 2");
  rig.net.calls.clear();
  rig.Run("tap arena_room_list/btn_return");
  EXPECT_EQ(rig.net.calls, Calls{"close"});
  EXPECT_EQ(rig.Windows(), Calls{"in_out_room"});
  EXPECT_EQ(rig.Symbol("in_out_room/txt_in_out_room"), "arena_leaving");
  rig.Frames(InOutRoomPage::kLeaveSeconds - 0.2);
  EXPECT_EQ(rig.game.g_gamemodel, G_MODE_ARENA);
  rig.Frames(0.3);
  EXPECT_EQ(rig.Windows(), Calls{"gamemodel"});
  EXPECT_EQ(rig.game.g_gamemodel, G_MODE_LOCAL);
}

// The close button and the back key must have the same effect, so each gets a rig of its own. Here
// the link is lost with the hall open and the message is a dialog over it, unlike the window shown
// when entering fails.
TEST(ArenaLobbyPages, TheLostLinkDialogClosesTheLinkAndEverythingForTheModeHub) {
  for (const char* leave : {"tap lostserver/btn_close_lostserver", "key 27"}) {
    SCOPED_TRACE(leave);
    Hall rig;
    rig.EnterHall();
    rig.Mgr().LostServer();
    rig.Run("until lostserver 2");
    EXPECT_TRUE(rig.IsOpen("arena")) << "the dialog stands over the page";
    rig.Run(leave);
    EXPECT_EQ(rig.net.calls, Calls{"close"});
    EXPECT_EQ(rig.Windows(), Calls{"gamemodel"});
    EXPECT_EQ(rig.Dialogs(), Calls{});
  }
}

// The end of the list is what opens the page, even with no room announced. Rooms sent later appear
// without a frame in between. Joining puts up the cover at once, and the page changes only when
// the server's JoinRoomSuccese arrives, which also takes the cover away.
TEST(ArenaRoomListPage, ListsTheRoomsAndEntersOneUnderTheBusyCover) {
  Hall rig;
  rig.Mgr().GetLobblyRoomCountOver();
  rig.Run("until arena_room_list 2");
  EXPECT_TRUE(rig.Visible("arena_room_list/txt_rooms_empty")) << "an empty list says so";

  rig.Mgr().GetLobblyRoomCount(1, 128, 6);
  rig.Mgr().GetLobblyRoomCount(2, 1204, 4);
  rig.Mgr().GetLobblyRoomCountOver();
  EXPECT_FALSE(rig.Visible("arena_room_list/txt_rooms_empty"));
  EXPECT_EQ(rig.Text("arena_room_list/room_num#2"), "2");
  EXPECT_EQ(rig.Text("arena_room_list/usercount#2"), "1204");

  rig.Run("tap arena_room_list/btn_join_room#2");
  EXPECT_EQ(rig.net.calls, Calls{"enter 2"});
  EXPECT_EQ(rig.Top(Layer::kDialog), "black_window");
  EXPECT_EQ(rig.Desktop("SitDownSuccese", 1.0), 0) << "the list leaves other events alone";
  EXPECT_EQ(rig.Desktop("JoinRoomSuccese"), 1);
  EXPECT_EQ(rig.Windows(), Calls{"arena"});
  EXPECT_EQ(rig.Dialogs(), Calls{});
}

// The order of the calls matters: the room is left before the list is asked for again.
TEST(ArenaRoomListPage, BackFromTheHallRefreshesTheRoomsFromTheServer) {
  Hall rig;
  rig.EnterHall();
  rig.Run("key 27");
  EXPECT_EQ(rig.net.calls, (Calls{"leave room", "rooms 10.0.0.5:28555 desktop"}));
  EXPECT_EQ(rig.Windows(), Calls{"arena_room_list"});
}

// The back key is tried first to show that the cover ignores it. After the limit the cover gives
// way to a message, and closing that leaves the player on the room list, free to try again.
TEST(ArenaBusyCover, LiftsWithAMessageWhenNoAnswerComesInFifteenSeconds) {
  Hall rig;
  rig.game.ui.OpenWindow("arena_room_list", 1.0);
  rig.Mgr().GetLobblyRoomCount(1, 3, 2);
  rig.Mgr().GetLobblyRoomCountOver();
  rig.Run("tap arena_room_list/btn_join_room#1");
  rig.Run("key 27");
  EXPECT_EQ(rig.Top(Layer::kDialog), "black_window") << "the cover takes every key";
  rig.Frames(BusyCover::kAnswerSeconds - 0.5);
  EXPECT_EQ(rig.Top(Layer::kDialog), "black_window");
  rig.Frames(0.6);
  EXPECT_FALSE(rig.IsOpen("black_window"));
  rig.ExpectInfo("arena_no_answer");
  rig.CloseInfo();
  EXPECT_EQ(rig.Windows(), Calls{"arena_room_list"});
}

// Table 2 is described before table 1, yet table 1 takes the first row, so rows follow the table
// number. For table 1 the fee of round 2 is 400 * 2 = 800, and the final prize is both players'
// fees in the last round, 2 * 400 * 4 = 3,200. Table 2 has two rounds and a factor of 2.5, which
// gives 2 * 100 * 2.5 = 500.
TEST(ArenaHallPage, DrawsEachTableAndFillsARowInPlaceWhenItsSeatsArrive) {
  Hall rig;
  rig.EnterHall();
  EXPECT_TRUE(rig.Visible("arena/txt_arena_empty")) << "a room without tables says so";
  platform::TableDescription rules;
  rules.maxround = 2;
  rules.sceneindex = 6;
  rules.initprize = 100;
  rules.trophy = 5;
  rules.mutipower = 2.5;
  rig.Mgr().GetTableInfo(2, rules);
  rig.Table(1, 2, false, 3, 14, 400);
  rig.Run("wait 0.3");

  EXPECT_FALSE(rig.Visible("arena/txt_arena_empty"));
  EXPECT_EQ(rig.Symbol("arena/item_arena#1"), "taitai3");
  EXPECT_EQ(rig.Text("arena/arena_total_prize_4#1"), "1");
  EXPECT_EQ(rig.Symbol("arena/headicon_room1#1"), RecordUserdata::GetHeadIconByIndex(3));
  EXPECT_EQ(rig.Text("arena/room_name1#1"), "Marta");
  EXPECT_EQ(rig.Symbol("arena/arena_country1#1"), "ES");
  EXPECT_EQ(rig.Text("arena/st_score_arena1#1"), "1310");
  EXPECT_EQ(rig.Text("arena/st_score_arena2#1"), "") << "a ladder score of 0 is not shown";
  EXPECT_EQ(rig.Text("arena/dt_arena_round#1"), "2/3");
  EXPECT_EQ(rig.Text("arena/dt_arena_fee#1"), "800") << "the fee of the table's round";
  EXPECT_EQ(rig.Text("arena/dt_arena_final_prize#1"), "3,200");
  EXPECT_EQ(rig.Text("arena/dt_arena_trophy#1"), "X2");
  EXPECT_TRUE(rig.Shown(1, "st_arena_in_progress"));
  EXPECT_FALSE(rig.Shown(1, "chesttext1_1_1"));

  // Table 2 is described but its seats have not come: it waits in the template's look.
  EXPECT_EQ(rig.Symbol("arena/item_arena#2"), "taitai0");
  EXPECT_TRUE(rig.Shown(2, "st_arena_pending"));
  EXPECT_FALSE(rig.Shown(2, "arena_row_table"));

  // Only the first seat is filled, so the second must be drawn as a free chair, with no country
  // shown. The row changes in place, from the waiting look to the scene of its description.
  platform::TableSeats seats;
  seats.round = 1;
  seats.cansit = true;
  seats.head1 = 16;
  seats.name1 = "Élodie";
  seats.country1 = "FR";
  rig.Mgr().UpdateTableInfo(2, seats);
  rig.Run("wait 0.1");
  EXPECT_EQ(rig.Symbol("arena/item_arena#2"), "taitai6");
  EXPECT_FALSE(rig.Shown(2, "st_arena_pending"));
  EXPECT_EQ(rig.Text("arena/room_name1#2"), "Élodie");
  EXPECT_EQ(rig.Symbol("arena/headicon_room2#2"), "wenhao") << "an empty chair";
  EXPECT_EQ(rig.Symbol("arena/room_name2#2"), "arena_seat_free");
  EXPECT_FALSE(rig.Shown(2, "arena_country2"));
  EXPECT_EQ(rig.Text("arena/dt_arena_fee#2"), "100");
  EXPECT_EQ(rig.Text("arena/dt_arena_final_prize#2"), "500");
  EXPECT_TRUE(rig.Shown(2, "chesttext1_1_1"));
  EXPECT_EQ(rig.Problems(), Calls{});
}

// A name is cut by the width its letters take at the row's font, not by their count: wide
// letters lose more than narrow ones, and every name fits its box, with "…" where it was cut.
TEST(ArenaHallPage, SeatedNamesAreCutToTheWidthOfTheirRow) {
  Hall rig;
  // The interface and the driver get the same text measure, and before the hall opens. The page
  // cuts names with it and the driver checks for clipping with it, so different measures could
  // report names that do fit.
  rig.host.Ui().Context().text_fits = engine::render::TextFitsBox;
  rig.driver.SetTextFit(engine::render::TextFitsBox);
  rig.EnterHall();
  rig.Table(1, 1, true, 3, 5);
  const std::string wide(15, 'W');
  const std::string narrow = "Lilli il Lilliilli";
  platform::TableSeats seats;
  seats.round = 1;
  seats.cansit = true;
  seats.head1 = 3;
  seats.head2 = 5;
  seats.country1 = "GB";
  seats.country2 = "AT";
  seats.name1 = wide;
  // The tab inside the name must come out as a space, which the check for "Maximilian " with its
  // trailing space covers.
  seats.name2 = "Maximilian\tAlexander von Habsburg";
  rig.Mgr().UpdateTableInfo(1, seats);
  rig.Run("wait 0.1");
  const std::string shown_wide = rig.Text("arena/room_name1#1");
  ASSERT_TRUE(shown_wide.ends_with("…")) << shown_wide;
  // The ellipsis takes several bytes, so its own size is subtracted before comparing. What remains
  // must be shorter than the name and, by the next check, its unchanged beginning.
  EXPECT_LT(shown_wide.size() - std::string("…").size(), wide.size());
  EXPECT_EQ(wide.rfind(shown_wide.substr(0, shown_wide.size() - std::string("…").size()), 0), 0u);
  const std::string shown_long = rig.Text("arena/room_name2#1");
  EXPECT_TRUE(shown_long.starts_with("Maximilian ")) << "made safe: " << shown_long;
  EXPECT_TRUE(shown_long.ends_with("…")) << shown_long;
  EXPECT_EQ(rig.Problems(), Calls{}) << "nothing is clipped";

  // This name has 18 characters against the 15 of the wide one, yet it must be shown whole.
  seats.name1 = narrow;
  rig.Mgr().UpdateTableInfo(1, seats);
  rig.Run("wait 0.1");
  EXPECT_EQ(rig.Text("arena/room_name1#1"), narrow) << "as many narrow letters fit whole";
  EXPECT_EQ(rig.Problems(), Calls{});
}

// Round 2 costs 200, so 200 coins pay and 199 do not. An announced maintenance wins over a table
// that could be joined and paid for. A table that seats nobody is read by its players: empty it
// means maintenance, occupied it is a game in progress and the tap does nothing.
TEST(ArenaHallPage, TheChallengeButtonAsksForASeatOnlyWhenTheTableTakesOneAndTheFeeIsPaid) {
  struct Case {
    const char* what;
    bool maintenance;
    bool cansit;
    int head1;
    double coins;
    const char* message;  // the info dialog's text, or nullptr for none
    bool asks;
  };
  const Case cases[] = {
      {"maintenance announced", true, true, 3, 5000, "notice_maintain", false},
      {"an empty table that seats nobody", false, false, 0, 5000, "notice_maintain", false},
      {"a table in play", false, false, 3, 5000, nullptr, false},
      {"coins just enough", false, true, 3, 200, nullptr, true},
      {"coins short of the fee", false, true, 3, 199, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hall rig;
    rig.EnterHall();
    rig.Table(1, 2, c.cansit, c.head1, 0);  // round 2 of 100, 100, 200, 400
    rig.Mgr().m_bserver_maintain = c.maintenance;
    rig.game.currency.m_cash = c.coins;
    rig.TapChallenge(1);
    if (c.message != nullptr) {
      rig.ExpectInfo(c.message);
    } else if (!c.asks && c.cansit) {
      EXPECT_EQ(rig.Top(Layer::kDialog), "iapshop") << "the coins tab with the shortfall";
    } else if (!c.asks) {
      EXPECT_EQ(rig.Dialogs(), Calls{});
    }
    // The request names table 1, the player's head and the ladder score. No other case may reach
    // the network.
    EXPECT_EQ(rig.net.calls, c.asks ? Calls{"sit 1 14 1250"} : Calls{});
    EXPECT_EQ(rig.IsOpen("black_window"), c.asks);
    if (c.asks) {
      EXPECT_EQ(rig.Mgr().m_tableid, 1);
      // The chair stays at -1 while the request is open; the server's answer decides it.
      EXPECT_EQ(rig.Mgr().m_chairid, -1);
    }
  }
}

// A successful seat takes its chair from the event, while TurnChampion leads to chair 1 and
// NatSuccese to chair 2 whatever the event carries. The first two pay the fee, the peer link does
// not. A refusal keeps the player in the hall, and SitDownFaild picks its text by whether anyone
// still sits at the table.
TEST(ArenaHallPage, TheServersAnswersOpenTheTableRoomOrSayWhyNot) {
  struct Case {
    const char* event;
    double chair;
    int seated;           // players at the table when the answer comes
    const char* message;  // the info dialog's text, or nullptr
    int chair_after;      // 0: no table room
    bool pays;
  };
  const Case cases[] = {
      {"SitDownSuccese", 2, 1, nullptr, 2, true},
      {"TurnChampion", 0, 1, nullptr, 1, true},
      {"NatSuccese", 0, 1, nullptr, 2, false},
      {"NatFaild", 0, 1, "talk_text5", 0, false},
      {"SitDownFaild", 0, 1, "talk_text6", 0, false},
      {"SitDownFaild", 0, 0, "arena_seat_refused", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " with " + std::to_string(c.seated) + " seated");
    Hall rig;
    rig.EnterHall();
    rig.game.currency.m_cash = 5000;
    rig.Table(3, 2, true, 3, 0);
    rig.Run("wait 0.2");
    rig.TapChallenge(1);
    ASSERT_TRUE(rig.IsOpen("black_window"));
    // The seat is emptied after the tap, so the request is made for an occupied table and the
    // answer finds it deserted.
    if (c.seated == 0) rig.Mgr().m_tableinfo.at(3).head1 = 0;
    // Set to a value that differs from the table's round 2, so the later check shows that taking
    // the seat writes it.
    rig.Mgr().m_curround = 1;
    EXPECT_EQ(rig.Desktop(c.event, c.chair), 1);
    EXPECT_FALSE(rig.IsOpen("black_window"));
    if (c.message != nullptr) rig.ExpectInfo(c.message);
    test::ArenaStandIn& room = rig.StandIn("arena_inside");
    if (c.chair_after == 0) {
      EXPECT_TRUE(rig.IsOpen("arena"));
      EXPECT_EQ(room.calls, Calls{});
      continue;
    }
    EXPECT_FALSE(rig.IsOpen("arena"));
    EXPECT_EQ(rig.Mgr().m_chairid, c.chair_after);
    EXPECT_EQ(rig.Mgr().m_curround, 2) << "the table's round";
    // The room's type is set before it opens, and the fee is paid after it is open.
    EXPECT_EQ(room.calls, c.pays ? (Calls{"SetType 1", "open", "PayFee", "Fly 1"})
                                 : (Calls{"SetType 1", "open"}));
  }
}

// The answer arrives from inside the sit call, before that call returns. The request and the cover
// therefore have to be in place before the network is asked; a cover opened afterwards would have
// nothing left to lift it but its time limit.
TEST(ArenaHallPage, AnAnswerTheServiceGivesAtOnceFindsTheRequest) {
  Hall rig;
  rig.EnterHall();
  rig.game.currency.m_cash = 5000;
  rig.Table(1, 1, true, 3, 0);
  rig.net.answer_sit = [&rig] { rig.host.Ui().SendDesktopEvent("SitDownFaild", {}, {}); };
  rig.TapChallenge(1);
  rig.ExpectInfo("talk_text6");
  EXPECT_FALSE(rig.IsOpen("black_window"));
}

// The hall claims the event by returning 1 but does nothing with it, since no request was made. An
// event it has no part in returns 0.
TEST(ArenaHallPage, APeerLinkWithoutAPendingSeatIsIgnored) {
  Hall rig;
  rig.EnterHall();
  rig.Table(1, 1, true, 3, 0);
  EXPECT_EQ(rig.Desktop("NatSuccese"), 1);
  EXPECT_TRUE(rig.IsOpen("arena"));
  EXPECT_EQ(rig.StandIn("arena_inside").calls, Calls{});
  EXPECT_EQ(rig.Desktop("RefreshRoom"), 0) << "other events are left to other pages";
}

// Presses one to three send nothing, the fourth sends the first command and the fifth the second.
// Opening the hall again resets the count, so three more presses leave the total at 2.
TEST(ArenaHallPage, TheFourthPressOfTheMaintenanceKeyAndEachLaterOneSendTheCommand) {
  Hall rig;
  rig.EnterHall();
  for (int press = 1; press <= 5; ++press) {
    rig.Key(ArenaHallPage::kMaintenanceKey);
    EXPECT_EQ(rig.net.Count("maintenance"), press < 4 ? 0 : press - 3) << "press " << press;
  }
  EXPECT_EQ(rig.Dialogs(), Calls{}) << "nothing is shown";
  rig.game.ui.OpenWindow("arena");
  for (int press = 1; press <= 3; ++press) rig.Key(ArenaHallPage::kMaintenanceKey);
  EXPECT_EQ(rig.net.Count("maintenance"), 2) << "a new activation counts afresh";
}

// EnterHall opens the hall a first time, and the page is then closed and opened again. One "slide
// in" after two openings shows that the panel remembers beyond a single visit.
TEST(ArenaHallPage, TheRankingPanelSlidesInByItselfOnTheFirstHallOfTheRunOnly) {
  Hall rig;
  rig.EnterHall();
  rig.game.ui.Close("arena");
  rig.game.ui.OpenWindow("arena");
  EXPECT_EQ(rig.scripts.panel, Calls{"slide in"});
}

// The back key goes to the page in front, so the hall below must not take it as leaving the room.
// The second half closes the rules with their own button.
TEST(ArenaHallPage, TheRulesOpenFromTheirButtonAndCloseWithTheBackKey) {
  Hall rig;
  rig.EnterHall();
  rig.Run("tap arena/btn_ruler_anena");
  rig.Run("until arena_ruler 2");
  rig.Run("key 27");
  rig.Run("wait 0.3");
  EXPECT_FALSE(rig.IsOpen("arena_ruler"));
  EXPECT_TRUE(rig.IsOpen("arena")) << "the back key closed only the rules";
  rig.Run("tap arena/btn_ruler_anena");
  rig.Run("tap arena_ruler/btn_arena_ruler_Close");
  EXPECT_FALSE(rig.IsOpen("arena_ruler"));
}

}  // namespace
}  // namespace game
