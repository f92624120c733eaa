/*
 * Runs the timed splash and the exit question, and registers the builders for the front page
 * scripts. The splash reads its follow-up window when activated, then counts time in Update until
 * it closes itself and opens that window. The exit dialog acts on clicks and the back key, passing
 * the player's choice to the host's ui or phone service.
 */
#include "game/ui/pages/front_pages.h"

#include <memory>

#include "game/scripts/game.h"
#include "game/ui/controls/properties.h"
#include "game/ui/pages/pages.h"

namespace game {

int SplashPage::EventActive(platform::Page& page) {
  m_nextwindow = PropertyText(page.Properties(), "nextwindow", "");
  m_flag = true;
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

void SplashPage::Update(double dt) {
  // The time is tested before dt is added, so the page closes on the first update that starts with
  // at least 3 seconds counted. m_flag allows one close per activation; as m_time keeps its value,
  // a later activation of the same object closes on its first update.
  if (m_time >= kShowSeconds && m_flag) {
    m_flag = false;
    game_.host.ui.Close(*page_);
    if (!m_nextwindow.empty()) game_.ui.OpenWindow(m_nextwindow);
    return;
  }
  m_time += dt;
}

ExitDialog::ExitDialog(Game& game) : game_(game) {
  Bind("btn_sureleave_1", &ExitDialog::Event_Exit);
  Bind("btn_close_quitgame_2", &ExitDialog::Event_Close);
  Bind("btn_close", &ExitDialog::Event_Close);
}

int ExitDialog::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

int ExitDialog::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int ExitDialog::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  game_.host.ui.Close(*page_);
  return 1;
}

int ExitDialog::Event_Exit(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (!IsClick(message)) return 1;
  // The dialog stays: the phone ends the game, or answers nothing and leaves the choice open.
  game_.host.phone.Request(game_.channel.m_channel == "android_my"
                               ? platform::SystemEvent::SE_FINISH_GAME
                               : platform::SystemEvent::SE_EXIT);
  return 1;
}

int ExitDialog::Event_Close(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsClick(message)) game_.host.ui.Close(*page_);
  return 1;
}

void RegisterFrontPages(platform::UiScripts& scripts, Game& game) {
  // The builders hold game by reference, so it must outlive the registrations.
  scripts.RegisterPageScript("tklogo", [&game] { return std::make_unique<SplashPage>(game); });
  scripts.RegisterPageScript("linkpage", [&game] { return std::make_unique<LinkScreen>(game); });
  scripts.RegisterPageScript("mainmenu", [&game] { return std::make_unique<MainMenu>(game); });
  scripts.RegisterPageScript("exit", [&game] { return std::make_unique<ExitDialog>(game); });
}

}  // namespace game
