// The power bar, the fine-aim wheel and the spin picker.

#include <memory>

#include "game/ui/pages/aim_wheel.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/power_bar.h"
#include "game/ui/pages/spin_picker.h"

namespace game {

// The factories capture game by reference, so it must outlive scripts. The spin picker needs both
// of its entries: the face is a control script, and it looks for SpinPickerPage on its owner page
// to close it.
void RegisterShotControls(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterControlScript("scrollbarcue",
                                [&game] { return std::make_unique<PowerBar>(game); });
  scripts.RegisterControlScript("ruler", [&game] { return std::make_unique<AimWheel>(game); });
  scripts.RegisterControlScript("offset_control",
                                [&game] { return std::make_unique<SpinPicker>(game); });
  scripts.RegisterPageScript("offset_control_page",
                             [&game] { return std::make_unique<SpinPickerPage>(game); });
}

}  // namespace game
