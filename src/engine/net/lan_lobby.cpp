/*
 * Runs a two-seat room on the local network from either side, as host or as guest, driven by one
 * Update per frame. Before the match, `guest_` is the link between the two sides; when the race
 * starts it is moved into the PeerMatch and is empty from then on. The host's listener stays open
 * during the match, so that a guest whose road went down can call again with the match number and
 * shot count. `state_` and `hosting_` decide which messages are accepted, and pages learn of
 * changes through `tell_`.
 */
#include "engine/net/lan_lobby.h"

#include <random>
#include <utility>

namespace online {
namespace {

constexpr int kSeats = 2;

std::unique_ptr<MatchRoad> RoadOf(std::unique_ptr<protocol::Link> link) {
  return std::make_unique<DirectRoad>(std::move(link));
}

// The prefix lets a seat share one flat object with other fields: "host_" gives "host_name",
// "host_head" and "host_info", while a caller's own seat uses no prefix. SeatOf reads the same
// layout back.
nlohmann::json SeatFields(const Seat& seat, const std::string& prefix) {
  return {{prefix + "name", seat.name}, {prefix + "head", seat.head}, {prefix + "info", seat.info}};
}

Seat SeatOf(const nlohmann::json& fields, const std::string& prefix) {
  return {fields.at(prefix + "name").get<std::string>(), fields.at(prefix + "head").get<int>(),
          fields.at(prefix + "info").get<std::string>()};
}

// Starts at 1 because a match number of 0 in "seat_ask" means a request for the free seat.
int DrawMatchNumber() {
  std::random_device source;
  return std::uniform_int_distribution<int>(1, 2147483647)(source);
}

}  // namespace

LanLobby::LanLobby(asio::io_context& io, platform::Log& log, Tell tell,
                   unsigned short discovery_port)
    : io_(io), log_(log), tell_(std::move(tell)), discovery_port_(discovery_port) {}

LanLobby::~LanLobby() = default;

double LanLobby::Seconds(Clock::time_point now) const {
  return std::chrono::duration<double>(now - epoch_).count();
}

void LanLobby::Discover() {
  if (!browser_) {
    browser_ = std::make_unique<engine::net::LanBrowser>(io_, discovery_port_);
    if (!browser_->Listening()) log_.Print("lan: the discovery port is not open; no room is heard");
  }
}

void LanLobby::Reset() {
  // Leaving comes first, while the links that carry the farewell still exist. The browser goes
  // too, so no room is heard until Discover is called again.
  if (hosting_) {
    Close();
  } else if (state_ != State::kNone) {
    Leave();
  }
  browser_.reset();
  if (!rooms_.empty()) {
    rooms_.clear();
    tell_("RefreshRoom");
  }
}

// Drops the room and its links but not `match_`; Close, Leave and EndMatch end the match
// themselves before calling this.
void LanLobby::Forget() {
  state_ = State::kNone;
  hosting_ = false;
  seats_.clear();
  room_ = {};
  listener_.reset();
  announcer_.reset();
  callers_.clear();
  guest_.reset();
  join_asked_.reset();
  redial_.reset();
}

void LanLobby::Host(int level, const Seat& own) {
  Reset();
  hosting_ = true;
  state_ = State::kSeated;
  seats_ = {own};
  match_number_ = DrawMatchNumber();
  // Port 0 lets the system choose a free port, so the listener must exist before its port is
  // written into the announced room.
  listener_ = std::make_unique<protocol::Listener>(
      io_, asio::ip::tcp::endpoint(asio::ip::address_v4::any(), 0));
  announcer_ = std::make_unique<engine::net::LanAnnouncer>(io_, discovery_port_);
  room_ = {own.name.empty() ? "room" : own.name, level, 1, kSeats, "", listener_->Port()};
  log_.Print("lan: hosting a room of city " + std::to_string(level) + " on port " +
             std::to_string(room_.port));
  tell_("UserUpdate");
}

void LanLobby::Join(int position, const Seat& own) {
  // The position is an index into the rooms as last heard. A call made while already in a room or
  // joining one fails without disturbing it.
  if (position < 0 || position >= static_cast<int>(rooms_.size()) || state_ != State::kNone) {
    tell_("JoinRoomFailed");
    return;
  }
  const engine::net::LanRoom& room = rooms_[position];
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(room.address, error);
  if (error) {
    log_.Print("lan: a room at no address: " + room.address);
    tell_("JoinRoomFailed");
    return;
  }
  room_ = room;
  seats_ = {own};
  guest_ = std::make_unique<protocol::Link>(io_, asio::ip::tcp::endpoint(address, room.port));
  // Match 0 asks for a free seat; Answer does not read the shots in that case.
  guest_->Send(
      {"seat_ask",
       {{"name", own.name}, {"head", own.head}, {"info", own.info}, {"match", 0}, {"shots", 0}}});
  state_ = State::kJoining;
  join_asked_ = Clock::now();
  tell_("PreJoinRoom");
}

void LanLobby::Start() {
  // The guest's link is required as well as its seat, because it becomes the match's road.
  if (!hosting_ || state_ != State::kSeated || seats_.size() < kSeats || !guest_) return;
  // Sent before the link is moved away below, since `guest_` is empty afterwards.
  guest_->Send({"race", nlohmann::json::object()});
  state_ = State::kPlaying;
  // A room in play is no longer announced, but `listener_` is kept for the guest's return.
  announcer_.reset();
  match_ = std::make_unique<PeerMatch>(log_, true, RoadOf(std::move(guest_)), grace_);
  tell_("StartLoading");
}

void LanLobby::Close() {
  if (!hosting_) return;
  // Before the match the guest is told over `guest_`; during it that link belongs to the match,
  // and `match_->Leave()` takes its place.
  if (guest_) guest_->Send({"room_closed", nlohmann::json::object()});
  if (match_) match_->Leave();
  match_.reset();
  Forget();
}

void LanLobby::Leave() {
  if (hosting_) return Close();
  if (guest_) guest_->Send({"seat_leave", nlohmann::json::object()});
  if (match_) match_->Leave();
  match_.reset();
  Forget();
}

void LanLobby::EndMatch() {
  if (match_) match_->Leave();
  match_.reset();
  Forget();
}

void LanLobby::Announce(Clock::time_point now) {
  if (!announcer_) return;
  room_.playercount = static_cast<int>(seats_.size());
  announcer_->SetRoom(room_);
  announcer_->Update(Seconds(now));
}

void LanLobby::TakeCallers(const platform::NetGame* game, Clock::time_point now) {
  if (!listener_) return;
  while (auto link = listener_->Take()) {
    // A link beyond the eighth waiting caller is destroyed at the end of this pass.
    if (callers_.size() < kMostCallers) callers_.push_back({std::move(link), now});
  }
  // A caller gets one message: once it is answered the entry goes, whatever the answer was. Silent
  // callers stay while their link is open and five seconds have not passed. The message is taken
  // before the link is checked, so one that came just before a close still counts.
  for (auto caller = callers_.begin(); caller != callers_.end();) {
    std::optional<protocol::Message> ask = caller->link->Take();
    if (ask) {
      Answer(*caller, *ask, game);
    } else if (caller->link->IsOpen() && now - caller->since < kSeatAskWithin) {
      ++caller;
      continue;
    }
    caller = callers_.erase(caller);
  }
}

void LanLobby::Answer(Caller& caller, const protocol::Message& ask, const platform::NetGame* game) {
  const auto refuse = [&](const std::string& why) {
    log_.Print("lan: a caller refused: " + why);
    caller.link->Send({"seat_refused", nlohmann::json::object()});
  };
  if (ask.kind != "seat_ask") return refuse("it asked " + ask.kind);
  const int match = ask.fields.at("match").get<int>();
  if (match == 0) {
    if (state_ != State::kSeated || seats_.size() >= kSeats) return refuse("the room is full");
    seats_.push_back(SeatOf(ask.fields, ""));
    nlohmann::json fields = SeatFields(seats_.front(), "host_");
    fields["title"] = room_.title;
    fields["level"] = room_.level;
    fields["match"] = match_number_;
    caller.link->Send({"seated", std::move(fields)});
    // The link leaves the caller entry, which TakeCallers then erases; from here HearGuest listens
    // to it.
    guest_ = std::move(caller.link);
    log_.Print("lan: " + seats_.back().name + " took the free seat");
    tell_("UserUpdate");
    return;
  }
  // Back into the match whose road went down; only the same match at the same stroke.
  const int shots = ask.fields.at("shots").get<int>();
  // Both sides must have counted the same shots: with the host at 7, a guest returning with 6 is
  // refused, as the two games would no longer agree.
  if (!match_ || match_->Over() || match != match_number_ || shots != match_->Shots())
    return refuse("not this match");
  // "resumed" goes out before the match takes the link, because Redial waits for exactly that
  // message before handing over its own end.
  caller.link->Send({"resumed", {{"shots", match_->Shots()}}});
  match_->Reconnected(RoadOf(std::move(caller.link)), game);
}

void LanLobby::HearGuest() {
  if (!guest_ || state_ != State::kSeated) return;
  while (auto message = guest_->Take()) {
    if (message->kind == "seat_leave") {
      guest_->Close("left the room");
      break;
    }
    log_.Print("lan: the guest sent " + message->kind + " in the room");
  }
  if (guest_->IsOpen()) return;
  log_.Print("lan: the guest is gone: " + guest_->Fault());
  guest_.reset();
  // Only the host's seat stays. Callers are heard earlier in the frame than the guest, so the
  // freed seat can be taken from the next frame on.
  if (seats_.size() > 1) seats_.resize(1);
  tell_("UserUpdate");
}

void LanLobby::HearHost() {
  if (!guest_) return;
  while (auto message = guest_->Take()) {
    const std::string& kind = message->kind;
    if (state_ == State::kJoining && kind == "seated") {
      room_.title = message->fields.at("title").get<std::string>();
      room_.level = message->fields.at("level").get<int>();
      match_number_ = message->fields.at("match").get<int>();
      // Join left the guest alone at index 0; inserting the host before it gives host 0 and guest
      // 1, the order Redial counts on.
      seats_.insert(seats_.begin(), SeatOf(message->fields, "host_"));
      room_.playercount = kSeats;
      state_ = State::kSeated;
      join_asked_.reset();
      tell_("UserUpdate");
    } else if (state_ == State::kJoining && kind == "seat_refused") {
      Forget();
      tell_("JoinRoomFailed");
      return;
    } else if (state_ == State::kSeated && kind == "race") {
      state_ = State::kPlaying;
      match_ = std::make_unique<PeerMatch>(log_, false, RoadOf(std::move(guest_)), grace_);
      tell_("StartLoading");
      // Returns at once because `guest_` was moved into the match and must not be touched by the
      // loop or the check below.
      return;
    } else if (state_ == State::kSeated && kind == "room_closed") {
      Forget();
      tell_("QuitRoom");
      return;
    } else {
      log_.Print("lan: the host sent " + kind + " out of place");
      guest_->Close("out of place: " + kind);
    }
  }
  if (guest_->IsOpen()) return;
  log_.Print("lan: the link to the host is gone: " + guest_->Fault());
  // Read before Forget resets the state; it decides whether the page hears of a failed join or a
  // lost connection.
  const bool joining = state_ == State::kJoining;
  Forget();
  tell_(joining ? "JoinRoomFailed" : "OnConnectionLost");
}

void LanLobby::Redial(const platform::NetGame* game, Clock::time_point now) {
  // Only the guest dials, as it knows the host's address and port; the host waits in TakeCallers.
  // A pending call is dropped once the match no longer waits.
  if (hosting_ || !match_ || !match_->Waiting()) {
    redial_.reset();
    return;
  }
  if (redial_) {
    if (auto answer = redial_->Take()) {
      if (answer->kind == "resumed") {
        match_->Reconnected(RoadOf(std::move(redial_)), game);
        return;
      }
      redial_->Close("refused: " + answer->kind);
    }
    // An open call is given two seconds to be answered, and a refused or broken one does not
    // hasten the next: dialled at 10.0 s and refused at 10.3 s, the guest dials again at 12.0 s.
    if (redial_->IsOpen() && now - last_redial_ < kRedialEvery) return;
  }
  if (now - last_redial_ < kRedialEvery) return;
  // Set before the address is parsed, so that a failure there also waits for the next turn.
  last_redial_ = now;
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(room_.address, error);
  if (error) return;
  redial_ = std::make_unique<protocol::Link>(io_, asio::ip::tcp::endpoint(address, room_.port));
  // The guest's own seat is the second one; the reference extends the life of the temporary that
  // the conditional yields.
  const Seat& own = seats_.size() > 1 ? seats_[1] : Seat{};
  redial_->Send({"seat_ask",
                 {{"name", own.name},
                  {"head", own.head},
                  {"info", own.info},
                  {"match", match_number_},
                  {"shots", match_->Shots()}}});
}

void LanLobby::Update(const platform::NetGame* game, Clock::time_point now) {
  if (browser_) {
    browser_->Update(Seconds(now));
    // The own room is not one to join.
    std::vector<engine::net::LanRoom> heard;
    for (const engine::net::LanRoom& room : browser_->Rooms()) {
      if (!(hosting_ && room.port == room_.port)) heard.push_back(room);
    }
    const auto same = [](const engine::net::LanRoom& a, const engine::net::LanRoom& b) {
      return a.title == b.title && a.level == b.level && a.playercount == b.playercount &&
             a.playertotal == b.playertotal && a.address == b.address && a.port == b.port;
    };
    // Compares order and every listed field, so a player count going from 1 to 2 refreshes the
    // page, while an unchanged list raises no event each frame.
    if (!std::equal(heard.begin(), heard.end(), rooms_.begin(), rooms_.end(), same)) {
      rooms_ = std::move(heard);
      tell_("RefreshRoom");
    }
  }
  Announce(now);
  TakeCallers(game, now);
  if (hosting_) {
    HearGuest();
  } else if (state_ == State::kJoining || state_ == State::kSeated) {
    // The time limit is checked before the link is heard, so an answer first seen more than five
    // seconds after asking is not taken.
    if (state_ == State::kJoining && join_asked_ && now - *join_asked_ > kJoinWithin) {
      Forget();
      tell_("JoinRoomFailed");
    } else {
      HearHost();
    }
  }
  if (match_) {
    // The match is updated first, so that Redial judges by its state in this frame whether the
    // road is down.
    match_->Update(game, now);
    Redial(game, now);
  }
}

}  // namespace online
