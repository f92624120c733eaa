#pragma once
// The versus screen "vs" of the staked duel. Type 1 searches an opponent (online, or a timed
// search that never touches the network), shows the opponent's card, lets both stakes flow into
// the pot in two passes and a flourish, charges the fee and starts the match. Type 2 is the
// result: the pot goes to the winner, the VIP bonus and the ladder changes show, the offers come,
// and the rematch handshake counts both sides' requests until four restart the stakes.

#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/match/peer_commands.h"
#include "game/ui/page_script.h"
#include "platform/duel_search.h"

namespace game {

class Game;
struct UserInfo;

class VersusScreen final : public ScriptedPage<VersusScreen>, public VersusPage {
 public:
  static constexpr int kTypeSearch = 1;
  static constexpr int kTypeResult = 2;
  static constexpr double kRealSearchSeconds = 30;
  static constexpr double kQuickSearchMin = 4, kQuickSearchMax = 10;  // seconds
  static constexpr double kPeerStartMin = 30, kPeerStartMax = 35;     // seconds
  static constexpr double kStakeCountSeconds = 3;
  static constexpr double kPotCountSeconds = 1.5;
  static constexpr double kRematchWaitSeconds = 10;
  static constexpr int kSideSelf = 1, kSideOpponent = 2;

  explicit VersusScreen(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void Update(double dt) override;

  void UpdateInfo();
  // The opponent shown and the stakes begun; the passes counted; the fee charged and the match
  // started.
  void PortraitDone();
  void Aniover();
  void StartGame();
  // The end of the intro: the search sound starts.
  void ani_vs_over();
  // One rematch request of side 1 (this player) or 2 (the opponent).
  void Replay(int side) override;
  // The pot has reached the winner; the VIP bonus badge has played.
  void RaceOver();
  void VipOver();

  int m_type = kTypeSearch;
  double m_time = 0;    // seconds left of the armed wait
  bool m_bdone = true;  // the armed wait fired, or none is armed
  int m_cash = 0;       // each side's stake: the city's fee
  std::string m_cash_type = "coin";
  double m_total_cash = 0;  // the pot
  bool m_bstartsub = false;
  double m_curtime = 0, m_maxtime = kStakeCountSeconds;  // the money count, seconds
  int m_anicount = 0;                                    // stake passes ended, 0 to 3
  int m_loopchannel = -1;  // the looping "search" sound; -1 when none plays
  bool m_brate = true;     // the rating dialog may still open on a result view
  bool m_bpop_pinglun = false;
  int m_replay = 0;      // rematch requests counted, both sides together
  int m_lost_count = 0;  // losses toward the lesson offer and the gift pack; kept for the run
  int m_play_count = 0;  // result views shown in the run

 private:
  using Value = platform::Value;
  int Event_QuitGame(std::string_view message, const Value&, const Value&);
  int Event_Start(std::string_view message, const Value&, const Value&);
  int Event_RateGame(std::string_view message, const Value&, const Value&);
  int Event_Nothing(std::string_view message, const Value&, const Value&);
  int Event_KeyFrame(std::string_view message, const Value&, const Value&);
  int Event_OnDesktop(std::string_view event, const Value&, const Value&);

  // Type 1.
  void ShowSearch();
  void ShowStakes();
  void ShowOwnCard();
  void ShowOpponentCard();
  void FireWait();
  void PeerFound();
  void RetryConnection();
  void PayFeeOnce();
  void ShowLadder(std::string_view tier, std::string_view score, double rank_score);
  void PlayStakePass();
  void CountStakes(double dt);
  // Type 2.
  void ShowResult();
  void CountPot(double dt);
  void OfferAfterWin();
  void OfferAfterLoss();
  void ShowLadderChanges();
  void ShowVipBonus(std::string_view badge, int vip_level);
  void Leave();

  // The search sound looping, or stopped.
  void LoopSearchSound();
  void StopSearchSound();
  // The profile the peer sees: the own one with the display name, the info text of two fields
  // (creating a room) or three (joining one) and the cue in use.
  platform::RoomProfile RoomProfile(bool with_titles) const;
  platform::DuelSearch* Search() const;
  platform::Control* Find(std::string_view name);
  void Show(std::string_view name, bool shown);
  void SetNumber(std::string_view name, double value);
  // Runs `then` once when the control's current animation ends, in place of any earlier watch.
  void Watch(std::string_view control, void (VersusScreen::*then)());
  void DropWatch();

  Game& game_;
  platform::Page* page_ = nullptr;
  bool real_search_ = false;     // this visit's search went online
  bool opponent_known_ = false;  // the card shows a peer or the computer's profile
  // The opponent's rank score as it came; a profile without one gets a score near the own.
  std::optional<double> opponent_score_;
  bool fee_paid_ = false;                 // the coming match's fee has been charged
  platform::Control* watched_ = nullptr;  // the control whose animation end is awaited
};

}  // namespace game
