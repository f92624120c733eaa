/*
 * Enables or disables controls by whether the page they lead to is installed. A Button script is
 * used where the control has one, otherwise the page manager or the control's own input switch.
 */
#include "game/ui/pages/page_links.h"

#include "game/scripts/game.h"
#include "game/ui/controls/button.h"

namespace game {

void EnableLink(Game& game, platform::Control& button, bool enabled) {
  if (auto* push = dynamic_cast<Button*>(button.Script())) {
    push->EnableButton(platform::Value(enabled));
  } else {
    game.ui.EnableButtonObject(button, enabled);
  }
}

void LinkToPage(Game& game, platform::Control* button, std::string_view page) {
  if (button != nullptr) EnableLink(game, *button, game.host.ui.HasPage(page));
}

void LinkPanelToPage(Game& game, platform::Control* panel, platform::Control* hint,
                     std::string_view page) {
  const bool installed = game.host.ui.HasPage(page);
  if (hint != nullptr) hint->SetVisible(installed);
  if (panel == nullptr) return;
  constexpr double kBright = 1;
  if (auto* push = dynamic_cast<Button*>(panel->Script())) {
    // The second argument keeps a disabled panel at full brightness. A panel without a Button
    // script only has its input switched.
    push->EnableButton(platform::Value(installed), platform::Value(kBright));
  } else {
    panel->SetInputEnabled(installed);
  }
}

}  // namespace game
