/*
 * Runs the small menu dialogs on top of SmallDialog, which holds the page, plays the animations
 * and closes on the back key. Each constructor binds button names to handlers, and those handlers
 * act only on a click message. Where a button or radio has to be changed, ScriptOf reaches the
 * script attached to its control. The tab page keeps its state in m_type: SetType fills it from
 * the opener or from a radio's message, and ShowTab draws it.
 */
#include "game/ui/pages/system_dialogs.h"

#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/radio.h"

namespace game {
namespace {

// Null for a missing control and for one whose script is of another type, so callers skip either
// case with one test.
template <typename Script>
Script* ScriptOf(platform::Control* control) {
  return control == nullptr ? nullptr : dynamic_cast<Script*>(control->Script());
}

std::string Numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

}  // namespace

void ClosePage(Game& game, platform::Page* page) {
  if (page != nullptr) game.host.ui.Close(*page);
}

// ---------------------------------------------------------------------------------------------

AnnouncementDialog::AnnouncementDialog(Game& game) : SmallDialog(game) {
  Bind("btn_close_rank_2", &AnnouncementDialog::Event_Close);
}

int AnnouncementDialog::EventActive(platform::Page& page) {
  // This override replaces the base's, so the base has to be called by name or the opening
  // animation is not played.
  SmallDialog::EventActive(page);
  ShowImage();
  return 1;
}

void AnnouncementDialog::ShowImage() {
  if (platform::Control* image = Find("ph_text1_7")) image->SetSymbol(kImage);
}

// ---------------------------------------------------------------------------------------------

CloudDialog::CloudDialog(Game& game) : SmallDialog(game) {
  Bind("btn_icloud_save", &CloudDialog::Event_Save);
  Bind("btn_icloud_restore", &CloudDialog::Event_Restore);
  Bind("btn_close_icloud", &CloudDialog::Event_Close);
}

int CloudDialog::EventInit(platform::Page& page) {
  page_ = &page;
  m_btn_save = page.Root().FindChild("btn_icloud_save");
  m_btn_restore = page.Root().FindChild("btn_icloud_restore");
  return 1;
}

int CloudDialog::Event_Save(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsSystemClick(message)) Request(platform::SystemEvent::SE_CLOUD_SAVE);
  return 1;
}

int CloudDialog::Event_Restore(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsSystemClick(message)) Request(platform::SystemEvent::SE_CLOUD_RESTORE);
  return 1;
}

// The phone carries the request out and answers nothing here.
void CloudDialog::Request(platform::SystemEvent event) {
  game_.host.phone.Request(event);
  // Either request turns off both buttons, so a save also rules out a later restore.
  for (platform::Control* control : {m_btn_save, m_btn_restore}) {
    if (Button* button = ScriptOf<Button>(control)) button->EnableButton(false);
  }
}

// ---------------------------------------------------------------------------------------------

RateDialog::RateDialog(Game& game) : SmallDialog(game) {
  Bind("btn_rate_now", &RateDialog::Event_RateNow);
  Bind("btn_close_pinglun", &RateDialog::Event_Close);
}

int RateDialog::Event_RateNow(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (!IsSystemClick(message)) return 1;
  Close();
  game_.record_userdata.Rate();
  return 1;
}

// ---------------------------------------------------------------------------------------------

GeneralThreePage::GeneralThreePage(Game& game) : SmallDialog(game) {
  // The three radios share one handler, which learns the tab from the message's first parameter.
  // Tabs count from 1, in the control names as in m_type.
  for (int tab = 1; tab <= kTabs; ++tab)
    Bind(Numbered("rbtn_", tab), &GeneralThreePage::Event_Rbtn);
  Bind("btn_close", &GeneralThreePage::Event_Close);
}

int GeneralThreePage::EventInit(platform::Page& page) {
  page_ = &page;
  for (int tab = 1; tab <= kTabs; ++tab) {
    if (auto* radio = ScriptOf<RadioButton>(Find(Numbered("rbtn_", tab)))) radio->SetID(tab);
  }
  return 1;
}

void GeneralThreePage::SetType(const platform::Value& first, const platform::Value&) {
  const double tab = platform::AsNumber(first);
  // Takes only a whole number from 1 to kTabs: 2 is accepted, while 0, 2.5 and 4 leave the former
  // tab in place. The range is tested before the cast, so a huge value or a NaN never reaches it.
  if (tab >= 1 && tab <= kTabs && tab == static_cast<int>(tab)) m_type = static_cast<int>(tab);
}

int GeneralThreePage::EventActive(platform::Page& page) {
  SmallDialog::EventActive(page);
  // Draws whatever m_type holds: the opener's tab, or the tab from before if the opener gave no
  // valid one.
  ShowTab();
  return 1;
}

int GeneralThreePage::Event_Rbtn(std::string_view message, const platform::Value& p0,
                                 const platform::Value& p1) {
  if (!IsSystemClick(message)) return 1;
  SetType(p0, p1);
  ShowTab();
  return 1;
}

void GeneralThreePage::ShowTab() {
  for (int tab = 1; tab <= kTabs; ++tab) {
    const bool shown = tab == m_type;
    if (shown) {
      // Only the shown tab's radio is set; the others are not touched here.
      if (auto* radio = ScriptOf<RadioButton>(Find(Numbered("rbtn_", tab))))
        radio->SetCheck(true, false);
    }
    if (platform::Control* pane = Find(Numbered("win_type_", tab))) {
      pane->SetVisible(shown);
      // The shown pane is moved to the origin, so the panes may lie side by side in the layout and
      // still appear in the same place.
      if (shown) pane->SetClientPosition({0, 0});
    }
  }
}

}  // namespace game
