// Two real games on one machine play a match over the local network, by real touches: one makes a
// room, the other finds it by its announcement and joins, the host starts, the rack goes across,
// and every stroke is played on both tables. After each stroke both tables are the same to the
// last bit and both judges say the same.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "game/ui/pages/chat_talkbox.h"
#include "game/ui/pages/versus_page.h"
#include "online/player_pair.h"

namespace online {
namespace {

// Seats two games in one LAN room through the real menus, then starts, plays, interrupts or leaves
// the match from either side. SitDown must come before StartTheMatch, since the start button needs
// a seated guest. Waits made with Run count the games' own frames, while RunFor counts wall-clock
// time, for things such as the reconnect, the grace and the forgetting of a closed room.
class LanMatch : public PlayerPair {
 protected:
  // No road is given, so the pair uses the local network: no server or proxy is built, and both
  // games get an empty address. With no name given either, each game keeps the one in its own
  // record.
  LanMatch() : PlayerPair({"lan-host", 31}, {"lan-guest", 32}) {}

  // Aliases of the base's two games, so a_strokes counts the host's shots and b_strokes the
  // guest's.
  Player& host = a;
  Player& guest = b;

  // The host makes a room in the city in front and waits in it; the guest finds it and sits down.
  void SitDown() {
    for (Player* side : {&host, &guest}) {
      side->ToTheHub();
      side->Do("tap gamemodel/btn_model_wifi");
      side->Do("until wifibox3 10");
    }
    host.Do("tap wifibox3/btn_create_room");
    host.Do("until level 10");
    host.Do("tap " + host.FrontCard("btn_startgame"));
    ASSERT_TRUE(Run(10, [&] { return host.game.ui.IsOpen("wifibox1"); }));
    ASSERT_TRUE(Run(10, [&] { return guest.Shown("wifibox3/btn_enter_room#1"); }))
        << "the guest hears the room";
    EXPECT_EQ(guest.Net().RoomCount(), 1);
    guest.Do("tap wifibox3/btn_enter_room#1");
    // Both ends are awaited because they change separately: the guest's page opens in one game,
    // the seat count rises in the other. The count includes the host, so 2 means one guest.
    ASSERT_TRUE(Run(10, [&] {
      return guest.game.ui.IsOpen("wifibox1") && host.Net().UserCount() == 2;
    })) << "the guest is seated";
  }

  void StartTheMatch() {
    ASSERT_TRUE(Run(5, [&] { return host.Get("wifibox1/btn_start_room")["enabled"]; }));
    host.Do("tap wifibox1/btn_start_room");
    ASSERT_TRUE(Run(60, [&] { return host.OurTurn() || guest.OurTurn(); }))
        << "both load the match and one side has the break";
  }
};

TEST_F(LanMatch, TwoGamesPlayTheSameMatchToTheLastBit) {
  SitDown();
  EXPECT_TRUE(host.Net().IsHost());
  EXPECT_FALSE(guest.Net().IsHost());
  platform::LanUserRecord seat;
  // Seat 0 is the host's, so the guest's copy must carry the name from the host's own record.
  ASSERT_TRUE(guest.Net().FillUser(0, seat));
  EXPECT_EQ(seat.name, host.game.record_userdata.data.userinfo.name);
  StartTheMatch();

  EXPECT_EQ(host.Mgr().m_mode, game::MODE_WIFI);
  EXPECT_EQ(guest.Mgr().m_mode, game::MODE_WIFI);
  EXPECT_EQ(host.Table().Difference(guest.Table()), "") << "the guest racks the host's order";

  // The aim of the side whose turn it is turns the other side's cue too.
  Player& aiming = host.OurTurn() ? host : guest;
  Player& watching = &aiming == &host ? guest : host;
  aiming.Do("aim 30 40");
  // Read once, after the aim command, as the fixed target that the watching cue must reach within
  // the two seconds.
  const double angle = aiming.host.Table().Cue().CueAngle();
  EXPECT_TRUE(RunFor(std::chrono::seconds(2), [&] {
    return std::abs(watching.host.Table().Cue().CueAngle() - angle) < 1e-9;
  })) << "the other side sees the aim";

  for (int shot = 1; shot <= 8 && !host.Mgr().m_bGameOver; ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    PlayOneShot();
    // A failed ASSERT inside PlayOneShot returns only from that helper, so the loop has to stop
    // itself.
    if (HasFatalFailure()) return;
    Compare();
    // Each side counts the strokes of both players: after the third shot both read 3, whoever
    // struck.
    EXPECT_EQ(host.Net().Match()->Shots(), shot);
    EXPECT_EQ(guest.Net().Match()->Shots(), shot);
  }
  EXPECT_GT(a_strokes, 0);
  EXPECT_GT(b_strokes, 0) << "both sides struck, and each played the other's strokes";
}

TEST_F(LanMatch, ALostRoadPausesBothSidesAndTheGuestComesBackIntoTheSameMatch) {
  SitDown();
  StartTheMatch();
  PlayOneShot();
  host.Net().Match()->Road()->Close("cut for the test");
  ASSERT_TRUE(Run(5, [&] { return host.Mgr().m_bPause && guest.Mgr().m_bPause; }));
  EXPECT_TRUE(host.Shown("game/link_texttip"));
  EXPECT_TRUE(guest.Shown("game/link_texttip"));
  ASSERT_TRUE(RunFor(std::chrono::seconds(10), [&] {
    return !host.Mgr().m_bPause && !guest.Mgr().m_bPause;
  })) << "the guest calls the host again and both go on";
  EXPECT_TRUE(host.Net().Match()->Connected());
  EXPECT_FALSE(host.Shown("game/link_texttip"));
  EXPECT_EQ(host.Mgr().m_mode, game::MODE_WIFI);
  // The opponent's entry must still be a human; TYPE_ROBOT here would mean the computer had taken
  // over during the pause.
  EXPECT_EQ(guest.Mgr().m_playerInfoList[1].playerType, game::TYPE_HUMAN);
  // The result is dropped on purpose: if no side gets the turn, PlayOneShot's own assertion
  // reports it.
  Run(3, [&] { return host.OurTurn() || guest.OurTurn(); });
  PlayOneShot();
  EXPECT_EQ(host.Table().Difference(guest.Table()), "") << "the match goes on, still the same";
}

TEST_F(LanMatch, AGuestThatNeverComesBackIsPlayedByTheComputerAfterTheGrace) {
  // Set before the room exists, so the short grace already holds when the road closes.
  host.Net().Lan().SetGrace(std::chrono::milliseconds(500));
  SitDown();
  StartTheMatch();
  // The guest's game goes away as a killed app does: its end of the road closes, nobody calls back.
  guest.Net().Match()->Road()->Close("gone");
  // Closing the road alone would let the guest call back and resume, as in the test above; the
  // shutdown keeps it away.
  guest.Net().Shutdown();
  ASSERT_TRUE(Run(5, [&] { return host.Mgr().m_bPause; }));
  ASSERT_TRUE(RunFor(std::chrono::seconds(5), [&] { return host.Mgr().m_mode == game::MODE_PK; }))
      << "the grace runs out";
  EXPECT_FALSE(host.Mgr().m_bPause);
  EXPECT_FALSE(host.Shown("game/link_texttip"));
  EXPECT_EQ(host.Mgr().m_playerInfoList[1].playerType, game::TYPE_ROBOT);
  // Taken after the takeover, so a higher round can only come from play against the computer.
  const int round = host.Mgr().m_curRound;
  host.Do("autoplay 2");
  EXPECT_GT(host.Mgr().m_curRound, round) << "the match goes on against the computer";
}

TEST_F(LanMatch, OnceTheMatchsMessagesStopOnlyTheRematchStillPasses) {
  SitDown();
  StartTheMatch();
  auto* chat = guest.game.ui.Script<game::TalkBoxPage>("talkbox");
  auto* versus = guest.game.ui.Script<game::VersusScreen>("vs");
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(versus, nullptr);
  // First is the number of chat lines the guest has heard, second its count of rematch requests.
  const auto heard = [&] { return std::pair{chat->m_message.size(), versus->m_replay}; };
  const auto before = heard();
  host.Net().SendPlayCommand(9, -1, "hello_1");
  ASSERT_TRUE(Run(2, [&] { return heard().first == before.first + 1; }))
      << "a chat line reaches the other side during the match";

  host.Net().StopMessages();
  guest.Net().StopMessages();
  // The chat line goes out ahead of the rematch on the same road, so once the rematch has been
  // counted, a chat line let through would have been counted too. From (0, 0) the pair goes to (1,
  // 0) before the stop and ends at (1, 1).
  host.Net().SendPlayCommand(9, -1, "again_1");
  host.Net().SendPlayCommand(10, -1, "cue");
  ASSERT_TRUE(Run(2, [&] { return heard().second == before.second + 1; })) << "the rematch passes";
  EXPECT_EQ(heard().first, before.first + 1) << "the chat line after the stop does not";
}

TEST_F(LanMatch, TheRoomFollowsItsGuestLeavingAndComingBackAndTheHostClosingIt) {
  SitDown();
  EXPECT_TRUE(host.Get("wifibox1/btn_start_room")["enabled"]);
  guest.Do("tap wifibox1/btn_leave_room");
  ASSERT_TRUE(Run(5, [&] { return host.Net().UserCount() == 1; }))
      << "the host sees the guest leave";
  // A condition that is never true simply runs about twelve frames, giving the host's page time to
  // disable the button after the count has dropped.
  Run(0.2, [] { return false; });
  EXPECT_FALSE(host.Get("wifibox1/btn_start_room")["enabled"]);
  EXPECT_TRUE(guest.game.ui.IsOpen("wifibox3"));

  ASSERT_TRUE(Run(10, [&] { return guest.Shown("wifibox3/btn_enter_room#1"); }));
  guest.Do("tap wifibox3/btn_enter_room#1");
  ASSERT_TRUE(Run(10, [&] { return host.Net().UserCount() == 2; }))
      << "the free seat is free again";
  // The host may count the guest before the guest's own room page opens, so that page is awaited
  // before the host leaves.
  ASSERT_TRUE(Run(5, [&] { return guest.game.ui.IsOpen("wifibox1"); }));

  host.Do("tap wifibox1/btn_leave_room");
  ASSERT_TRUE(Run(5, [&] {
    return guest.game.ui.IsOpen("wifibox3") && !guest.game.ui.IsOpen("wifibox1");
  })) << "the guest is sent back to the browser";
  EXPECT_EQ(guest.Net().UserCount(), 0);
  EXPECT_TRUE(RunFor(std::chrono::seconds(6), [&] { return guest.Net().RoomCount() == 0; }))
      << "the closed room is no longer announced, and soon forgotten";
}

}  // namespace
}  // namespace online
