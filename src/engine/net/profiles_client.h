#pragma once
// The profiles and leaderboards of the server, as the game asks for them: the own profile and the
// opponents', the cue list, the ladder tiers and boards, the weekly and global lists, and the
// uploads after a match. The answers reach the game through its platform::ProfileReplies.
//
// Every request first has the service reach its server. What is asked before the link has signed
// in waits for it. When the server cannot be reached,
// a board in waiting ends with nothing (RequestOver alone), the own profile, the cue list and a
// player's card are not answered at all, and the rest (the uploads, the opponents, the tiers) go
// out at the next sign-in. At the first contact with a server the device's profile and cue list
// are registered before anything else, so the own profile it then returns is exactly the one the
// player had.
//
// One board is asked at a time, so that a link never holds more rows than one board has; a board
// that is in waiting or that has delivered rows is not asked again, so no row comes twice.

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/online_context.h"
#include "platform/server_profiles.h"

namespace online {

// A board as the server knows it: "ladder" with its tier, "week" or "global" with tier 0.
struct BoardKey {
  std::string list;
  int tier = 0;
  auto operator<=>(const BoardKey&) const = default;
};

class ProfilesClient : public platform::ServerProfiles,
                       public platform::StartupRequests,
                       public platform::ProfileUploads,
                       public platform::Leaderboards {
 public:
  static constexpr std::size_t kMostPrizesKept = 64;  // won prizes kept while the server is away

  explicit ProfilesClient(OnlineContext& context);

  // platform::ServerProfiles
  void RequestProfiles(std::string_view cue, bool own) override;
  // platform::StartupRequests
  void RequestAllCue() override;
  void RequestLadderScore(int board) override;
  // platform::ProfileUploads
  void UploadProfile(const platform::NetProfile& profile) override;
  void UploadCueList(std::string_view text) override;
  void RequestWeekRank(double score) override;
  // platform::Leaderboards
  void RequestLadderBoard(int board) override;
  void RequestWeekBoard(double score) override;
  void RequestGlobalBoard(double score) override;
  void RequestProfileById(double id) override;

 private:
  struct Outgoing {
    std::string kind;
    nlohmann::json fields;
  };

  // A request or an upload: sent at once when signed in, else kept for the sign-in; false when
  // it is dropped.
  bool Send(std::string kind, nlohmann::json fields);
  void AskBoard(BoardKey board);
  void AskNextBoard();
  void SignedIn(bool fresh);
  void Unreachable();
  void Register();

  void TakeProfile(const protocol::Message& message);
  void TakeRow(const protocol::Message& message);
  void TakeBoardEnd(const protocol::Message& message);
  void Log(const std::string& line) const;

  OnlineContext& context_;
  std::deque<Outgoing> waiting_;       // in the order asked, until the link signs in
  bool own_asked_ = false;             // an own profile is on its way
  bool cues_asked_ = false;            // the cue list is on its way
  std::deque<BoardKey> boards_;        // asked, not yet sent
  std::optional<BoardKey> board_out_;  // sent, its board_end not yet come
  int board_rows_ = 0;                 // rows of board_out_ delivered so far
  std::set<BoardKey> filled_;          // boards whose rows the game holds
};

// The own profile as the server keeps it: the coins in `jeton`, the crystals in `cash`; every
// number made to pass the protocol's bounds, the country two letters.
nlohmann::json UploadOf(const platform::NetProfile& user, std::string_view fallback_country);

}  // namespace online
