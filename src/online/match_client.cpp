/*
 * Answers every call of the match interfaces without touching the network. Apart from IsHost, each
 * method passes its own name to NotYet, which writes one line to the shared log, and the arguments
 * are ignored. Methods with a result then return an empty one: zero, false or no value. The class
 * holds no match state, so the order of calls makes no difference to what they return.
 */
#include "online/match_client.h"

#include <string>

namespace online {

MatchClient::MatchClient(OnlineContext& context) : context_(context) {}

// Const, because the const queries below call it too. The view is copied into a string so that it
// can be joined to the text; StartRace logs "match: StartRace is not yet served".
void MatchClient::NotYet(std::string_view what) const {
  context_.log.Print("match: " + std::string(what) + " is not yet served");
}

void MatchClient::ReportCueObtained(std::string_view) {
  NotYet("ReportCueObtained");
}

void MatchClient::SendPlayCommand(int, double, std::string_view) {
  NotYet("SendPlayCommand");
}

void MatchClient::SendTableChat(std::string_view) {
  NotYet("SendTableChat");
}

void MatchClient::StartPeerMessages() {
  NotYet("StartPeerMessages");
}

// The one answer given without a log line, so asking often doesn't fill the log.
bool MatchClient::IsHost() const {
  return false;
}

void MatchClient::Shutdown() {
  NotYet("Shutdown");
}

void MatchClient::SetMatchLevel(int, int) {
  NotYet("SetMatchLevel");
}

void MatchClient::ClearServerAndClient() {
  NotYet("ClearServerAndClient");
}

void MatchClient::ResetLan() {
  NotYet("ResetLan");
}

void MatchClient::CreateLanRoom(const game::LevelData&, const game::UserInfo&) {
  NotYet("CreateLanRoom");
}

void MatchClient::RequestLobbyRoomCount(std::string_view, std::string_view) {
  NotYet("RequestLobbyRoomCount");
}

void MatchClient::StopMessages() {
  NotYet("StopMessages");
}

void MatchClient::ReportArenaRound(bool, int, bool) {
  NotYet("ReportArenaRound");
}

void MatchClient::PostRackOrder(const platform::Tree&) {
  NotYet("PostRackOrder");
}

void MatchClient::ReportLoadOver() {
  NotYet("ReportLoadOver");
}

void MatchClient::SendStroke(double) {
  NotYet("SendStroke");
}

void MatchClient::SendAim() {
  NotYet("SendAim");
}

void MatchClient::StartSearch() {
  NotYet("StartSearch");
}

void MatchClient::StopSearch() {
  NotYet("StopSearch");
}

void MatchClient::CreateRoom(const game::LevelData&, const game::UserInfo&) {
  NotYet("CreateRoom");
}

void MatchClient::JoinRoom(int, const game::UserInfo&) {
  NotYet("JoinRoom");
}

// Logs at each call, so a caller that asks every frame adds a line every frame.
int MatchClient::RoomUserCount() const {
  NotYet("RoomUserCount");
  return 0;
}

int MatchClient::OwnRoomIndex() const {
  NotYet("OwnRoomIndex");
  return 0;
}

// No index has a user, 0 included, which agrees with the count of 0 above.
std::optional<game::RoomUser> MatchClient::RoomUserAt(int) const {
  NotYet("RoomUserAt");
  return std::nullopt;
}

void MatchClient::StartRace() {
  NotYet("StartRace");
}

void MatchClient::CloudFallback() {
  NotYet("CloudFallback");
}

void MatchClient::SetClientJoin() {
  NotYet("SetClientJoin");
}

void MatchClient::DiscoverRooms() {
  NotYet("DiscoverRooms");
}

int MatchClient::RoomCount() const {
  NotYet("RoomCount");
  return 0;
}

// The caller's record is left as it was; false is the only sign that nothing was filled in.
bool MatchClient::FillRoom(int, game::LanRoomRecord&) const {
  NotYet("FillRoom");
  return false;
}

void MatchClient::JoinLanRoom(int, const game::UserInfo&) {
  NotYet("JoinLanRoom");
}

bool MatchClient::CurrentRoom(game::LanRoomRecord&) const {
  NotYet("CurrentRoom");
  return false;
}

int MatchClient::UserCount() const {
  NotYet("UserCount");
  return 0;
}

bool MatchClient::FillUser(int, game::LanUserRecord&) const {
  NotYet("FillUser");
  return false;
}

void MatchClient::StartMatch() {
  NotYet("StartMatch");
}

void MatchClient::CloseRoom() {
  NotYet("CloseRoom");
}

void MatchClient::LeaveRoom() {
  NotYet("LeaveRoom");
}

}  // namespace online
