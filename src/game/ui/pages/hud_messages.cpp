// What the match manager and the lesson nodes show on the match screen.

#include <string>

#include "game/graph/entities/ent_tutorial.h"
#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/hud_page.h"

namespace game {

void HudPage::EnableSpinButton(bool enabled) {
  if (btn_hit_offset_ == nullptr) return;
  if (auto* button = dynamic_cast<Button*>(btn_hit_offset_->Script()))
    button->EnableButton(enabled);
}

void HudPage::ShowLRBar(bool shown) {
  if (auto* tutorial = dynamic_cast<TutorialNode*>(game_.game_mgr.ent_tutorial)) {
    // The cue swings by itself until the player first takes it; the wheel stays out of the lesson.
    if (tutorial->tutorial_step == 0) return;
    Show(touch_, shown);
    EnableSpinButton(shown);
    return;
  }
  Show(touch_, shown);
  Show(ruler_, shown);
  EnableSpinButton(shown);
}

// Shows one rule text, or two in turn on the same label. The first plays at once; the second waits
// in m_info2 until the animation ends and GameInfoAnimOver puts it up.
void HudPage::ShowGameInfo(std::string_view info1, std::optional<std::string_view> info2) {
  game_.host.log.Print("game: rule " + std::string(info1));
  if (label_game_info_ == nullptr) return;
  if (!label_game_info_->IsVisible()) label_game_info_->SetVisible(true);
  // The text is copied because it is needed after this call returns, when the caller's view may no
  // longer be valid. Without a second text it is emptied, so an end callback left from an earlier
  // pair finds nothing to show.
  m_info2 = info2 ? std::optional<std::string>(std::string(*info2)) : std::nullopt;
  label_game_info_->PlayAnimation("ani_in_out", false);
  if (info2) label_game_info_->OnAnimationEnd([this] { GameInfoAnimOver(); });
  if (dt_game_info_ != nullptr) dt_game_info_->SetTextId(info1);
}

void HudPage::GameInfoAnimOver() {
  if (!m_info2) return;
  label_game_info_->PlayAnimation("ani_in_out", false);
  if (dt_game_info_ != nullptr) dt_game_info_->SetTextId(*m_info2);
  // Clearing the callback keeps the end of the second text from coming back here. m_info2 is reset
  // only after its text has been handed over.
  label_game_info_->OnAnimationEnd({});
  m_info2.reset();
}

void HudPage::SetTimeText(int seconds) {
  if (time_ == nullptr) return;
  // 0 is still shown as a time; -1 and anything below hides the clock.
  time_->SetVisible(seconds > -1);
  if (seconds > -1) time_->SetText(std::to_string(seconds));
}

// Sets the ring of the player whose order matches the current player's to the share of time left,
// and the other to 0. With used at 0.25 the active ring stands at 0.75.
void HudPage::UpdatePlayerTime(double used) {
  const GameMgr& mgr = game_.game_mgr;
  if (mgr.m_curPlayerInfo == nullptr) return;
  for (int slot = 1; slot <= 2; ++slot) {
    platform::Control* ring = rings_[static_cast<std::size_t>(slot - 1)];
    const PlayerInfo* player = Slot(slot);
    if (ring == nullptr || player == nullptr) continue;
    ring->SetRelativeTime(player->order == mgr.m_curPlayerInfo->order ? 1 - used : 0);
  }
}

void HudPage::EnterBall(int combo) {
  game_.audio.PlaySound("combo");
  if (win_enternum_ == nullptr) return;
  win_enternum_->SetVisible(true);
  // The count is drawn as a picture chosen by name: a combo of 3 uses "csnum3".
  if (s_entercount_ != nullptr) s_entercount_->SetSymbol("csnum" + std::to_string(combo));
  win_enternum_->PlayAnimation("ani_hit", false);
  // The callback captures a copy of the pointer, so it hides the very control whose animation
  // ended without reaching through the page.
  platform::Control* counter = win_enternum_;
  counter->OnAnimationEnd([counter] { counter->SetVisible(false); });
}

void HudPage::ChooseSide(int side) {
  if (win_chooseballtype_ == nullptr) return;
  win_chooseballtype_->SetVisible(true);
  win_chooseballtype_->PlayAnimation("ani_hua", false);
  // Any side other than SIDE_SMALL is shown as stripes.
  const bool solids = side == SIDE_SMALL;
  if (cs1_2_ != nullptr) cs1_2_->SetSymbol(solids ? "cs2" : "cs1");
  if (txt_group_ != nullptr)
    txt_group_->SetTextId(solids ? "hud_group_solids" : "hud_group_stripes");
}

void HudPage::ShowHint(platform::Control* hint) {
  if (hint == nullptr) return;
  hint->SetVisible(true);
  hint->PlayAnimation("ani_tut", false);
}

void HudPage::PlaceHint(platform::Control* hint, std::string_view image, std::string_view text) {
  // The hint stays on its layout spot over the table: the scene service tells the game no
  // object's place on the screen.
  ShowHint(hint);
  // ShowHint accepts null and just returns, so the pointer has to be tested again before its
  // children are searched.
  if (hint == nullptr) return;
  if (platform::Control* picture = hint->FindChild("gd_game_spin_1")) picture->SetSymbol(image);
  if (platform::Control* words = hint->FindChild("txt_tut_move")) words->SetTextId(text);
}

void HudPage::ShowTutMoveBall() {
  PlaceHint(ani_tut_move_ball_, "gd_game_move_ball", "hud_tip_move");
}

// The argument is ignored. This hint shares its control with ShowTutMoveBall, so whichever is
// called later replaces the other's picture and text.
void HudPage::ShowTraningArea(std::string_view) {
  PlaceHint(ani_tut_move_ball_, "gd_arear", "hud_tip_area");
}

void HudPage::ShowTutCueBar() {
  ShowHint(ani_cue_bar_tut_);
}

void HudPage::ShowTutSpin() {
  ShowHint(ani_spin_tut_);
}

void HudPage::ShowTutHead() {
  ShowHint(ani_head_tut_);
}

// The flag is inverted for Show. Passing false asks for all five controls to be shown, whatever
// state each had before they were hidden.
void HudPage::HideAll(bool hidden) {
  for (platform::Control* control : {bool_bar_, options_panel_, touch_, ruler_, btn_hit_offset_})
    Show(control, !hidden);
}

void HudPage::ShowOptionsPanel(bool shown) {
  Show(options_panel_, shown);
}

void HudPage::ShowOffsetBtn(bool shown) {
  Show(btn_hit_offset_, shown);
}

void HudPage::ShowHandOffset(bool shown) {
  if (ani_hand_offset_ == nullptr) return;
  ani_hand_offset_->SetVisible(shown);
  if (shown) ani_hand_offset_->PlayAnimation("ani_hand", true);
}

void HudPage::SetTutorialText(std::string_view text_id) {
  if (m_label_tutorial_text == nullptr) return;
  m_label_tutorial_text->SetVisible(true);
  if (dt_tutorial_text_ != nullptr) {
    // An empty id blanks the words directly instead of being used as a text id; the label still
    // appears and plays its animation.
    if (text_id.empty()) {
      dt_tutorial_text_->SetText("");
    } else {
      dt_tutorial_text_->SetTextId(text_id);
    }
  }
  m_label_tutorial_text->PlayAnimation("ani_txt_in", false);
}

void HudPage::PlayCueHandAnim(int upward) {
  if (m_anim_hand_cue == nullptr) return;
  m_anim_hand_cue->SetVisible(true);
  // Only the value 1 selects the upward animation; any other number plays the plain one.
  m_anim_hand_cue->PlayAnimation(upward == 1 ? "ani_hand_cue_up" : "ani_hand_cue", false);
}

void HudPage::ShowPowerHandAnim(bool shown) {
  Show(anim_hand_power_, shown);
}

// Starts the animation without changing visibility, which is left to ShowPowerHandAnim.
void HudPage::PlayPowerHandAnim() {
  if (anim_hand_power_ != nullptr) anim_hand_power_->PlayAnimation("ani_hand_cue", true);
}

}  // namespace game
