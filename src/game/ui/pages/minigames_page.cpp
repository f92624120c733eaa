/*
 * Runs the mini-games page, where the wheel, the odd-or-even ring and the chests share one page,
 * one motion and at most one running turn. A start press goes to the shown tab's own starter; once
 * a turn has begun, Update steps the motion frame by frame until it rests, and EndTurn passes the
 * result to that game. m_type is the shown tab, turn_ the game that is moving, and m_bstart locks
 * the controls meanwhile. Changing the tab or closing the page settles a running turn first, so
 * its result is not lost.
 */
#include "game/ui/pages/minigames_page.h"

#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/radio.h"
#include "game/ui/controls/ring.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kOpenAnimation = "ani_iap1";
constexpr std::string_view kModeHub = "gamemodel";
constexpr std::string_view kTurnEndSound = "success";

template <typename Script>
Script* ScriptOf(platform::Control* control) {
  return control == nullptr ? nullptr : dynamic_cast<Script*>(control->Script());
}

void EnableRadio(platform::Control* control, bool enable) {
  if (auto* radio = ScriptOf<RadioButton>(control)) radio->EnableButton(enable);
}

void EnablePush(platform::Control* control, bool enable) {
  if (auto* button = ScriptOf<Button>(control)) button->EnableButton(enable);
}

void CheckRadio(platform::Control* control) {
  if (auto* radio = ScriptOf<RadioButton>(control)) radio->SetCheck(true, false);
}

// Tries both kinds because EventInit numbers radio and push buttons in one loop; a control of
// neither kind is left alone.
void GiveId(platform::Control* control, int id) {
  if (auto* radio = ScriptOf<RadioButton>(control)) radio->SetID(id);
  if (auto* button = ScriptOf<Button>(control)) button->SetID(id);
}

}  // namespace

MiniGames::MiniGames(Game& game) : game_(game), odd_even_(game) {
  // One loop serves the tabs, the chests and the stakes, since all three are numbered from 1 to
  // m_maxtype. Changing the count of one of them means giving it a loop of its own.
  for (int tab = 1; tab <= m_maxtype; ++tab) {
    Bind("rbtn_spin" + std::to_string(tab), &MiniGames::Event_Rbtn);
    Bind("btn_openbox" + std::to_string(tab), &MiniGames::Event_OpenChest);
    Bind("rbtn_choose" + std::to_string(tab), &MiniGames::Event_ChooseCash);
  }
  Bind("btn_startspin1", &MiniGames::Event_StartSpin);
  Bind("btn_startspin2", &MiniGames::Event_StartSpin);
  Bind("rbtn_balltype1", &MiniGames::Event_ChooseBallType);
  Bind("rbtn_balltype2", &MiniGames::Event_ChooseBallType);
  Bind("spin_bg_4", &MiniGames::Event_KeyFrame);
  Bind("btn_close_spin", &MiniGames::Event_Close);
  Bind("btn_return", &MiniGames::Event_Close);
}

platform::Control* MiniGames::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

platform::Control* MiniGames::Numbered(std::string_view prefix, int n, std::string_view suffix) {
  // The parts "txt_spin_tab", 2 and "_on" look up "txt_spin_tab2_on".
  return Find(std::string(prefix) + std::to_string(n) + std::string(suffix));
}

void MiniGames::Show(std::string_view name, bool shown) {
  game::Show(Find(name), shown);
}

int MiniGames::EventInit(platform::Page& page) {
  // This has to come first, as Find answers nullptr for everything until page_ is set.
  page_ = &page;
  for (int id = 1; id <= m_maxtype; ++id) {
    GiveId(Numbered("rbtn_spin", id), id);
    GiveId(Numbered("btn_openbox", id), id);
    GiveId(Numbered("rbtn_choose", id), id);
  }
  GiveId(Find("rbtn_balltype1"), kChooseOdd);
  GiveId(Find("rbtn_balltype2"), kChooseEven);
  wheel_ = ScriptOf<PrizeRing>(Find("win_spin"));
  ring_ = ScriptOf<PrizeRing>(Find("list_spin"));
  ball_template_ = Find("win_ball");
  return 1;
}

void MiniGames::SetType(const Value& first, const Value& /*second*/) {
  const int tab = IdOf(first);
  if (tab < 1 || tab > m_maxtype) return;
  // A parameter outside the tabs has already returned, leaving the last tab. A running turn is
  // settled while m_type still names its own tab.
  if (tab != m_type) SettleTurn();
  m_type = tab;
}

int MiniGames::EventActive(platform::Page& page) {
  open_ = true;
  // The slots are cleared here and not in UpdateInfo, which also runs on a change of tab and would
  // wipe a series in progress.
  ClearSeries();
  TakeTopBar();
  page.Root().PlayAnimation(kOpenAnimation, false);
  UpdateInfo();
  Show("win_guang", false);
  return 1;
}

int MiniGames::EventDeactive(platform::Page& page) {
  // The flag drops before the turn is settled, so whatever the settling calls already finds the
  // page marked as closed.
  open_ = false;
  SettleTurn();
  FlipIfDue();
  StopTurnSound();
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// The bar goes into its slot, or straight into the root when the layout has none. The page's own
// close button is hidden only after that, so it stays when there is no bar.
void MiniGames::TakeTopBar() {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  if (bar == nullptr || page_ == nullptr) return;
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*bar);
  if (auto* redraw = dynamic_cast<Redrawable*>(&bar->Script())) redraw->UpdateInfo();
  Show("btn_close_spin", false);
}

int MiniGames::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Close();
  return 1;
}

int MiniGames::Event_Close(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Close();
  return 1;
}

void MiniGames::Close() {
  // Only the sound ends here; settling a running turn is left to EventDeactive.
  StopTurnSound();
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  game_.ui.OpenWindow(kModeHub);
}

void MiniGames::Update(double dt) {
  // The turn is stepped first, so the lines below already work with the state left by a turn that
  // ends in this frame.
  if (turn_ != Turn::none) Run(dt);
  if (m_type == kWheelTab) {
    ShowFreeTime();
    ShowPrizeLine();
  }
  ShowBallRing();
}

// The ring of balls stands in 3-D over the page; it shows only while nothing covers the page.
void MiniGames::ShowBallRing() {
  const auto windows = game_.host.ui.OpenPages(platform::Layer::kWindow);
  // The last open window counts as the top one. The test for an empty list must stay in front of
  // back().
  const bool on_top = !windows.empty() && windows.back() == page_;
  Show("list_spin", on_top && m_type == kOddEvenTab);
}

int MiniGames::Event_Rbtn(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const int tab = IdOf(p0);
  if (tab < 1 || tab > m_maxtype) return 1;
  // The old tab's turn is finished before the lock, the motion and m_type are reset for the new
  // one. Pressing the tab already shown runs the same steps.
  SettleTurn();
  FlipIfDue();
  m_bstart = false;
  motion_.Stop();
  m_type = tab;
  UpdateInfo();
  return 1;
}

void MiniGames::UpdateInfo() {
  if (page_ == nullptr) return;
  Show("spin1reward", false);
  CheckRadio(Numbered("rbtn_spin", m_type));
  CheckRadio(Numbered("rbtn_balltype", odd_even_.m_single_or_double));
  CheckRadio(Numbered("rbtn_choose", odd_even_.m_choosecash_type));
  for (int tab = 1; tab <= m_maxtype; ++tab) {
    game::Show(Numbered("win_spin", tab), tab == m_type);
    game::Show(Numbered("txt_spin_tab", tab, "_on"), tab == m_type);
    game::Show(Numbered("txt_spin_tab", tab), tab != m_type);
  }
  ShowParity();
  if (m_type == kWheelTab) UpdateType1();
  if (m_type == kOddEvenTab) UpdateType2();
  if (m_type == kChestTab) UpdateType3();
  // This comes last and follows m_bstart, so a redraw in the middle of a turn leaves the controls
  // locked.
  EnableButton(!m_bstart);
}

void MiniGames::EnableButton(bool enable) {
  EnableRadio(Find("rbtn_balltype1"), enable);
  EnableRadio(Find("rbtn_balltype2"), enable);
  EnablePush(Find("btn_startspin1"), enable);
  EnablePush(Find("btn_startspin2"), enable);
  for (int id = 1; id <= m_maxtype; ++id) {
    EnableRadio(Numbered("rbtn_spin", id), enable);
    // The stakes need a second condition: even with no turn running they stay off while odd_even_
    // does not allow a choice.
    EnableRadio(Numbered("rbtn_choose", id), enable && odd_even_.CanChooseCash());
  }
}

// The start press of either tab; a press while a turn runs does nothing.
int MiniGames::Event_StartSpin(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  Show("spin1reward", false);
  if (m_bstart) return 1;
  FlipIfDue();
  // The motion is reduced before the starter runs, because BeginTurn gives the same motion its new
  // target. On the chests' tab neither starter is called.
  motion_.Reduce();
  if (m_type == kWheelTab) StartWheelPress();
  if (m_type == kOddEvenTab) StartRingPress();
  return 1;
}

void MiniGames::BeginTurn(Turn turn, double target, std::string_view sound) {
  turn_ = turn;
  motion_.Start(target);
  // m_channel holds a single sound, so the old one is stopped before the new one takes its place;
  // otherwise nothing could stop it any more.
  StopTurnSound();
  m_channel = game_.audio.PlaySound(sound, true);
  m_bstart = true;
  EnableButton(false);
  Show("win_jiantou", false);
  Show("win_guang", false);
}

void MiniGames::Run(double dt) {
  const bool ended = motion_.Step(dt);
  // The last step is drawn before the check for the end, so the ring stands at its final angle
  // when the result appears. The end sound is not kept in m_channel and so is not cut off by
  // StopTurnSound.
  if (turn_ == Turn::wheel) DrawWheel();
  if (turn_ == Turn::ring) DrawRing();
  if (!ended) return;
  StopTurnSound();
  game_.audio.PlaySound(kTurnEndSound);
  EndTurn();
}

// The result of the turn that has just come to rest, paid once.
void MiniGames::EndTurn() {
  const Turn ended = turn_;
  // Cleared before the result is handled, so a SettleTurn reached from there finds no turn and
  // cannot apply the result twice.
  turn_ = Turn::none;
  m_bstart = false;
  if (ended == Turn::wheel) SpinOver();
  if (ended == Turn::ring) GuessOver();
}

void MiniGames::SettleTurn() {
  if (turn_ == Turn::none) return;
  // One step longer than the whole turn brings the motion to its end at once: a duration of 5
  // gives a step of 6. The end sound is left out.
  if (motion_.Turning()) motion_.Step(motion_.Duration() + 1);
  StopTurnSound();
  EndTurn();
}

void MiniGames::StopTurnSound() {
  if (!m_channel) return;
  game_.audio.StopSound(*m_channel);
  // Emptying the channel turns a second call into a no-op, which matters because several paths
  // stop the sound twice.
  m_channel.reset();
}

}  // namespace game
