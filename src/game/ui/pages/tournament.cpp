/*
 * Runs the cup as a state machine on m_type, with the places kept in m_userinfo and reached
 * through Slot. EventActive sets up the stage that m_type names, so SetType has to come first.
 * Update then seats the quarter-finalists one by one, or in later stages plays out the stage
 * before until the player's opponent is known, and StartMatch closes the page and hands that
 * opponent to the game manager. Places 1 and 2 of a stage are the player and his opponent, so the
 * simulated matches begin at place 3. Winners move up through Advance, and UpdateInfo redraws the
 * whole bracket from the slots.
 */
#include "game/ui/pages/tournament.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"

namespace game {
namespace {

constexpr std::string_view kPage = "tournament";
constexpr std::string_view kLeaveDialog = "quitgame";
constexpr std::string_view kModeHub = "gamemodel";
constexpr std::string_view kEmptyHead = "mainbg3";
constexpr std::string_view kTalk = "ani_talk";
constexpr std::string_view kLive = "ani_tourna_live";
// The other slots of a stage: the opponents whose matches are played out.
constexpr int kFirstOpponent = 3;
constexpr int kCups = 4;

// Control names end in the stage and the place, so place 3 of the quarter-finals has its head in
// "head13". Both stay single digits (stages to 3, places to 8), which keeps the names unambiguous.
std::string Key(std::string_view prefix, int stage, int place) {
  return std::string(prefix) + std::to_string(stage) + std::to_string(place);
}

// An odd place plays the even one after it: 3 gives 4 and 4 gives 3.
int Partner(int place) {
  return place % 2 == 1 ? place + 1 : place - 1;
}

// The pair of a place, which is also the place its winner takes in the next stage.
int PairOf(int place) {
  // Rounds up, so places 3 and 4 both give 2, and 7 and 8 both give 4.
  return (place + 1) / 2;
}

}  // namespace

TournamentPage::TournamentPage(Game& game) : game_(game) {
  Bind("btn_close_game", &TournamentPage::Event_QuitGame);
  // Sized here to 8, 4 and 2 places. NewBracket refills without resizing, so code that stays
  // within m_tbl_count may dereference the result of Slot unchecked.
  for (std::size_t stage = 0; stage < m_userinfo.size(); ++stage)
    m_userinfo[stage].resize(static_cast<std::size_t>(m_tbl_count[stage]));
}

platform::Control* TournamentPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// Stage and place count from 1, the containers from 0. Out of range gives nullptr, which Advance,
// DrawSlot and Decided rely on when they ask for the stage after the final.
BracketSlot* TournamentPage::Slot(int stage, int place) {
  if (stage < 1 || stage > kBracketStages) return nullptr;
  std::vector<BracketSlot>& slots = m_userinfo[static_cast<std::size_t>(stage - 1)];
  if (place < 1 || place > static_cast<int>(slots.size())) return nullptr;
  return &slots[static_cast<std::size_t>(place - 1)];
}

void TournamentPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first);
}

int TournamentPage::EventActive(platform::Page& page) {
  platform::Random& random = game_.host.random;
  m_bcanstart = false;
  m_time = m_type == STAGE_QUARTER ? RandomFloat(random, kFirstFillMin, kFirstFillMax)
                                   : RandomFloat(random, kLaterOpenMin, kLaterOpenMax);
  page.Root().PlayAnimation("ani_active", false);
  HideCommentary();
  // Later stages go on from the slots the earlier ones left, so only a quarter-final opening
  // starts afresh. The redraw comes last because opening a stage can already move winners up.
  if (m_type == STAGE_QUARTER) NewBracket();
  if (m_type == STAGE_SEMI) OpenSemiFinals();
  if (m_type == STAGE_FINAL) OpenFinal();
  UpdateInfo();
  return 1;
}

int TournamentPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int TournamentPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  // The back key passes as a click on the close button, so both leave the same way.
  return Event_QuitGame("BN_CLICK", {}, {});
}

int TournamentPage::Event_QuitGame(std::string_view message, const platform::Value&,
                                   const platform::Value&) {
  if (!IsClick(message)) return 1;
  game_.ui.Close(kPage);
  game_.ui.OpenWindow(kModeHub);
  return 1;
}

void TournamentPage::Event_Close() {
  game_.ui.Close(kPage);
  // The leave dialog may still be up when the match starts and would otherwise stay open.
  if (game_.ui.IsOpen(kLeaveDialog)) game_.ui.Close(kLeaveDialog);
}

// A line said in a stage before stays behind when the page reopens on a later one.
void TournamentPage::HideCommentary() {
  // Stops before the final, whose one match is the player's own; Shoot speaks only for the first
  // two stages, from place 3 on.
  for (int stage = STAGE_QUARTER; stage < kBracketStages; ++stage) {
    for (int place = kFirstOpponent; place <= m_tbl_count[static_cast<std::size_t>(stage - 1)];
         ++place) {
      Show(Find(Key("talk_", stage, place)), false);
    }
  }
}

void TournamentPage::NewBracket() {
  for (std::vector<BracketSlot>& stage : m_userinfo)
    std::fill(stage.begin(), stage.end(), BracketSlot{});
  // A copy, so that the display name does not replace the one in the player's record.
  UserInfo me = game_.record_userdata.data.userinfo;
  me.name = game_.host.identity.DisplayName();
  // The player holds place 1 of all three stages from the start and never needs Advance. DrawSlot
  // keeps him hidden in stages not yet reached, and from = 1 earns him the winner's mark once a
  // stage is behind him.
  for (int stage = 1; stage <= kBracketStages; ++stage) {
    BracketSlot& own = *Slot(stage, 1);
    own.player = me;
    own.from = 1;
  }
}

// A draw of 0 balls means the match was won before the page opened, and the callers then advance
// the player at once. Each player has a clock of his own, so the two of a match need not shoot in
// turn.
void TournamentPage::Deal(BracketSlot& slot) {
  platform::Random& random = game_.host.random;
  slot.time = RandomFloat(random, kShotMin, kShotMax);
  slot.ball = RandomInt(random, 0, kMaxBalls);
}

bool TournamentPage::Advance(int stage, int place) {
  BracketSlot* winner = Slot(stage, place);
  BracketSlot* next = Slot(stage + 1, PairOf(place));
  // The check for a free place settles ties: when places 3 and 4 both draw 0 balls, 3 goes up
  // first and 4 is refused.
  if (winner == nullptr || next == nullptr || next->player) return false;
  next->player = winner->player;
  next->from = place;
  // Stays 0 until the next stage opens and deals, as the player has no match to shoot in yet.
  next->time = 0;
  next->ball = 0;
  return true;
}

void TournamentPage::OpenSemiFinals() {
  // Places 3 to 8 are the three quarter-finals without the player. The winner of 3 against 4 takes
  // semi-final place 2 and so becomes his opponent.
  for (int place = kFirstOpponent; place <= m_tbl_count[0]; ++place) {
    BracketSlot& slot = *Slot(STAGE_QUARTER, place);
    if (!slot.player) continue;
    Deal(slot);
    if (slot.ball == 0) Advance(STAGE_QUARTER, place);
  }
}

void TournamentPage::OpenFinal() {
  // Place 2 needs no filling, since the player's semi-final starts only once its player is known.
  platform::Random& random = game_.host.random;
  // A semi-final whose players were not both decided takes one of its quarter-finalists.
  for (int place = kFirstOpponent; place <= m_tbl_count[1]; ++place) {
    BracketSlot& slot = *Slot(STAGE_SEMI, place);
    if (slot.player) continue;
    // Semi-final place p is fed by quarter-final places 2p - 1 and 2p, so an empty place 3 takes 5
    // or 6. The draw ignores how many balls either had left.
    const int from = 2 * place - 1 + RandomInt(random, 0, 1);
    slot.player = Slot(STAGE_QUARTER, from)->player;
    slot.from = from;
  }
  // Runs after the filling loop so that players just drawn get a clock and balls too.
  for (int place = kFirstOpponent; place <= m_tbl_count[1]; ++place) {
    BracketSlot& slot = *Slot(STAGE_SEMI, place);
    if (!slot.player) continue;
    Deal(slot);
    if (slot.ball == 0) Advance(STAGE_SEMI, place);
  }
}

void TournamentPage::Update(double dt) {
  if (m_type == STAGE_QUARTER) {
    // With m_bfirst off nobody is seated and no match starts from the quarter-final page.
    if (m_bfirst) FillQuarterFinals(dt);
    return;
  }
  if (m_type != STAGE_SEMI && m_type != STAGE_FINAL) return;
  // While the start counts down the other matches stand still; what they leave undecided in the
  // quarter-finals is settled by OpenFinal.
  if (m_bcanstart) {
    m_time -= dt;
    if (m_time <= 0) StartMatch();
    return;
  }
  PlayOutPreviousStage(dt);
  // Can hold on the first update already, when one of the two players feeding place 2 drew 0
  // balls.
  if (Slot(m_type, 2)->player) {
    m_bcanstart = true;
    m_time = kStartDelay;
    UpdateInfo();
  }
}

void TournamentPage::FillQuarterFinals(double dt) {
  m_time -= dt;
  if (m_time > 0) return;
  // Each expired wait seats one player in the lowest free place and sets the next wait. After
  // place 8 the next expiry finds none free and starts the match: a first wait of 3 to 5 seconds
  // and seven of 0.5 to 2 make 6.5 to 19 seconds.
  for (int place = 2; place <= m_tbl_count[0]; ++place) {
    BracketSlot& slot = *Slot(STAGE_QUARTER, place);
    if (slot.player) continue;
    platform::Random& random = game_.host.random;
    slot.player = game_.game_mgr.GetOtherInfo(RandomBool(random));
    m_time = RandomFloat(random, kFillMin, kFillMax);
    UpdateInfo();
    return;
  }
  StartMatch();
}

void TournamentPage::PlayOutPreviousStage(double dt) {
  const int stage = m_type - 1;
  for (int place = kFirstOpponent; place <= m_tbl_count[static_cast<std::size_t>(stage - 1)];
       ++place) {
    BracketSlot& slot = *Slot(stage, place);
    if (!slot.player) continue;
    slot.time -= dt;
    if (slot.time > 0) continue;
    // Both sides need balls left: one at 0 has won, and the loser must not shoot on and win as
    // well.
    if (slot.ball > 0 && Slot(stage, Partner(place))->ball > 0) Shoot(stage, place);
  }
}

void TournamentPage::Shoot(int stage, int place) {
  platform::Random& random = game_.host.random;
  BracketSlot& slot = *Slot(stage, place);
  slot.time = RandomFloat(random, kShotMin, kShotMax);
  if (platform::Control* talk = Find(Key("talk_", stage, place))) talk->PlayAnimation(kTalk, false);
  platform::Control* text = Find(Key("text_", stage, place));
  platform::Control* count = Find(Key("ball_", stage, place));
  // A pot picks its line by the balls left: 2 gives jbs_text1, 1 jbs_text4 and 0 jbs_text5. The
  // number shows only above 1, so from 3 balls it reads 2 after the first pot and disappears after
  // the second.
  if (RandomBool(random)) {
    slot.ball -= 1;
    ShowTextId(text, slot.ball > 1 ? "jbs_text1" : slot.ball == 1 ? "jbs_text4" : "jbs_text5");
    if (count != nullptr) count->SetText(std::to_string(slot.ball));
    Show(count, slot.ball > 1);
  } else {
    Show(count, false);
    ShowTextId(text, "jbs_text" + std::to_string(RandomInt(random, 2, 3)));
  }
  // A miss ends here too, as its count is still above 0.
  if (slot.ball > 0) return;
  Advance(stage, place);
  UpdateInfo();
}

void TournamentPage::StartMatch() {
  m_bcanstart = false;
  m_time = 0;
  Event_Close();
  GameMgr& mgr = game_.game_mgr;
  mgr.StartLevel();
  // Written after StartLevel, so the bracket's opponent stands whatever that call leaves in
  // m_otherinfo.
  if (const BracketSlot* opponent = Slot(std::clamp(m_type, 1, kBracketStages), 2);
      opponent != nullptr && opponent->player) {
    mgr.m_otherinfo = *opponent->player;
  }
}

void TournamentPage::UpdateInfo() {
  if (page_ == nullptr) return;
  for (int stage = 1; stage <= kBracketStages; ++stage) {
    const int places = m_tbl_count[static_cast<std::size_t>(stage - 1)];
    for (int place = 1; place <= places; ++place) DrawSlot(stage, place);
    for (int match = 1; match <= places / 2; ++match) DrawMatch(stage, match);
  }
  const LevelData& cup = game_.game_mgr.m_level_data;
  if (platform::Control* prize = Find("tournament_reward")) prize->SetText(CoinText(cup.prize));
  // Only a level with a prize cue and an index from 1 to 4 has a title and picture of its own;
  // others get the general title and the first picture.
  const bool cup_row = !cup.prize_2.empty() && cup.index >= 1 && cup.index <= kCups;
  ShowSymbol(Find("tourna_cup"), "tourna_cup" + std::to_string(cup_row ? cup.index : 1));
  if (platform::Control* title = Find("txt_tourna_title")) {
    if (cup_row) {
      title->SetTextId(cup.name);
    } else {
      title->SetTextId("tourna_title");
    }
  }
  // The champion's stage has a label as well, so the limit is 4 and not the 3 stages that have
  // slots.
  ShowTextId(
      Find("txt_tourna_stage"),
      "tourna_stage" + std::to_string(std::clamp(m_type, 1, static_cast<int>(STAGE_CHAMPION))));
}

void TournamentPage::DrawSlot(int stage, int place) {
  const BracketSlot& slot = *Slot(stage, place);
  const bool filled = slot.player.has_value();
  // The player's slots are filled ahead of time, so it is the stage check that hides his head in a
  // final he has not reached.
  const bool shown = filled && stage <= std::min(m_type, kBracketStages);
  ShowSymbol(Find(Key("head", stage, place)),
             shown ? RecordUserdata::GetHeadIconByIndex(slot.player->head) : kEmptyHead);
  Show(Find(Key("nobody", stage, place)), !filled);
  if (filled) ShowFigure(Find(Key("lv_jb", stage, place)), RecordUserdata::GetLv(slot.player->exp));
  Show(Find(Key("lvbg", stage, place)), shown);
  // The quarter-finals show heads alone.
  platform::Control* name = stage == STAGE_QUARTER ? nullptr : Find(Key("name", stage, place));
  if (name != nullptr) {
    name->SetVisible(shown);
    // The player's name and those of opponents with bnet set are plain text; other names are text
    // ids.
    if (shown && (place == 1 || slot.player->bnet.value_or(false))) {
      name->SetText(slot.player->name);
    } else if (shown) {
      name->SetTextId(slot.player->name);
    }
  }
  // A winner's mark once the stage after his has begun.
  const BracketSlot* next = Slot(stage + 1, PairOf(place));
  // If quarter-finalist 5 took semi-final place 3, from is 5 and the mark goes to 5, not to 6. The
  // final has no next slot and so no mark.
  Show(Find(Key("win", stage, place)),
       filled && m_type > stage && next != nullptr && next->player && next->from == place);
}

bool TournamentPage::Paired(int stage, int match) {
  // Match 2 is places 3 and 4.
  return Slot(stage, 2 * match - 1)->player && Slot(stage, 2 * match)->player;
}

bool TournamentPage::Decided(int stage, int match) {
  const BracketSlot* next = Slot(stage + 1, match);
  return next != nullptr && next->player;
}

void TournamentPage::DrawMatch(int stage, int match) {
  platform::Control* mark = Find(Key("state", stage, match));
  platform::Control* live = Find(Key("ani_box", stage, match));
  Show(live, false);
  if (mark == nullptr) return;
  mark->PlayAnimation("ani_ready", true);
  mark->PauseAnimation(true);
  std::string_view text = stage == STAGE_FINAL ? "tourna_final" : "tourna_semi";
  if (stage == STAGE_QUARTER) text = "tourna_quarter";
  // Stages ahead keep their names; the current one waits until both players of the match are
  // known.
  if (stage == m_type) {
    const bool paired = Paired(stage, match);
    text = paired ? "tourna_start" : "tourna_wait";
    if (paired && live != nullptr) live->PlayAnimation(kLive, true);
  } else if (stage < m_type) {
    // The player's own matches before the current stage are won, or he would not be here.
    const bool own = match == 1;
    // OpenFinal fills the gaps of the quarter-finals, so anything two stages back is over. During
    // the final only match 2 of the semi-finals can still be running.
    const bool over = own || stage < m_type - 1 || Decided(stage, match);
    text = over || m_type > STAGE_FINAL ? "end_text4" : "tourna_match";
  }
  ShowTextId(mark, text);
}

// Both factories hold a reference to the game, which must outlive them.
void RegisterTournamentPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript(std::string(kPage),
                             [&game] { return std::make_unique<TournamentPage>(game); });
  scripts.RegisterPageScript("tournament_wl",
                             [&game] { return std::make_unique<TournamentResultPage>(game); });
}

}  // namespace game
