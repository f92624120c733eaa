// The play commands of a network match, chat, the host's rack and the collision sound, with the
// peer's values that are refused.

#include "game/scripts/match/peer_commands.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/scripts/entity/rack_layout.h"
#include "game/scripts/match/game_mgr.h"
#include "support/fake_balls.h"
#include "support/started_game.h"

namespace game {
namespace {

// NaN compares false with every number, so a check that refuses values "below 1 or above 2" would
// let it through. The refusal tests therefore include it.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Stands in for the chat page and keeps each line with its side, so a peer's "yo_1" is recorded as
// "peer yo_1".
class ChatPage final : public test::RecordingPage, public ChatLines {
 public:
  void InsertMessage(std::string_view payload, bool own) override {
    calls.push_back(std::string(own ? "own " : "peer ") + std::string(payload));
  }
};

class PeerCommands : public test::StartedGame {
 protected:
  void SetUp() override {
    // The desktop takes ownership of the page, so the plain pointer for the tests is taken before
    // the move.
    auto chat = std::make_unique<ChatPage>();
    talkbox = chat.get();
    host.desktop.AddPage("talkbox", std::move(chat));
    // Runs last, so the chat page is already on the desktop when the base set-up starts.
    StartedGame::SetUp();
  }
  GameMgr& mgr() { return host.game.game_mgr; }
  void NetworkMatch() {
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(MODE_WIFI, 1);
    mgr().InitGame();
  }
  // Counts the sounds whose path contains the given text, since the tests know a part of the path
  // and not the whole. Each match adds 1.
  int Played(const std::string& sound) const {
    int n = 0;
    for (const auto& [path, loops] : host.audio.played) n += path.find(sound) != std::string::npos;
    return n;
  }
  ChatPage* talkbox = nullptr;
};

TEST_F(PeerCommands, TheOrderCommandMarksThePeerReadyAndSetsOnlyOrdersOneOrTwo) {
  struct Case {
    double order;
    bool ready;
    int own_order;  // 0: unchanged
  };
  // The number is this side's order: 2 makes the peer 1. An order of -1 marks the peer ready and
  // moves nobody, while 0, 3, 1.5 and NaN do neither.
  const Case cases[] = {{-1, true, 0}, {2, true, 2},    {1, true, 1},    {0, false, 0},
                        {3, false, 0}, {1.5, false, 0}, {kNan, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // A new match for each case, because a ready flag left from an accepted order would spoil the
    // refused ones.
    NetworkMatch();
    // The order the set-up gave is what -1 and the refused values must leave in place.
    const int before = mgr().m_playerInfoList[0].order;
    mgr().PeerCommand(kCmdOrder, c.order, "cue");
    const PlayerInfo& own = mgr().m_playerInfoList[0];
    const PlayerInfo& peer = mgr().m_playerInfoList[1];
    EXPECT_EQ(peer.bready.value_or(false), c.ready);
    EXPECT_EQ(own.order, c.own_order == 0 ? before : c.own_order);
    EXPECT_EQ(own.order + peer.order, 3);
    EXPECT_EQ(mgr().m_curPlayerInfo->order, 1);
  }
}

TEST_F(PeerCommands, TheClockAndTheCueTakeOnlyUsableValues) {
  NetworkMatch();
  // A good value comes first, so that a refused one would show by overwriting 12.5.
  mgr().PeerCommand(kCmdServerTime, 12.5, "cue");
  mgr().PeerCommand(kCmdServerTime, kNan, "cue");
  mgr().PeerCommand(kCmdServerTime, std::numeric_limits<double>::infinity(), "cue");
  EXPECT_EQ(mgr().m_servertime, 12.5);
  mgr().PeerCommand(kCmdChangeCue, -1, "cue_3");
  // A name with path parts is refused, and the cue_3 from the line before stays.
  mgr().PeerCommand(kCmdChangeCue, -1, "../cue_3");
  EXPECT_EQ(mgr().m_otherinfo.cue, "cue_3");
  // Neither 7 nor the fraction 2.5 names a pocket, so the index stays 0 until the 4 below is
  // taken.
  mgr().PeerCommand(kCmdCallPocket, 7, "cue");
  mgr().PeerCommand(kCmdCallPocket, 2.5, "cue");
  EXPECT_EQ(mgr().m_callPockIndex, 0);
  host.network.play_commands.clear();
  mgr().PeerCommand(kCmdCallPocket, 4, "cue");
  EXPECT_EQ(mgr().m_callPockIndex, 4) << "the peer's call is this side's";
  EXPECT_TRUE(host.network.play_commands.empty()) << "and is not sent back";
  mgr().PeerCommand(42, 0, "");
  EXPECT_TRUE(host.log.Has("refused pocket"));
  EXPECT_TRUE(host.log.Has("unknown command 42"));
}

TEST_F(PeerCommands, APeersNewCueIsHisAtOnceOnlyOnHisTurn) {
  NetworkMatch();
  test::FakeCueBall cue;
  host.game.g_player = &cue;
  const PlayerInfo& peer = mgr().m_playerInfoList[1];
  // The turn is set by hand, so the test does not depend on who got the break.
  mgr().m_curOrder = mgr().m_playerInfoList[0].order;
  mgr().PeerCommand(kCmdChangeCue, -1, "cue_3");
  EXPECT_NE(peer.cueStick, "cue_3") << "from his next turn";
  mgr().m_curOrder = peer.order;
  mgr().PeerCommand(kCmdChangeCue, -1, "cue_5");
  EXPECT_EQ(peer.cueStick, "cue_5");
}

TEST_F(PeerCommands, AnOwnLineIsSentWithoutUnderscoresAndItsType) {
  struct Case {
    const char* text;
    int type;
    const char* payload;
  };
  // The underscore parts the text from its type, so those in the text are dropped: "a_b" with type
  // 1 becomes "ab_1". A text of underscores alone is still sent, as "_1", unlike an empty one.
  const Case cases[] = {{"a_b", 1, "ab_1"}, {"4", 2, "4_2"}, {"__", 1, "_1"}};
  NetworkMatch();
  host.game.ui.OpenWindow("game");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    host.network.play_commands.clear();
    host.game.g_chat_type = c.type;
    mgr().Talk(c.text, false);
    ASSERT_EQ(host.network.play_commands.size(), 1u);
    EXPECT_EQ(host.network.play_commands[0].id, kCmdTalk);
    EXPECT_EQ(host.network.play_commands[0].number, -1);
    EXPECT_EQ(host.network.play_commands[0].text, c.payload);
    EXPECT_EQ(talkbox->calls.back(), std::string("own ") + c.payload);
  }
  // One sound for each of the three lines; the played list is not cleared between cases.
  EXPECT_EQ(Played("achiv"), 3);
}

TEST_F(PeerCommands, AnEmptyLineDoesNothingAndLinesGoToAPeerOnlyInANetworkMatch) {
  NetworkMatch();
  host.game.ui.OpenWindow("game");
  mgr().Talk("", false);
  EXPECT_EQ(Played("achiv"), 0);
  EXPECT_TRUE(host.network.play_commands.empty());
  mgr().SetLevel(MODE_LOCAL, 1);
  mgr().Talk("hi", false);
  EXPECT_TRUE(host.network.play_commands.empty());
  // The mode is local by now, yet an incoming line is still shown: the mode limits what is sent,
  // not what is displayed.
  mgr().PeerCommand(kCmdTalk, -1, "yo_1");
  EXPECT_EQ(talkbox->calls.back(), "peer yo_1");
}

TEST_F(PeerCommands, TheRackIsTakenOnlyWhenFifteenNumbersMakeALegalRack) {
  const RackLayout rack = CreateBallLayout(host.random);
  mgr().ClearBallLayout();
  mgr().BallLayout(rack[0]);
  // Outside 1 to 15, not whole, not a number, or already given: none of these may take a place. If
  // one did, the rack would fill up before its fifteenth legal number and the loop below would
  // fail.
  for (double bad : {0.0, 16.0, 2.5, kNan, double(rack[0])}) mgr().BallLayout(bad);
  for (std::size_t i = 1; i < rack.size(); ++i) {
    EXPECT_FALSE(host.game.g_ball_layout.has_value());
    mgr().BallLayout(rack[i]);
  }
  ASSERT_TRUE(host.game.g_ball_layout.has_value());
  EXPECT_EQ(*host.game.g_ball_layout, rack);
  // A number after the fifteenth leaves the finished rack alone until ClearBallLayout.
  mgr().BallLayout(1);
  EXPECT_EQ(*host.game.g_ball_layout, rack);
  mgr().ClearBallLayout();
  EXPECT_FALSE(host.game.g_ball_layout.has_value());

  RackLayout swapped = rack;
  std::swap(swapped[0], swapped[7]);  // the 8 off its spot
  for (int n : swapped) mgr().BallLayout(n);
  EXPECT_FALSE(host.game.g_ball_layout.has_value());
  // A refused rack also empties the input, so the next fifteen numbers start from nothing.
  EXPECT_TRUE(mgr().m_ballLayoutIn.empty());
}

TEST_F(PeerCommands, TheCollisionSoundPlaysAtMostOncePerTenthOfASecond) {
  // The calls at 5 and 5.2 sound. The one at 5.05 is too early, and 5.1 is not yet past the tenth,
  // which makes two of four.
  host.game.g_gametime = 5;
  mgr().BallHitBall();
  host.game.g_gametime = 5.05;
  mgr().BallHitBall();
  host.game.g_gametime = 5.1;
  mgr().BallHitBall();
  host.game.g_gametime = 5.2;
  mgr().BallHitBall();
  EXPECT_EQ(Played("ball_collision"), 2);
}

TEST_F(PeerCommands, TheStrokeStartsPeerMessagesAndContactsFillTheShot) {
  // Both strokes sound, but just one of the two starts the peer messages.
  mgr().CueHitBall(false);
  mgr().CueHitBall(true);
  EXPECT_EQ(host.network.peer_message_starts, 1);
  EXPECT_EQ(Played("shoot"), 2);
  // Balls 3, 9 and 11 count as touched, while first_contact keeps those passed with 1, in the
  // order of the calls. Ball 99 and the cushion contact of -4 are out of range and must do no
  // harm.
  mgr().OnWhiteBallHitBall(3, 2);
  mgr().OnWhiteBallHitBall(9, 1);
  mgr().OnWhiteBallHitBall(11, 1);
  mgr().OnWhiteBallHitBall(99, 0);
  mgr().OnBallHitEdge(-4);
  mgr().OnBallHitEdge(9);
  EXPECT_EQ(mgr().m_shotRecord.first_contact, (std::vector<int>{9, 11}));
  EXPECT_EQ(mgr().m_shotRecord.touched_by_cue.Count(0, 15), 3);
  EXPECT_TRUE(mgr().m_shotRecord.cushions.Has(9));
}

}  // namespace
}  // namespace game
