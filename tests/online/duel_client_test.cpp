#include "engine/net/duel_client.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/loopback_server.h"

namespace online {
namespace {

using testing_support::LoopbackServer;
using testing_support::TokenFor;

class NullLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

// One game's duel search, without a game: what would be desktop events shows in its state.
struct Side {
  Side(LoopbackServer& server, int n)
      : link(server.Io(), log), context{log, link, nullptr}, duel(context) {
    link.Connect(server.Address(), TokenFor(n));
    duel.OnMatchStarts([this](bool host) { started = host ? 1 : 2; });
  }
  platform::RoomProfile Profile(const std::string& name) const {
    platform::RoomProfile user;
    user.name = name;
    user.head = 4;
    user.info = "FR_12";
    user.rank_score = 1040;
    return user;
  }
  NullLog log;
  ServerLink link;
  OnlineContext context;
  DuelClient duel;
  int started = 0;  // 1 as host, 2 as the other
};

TEST(DuelClient, TwoGamesFindEachOtherSeeBothPlayersAndStartOnTheHostsWord) {
  LoopbackServer server;
  Side a(server, 1), b(server, 2);
  const auto pump = [&] {
    a.link.Dispatch();
    b.link.Dispatch();
  };
  ASSERT_TRUE(server.RunUntil([&] { return a.link.SignedIn() && b.link.SignedIn(); }, pump));
  a.duel.SetMatchLevel(3, 1000);
  b.duel.SetMatchLevel(3, 1080);
  a.duel.StartSearch();
  ASSERT_TRUE(server.RunUntil([&] { return server.Game().DuelSearch().Searching() == 1; }, pump));
  b.duel.StartSearch();
  ASSERT_TRUE(server.RunUntil([&] { return a.duel.InRoom(); }, pump));
  ASSERT_TRUE(a.duel.IsHost());
  // A name too long for the room is cut at a character, never refused.
  a.duel.CreateRoom(3, a.Profile("Ann" + std::string(70, 'x')));
  ASSERT_TRUE(server.RunUntil([&] { return b.duel.InRoom(); }, pump));
  EXPECT_FALSE(b.duel.IsHost());
  b.duel.JoinRoom(0, b.Profile("Bé"));
  ASSERT_TRUE(server.RunUntil(
      [&] { return a.duel.RoomUserCount() == 2 && b.duel.RoomUserCount() == 2; }, pump));
  EXPECT_EQ(a.duel.OwnRoomIndex(), 0);
  EXPECT_EQ(b.duel.OwnRoomIndex(), 1);
  const std::optional<platform::RoomUser> host = b.duel.RoomUserAt(0);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->name.size(), 64u);
  EXPECT_EQ(host->info, "FR_12");
  EXPECT_EQ(host->rank_score, 1040);
  EXPECT_EQ(a.duel.RoomUserAt(1)->name, "Bé");
  EXPECT_FALSE(a.duel.RoomUserAt(2));
  // The other side's start is not the host's: only the host's starts the match.
  b.duel.StartRace();
  a.duel.StartRace();
  ASSERT_TRUE(server.RunUntil([&] { return a.started != 0 && b.started != 0; }, pump));
  EXPECT_EQ(a.started, 1);
  EXPECT_EQ(b.started, 2);
}

}  // namespace
}  // namespace online
