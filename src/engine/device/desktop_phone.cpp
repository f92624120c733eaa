#include "engine/device/desktop_phone.h"

#include <string>

namespace engine {

bool DesktopPhone::Request(platform::SystemEvent event) {
  using platform::SystemEvent;
  const int code = static_cast<int>(event);
  switch (event) {
    case SystemEvent::SE_EXIT:
    case SystemEvent::SE_FINISH_GAME:
      log_.Print("phone: leave the game");
      if (on_exit_) on_exit_();
      return false;
    case SystemEvent::SE_NET_AVAILABLE:
      return true;
    case SystemEvent::SE_VIDEO_AVAILABLE:
      return video_ready_;
    case SystemEvent::SE_GRAPHICS_LEVEL_0:
    case SystemEvent::SE_GRAPHICS_LEVEL_1:
    case SystemEvent::SE_GRAPHICS_LEVEL_2:
      graphics_level_ = code - static_cast<int>(SystemEvent::SE_GRAPHICS_LEVEL_0);
      return false;
    default:
      log_.Print("phone: request " + std::to_string(code));
      return false;
  }
}

}  // namespace engine
