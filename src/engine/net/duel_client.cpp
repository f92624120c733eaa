/*
 * Keeps the game's picture of a duel room in step with the server's messages. The handlers set in
 * the constructor change the state first and raise the desktop event after, so a page that reads
 * the room on an event finds it current. Players arrive one message at a time and replace the
 * visible list only when the closing count agrees. The handlers capture `this`, so the client must
 * outlive their use by the link.
 */
#include "engine/net/duel_client.h"

#include <algorithm>
#include <cmath>

namespace online {
namespace {

// The first bytes of a text that fit, cut at a character's start.
std::string Fitted(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // With a limit of 64 and a two-byte character starting at byte 63, byte 64 is a continuation
  // byte, so the cut moves back to 63 and the character is dropped whole.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

constexpr std::size_t kFieldBytes = 64;

}  // namespace

DuelClient::DuelClient(OnlineContext& context) : context_(context) {
  ServerLink& server = context_.server;
  server.On("duel_create", [this](const protocol::Message&) {
    in_room_ = true;
    host_ = true;
    Raise("CreateRoom");
  });
  server.On("duel_refresh", [this](const protocol::Message&) {
    in_room_ = true;
    host_ = false;
    Raise("RefreshRoom");
  });
  server.On("duel_failed", [this](const protocol::Message&) {
    in_room_ = false;
    users_.clear();
    Raise("JoinRoomFailed");
  });
  server.On("duel_user", [this](const protocol::Message& m) {
    platform::RoomUser user;
    user.name = m.fields["name"].get<std::string>();
    user.head = m.fields["head"].get<int>();
    user.info = m.fields["info"].get<std::string>();
    // A negative score means no rank and leaves the field unset; Described sends -1 for that.
    if (const double score = m.fields["rank_score"].get<double>(); score >= 0)
      user.rank_score = score;
    arriving_.push_back(std::move(user));
  });
  server.On("duel_users", [this](const protocol::Message& m) {
    const auto count = static_cast<std::size_t>(m.fields["count"].get<int>());
    // A list that does not hold what it says is dropped whole.
    if (arriving_.size() == count) {
      users_ = std::move(arriving_);
      own_ = m.fields["own"].get<int>();
      Raise("UserUpdate");
    }
    arriving_.clear();
  });
  server.On("duel_go", [this](const protocol::Message& m) {
    // The callback learns the side before the page hears that loading starts.
    host_ = m.fields["host"].get<bool>();
    if (starts_) starts_(host_);
    Raise("StartLoading");
  });
}

void DuelClient::SetMatchLevel(int city, int desired_score) {
  city_ = city;
  score_ = desired_score;
}

void DuelClient::Clear() {
  StopSearch();
  Leave();
}

void DuelClient::StartSearch() {
  if (!context_.server.Send("duel_search", {{"city", city_}, {"score", std::max(0.0, score_)}}))
    context_.log.Print("duel: no server for the search");
}

void DuelClient::StopSearch() {
  context_.server.Send("duel_stop");
}

nlohmann::json DuelClient::Described(const platform::RoomProfile& profile) const {
  // The profile is brought into range before it is sent: a head of 1200 goes out as 999, and a
  // rank score of -7, NaN or infinity as -1.
  return {{"name", Fitted(profile.name, kFieldBytes)},
          {"head", std::clamp(profile.head, 0, 999)},
          {"info", Fitted(profile.info, kFieldBytes)},
          {"rank_score",
           std::isfinite(profile.rank_score) ? std::max(-1.0, profile.rank_score) : -1.0}};
}

void DuelClient::CreateRoom(int city, const platform::RoomProfile& profile) {
  nlohmann::json room = Described(profile);
  room["city"] = city;
  context_.server.Send("duel_room", std::move(room));
}

void DuelClient::JoinRoom(int, const platform::RoomProfile& profile) {
  // The server's room for this player is the only one there is to join.
  context_.server.Send("duel_join", Described(profile));
}

std::optional<platform::RoomUser> DuelClient::RoomUserAt(int index) const {
  if (index < 0 || index >= RoomUserCount()) return std::nullopt;
  return users_[static_cast<std::size_t>(index)];
}

void DuelClient::StartRace() {
  if (!host_) return;
  context_.server.Send("duel_start");
}

void DuelClient::Leave() {
  // Only a player in a room tells the server, but the local state is cleared regardless, so a
  // second call sends nothing.
  if (in_room_) context_.server.Send("duel_leave");
  in_room_ = false;
  host_ = false;
  users_.clear();
  arriving_.clear();
  own_ = 0;
}

void DuelClient::Raise(std::string_view event) {
  if (context_.game == nullptr) return;
  context_.game->ui.SendDesktopEvent(event, {}, {});
}

}  // namespace online
