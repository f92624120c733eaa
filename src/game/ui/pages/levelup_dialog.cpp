/*
 * Shows the reward and the level handed over by SetType and pays the reward a second time when a
 * rewarded video ends. A click on the video button only requests the video; the payment comes
 * later through Video. One flag, m_bcan_double, links the two: each activation raises it, the
 * payment lowers it, and Draw reads it to choose between the offer and the note that the coins
 * were doubled.
 */
#include "game/ui/pages/levelup_dialog.h"

#include "game/scripts/game.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "lvupbox";

}  // namespace

LevelUpDialog::LevelUpDialog(Game& game) : game_(game) {
  Bind("btn_close_levelup", &LevelUpDialog::Event_Close);
  Bind("btn_video_more", &LevelUpDialog::Event_Video);
}

platform::Control* LevelUpDialog::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// Only stores the values; Draw puts them on the page at the next activation or size change.
void LevelUpDialog::SetType(const platform::Value& first, const platform::Value& second) {
  m_type = platform::AsNumber(first);
  m_lv = IdOf(second);
}

int LevelUpDialog::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  m_bcan_double = true;
  Draw();
  return 1;
}

int LevelUpDialog::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int LevelUpDialog::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kPage);
  return 1;
}

void LevelUpDialog::Draw() {
  ShowFigure(Find("st_levelupreward"), m_type);
  ShowFigure(Find("st_uplv"), m_lv);
  // Asked at every Draw, so the button appears only while the phone has a video and the offer is
  // unpaid.
  const bool ready = game_.host.phone.Request(platform::SystemEvent::SE_VIDEO_AVAILABLE);
  Show(Find("btn_video_more"), ready && m_bcan_double);
  Show(Find("txt_lvup_doubled"), !m_bcan_double);
}

// The offer stands until it is paid, also once the dialog is closed while the video plays; a
// second video that ends pays nothing.
void LevelUpDialog::Video() {
  if (!m_bcan_double) return;
  // Lowered before the coins are added. With m_type at 500 the first call adds 500, and later
  // calls return above until the dialog is activated again.
  m_bcan_double = false;
  game_.currency.AddCash(m_type, true);
  Show(Find("btn_video_more"), false);
  Show(Find("txt_lvup_doubled"), true);
}

int LevelUpDialog::Event_Close(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

int LevelUpDialog::Event_Video(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (!IsClick(message)) return 1;
  // Notes which offer the video belongs to, and is set before the request so that it already
  // stands when the video ends.
  game_.g_video = kVideoLevelUp;
  game_.host.phone.Request(platform::SystemEvent::SE_VIDEO);
  return 1;
}

}  // namespace game
