#pragma once
// The profiles and leaderboards of the server, as the game asks for them: the own profile and the
// opponents', the cue list, the ladder tiers and boards, the weekly and global lists, and the
// uploads after a match. The answers come back through the match manager's callbacks.

#include "game/scripts/match/match_end.h"
#include "game/scripts/online_services.h"
#include "game/scripts/page_services.h"
#include "online/online_context.h"
#include "platform/server_profiles.h"

namespace online {

class ProfilesClient : public platform::ServerProfiles,
                       public game::StartupRequests,
                       public game::ProfileUploads,
                       public game::Leaderboards {
 public:
  explicit ProfilesClient(OnlineContext& context);

  void RequestProfiles(std::string_view cue, bool own) override;
  void RequestAllCue() override;
  void RequestLadderScore(int board) override;
  void UploadProfile(const platform::Tree& profile) override;
  void UploadCueList(std::string_view text) override;
  void RequestWeekRank(double score) override;
  void RequestLadderBoard(int board) override;
  void RequestWeekBoard(double score) override;
  void RequestGlobalBoard(double score) override;
  void RequestProfileById(double id) override;

 private:
  OnlineContext& context_;
};

}  // namespace online
