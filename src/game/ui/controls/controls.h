#pragma once
// The widget toolkit's scripts, registered under the names that layouts give them.

#include "game/ui/controls/widget_services.h"
#include "platform/host.h"
#include "platform/ui.h"

namespace game {

void RegisterControls(platform::UiScripts& scripts, const WidgetServices& services);

// The widgets' services taken from the host's.
inline WidgetServices WidgetServicesOf(platform::Services& host) {
  return {host.clock, host.audio, host.ui, host.log};
}

}  // namespace game
