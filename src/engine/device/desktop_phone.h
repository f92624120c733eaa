#pragma once
// The phone bridge and the store on a desktop: each request is carried out as far as a desktop
// can, or logged. What a phone asks of its user (typing a text, paying, watching a video) opens a
// sheet of the device above the game; one sheet stands at a time, and its answer goes out through
// the answers the host hands over.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
};

// Where the answers of the sheets go; an empty one drops its answer with a log line.
struct PhoneAnswers {
  std::function<void(std::string_view kind, double amount)> gift;  // a gift code's grant
  std::function<void(std::string_view name)> renamed;
  std::function<void(std::string_view line)> talk;
  std::function<void()> video_watched;
  std::function<void(int product)> purchased;  // no money is charged
};

// What a gift code grants: "crystal", or coins under any other kind.
struct GiftCode {
  std::string kind;
  double amount = 0;
};

class DesktopPhone final : public platform::PhoneBridge, public platform::Store {
 public:
  static constexpr double kVideoSeconds = 5;

  // `on_exit` runs when the game asks to leave.
  DesktopPhone(platform::Log& log, std::function<void()> on_exit)
      : log_(log), on_exit_(std::move(on_exit)) {}

  bool Request(platform::SystemEvent event) override;
  void RequestPurchase(int product_id) override;

  // The graphics level last asked for, 0 to 2.
  int GraphicsLevel() const { return graphics_level_; }
  void SetVideoReady(bool ready) { video_ready_ = ready; }
  void SetAnswers(PhoneAnswers answers) { answers_ = std::move(answers); }
  void SetGiftCodes(std::map<std::string, GiftCode, std::less<>> codes) {
    gift_codes_ = std::move(codes);
  }

  // The sheet waiting for an answer, or nothing.
  const std::optional<PhoneSheet>& Sheet() const { return sheet_; }
  // Runs a video on; seconds.
  void Update(double dt);
  // Answers the open sheet with yes (a text entry takes `text`); an error text when it cannot,
  // and the sheet stays. A video cannot be accepted: it grants by running out.
  std::string Accept(std::string_view text);
  // Closes the open sheet; nothing is granted. An error text when none is open.
  std::string Decline();

 private:
  void Open(PhoneSheet sheet);
  std::string AcceptText(platform::SystemEvent request, std::string_view text);

  platform::Log& log_;
  std::function<void()> on_exit_;
  PhoneAnswers answers_;
  std::map<std::string, GiftCode, std::less<>> gift_codes_;
  std::optional<PhoneSheet> sheet_;
  int graphics_level_ = 0;
  bool video_ready_ = true;  // the desktop's video is the sheet itself, always at hand
};

}  // namespace engine
