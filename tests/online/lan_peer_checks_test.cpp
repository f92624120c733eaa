// A game hosting a room against a peer that speaks the protocol by hand: the seat, the start and
// the rack as the host gives them, and then what a peer must not do. A stroke out of turn, or from
// a table that is not the table as it stands, ends the road, and the computer takes the peer's
// place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <asio/io_context.hpp>
#include <functional>
#include <string>

#include "engine/net/match_client.h"
#include "engine/net/table_bits.h"
#include "protocol/link.h"
#include "support/driven_options.h"
#include "support/road_session.h"

namespace online {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Host : test::RoadSession {
  explicit Host(const std::filesystem::path& folder)
      : RoadSession(test::DrivenOptionsIn(folder, 41)) {
    FinishTheTutorial();
    host.BindNetwork(game);
    Net().Lan().SetDiscoveryPort(static_cast<unsigned short>(40000 + (getpid() + 7) % 20000));
  }
  MatchClient& Net() { return dynamic_cast<MatchClient&>(game.host.net); }
};

// The peer: a bare link, and what it has heard.
struct HandPeer {
  asio::io_context io;
  std::unique_ptr<protocol::Link> link;
  std::vector<protocol::Message> heard;

  void Connect(unsigned short port) {
    link = std::make_unique<protocol::Link>(
        io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
  }
  void Poll() {
    io.poll();
    io.restart();
    while (auto message = link->Take()) heard.push_back(std::move(*message));
  }
  bool Heard(const std::string& kind) const {
    return std::any_of(heard.begin(), heard.end(), [&](const auto& m) { return m.kind == kind; });
  }
};

bool RunUntil(Host& host, HandPeer& peer, double seconds, const std::function<bool()>& done) {
  for (double t = 0; t < seconds; t += kFrame) {
    peer.Poll();
    if (done()) return true;
    host.driver.Frame();
  }
  return done();
}

// Which rule the forged stroke breaks: the turn (a stroke from the table as it stands, on the
// host's turn) or the table (on the peer's own turn, with one ball a hair off).
enum class Forged { kOutOfTurn, kFromAnotherTable };

class LanPeerChecks : public ::testing::TestWithParam<Forged> {};

TEST_P(LanPeerChecks, AForgedStrokeEndsTheRoadUnplayedAndTheComputerPlaysOn) {
  const test::FreshFolder folder("lan-checks");
  Host host(folder);
  HandPeer peer;
  host.ToTheHub();
  host.Do("tap gamemodel/btn_model_wifi");
  host.Do("until wifibox3 10");
  host.Do("tap wifibox3/btn_create_room");
  host.Do("until level 10");
  host.Do("tap " + host.FrontCard("btn_startgame"));
  host.Do("until wifibox1 10");

  peer.Connect(host.Net().Lan().Room().port);
  peer.link->Send({"loaded", nlohmann::json::object()});  // out of place before a seat
  ASSERT_TRUE(
      RunUntil(host, peer, 5, [&] { return !peer.link->IsOpen() || peer.Heard("seat_refused"); }));
  EXPECT_EQ(host.Net().UserCount(), 1) << "nobody sits down without asking";

  peer.heard.clear();
  peer.Connect(host.Net().Lan().Room().port);
  peer.link->Send(
      {"seat_ask",
       {{"name", "Hand"}, {"head", 3}, {"info", "DE_0_0"}, {"match", 0}, {"shots", 0}}});
  ASSERT_TRUE(RunUntil(host, peer, 5, [&] { return peer.Heard("seated"); }));
  ASSERT_TRUE(
      RunUntil(host, peer, 5, [&] { return host.Get("wifibox1/btn_start_room")["enabled"]; }));
  host.Do("tap wifibox1/btn_start_room");
  ASSERT_TRUE(RunUntil(host, peer, 20, [&] { return peer.Heard("loaded"); }));
  EXPECT_TRUE(peer.Heard("race"));
  EXPECT_TRUE(peer.Heard("rack")) << "the host posts its rack order before it has loaded";
  peer.link->Send({"loaded", nlohmann::json::object()});
  game::GameMgr& mgr = host.game.game_mgr;
  ASSERT_TRUE(RunUntil(host, peer, 30, [&] {
    return host.game.ui.IsOpen("game") && mgr.m_curRound > 0 && mgr.m_playerInfoList.size() == 2;
  }));
  peer.link->Send({"play", {{"id", 3}, {"number", -1}, {"text", "cue"}}});
  RunUntil(host, peer, 1, [] { return false; });
  ASSERT_EQ(mgr.m_mode, game::MODE_WIFI);

  const auto host_turn = [&] { return mgr.m_curOrder == mgr.m_playerInfoList[0].order; };
  const bool out_of_turn = GetParam() == Forged::kOutOfTurn;
  if (host_turn() != out_of_turn) mgr.ChangePlayer();
  ASSERT_EQ(host_turn(), out_of_turn);
  TableBits table = TableBits::Of(host.host.Table());
  if (!out_of_turn) table.balls[5]->x = std::nextafter(table.balls[5]->x, 100.0);
  nlohmann::json stroke = {
      {"shot", 1}, {"angle", 1.5}, {"force", 50.0}, {"spin_x", 0.0}, {"spin_y", 0.0}};
  table.Write(stroke);
  ASSERT_TRUE(peer.link->Send({"stroke", stroke}));

  ASSERT_TRUE(RunUntil(host, peer, 10, [&] { return !peer.link->IsOpen(); }))
      << "the host drops the peer that broke the match";
  EXPECT_TRUE(RunUntil(host, peer, 2, [&] { return mgr.m_mode == game::MODE_PK; }));
  EXPECT_EQ(mgr.m_playerInfoList[1].playerType, game::TYPE_ROBOT) << "the computer plays on";
  EXPECT_FALSE(host.host.Table().Service().ReplayQueued()) << "the forged stroke is never played";
  EXPECT_EQ(host.Net().Match()->Shots(), 0);
}

std::string RuleName(const ::testing::TestParamInfo<Forged>& rule) {
  return rule.param == Forged::kOutOfTurn ? "OutOfTurn" : "FromAnotherTable";
}

INSTANTIATE_TEST_SUITE_P(Rules, LanPeerChecks,
                         ::testing::Values(Forged::kOutOfTurn, Forged::kFromAnotherTable),
                         RuleName);

}  // namespace
}  // namespace online
