#pragma once
// The game's network service: one object behind both the server profiles and the network match
// service of the host. It owns the io_context of every link the game has (the server, a peer on
// the local network, the room announcements) and polls it once a frame, so that what arrived
// reaches the game between frames, on its one thread.
//
// The server is the one named at the start (it holds over the game's record), else the one the
// record names. A game that names none runs its own server on loopback, from its first need of
// one, when its host can start one; when another game on this machine runs one there already, it
// uses that one.

#include <asio/io_context.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/arena_client.h"
#include "engine/net/credentials.h"
#include "engine/net/match_client.h"
#include "engine/net/online_context.h"
#include "engine/net/own_server.h"
#include "engine/net/profiles_client.h"
#include "engine/net/server_link.h"
#include "platform/net_game.h"

namespace online {

// Which server the game speaks to.
struct ServerChoice {
  std::string named;         // "HOST:PORT" from the command line; holds over the record
  bool from_record = false;  // without a name: the address in the game's record
  // Without a name: how the game starts its own server on loopback; empty, it runs none.
  OwnServerStart run_local;
  unsigned short local_port = kOwnServerPort;
  RetryTiming retry;
};

// The link, the context and the io_context, made before the clients that use them.
struct OnlineCore {
  explicit OnlineCore(platform::Log& log) : server(io, log), context{log, server, nullptr} {}
  asio::io_context io;
  ServerLink server;
  OnlineContext context;
};

class OnlineService final : private OnlineCore,
                            public ProfilesClient,
                            public MatchClient,
                            public ArenaClient {
 public:
  // A service with no server: requests to one are never answered.
  explicit OnlineService(platform::Log& log);
  // A service that keeps its tokens and pins (and its own server's data) in `data_folder`.
  OnlineService(platform::Log& log, const std::filesystem::path& data_folder, ServerChoice choice);
  ~OnlineService();
  OnlineService(const OnlineService&) = delete;
  OnlineService& operator=(const OnlineService&) = delete;

  // The game the answers go to; until it is bound they are dropped. The service reaches it only
  // from Update and from the game's own requests, so the game may go before the service does.
  void Bind(const platform::NetGame& game) { context.game = &game; }
  // Once a frame: what arrived on every link reaches the game.
  void Update();
  // A frame of the driver, whose frames pass faster than the clock: while the server link is up,
  // each Update gives the links this much real time, so that answers come in a script's waits.
  void SetFrameWait(std::chrono::milliseconds wait) { frame_wait_ = wait; }
  // Connects and signs in unless the link is up or on its way.
  void ReachServer();

  // platform::ServerProfiles: the connecting page's request for the own profile is where the
  // game first reaches its server.
  void RequestProfiles(std::string_view cue, bool own) override;
  // The arena's requests go to the arena client.
  void RequestLobbyRoomCount(std::string_view address, std::string_view channel) override {
    RequestLobbyRooms(address, channel);
  }
  void ReportArenaRound(bool won, int round, bool quit) override { ReportRound(won, round, quit); }
  void SendTableChat(std::string_view text) override { SendTableLine(text); }
  void ReportCueObtained(std::string_view cue) override { ReportCue(cue); }

  // The match room of an arena table is the arena's; every other is the duel's.
  void CreateRoom(int city, const platform::RoomProfile& profile) override;
  void JoinRoom(int room, const platform::RoomProfile& profile) override;
  int RoomUserCount() const override;
  void StartRace() override;
  // At an arena table the two in the match room are the table's chairs, the champion first, as
  // the server's seat updates tell them.
  int OwnRoomIndex() const override;
  std::optional<platform::RoomUser> RoomUserAt(int index) const override;

  ServerLink& Server() { return server; }
  asio::io_context& Io() { return io; }
  // The address the game speaks to now; empty when it has no server.
  std::string ServerAddress() const;
  // The game's own server, once it has needed one; nullptr before or when it runs none.
  const OwnServer* Local() const { return local_.get(); }

 protected:
  // The table's match starts: it travels through the relay, the champion hosting it.
  void ArenaMatchStarts(bool host) override;

 private:
  bool AtArenaTable() const;

  std::filesystem::path data_folder_;
  ServerChoice choice_;
  bool has_server_ = false;
  std::chrono::milliseconds frame_wait_{0};
  std::unique_ptr<Credentials> credentials_;
  std::unique_ptr<OwnServer> local_;
};

}  // namespace online
