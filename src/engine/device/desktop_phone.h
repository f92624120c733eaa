#pragma once
// The phone bridge on a desktop: each request is carried out as far as a desktop can, or logged.

#include <functional>

#include "platform/log.h"
#include "platform/phone.h"

namespace engine {

class DesktopPhone final : public platform::PhoneBridge {
 public:
  // `on_exit` runs when the game asks to leave.
  DesktopPhone(platform::Log& log, std::function<void()> on_exit)
      : log_(log), on_exit_(std::move(on_exit)) {}

  bool Request(platform::SystemEvent event) override;

  // The graphics level last asked for, 0 to 2.
  int GraphicsLevel() const { return graphics_level_; }
  void SetVideoReady(bool ready) { video_ready_ = ready; }

 private:
  platform::Log& log_;
  std::function<void()> on_exit_;
  int graphics_level_ = 0;
  bool video_ready_ = false;
};

}  // namespace engine
