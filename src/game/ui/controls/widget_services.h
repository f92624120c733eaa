#pragma once
// The host services a widget needs, handed to each widget script when it is made. Every service
// outlives every widget.

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace game {

struct WidgetServices {
  platform::Clock& clock;
  platform::AudioService& audio;
  platform::UiManager& ui;
  platform::Log& log;
};

}  // namespace game
