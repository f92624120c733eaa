/*
 * Plays the phone's part for the game on a desktop: requests are answered at once, logged as
 * something a phone would do, or opened as a sheet. At most one sheet is open, and it waits in
 * sheet_ until Accept, Decline or, for a video, Update ends it. Type, Compose and Backspace edit a
 * text sheet in between. A granted sheet is closed before its answer callback runs, while a
 * refused text keeps the sheet open with a message.
 */
#include "engine/device/desktop_phone.h"

#include <string>

#include "platform/utf8.h"

namespace engine {

using platform::SystemEvent;

namespace {

// What a sheet is about, for the log.
const char* SheetTopic(const PhoneSheet& sheet) {
  // The kind is tested before the request because a purchase sheet also carries SE_CHARGE and
  // would otherwise be logged as a gift code.
  switch (sheet.kind) {
    case PhoneSheet::Kind::kPurchase:
      return "for a purchase";
    case PhoneSheet::Kind::kVideo:
      return "for a video";
    case PhoneSheet::Kind::kTextEntry:
      break;
  }
  switch (sheet.request) {
    case SystemEvent::SE_CHARGE:
      return "for a gift code";
    case SystemEvent::SE_UPDATE_USERNAME:
      return "for a new name";
    case SystemEvent::SE_TALK:
      return "for a chat line";
    default:
      return "for a phone number";
  }
}

PhoneSheet NewSheet(PhoneSheet::Kind kind, SystemEvent request, int product = 0,
                    double seconds = 0) {
  PhoneSheet sheet;
  sheet.kind = kind;
  sheet.request = request;
  sheet.product = product;
  sheet.seconds_left = seconds;
  return sheet;
}

int CodePoints(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) platform::utf8::NextCodePoint(text, at);
  return count;
}

}  // namespace

// True is the answer yes to a query, that is, network or video available. All other requests
// return false even when they were carried out, so false does not mean failure.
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
      // Checked again here, as the game may ask for a video without having asked whether there is
      // one.
      if (!video_ready_) {
        log_.Print("phone: no video to show");
        return false;
      }
      Open(NewSheet(PhoneSheet::Kind::kVideo, event, 0, kVideoSeconds));
      return false;
    case SystemEvent::SE_CHARGE:
    case SystemEvent::SE_UPDATE_USERNAME:
    case SystemEvent::SE_TALK:
    case SystemEvent::SE_INPUT_PHONE:
      Open(NewSheet(PhoneSheet::Kind::kTextEntry, event));
      return false;
    case SystemEvent::SE_GRAPHICS_LEVEL_0:
    case SystemEvent::SE_GRAPHICS_LEVEL_1:
    case SystemEvent::SE_GRAPHICS_LEVEL_2:
      // The level is the distance from the first code, so the three codes must be consecutive and
      // in order.
      graphics_level_ = code - static_cast<int>(SystemEvent::SE_GRAPHICS_LEVEL_0);
      return false;
    case SystemEvent::SE_CLOUD_SAVE:
    case SystemEvent::SE_CLOUD_RESTORE:
      if (parts_.cloud == nullptr) {
        log_.Print("phone: no backup file to use for the cloud request " + std::to_string(code));
        return false;
      }
      // The backup's text id goes straight into the notice; the backup has already logged the
      // details.
      Tell(event == SystemEvent::SE_CLOUD_SAVE ? parts_.cloud->BackUp() : parts_.cloud->Restore());
      return false;
    case SystemEvent::SE_RATE:
      log_.Print("phone: a phone would open the game's rating page in its store");
      Tell("device_rate_thanks");
      return false;
    case SystemEvent::SE_MOREGAME:
      log_.Print("phone: a phone would open the store's page of more games");
      return false;
    case SystemEvent::SE_UPDATE_GAME:
      log_.Print("phone: a phone would open the game's store page to update it");
      return false;
    case SystemEvent::SE_VIBRATOR:
      log_.Print("phone: a phone would vibrate now");
      return false;
    case SystemEvent::SE_LEADERBOARD:
      log_.Print("phone: a phone would open its leaderboard page");
      return false;
    case SystemEvent::SE_SHOW_INTER:
      log_.Print("phone: an interstitial ad would show now; a desktop shows none");
      return false;
    case SystemEvent::SE_SHOW_BANNER:
    case SystemEvent::SE_HIDE_BANNER:
      log_.Print(std::string("phone: a banner ad would be ") +
                 (event == SystemEvent::SE_SHOW_BANNER ? "shown" : "hidden") +
                 "; a desktop has none");
      return false;
    case SystemEvent::SE_SHOW_NATIVE:
    case SystemEvent::SE_HIDE_NATIVE:
      log_.Print("phone: a desktop has no native ads");
      return false;
    case SystemEvent::SE_GAME_START:
    case SystemEvent::SE_GAME_PAUSE:
    case SystemEvent::SE_GAME_RESUME:
    case SystemEvent::SE_GAME_WIN:
    case SystemEvent::SE_GAME_LOSE:
      log_.Print("phone: the game tells of its state (" + std::to_string(code) + ")");
      return false;
    case SystemEvent::SE_GOOGLEPLUS:
    case SystemEvent::SE_GOOGLEPLUS_AVAILABLE:
    case SystemEvent::SE_FACEBOOK:
    case SystemEvent::SE_FACEBOOK_LOGIN:
    case SystemEvent::SE_FACEBOOK_LOGOUT:
    case SystemEvent::SE_FACEBOOK_INVITE:
    case SystemEvent::SE_FACEBOOK_AVAILABLE:
    case SystemEvent::SE_TWITTER:
      // The queries among them are answered no: a desktop has no social network.
      log_.Print("phone: no social network on a desktop (" + std::to_string(code) + ")");
      return false;
  }
  // The switch has no default, so an event without a case of its own ends up here.
  log_.Print("phone: request " + std::to_string(code) + " means nothing to a desktop");
  return false;
}

void DesktopPhone::RequestPurchase(int product_id) {
  // The request is only a filler: a purchase sheet is told by its kind, and the product id is what
  // counts.
  Open(NewSheet(PhoneSheet::Kind::kPurchase, SystemEvent::SE_CHARGE, product_id));
}

// The first sheet wins. A request that comes while one is open is dropped without any callback, so
// the player's typing is never replaced under their hands.
void DesktopPhone::Open(PhoneSheet sheet) {
  if (sheet_) {
    log_.Print("phone: a sheet is open already; the new request is dropped");
    return;
  }
  log_.Print(std::string("phone: a sheet opens ") + SheetTopic(sheet));
  sheet_ = std::move(sheet);
}

void DesktopPhone::Tell(std::string text_id) {
  // A newer notice takes the place of the one on show and starts its time afresh.
  notice_ = PhoneNotice{std::move(text_id), kNoticeSeconds};
}

// Runs down the notice and the video by `dt` seconds. Purchase and text sheets have no time limit
// and wait for the player.
void DesktopPhone::Update(double dt) {
  if (notice_) {
    notice_->seconds_left -= dt;
    if (notice_->seconds_left <= 0) notice_.reset();
  }
  if (!sheet_ || sheet_->kind != PhoneSheet::Kind::kVideo) return;
  sheet_->seconds_left -= dt;
  if (sheet_->seconds_left > 0) return;
  // Closed before the callback, so that the game can open another sheet from it; with this one
  // still open, Open would drop the request.
  sheet_.reset();
  log_.Print("phone: the video ran out");
  if (answers_.video_watched) answers_.video_watched();
}

// Grants the open sheet and returns an empty string, or returns why it cannot. `text` matters to a
// text sheet alone.
std::string DesktopPhone::Accept(std::string_view text) {
  if (!sheet_) return "no sheet is open";
  switch (sheet_->kind) {
    case PhoneSheet::Kind::kVideo:
      return "a video grants only when it runs out";
    case PhoneSheet::Kind::kPurchase: {
      // Copied out because the reset destroys the sheet, and the callback needs the id afterwards.
      const int product = sheet_->product;
      sheet_.reset();
      log_.Print("phone: product " + std::to_string(product) + " taken; nothing is charged");
      if (answers_.purchased) answers_.purchased(product);
      return {};
    }
    case PhoneSheet::Kind::kTextEntry:
      break;
  }
  // A text from outside replaces the typed one by way of Type, so it meets the same filter and
  // length limit as the keyboard. What is then judged is the filtered text, which may be shorter
  // than the one passed in.
  if (text != sheet_->text) {
    sheet_->text.clear();
    Type(text);
  }
  return AcceptText(sheet_->text);
}

std::string DesktopPhone::AcceptTyped() {
  // The other kinds ignore the text, and without a sheet Accept gives the error. A text sheet must
  // not go this way, as an empty text would wipe what was typed.
  if (!sheet_ || sheet_->kind != PhoneSheet::Kind::kTextEntry) return Accept({});
  return AcceptText(sheet_->text);
}

// Needs an open sheet and leaves it open for another try. The player sees the text id as the
// sheet's message, while the caller gets the plain error.
std::string DesktopPhone::Refuse(std::string text_id, std::string error) {
  sheet_->message = std::move(text_id);
  return error;
}

std::string DesktopPhone::AcceptText(std::string_view typed) {
  // An own copy is needed: `typed` may view the sheet's own text, which is gone after the reset,
  // while the callbacks below still use it.
  const std::string text(typed);
  const SystemEvent request = sheet_->request;
  switch (request) {
    case SystemEvent::SE_CHARGE: {
      // Redeeming comes before the sheet closes, so an unknown, used or unsaved code can still
      // show its message there.
      const GiftCodeBook::Redeemed redeemed = Codes().Redeem(text);
      switch (redeemed.outcome) {
        case GiftCodeBook::Outcome::kUnknown:
          return Refuse("device_code_unknown", "the gift code is unknown");
        case GiftCodeBook::Outcome::kUsed:
          return Refuse("device_code_used", "the gift code was redeemed before");
        case GiftCodeBook::Outcome::kNotSaved:
          return Refuse("device_code_unsaved", "the gift code could not be kept as used");
        case GiftCodeBook::Outcome::kGranted:
          break;
      }
      sheet_.reset();
      log_.Print("phone: a gift code was redeemed");
      if (answers_.gift) {
        // Only a granted code gets this far, since the other outcomes returned above.
        answers_.gift(redeemed.grant.kind, redeemed.grant.amount);
      } else {
        log_.Print("phone: nothing takes the gift code's grant");
      }
      return {};
    }
    case SystemEvent::SE_UPDATE_USERNAME: {
      // Rename does not check the name itself, so this has to come first. The problem doubles as
      // the text id shown on the sheet.
      if (const std::string problem = DesktopIdentity::NameProblem(text); !problem.empty())
        return Refuse(problem, problem == "device_name_empty" ? "a name needs a character"
                                                              : "a name has at most 16 characters");
      std::string name = text;
      if (parts_.identity != nullptr) {
        if (const std::string error = parts_.identity->Rename(text); !error.empty()) {
          log_.Print("phone: the new name could not be kept: " + error);
          return Refuse("device_name_unsaved", "the new name could not be kept");
        }
        // Read back because the identity trims blanks: " Ann " typed becomes "Ann", and the game
        // should hear the name as it was kept.
        name = parts_.identity->DisplayName();
      }
      sheet_.reset();
      log_.Print("phone: the display name is now " + name);
      if (answers_.renamed) answers_.renamed(name);
      return {};
    }
    default:
      break;
  }
  // Looking for spaces is enough, since Type has turned tabs and line breaks into spaces.
  if (text.find_first_not_of(' ') == std::string::npos)
    return Refuse("device_text_empty", "the sheet needs a text");
  sheet_.reset();
  if (request == SystemEvent::SE_TALK) {
    if (answers_.talk) answers_.talk(text);
  } else {
    // A phone number is the player's own: it stays out of the log.
    log_.Print("phone: a phone number was entered");
  }
  return {};
}

// Closes a sheet of whatever kind without calling back, so a declined video grants nothing.
std::string DesktopPhone::Decline() {
  if (!sheet_) return "no sheet is open";
  sheet_.reset();
  log_.Print("phone: the sheet was declined");
  return {};
}

void DesktopPhone::Type(std::string_view utf8) {
  if (!sheet_ || sheet_->kind != PhoneSheet::Kind::kTextEntry) return;
  // Committed text takes the place of the composition, and a message about the earlier text no
  // longer applies.
  sheet_->composition.clear();
  sheet_->message.clear();
  // The limit is in characters and covers what the sheet already holds, so several short calls
  // cannot get past it. Input beyond it is cut off.
  int length = CodePoints(sheet_->text);
  for (std::size_t at = 0; at < utf8.size() && length < kMaxTypedLength;) {
    char32_t c = platform::utf8::NextCodePoint(utf8, at);
    if (c == '\n' || c == '\t') c = ' ';
    // Control characters, DEL and the range 0x80 to 0x9F included, and undecodable bytes are
    // skipped and do not count toward the length.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == platform::utf8::kReplacement) continue;
    platform::utf8::AppendUtf8(sheet_->text, c);
    ++length;
  }
}

// Shows text an input method is still composing. Each call replaces the whole composition; it
// stays apart from the sheet's text, so it is not accepted until it arrives through Type.
void DesktopPhone::Compose(std::string_view utf8) {
  if (!sheet_ || sheet_->kind != PhoneSheet::Kind::kTextEntry) return;
  std::string shown;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t c = platform::utf8::NextCodePoint(utf8, at);
    if (c >= 0x20 && c != platform::utf8::kReplacement) platform::utf8::AppendUtf8(shown, c);
  }
  sheet_->composition = std::move(shown);
}

void DesktopPhone::Backspace() {
  if (!sheet_ || sheet_->kind != PhoneSheet::Kind::kTextEntry || sheet_->text.empty()) return;
  std::string& text = sheet_->text;
  std::size_t last = 0;
  // UTF-8 is walked from the front to find where the last character starts: in "Zoë" that is byte
  // 2, and erasing from there removes both bytes of the ë.
  for (std::size_t at = 0; at < text.size();) {
    last = at;
    platform::utf8::NextCodePoint(text, at);
  }
  text.erase(last);
  sheet_->message.clear();
}

}  // namespace engine
