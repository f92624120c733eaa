/*
 * Joins the profile, duel and arena clients over one io_context and one server link, and decides
 * which server that link goes to. Clients ask for the server through `context.reach_server`, which
 * leads to ReachServer. Update then runs the socket work, hands on what arrived and moves the
 * match forward. Room calls are sorted on each call by whether the game sits at an arena table, so
 * no mode is stored here.
 */
#include "engine/net/online_service.h"

namespace online {

OnlineService::OnlineService(platform::Log& log)
    : OnlineCore(log), ProfilesClient(context), MatchClient(context), ArenaClient(context, io) {}

OnlineService::OnlineService(platform::Log& log, const std::filesystem::path& data_folder,
                             ServerChoice choice)
    : OnlineCore(log),
      ProfilesClient(context),
      MatchClient(context),
      ArenaClient(context, io),
      data_folder_(data_folder),
      choice_(std::move(choice)),
      has_server_(!choice_.named.empty() || choice_.from_record || choice_.run_local != nullptr),
      credentials_(std::make_unique<Credentials>(data_folder, log)) {
  // The link holds a bare pointer into `credentials_`. It lives in a base, so it is destroyed
  // after that member.
  server.SetPins(credentials_.get());
  context.reach_server = [this] { ReachServer(); };
}

OnlineService::~OnlineService() {
  // The links close before the game's own server stops, so it sees them leave.
  server.Close();
  local_.reset();
}

std::string OnlineService::ServerAddress() const {
  if (!has_server_) return {};
  if (!choice_.named.empty()) return choice_.named;
  // Before Bind there is no record to read, so the choice falls through to the game's own server.
  if (choice_.from_record && context.game != nullptr) {
    std::string recorded = context.game->profiles.RecordedServer();
    if (!recorded.empty()) return recorded;
  }
  if (local_) return local_->Address();
  return {};
}

void OnlineService::ReachServer() {
  if (!has_server_) return;
  std::string address = ServerAddress();
  const bool wants_local =
      address.empty() || address == "127.0.0.1:" + std::to_string(choice_.local_port);
  if (choice_.named.empty() && choice_.run_local && !local_ && wants_local) {
    local_ = choice_.run_local(data_folder_ / "server", context.log, choice_.local_port);
    // Read again because an empty address can now be the one the new server reports; a recorded
    // one still wins.
    address = ServerAddress();
  }
  if (address.empty()) return;
  if (address == server.Address()) {
    if (server.IsOpen()) return;
    server.Hurry();
    if (server.IsOpen()) return;
  }
  // The game's own server is known by the certificate it has just read; another game's server on
  // this machine's loopback is taken as it is, since nothing that reaches it leaves the machine.
  if (local_ && address == local_->Address()) server.Expect(address, local_->Certificate());
  server.Keep(address, credentials_->TokenFor(address), choice_.retry);
}

void OnlineService::RequestProfiles(std::string_view cue, bool own) {
  if (own) ReachServer();
  ProfilesClient::RequestProfiles(cue, own);
}

void OnlineService::Update() {
  if (frame_wait_.count() > 0 && server.IsOpen()) {
    io.run_for(frame_wait_);
  } else {
    io.poll();
  }
  // An io_context that ran out of work stays stopped, and later polls would return at once without
  // running handlers until it is restarted.
  io.restart();
  server.Dispatch();
  UpdateMatch();
}

// False until a game is bound, which is what lets the arena branches below use `context.game`
// unchecked.
bool OnlineService::AtArenaTable() const {
  return context.game != nullptr && context.game->arena.InArena();
}

void OnlineService::CreateRoom(int city, const platform::RoomProfile& profile) {
  if (AtArenaTable()) return CreateTableRoom(city);
  MatchClient::CreateRoom(city, profile);
}

void OnlineService::JoinRoom(int room, const platform::RoomProfile& profile) {
  if (AtArenaTable()) return JoinTableRoom();
  MatchClient::JoinRoom(room, profile);
}

int OnlineService::RoomUserCount() const {
  if (AtArenaTable()) return TableRoomUserCount();
  return MatchClient::RoomUserCount();
}

void OnlineService::StartRace() {
  if (AtArenaTable()) return StartTableRace();
  MatchClient::StartRace();
}

int OnlineService::OwnRoomIndex() const {
  // Chair 1 is the champion and maps to index 0, matching RoomUserAt; any other chair gives 1.
  if (AtArenaTable()) return context.game->arena.OwnChair() == 1 ? 0 : 1;
  return MatchClient::OwnRoomIndex();
}

std::optional<platform::RoomUser> OnlineService::RoomUserAt(int index) const {
  if (!AtArenaTable()) return MatchClient::RoomUserAt(index);
  const std::optional<platform::TableSeats> seats = context.game->arena.OwnTableSeats();
  if (!seats || index < 0 || index > 1) return std::nullopt;
  const bool champion = index == 0;
  const int head = champion ? seats->head1 : seats->head2;
  // A head of zero or less marks an empty chair. Further down, a score of 0 is passed on as no
  // score.
  if (head <= 0) return std::nullopt;
  const double score = champion ? seats->rank_score1 : seats->rank_score2;
  return platform::RoomUser{champion ? seats->name1 : seats->name2, head,
                            champion ? seats->country1 : seats->country2,
                            score > 0 ? std::optional<double>(score) : std::nullopt};
}

void OnlineService::ArenaMatchStarts(bool host) {
  ArenaClient::ArenaMatchStarts(host);
  PlayOverRelay(host);
}

}  // namespace online
