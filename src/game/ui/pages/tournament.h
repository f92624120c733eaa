#pragma once
// An eight-player knockout cup: the bracket "tournament", which fills the quarter-finals with the
// player and seven opponents, plays out the other matches of each stage shot by shot with a line
// of commentary, and then starts the player's own match; and the result page "tournament_wl",
// which pays the champion's prize and cue or the beaten finalist's fee back and leads on to the
// bracket or to the cities. Only the end of a tournament match opens the result page, and only
// the result page opens the bracket.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/scripts/records/user_data.h"
#include "game/ui/page_script.h"
#include "platform/ui.h"

namespace game {

class Game;

// The stages of the cup; the stage after the final is the champion's.
enum TournamentStage : int {
  STAGE_QUARTER = 1,
  STAGE_SEMI = 2,
  STAGE_FINAL = 3,
  STAGE_CHAMPION = 4,
};

// One place of the bracket. An opponent in a stage being played out also has the time to its
// next shot and the balls it still has to pot; none left means it has won its match.
struct BracketSlot {
  std::optional<UserInfo> player;
  int from = 0;     // the place in the stage before that the player came from
  double time = 0;  // seconds
  int ball = 0;
};

class TournamentPage final : public ScriptedPage<TournamentPage>, public TournamentBracket {
 public:
  static constexpr int kBracketStages = 3;
  // Places in the quarter-finals, the semi-finals and the final.
  static constexpr std::array<int, kBracketStages> m_tbl_count = {8, 4, 2};
  // Seconds: the first wait of a new cup, the waits between two players taking their places,
  // the wait on opening a later stage, and between two shots of a match played out.
  static constexpr double kFirstFillMin = 3, kFirstFillMax = 5;
  static constexpr double kFillMin = 0.5, kFillMax = 2;
  static constexpr double kLaterOpenMin = 2.6, kLaterOpenMax = 10.3;
  static constexpr double kShotMin = 10, kShotMax = 20;
  // Seconds from the player's opponent being known to his match.
  static constexpr double kStartDelay = 5;
  static constexpr int kMaxBalls = 3;

  explicit TournamentPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  // The stage, as the first open parameter or from code.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void UpdateInfo();
  void AddType() { ++m_type; }
  void SetFirst(bool first) override { m_bfirst = first; }

  // The place of a stage (1 to 3) from 1, or nullptr.
  BracketSlot* Slot(int stage, int place);

  int m_type = STAGE_FINAL;
  bool m_bfirst = true;
  std::array<std::vector<BracketSlot>, kBracketStages> m_userinfo;
  double m_time = 0;
  bool m_bcanstart = false;

 private:
  int Event_QuitGame(std::string_view, const platform::Value&, const platform::Value&);
  platform::Control* Find(std::string_view name);

  void HideCommentary();
  void NewBracket();
  void OpenSemiFinals();
  void OpenFinal();
  // A new shot clock and a number of balls still to pot.
  void Deal(BracketSlot& slot);
  // A winner of the stage before takes its place in the stage when that place is free.
  bool Advance(int stage, int place);
  void FillQuarterFinals(double dt);
  void PlayOutPreviousStage(double dt);
  void Shoot(int stage, int place);
  void StartMatch();
  void Event_Close();

  void DrawSlot(int stage, int place);
  void DrawMatch(int stage, int match);
  // Whether both players of a match of a stage are known, and whether it has a winner in the
  // next stage.
  bool Paired(int stage, int match);
  bool Decided(int stage, int match);

  Game& game_;
  platform::Page* page_ = nullptr;
};

// The result of a tournament match; it pays when it opens and leads on after five seconds.
class TournamentResultPage final : public ScriptedPage<TournamentResultPage> {
 public:
  static constexpr double kShowSeconds = 5;

  explicit TournamentResultPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void UpdateInfo();

  bool m_bbacktournament = false;
  double m_time = 0;
  platform::Value m_type;  // an opener's value; nothing reads it

 private:
  platform::Control* Find(std::string_view name);
  int Stage();
  void Pay(int stage, bool won);
  // Closes the page and opens the bracket or the cities, once.
  void Event_Close();

  Game& game_;
  platform::Page* page_ = nullptr;
  bool leaving_ = false;
};

}  // namespace game
