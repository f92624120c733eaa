#pragma once
// The phone bridge and the store on a desktop: each request is carried out as far as a desktop
// can, or logged. What a phone asks of its user (typing a text, paying, watching a video) opens a
// sheet of the device above the game; one sheet stands at a time, and its answer goes out through
// the answers the host hands over. What a phone tells its user in passing (a backup made) is a
// notice, shown for a few seconds without holding the game up.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/cloud_backup.h"
#include "engine/device/desktop_identity.h"
#include "engine/device/device_settings.h"
#include "engine/device/gift_codes.h"
#include "platform/log.h"
#include "platform/phone.h"
#include "platform/store.h"

namespace engine {

// A sheet of the device, open until it is answered.
struct PhoneSheet {
  enum class Kind { kTextEntry, kPurchase, kVideo };
  Kind kind = Kind::kTextEntry;
  // What asked for a text: a gift code, a new name, a chat line or a phone number.
  platform::SystemEvent request = platform::SystemEvent::SE_CHARGE;
  int product = 0;          // a purchase's product
  double seconds_left = 0;  // of a video, which grants only when it runs out
  std::string text;         // typed so far, UTF-8
  std::string composition;  // what an input method is composing, not yet typed
  std::string message;      // the text id of why the last answer was refused, or empty
};

// A word to the player that needs no answer; it goes by itself.
struct PhoneNotice {
  std::string text_id;
  double seconds_left = 0;
};

// Where the answers of the sheets go; an empty one drops its answer with a log line.
struct PhoneAnswers {
  std::function<void(std::string_view kind, double amount)> gift;  // a gift code's grant
  std::function<void(std::string_view name)> renamed;
  std::function<void(std::string_view line)> talk;
  std::function<void()> video_watched;
  std::function<void(int product)> purchased;  // no money is charged
};

// The parts of the device that requests and sheets act on; each may be absent.
struct DeviceParts {
  DesktopIdentity* identity = nullptr;  // takes a new name and keeps it
  GiftCodeBook* gift_codes = nullptr;   // pays each code once
  CloudBackup* cloud = nullptr;         // the backup file
};

class DesktopPhone final : public platform::PhoneBridge, public platform::Store {
 public:
  static constexpr double kVideoSeconds = 5;
  static constexpr double kNoticeSeconds = 4;
  static constexpr int kMaxTypedLength = 120;  // characters; a name is refused above 16

  // `on_exit` runs when the game asks to leave.
  DesktopPhone(platform::Log& log, std::function<void()> on_exit)
      : log_(log), on_exit_(std::move(on_exit)), own_codes_({}, log) {}

  bool Request(platform::SystemEvent event) override;
  void RequestPurchase(int product_id) override;

  // The graphics level last asked for, 0 to 2.
  int GraphicsLevel() const { return graphics_level_; }
  void SetVideoReady(bool ready) { video_ready_ = ready; }
  void SetAnswers(PhoneAnswers answers) { answers_ = std::move(answers); }
  void Attach(DeviceParts parts) { parts_ = parts; }
  // The codes for a phone without a gift-code book of its own: redeemed for this run only.
  void SetGiftCodes(std::map<std::string, GiftCode, std::less<>> codes) {
    own_codes_.SetCodes(std::move(codes));
  }

  // The sheet waiting for an answer, or nothing.
  const std::optional<PhoneSheet>& Sheet() const { return sheet_; }
  const std::optional<PhoneNotice>& Notice() const { return notice_; }
  // Runs a video and a notice on; seconds.
  void Update(double dt);
  // Answers the open sheet with yes (a text entry takes `text`); an error text when it cannot,
  // and the sheet stays, telling why when the player can mend it. A video cannot be accepted: it
  // grants by running out.
  std::string Accept(std::string_view text);
  // The same with what was typed on the sheet.
  std::string AcceptTyped();
  // Closes the open sheet; nothing is granted. An error text when none is open.
  std::string Decline();

  // Typing on an open text entry, as UTF-8 from the keyboard, an input method or the clipboard:
  // what is not printable is left out, a line break becomes a blank, and the text stops at
  // kMaxTypedLength characters. Typing ends a composition.
  void Type(std::string_view utf8);
  // What the input method is composing now; empty when it ended.
  void Compose(std::string_view utf8);
  // Takes away the last character typed (not the last byte).
  void Backspace();

 private:
  void Open(PhoneSheet sheet);
  void Tell(std::string text_id);
  std::string AcceptText(std::string_view text);
  std::string Refuse(std::string text_id, std::string error);
  GiftCodeBook& Codes() { return parts_.gift_codes != nullptr ? *parts_.gift_codes : own_codes_; }

  platform::Log& log_;
  std::function<void()> on_exit_;
  PhoneAnswers answers_;
  DeviceParts parts_;
  GiftCodeBook own_codes_;
  std::optional<PhoneSheet> sheet_;
  std::optional<PhoneNotice> notice_;
  int graphics_level_ = 0;
  bool video_ready_ = true;  // the desktop's video is the sheet itself, always at hand
};

}  // namespace engine
