#include "engine/device/desktop_phone.h"

#include <string>

namespace engine {

using platform::SystemEvent;

bool DesktopPhone::Request(SystemEvent event) {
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
    case SystemEvent::SE_VIDEO:
      if (!video_ready_) {
        log_.Print("phone: no video to show");
        return false;
      }
      Open({PhoneSheet::Kind::kVideo, event, 0, kVideoSeconds});
      return false;
    case SystemEvent::SE_CHARGE:
    case SystemEvent::SE_UPDATE_USERNAME:
    case SystemEvent::SE_TALK:
    case SystemEvent::SE_INPUT_PHONE:
      Open({PhoneSheet::Kind::kTextEntry, event, 0, 0});
      return false;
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

void DesktopPhone::RequestPurchase(int product_id) {
  Open({PhoneSheet::Kind::kPurchase, SystemEvent::SE_CHARGE, product_id, 0});
}

void DesktopPhone::Open(PhoneSheet sheet) {
  if (sheet_) {
    log_.Print("phone: a sheet is open already; the new request is dropped");
    return;
  }
  sheet_ = sheet;
}

void DesktopPhone::Update(double dt) {
  if (!sheet_ || sheet_->kind != PhoneSheet::Kind::kVideo) return;
  sheet_->seconds_left -= dt;
  if (sheet_->seconds_left > 0) return;
  sheet_.reset();
  log_.Print("phone: the video ran out");
  if (answers_.video_watched) answers_.video_watched();
}

std::string DesktopPhone::Accept(std::string_view text) {
  if (!sheet_) return "no sheet is open";
  const PhoneSheet sheet = *sheet_;
  switch (sheet.kind) {
    case PhoneSheet::Kind::kVideo:
      return "a video grants only when it runs out";
    case PhoneSheet::Kind::kPurchase:
      sheet_.reset();
      log_.Print("phone: product " + std::to_string(sheet.product) + " taken; nothing is charged");
      if (answers_.purchased) answers_.purchased(sheet.product);
      return {};
    case PhoneSheet::Kind::kTextEntry:
      break;
  }
  return AcceptText(sheet.request, text);
}

std::string DesktopPhone::AcceptText(SystemEvent request, std::string_view text) {
  if (text.empty() && request != SystemEvent::SE_CHARGE) return "the sheet needs a text";
  sheet_.reset();
  switch (request) {
    case SystemEvent::SE_CHARGE: {
      const auto code = gift_codes_.find(text);
      if (code == gift_codes_.end()) {
        log_.Print("phone: no such gift code");
      } else if (answers_.gift) {
        answers_.gift(code->second.kind, code->second.amount);
      }
      break;
    }
    case SystemEvent::SE_UPDATE_USERNAME:
      if (answers_.renamed) {
        answers_.renamed(text);
      } else {
        log_.Print("phone: nothing takes the new name");
      }
      break;
    case SystemEvent::SE_TALK:
      if (answers_.talk) answers_.talk(text);
      break;
    default:
      // A phone number is the player's own: it stays out of the log.
      log_.Print("phone: a phone number was entered");
      break;
  }
  return {};
}

std::string DesktopPhone::Decline() {
  if (!sheet_) return "no sheet is open";
  sheet_.reset();
  log_.Print("phone: the sheet was declined");
  return {};
}

}  // namespace engine
