/*
 * Joins the game's match interfaces to the lobby on the local network, the duel on the server and
 * a match played over the relay. Most calls are passed on, and what is decided here is who
 * answers: play goes to road_match_ when there is one, else to the lobby's match, while questions
 * about the room's players go to the duel while it is in a room, else to the lobby. UpdateMatch
 * drives it all: it runs the network handlers, updates both matches and then raises the events
 * that Tell gathered.
 */
#include "engine/net/match_client.h"

#include <cmath>
#include <string>

namespace online {
namespace {

// Cuts towards zero: 12.9 gives "12". NaN and infinity give "0", since converting them to an
// integer is undefined.
std::string Whole(double value) {
  return std::isfinite(value) ? std::to_string(static_cast<long long>(value)) : "0";
}

// The profile as the peer sees it: the typed name, the head and "country_vipexp_champion".
Seat SeatOf(const platform::RoomProfile& profile, const platform::NetGame* game) {
  // The info text keeps its three parts even without a game or a known country: a vipexp of 120.7
  // and a champion of 3 then give "ZZ_120_3".
  std::string country = game != nullptr ? game->identity.CountryCode() : "";
  if (country.empty()) country = "ZZ";
  std::string name = profile.name;
  if (name.empty() && game != nullptr) name = game->identity.DisplayName();
  return {name, profile.head,
          country + "_" + Whole(profile.vipexp) + "_" + Whole(profile.champion)};
}

}  // namespace

// The members are built in the order the class declares them, and lan_ works on io_, so io_ must
// stay declared before it. Destruction runs the other way, and io_ outlives the lobby and the
// match.
MatchClient::MatchClient(OnlineContext& context, unsigned short discovery_port)
    : context_(context),
      lan_(
          io_, context.log, [this](const std::string& event) { Tell(event); }, discovery_port),
      relay_inbox_(context.server),
      duel_(context) {
  duel_.OnMatchStarts([this](bool host) { PlayOverRelay(host); });
  // The other player's link came back, or this side's did: the match goes on over a new road.
  relay_inbox_.OnChange([this](RelayInbox::Other other) {
    // Only an unfinished match in road_match_ is taken up again; a match of the lobby has its own
    // link and is not touched.
    if (other != RelayInbox::Other::here || !road_match_ || road_match_->Over()) return;
    // The PeerMatch stays and only its road is replaced, so the match is not started anew.
    road_match_->Reconnected(std::make_unique<RelayRoad>(context_.server, relay_inbox_),
                             context_.game);
  });
}

void MatchClient::PlayOverRelay(bool host) {
  // Begin belongs to a new match. The reconnection in the constructor makes a new road without it.
  relay_inbox_.Begin();
  PlayOver(std::make_unique<RelayRoad>(context_.server, relay_inbox_), host);
}

MatchClient::~MatchClient() = default;

void MatchClient::NotYet(std::string_view what) const {
  context_.log.Print("match: " + std::string(what) + " is not yet served");
}

// The pages hear of the rooms between frames, never from inside their own requests.
void MatchClient::Tell(const std::string& event) {
  told_.push_back(event);
}

// A match over the relay goes first. It stays in road_match_ after it is over, until Shutdown or
// the next PlayOver, and is still the one returned. The result may be null, so callers test it.
PeerMatch* MatchClient::Match() {
  return road_match_ ? road_match_.get() : lan_.Match();
}

const PeerMatch* MatchClient::Match() const {
  return road_match_ ? road_match_.get() : lan_.Match();
}

void MatchClient::PlayOver(std::unique_ptr<MatchRoad> road, bool host) {
  // The lobby's match ends first, so that two matches are not played side by side.
  lan_.EndMatch();
  road_match_ = std::make_unique<PeerMatch>(context_.log, host, std::move(road));
}

void MatchClient::UpdateMatch() {
  // Runs the handlers that are ready and does not wait, so the frame is not held up.
  io_.poll();
  // An io_context that has run out of work counts as stopped, and later polls would do nothing
  // without this.
  io_.restart();
  const Clock::time_point now = Clock::now();
  lan_.Update(context_.game, now);
  if (road_match_) road_match_->Update(context_.game, now);
  std::vector<std::string> told;
  // Taken out before they are raised: a page may answer an event with a request that calls Tell
  // again, and that would grow the vector while the loop walks it. Such an event waits for the
  // next frame.
  told.swap(told_);
  // Without a game the events just taken are dropped, not kept for a later one.
  if (context_.game == nullptr) return;
  for (const std::string& event : told) context_.game->ui.SendDesktopEvent(event, {}, {});
}

void MatchClient::ReportAppAway(bool away) {
  if (PeerMatch* match = Match()) match->SendAway(away);
}

// platform::NetMatch

void MatchClient::SendPlayCommand(int id, double number, std::string_view text) {
  if (PeerMatch* match = Match()) match->SendPlay(id, number, std::string(text));
}

void MatchClient::StartPeerMessages() {
  // Every message of the peer is handled in order as it comes; a stroke waits for the table.
  context_.log.Print("match: the cue has struck the cue ball");
}

bool MatchClient::IsHost() const {
  // The same order as in Match: the relay's match knows its own side, whatever the rooms say.
  if (road_match_) return road_match_->IsHost();
  return duel_.InRoom() ? duel_.IsHost() : lan_.Hosting();
}

void MatchClient::Shutdown() {
  // Leave needs the match, so it comes before the reset.
  if (road_match_) road_match_->Leave();
  road_match_.reset();
  lan_.EndMatch();
  duel_.Clear();
}

// platform::MatchLobby

void MatchClient::ResetLan() {
  lan_.Reset();
}

void MatchClient::CreateLanRoom(int city, const platform::RoomProfile& host) {
  lan_.Host(city, SeatOf(host, context_.game));
}

// platform::MatchLink

void MatchClient::StopMessages() {
  if (PeerMatch* match = Match()) match->StopMessages();
}

void MatchClient::PostRackOrder(const platform::Tree& order) {
  if (PeerMatch* match = Match()) match->PostRackOrder(order);
}

void MatchClient::ReportLoadOver() {
  if (PeerMatch* match = Match()) match->ReportLoadOver(context_.game);
}

// platform::PeerShots

void MatchClient::SendStroke(double force) {
  PeerMatch* match = Match();
  // The stroke is sent with the game it was made in, so without a game nothing goes out.
  if (match != nullptr && context_.game != nullptr) match->SendStroke(*context_.game, force);
}

void MatchClient::SendAim() {
  PeerMatch* match = Match();
  if (match != nullptr && context_.game != nullptr) match->SendAim(*context_.game);
}

// platform::DuelSearch: the players of the room the match is played from.

// The room of the duel while the player is in one, else the room on the local network.
int MatchClient::RoomUserCount() const {
  if (duel_.InRoom()) return duel_.RoomUserCount();
  return static_cast<int>(lan_.Seats().size());
}

int MatchClient::OwnRoomIndex() const {
  if (duel_.InRoom()) return duel_.OwnRoomIndex();
  // On the local network the host's index is 0, and a player who is not hosting gets 1.
  return lan_.Hosting() ? 0 : 1;
}

std::optional<platform::RoomUser> MatchClient::RoomUserAt(int index) const {
  if (duel_.InRoom()) return duel_.RoomUserAt(index);
  const std::vector<Seat>& seats = lan_.Seats();
  // The size is compared as an int, since against an unsigned size a negative index would turn
  // into a huge one. With two seats, 0 and 1 give a user, while -1 and 2 give nothing.
  if (index < 0 || index >= static_cast<int>(seats.size())) return std::nullopt;
  const Seat& seat = seats[index];
  return platform::RoomUser{seat.name, seat.head, seat.info, std::nullopt};
}

// platform::LanRooms

void MatchClient::DiscoverRooms() {
  lan_.Discover();
}

int MatchClient::RoomCount() const {
  return static_cast<int>(lan_.Rooms().size());
}

bool MatchClient::FillRoom(int position, platform::LanRoomRecord& room) const {
  const auto& rooms = lan_.Rooms();
  // The position counts in the list as it stands now. When it is out of range, the record is left
  // unchanged.
  if (position < 0 || position >= static_cast<int>(rooms.size())) return false;
  const engine::net::LanRoom& heard = rooms[position];
  // The address and port are not handed out, which is why JoinLanRoom takes the position and
  // leaves the rest to the lobby.
  room = {heard.title, heard.level, heard.playercount, heard.playertotal};
  return true;
}

void MatchClient::JoinLanRoom(int position, const platform::RoomProfile& profile) {
  lan_.Join(position, SeatOf(profile, context_.game));
}

bool MatchClient::CurrentRoom(platform::LanRoomRecord& room) const {
  if (!lan_.InRoom()) return false;
  const engine::net::LanRoom& own = lan_.Room();
  // The player count is that of the seats, not the count stored in the room.
  room = {own.title, own.level, static_cast<int>(lan_.Seats().size()), own.playertotal};
  return true;
}

int MatchClient::UserCount() const {
  // Zero outside a room, whereas RoomUserCount reads the seats without asking.
  return lan_.InRoom() ? static_cast<int>(lan_.Seats().size()) : 0;
}

bool MatchClient::FillUser(int place, platform::LanUserRecord& user) const {
  // InRoom is asked first, so the seats are not read outside a room.
  if (!lan_.InRoom() || place < 0 || place >= static_cast<int>(lan_.Seats().size())) return false;
  const Seat& seat = lan_.Seats()[place];
  user = {seat.name, seat.head};
  return true;
}

void MatchClient::StartMatch() {
  // Starts the match of the local room; the duel's counterpart is StartRace.
  lan_.Start();
}

void MatchClient::CloseRoom() {
  lan_.Close();
}

void MatchClient::LeaveRoom() {
  lan_.Leave();
}

void MatchClient::ReportCueObtained(std::string_view) {
  NotYet("ReportCueObtained");
}

void MatchClient::SendTableChat(std::string_view) {
  NotYet("SendTableChat");
}

void MatchClient::SetMatchLevel(int city, int desired_score) {
  duel_.SetMatchLevel(city, desired_score);
}

void MatchClient::ClearServerAndClient() {
  // Clears the duel alone; the local rooms have ResetLan.
  duel_.Clear();
}

void MatchClient::RequestLobbyRoomCount(std::string_view, std::string_view) {
  NotYet("RequestLobbyRoomCount");
}

void MatchClient::ReportArenaRound(bool, int, bool) {
  NotYet("ReportArenaRound");
}

void MatchClient::StartSearch() {
  duel_.StartSearch();
}

void MatchClient::StopSearch() {
  duel_.StopSearch();
}

void MatchClient::CreateRoom(int city, const platform::RoomProfile& profile) {
  // The duel takes the profile as it is, while the local lobby gets a Seat made from it.
  duel_.CreateRoom(city, profile);
}

void MatchClient::JoinRoom(int room, const platform::RoomProfile& profile) {
  duel_.JoinRoom(room, profile);
}

void MatchClient::StartRace() {
  // The match is not made here: the duel calls back through OnMatchStarts, and PlayOverRelay then
  // builds it.
  duel_.StartRace();
}

// The duel's room is on the server, which every player reaches: there is no other road to fall
// back on.
void MatchClient::CloudFallback() {
  context_.log.Print("duel: the room is the server's already");
}

// Back in the room after a match: the room has stayed, with both players, for a rematch.
void MatchClient::SetClientJoin() {}

}  // namespace online
