/*
 * Answers each profile and leaderboard request with one line in the shared log and nothing more.
 * No request is sent, no state is kept, and no callback is made from here, so a caller gets no
 * answer. Of all the arguments only those of RequestProfiles reach the log.
 */
#include "online/profiles_client.h"

#include <string>

namespace online {

ProfilesClient::ProfilesClient(OnlineContext& context) : context_(context) {}

void ProfilesClient::RequestProfiles(std::string_view cue, bool own) {
  // The ending tells the two uses apart: cue "a" gives "(a, own)" for the own profile and "(a)"
  // otherwise.
  context_.log.Print("profiles: not yet served (" + std::string(cue) + (own ? ", own)" : ")"));
}
void ProfilesClient::RequestAllCue() {
  context_.log.Print("profiles: the cue list is not yet served");
}
void ProfilesClient::RequestLadderScore(int) {
  context_.log.Print("profiles: the ladder tiers are not yet served");
}
void ProfilesClient::UploadProfile(const platform::Tree&) {
  context_.log.Print("profiles: the upload is not yet served");
}
void ProfilesClient::UploadCueList(std::string_view) {
  context_.log.Print("profiles: the cue list upload is not yet served");
}
void ProfilesClient::RequestWeekRank(double) {
  context_.log.Print("profiles: the weekly board is not yet served");
}
void ProfilesClient::RequestLadderBoard(int) {
  context_.log.Print("profiles: the ladder boards are not yet served");
}
void ProfilesClient::RequestWeekBoard(double) {
  // The same text as for RequestWeekRank, so the log doesn't show which of the two was called.
  context_.log.Print("profiles: the weekly board is not yet served");
}
void ProfilesClient::RequestGlobalBoard(double) {
  context_.log.Print("profiles: the global board is not yet served");
}
void ProfilesClient::RequestProfileById(double) {
  context_.log.Print("profiles: profiles by id are not yet served");
}

}  // namespace online
