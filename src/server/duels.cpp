#include "server/duels.h"

#include <cmath>
#include <vector>

namespace server {
namespace {

constexpr auto kTickEvery = std::chrono::milliseconds(250);

}  // namespace

Duels::Duels(Server& server, Relay& relay) : server_(server), relay_(relay), tick_(server.Io()) {
  const auto on = [this](std::string_view kind, auto handle) {
    server_.On(kind, Server::Access::signed_in, handle);
  };
  on("duel_search", [this](Session& s, const protocol::Message& m) { StartSearch(s, m); });
  on("duel_stop", [this](Session& s, const protocol::Message&) { StopSearch(s); });
  on("duel_room", [this](Session& s, const protocol::Message& m) { MakeRoom(s, m); });
  on("duel_join", [this](Session& s, const protocol::Message& m) { Join(s, m); });
  on("duel_start", [this](Session& s, const protocol::Message&) { Start(s); });
  on("duel_leave", [this](Session& s, const protocol::Message&) { Leave(*s.Player()); });
  server_.OnLeave([this](Session& s) { Left(s); });
  Tick();
}

void Duels::StartSearch(Session& session, const protocol::Message& message) {
  const PlayerId player = *session.Player();
  // A new search leaves whatever room the player was in.
  Leave(player);
  searching_[player] = Search{message.fields["city"].get<int>(),
                              message.fields["score"].get<double>(), Clock::now()};
  Match();
}

void Duels::StopSearch(Session& session) {
  searching_.erase(*session.Player());
}

void Duels::Match() {
  const Clock::time_point now = Clock::now();
  const auto window = [now](const Search& s) {
    return kWindow + kWindowPerSecond * std::chrono::duration<double>(now - s.since).count();
  };
  // The longest waiting first: each takes the nearest score it may.
  std::vector<std::pair<PlayerId, Search>> order(searching_.begin(), searching_.end());
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.second.since < b.second.since; });
  for (const auto& [player, search] : order) {
    if (!searching_.contains(player)) continue;
    std::optional<PlayerId> best;
    double best_gap = 0;
    for (const auto& [other, theirs] : searching_) {
      if (other == player || theirs.city != search.city) continue;
      const double gap = std::abs(theirs.score - search.score);
      if (gap > std::max(window(search), window(theirs))) continue;
      if (!best || gap < best_gap) {
        best = other;
        best_gap = gap;
      }
    }
    if (!best) continue;
    const int city = search.city;
    searching_.erase(player);
    searching_.erase(*best);
    Open(player, *best, city);
  }
}

void Duels::Open(PlayerId host, PlayerId guest, int city) {
  const RoomId id = next_room_++;
  Room& room = rooms_[id];
  room.city = city;
  room.host = host;
  room.guest = guest;
  room.in_host = room.in_guest = true;
  room.made = Clock::now();
  room_of_[host] = id;
  room_of_[guest] = id;
  Tell(host, "duel_create");
}

Duels::Room* Duels::RoomOf(PlayerId player, RoomId* id) {
  const auto found = room_of_.find(player);
  if (found == room_of_.end()) return nullptr;
  const auto room = rooms_.find(found->second);
  if (room == rooms_.end()) return nullptr;
  if (id != nullptr) *id = found->second;
  return &room->second;
}

namespace {

template <typename U>
U UserOf(const protocol::Message& message) {
  U user;
  user.name = message.fields["name"].get<std::string>();
  user.head = message.fields["head"].get<int>();
  user.info = message.fields["info"].get<std::string>();
  user.rank_score = message.fields["rank_score"].get<double>();
  return user;
}

}  // namespace

void Duels::MakeRoom(Session& session, const protocol::Message& message) {
  Room* room = RoomOf(*session.Player());
  // Only the host describes a room, once, for the city it was found in.
  if (room == nullptr || room->host != *session.Player() || room->host_user ||
      message.fields["city"].get<int>() != room->city)
    return;
  room->host_user = UserOf<User>(message);
  TellUsers(*room);
  if (room->in_guest) Tell(room->guest, "duel_refresh");
}

void Duels::Join(Session& session, const protocol::Message& message) {
  Room* room = RoomOf(*session.Player());
  if (room == nullptr || room->guest != *session.Player() || !room->host_user) return;
  room->guest_user = UserOf<User>(message);
  TellUsers(*room);
}

void Duels::Start(Session& session) {
  Room* room = RoomOf(*session.Player());
  if (room == nullptr || room->host != *session.Player() || !room->host_user || !room->guest_user ||
      !room->in_host || !room->in_guest)
    return;
  if (relay_.PartnerOf(room->host) != room->guest) relay_.Pair(room->host, room->guest);
  Tell(room->host, "duel_go", {{"host", true}});
  Tell(room->guest, "duel_go", {{"host", false}});
}

void Duels::TellUsers(const Room& room) {
  // The host is place 0 and the other place 1, as both see them; the other hears of the room once
  // it has joined.
  const bool host_shown = room.host_user && room.in_host;
  std::vector<const User*> users;
  if (host_shown) users.push_back(&*room.host_user);
  if (room.guest_user && room.in_guest) users.push_back(&*room.guest_user);
  const auto tell = [&](PlayerId player, int own) {
    for (std::size_t place = 0; place < users.size(); ++place) {
      const User& user = *users[place];
      Tell(player, "duel_user",
           {{"place", place},
            {"name", user.name},
            {"head", user.head},
            {"info", user.info},
            {"rank_score", user.rank_score}});
    }
    Tell(player, "duel_users", {{"count", users.size()}, {"own", own}});
  };
  if (room.in_host) tell(room.host, 0);
  if (room.in_guest && room.guest_user) tell(room.guest, host_shown ? 1 : 0);
}

void Duels::Leave(PlayerId player) {
  searching_.erase(player);
  RoomId id = 0;
  Room* room = RoomOf(player, &id);
  if (room == nullptr) return;
  room_of_.erase(player);
  if (player == room->host) room->in_host = false;
  if (player == room->guest) room->in_guest = false;
  if (relay_.PartnerOf(player)) relay_.Unpair(player);
  const PlayerId other = player == room->host ? room->guest : room->host;
  const bool other_in = player == room->host ? room->in_guest : room->in_host;
  if (!other_in) {
    rooms_.erase(id);
    return;
  }
  // A room left before its match was made is gone for the other too; one that has had its
  // match stays, with its one player, who learns the count.
  if (!room->guest_user) {
    room_of_.erase(other);
    rooms_.erase(id);
    Tell(other, "duel_failed");
    return;
  }
  TellUsers(*room);
}

void Duels::Left(Session& session) {
  if (!session.Player()) return;
  const PlayerId player = *session.Player();
  // A session replaced by a newer sign-in of the same player has left nothing.
  if (Session* current = server_.FindPlayer(player); current && current != &session) return;
  searching_.erase(player);
  RoomId id = 0;
  Room* room = RoomOf(player, &id);
  if (room == nullptr) return;
  // A match under way waits for the player in the relay; a room not yet played in is left.
  if (relay_.PartnerOf(player)) return;
  Leave(player);
}

void Duels::Tick() {
  Match();
  // Rooms whose host never described them are given up.
  const Clock::time_point now = Clock::now();
  std::vector<PlayerId> late;
  for (const auto& [id, room] : rooms_) {
    if (!room.host_user && now - room.made > kMakeRoomWithin) late.push_back(room.host);
  }
  for (const PlayerId host : late) Leave(host);
  // A player who left while the room's match waited for it in the relay, and whom the relay has
  // given up since, leaves the room too.
  std::vector<PlayerId> gone;
  for (const auto& [id, room] : rooms_) {
    for (const auto& [in, player] :
         {std::pair{room.in_host, room.host}, std::pair{room.in_guest, room.guest}}) {
      if (in && server_.FindPlayer(player) == nullptr && !relay_.PartnerOf(player))
        gone.push_back(player);
    }
  }
  for (const PlayerId player : gone) Leave(player);
  tick_.expires_after(kTickEvery);
  tick_.async_wait([this](const asio::error_code& error) {
    if (!error) Tick();
  });
}

void Duels::Tell(PlayerId player, std::string_view kind, nlohmann::json fields) {
  if (Session* session = server_.FindPlayer(player)) session->Send(kind, std::move(fields));
}

}  // namespace server
