#include "engine/net/profiles_client.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <memory>

#include "engine/net/server_link.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/match/server_callbacks.h"
#include "support/loopback_server.h"
#include "support/started_game.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::TokenFor;

class BoardPage final : public test::RecordingPage, public game::RankBoard {
 public:
  void RequestOver() override { ++overs; }
  int overs = 0;
};

// One device's service: its link to the server and the profiles client on it, reporting to a
// game, or to none.
struct Device {
  Device(asio::io_context& io, game::Game* game, int n)
      : link(io, log),
        context{log, link, game != nullptr ? &game->net_replies.Binding() : nullptr},
        client(context),
        token(TokenFor(n)) {}
  void Connect(const std::string& address) { link.Connect(address, token); }

  test::CapturingLog log;
  online::ServerLink link;
  online::OnlineContext context;
  online::ProfilesClient client;
  std::string token;
};

class ProfilesClientTest : public test::StartedGame {
 protected:
  void SetUp() override {
    auto page = std::make_unique<BoardPage>();
    board_ = page.get();
    host.desktop.AddPage("ladder_rank", std::move(page));
    StartedGame::SetUp();
    game::Game& g = host.game;
    g.currency.m_cash = 12345;
    g.currency.m_crystal = 42;
    record().data.userinfo.name = "Ann";
    record().data.userinfo.rank_score = 1333.5;
    record().data.userinfo.game_total = 40;
    record().UnlockCue("cue_3");
    record().SetCueLevel("cue_3", 2);
    record().data.userinfo.cue = "cue_3";
  }

  Device& Make(game::Game* game, int n) {
    devices_.push_back(std::make_unique<Device>(server_.Io(), game, n));
    return *devices_.back();
  }
  bool Until(const std::function<bool()>& done) {
    return server_.RunUntil(done, [this] {
      for (auto& d : devices_) d->link.Dispatch();
    });
  }
  game::GameMgr& mgr() { return host.game.game_mgr; }

  LoopbackServer server_;
  BoardPage* board_ = nullptr;
  std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(ProfilesClientTest, AFirstContactRegistersWhatThePlayerHasAndTheServerKeepsIt) {
  Device& own = Make(&host.game, 1);
  own.Connect(server_.Address());
  // Asked while the link is still signing in: they wait for it.
  own.client.RequestProfiles("cue_3", true);
  own.client.RequestAllCue();
  ASSERT_FALSE(own.link.SignedIn());
  ASSERT_TRUE(
      Until([&] { return !record().data.bupdateinfo && !record().data.bupdateAllCueinfo; }));
  EXPECT_EQ(host.game.currency.m_cash, 12345);
  EXPECT_EQ(host.game.currency.m_crystal, 42);
  EXPECT_EQ(record().data.userinfo.name, "Ada");  // the device's display name, as others see it
  EXPECT_EQ(record().data.userinfo.rank_score, 1333.5);
  EXPECT_EQ(record().data.userinfo.game_total, 40);
  EXPECT_EQ(record().data.userinfo.info, "GB");  // the device's country
  EXPECT_EQ(record().GetCueLevel("cue_3"), 2);

  // The next contact is not a first one: the server's profile replaces what the device holds.
  own.link.Close();
  host.game.currency.m_cash = 1;
  record().data.userinfo.rank_score = 900;
  own.Connect(server_.Address());
  record().data.bupdateinfo = true;
  own.client.RequestProfiles("cue_3", true);
  ASSERT_TRUE(Until([&] { return !record().data.bupdateinfo; }));
  EXPECT_EQ(host.game.currency.m_cash, 12345);
  EXPECT_EQ(record().data.userinfo.rank_score, 1333.5);
}

TEST_F(ProfilesClientTest, EachBoardArrivesOnceAndEndsWithRequestOver) {
  Device& own = Make(&host.game, 1);
  Device& other = Make(nullptr, 2);
  for (Device* d : {&own, &other}) d->Connect(server_.Address());
  ASSERT_TRUE(Until([&] { return own.link.SignedIn() && other.link.SignedIn(); }));
  game::UserInfo zed;
  zed.name = "Zed_Z";
  zed.info = "FR";
  zed.rank_score = 1950;
  other.client.UploadProfile(game::NetProfileOf(zed));
  other.client.RequestWeekRank(300);
  own.client.RequestWeekRank(-1);  // no prize: nothing goes onto the board
  // The other device's messages are taken in their order, not in order with this one's: its prize
  // is stored after its profile.
  ASSERT_TRUE(Until([&] {
    SQLite::Statement count(server_.Game().Core().Data().Db(), "SELECT COUNT(*) FROM week_scores");
    return count.executeStep() && count.getColumn(0).getInt() == 1;
  }));

  // Each asked twice before any answer; a second ask of a board on its way sends nothing.
  for (int round = 0; round < 2; ++round) {
    own.client.RequestLadderBoard(6);
    own.client.RequestGlobalBoard(-1);
    own.client.RequestWeekBoard(-1);
  }
  ASSERT_TRUE(Until([&] { return board_->overs == 3; }));
  ASSERT_EQ(mgr().m_ladder_rank[5].size(), 1u);
  EXPECT_EQ(mgr().m_ladder_rank[5][0].name, "Zed_Z");
  EXPECT_EQ(mgr().m_ladder_rank[5][0].id, static_cast<double>(*other.link.Player()));
  ASSERT_EQ(mgr().m_ranklist.size(), 2u);
  EXPECT_EQ(mgr().m_ranklist[0].name, "Zed_Z");
  EXPECT_EQ(mgr().m_ranklist[1].name, "Ada");
  ASSERT_EQ(mgr().m_week_ranklist.size(), 1u);
  EXPECT_EQ(mgr().m_week_ranklist[0].name, "Zed Z");
  EXPECT_EQ(mgr().m_week_ranklist[0].country, "FR");
  EXPECT_EQ(mgr().m_week_ranklist[0].id, static_cast<double>(*other.link.Player()));
  EXPECT_EQ(mgr().m_week_ranklist[0].score, 300);

  // A won prize delivers no rows, and a board the game holds is not asked again.
  own.client.RequestWeekRank(500);
  own.client.RequestWeekBoard(-1);
  own.client.RequestLadderBoard(6);
  own.client.RequestLadderBoard(1);
  ASSERT_TRUE(Until([&] { return board_->overs == 4; }));
  EXPECT_EQ(mgr().m_week_ranklist.size(), 1u);
  EXPECT_EQ(mgr().m_ladder_rank[5].size(), 1u);
  EXPECT_EQ(mgr().m_ladder_rank[0].size(), 0u);  // Ann's 1333.5 is tier 3
  // An empty board is asked again when the page asks again.
  own.client.RequestLadderBoard(1);
  EXPECT_TRUE(Until([&] { return board_->overs == 5; }));

  // A row picked on a board opens that player's card while a board is open.
  host.game.ui.OpenDialog("ladder_rank", 1.0);
  ASSERT_TRUE(host.game.ui.IsOpen("ladder_rank"));
  own.client.RequestProfileById(static_cast<double>(*other.link.Player()));
  ASSERT_TRUE(Until([&] { return mgr().m_otherinfo.name == "Zed_Z"; }));
  EXPECT_EQ(mgr().m_otherinfo.rank_score, 1950);
  EXPECT_EQ(mgr().m_otherinfo.info, "FR");
}

TEST_F(ProfilesClientTest, AServerThatCannotBeReachedAnswersWithNothingAndGetsTheUploadsLater) {
  unsigned short dead_port = 0;
  {
    asio::ip::tcp::acceptor probe(server_.Io(), {asio::ip::make_address("127.0.0.1"), 0});
    dead_port = probe.local_endpoint().port();
  }
  Device& own = Make(&host.game, 1);
  own.Connect("127.0.0.1:" + std::to_string(dead_port));
  own.client.RequestLadderBoard(2);
  own.client.RequestProfiles("cue_3", true);
  own.client.RequestWeekRank(250);
  ASSERT_TRUE(Until([&] { return board_->overs == 1; }));
  EXPECT_FALSE(own.link.IsOpen());
  EXPECT_TRUE(mgr().m_ladder_rank[1].empty());
  EXPECT_TRUE(record().data.bupdateinfo);
  // With no link at all, a board is not waited for: the page's own wait ends it.
  own.client.RequestLadderBoard(2);
  EXPECT_TRUE(own.log.Has("no server for the board ladder 2"));

  // The prize won while away reaches the server at the next sign-in, before the board is asked;
  // the own profile asked while away is not answered late.
  // The next request has the service reach its server again, this time one that answers.
  own.context.reach_server = [&] {
    if (!own.link.IsOpen()) own.Connect(server_.Address());
  };
  own.client.RequestWeekBoard(-1);
  ASSERT_TRUE(Until([&] { return board_->overs == 2; }));
  ASSERT_EQ(mgr().m_week_ranklist.size(), 1u);
  EXPECT_EQ(mgr().m_week_ranklist[0].score, 250);
  EXPECT_EQ(mgr().m_week_ranklist[0].name, "Ada");
  EXPECT_TRUE(record().data.bupdateinfo);
}

}  // namespace
