/*
 * Shows the phone's open sheet and notice as pages of a ui::Desktop of their own, apart from the
 * game's. What is open and what was typed is kept by DesktopPhone; Sync reads it and opens, closes
 * and fills the pages to match. A click runs from SheetButton through SheetPage to Press, which is
 * also where keys are handled, and Press answers the phone and syncs again. The second desktop is
 * built only when a sheet or notice first appears.
 */
#include "engine/device/device_sheets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/draw_list_builder.h"
#include "platform/utf8.h"

namespace engine {
namespace {

using platform::SystemEvent;

constexpr const char* kPackage = "ui/device";
constexpr const char* kTextPage = "device_text";
constexpr const char* kPurchasePage = "device_purchase";
constexpr const char* kVideoPage = "device_video";
constexpr const char* kNoticePage = "device_notice";
constexpr const char* kOk = "btn_sheet_ok";
constexpr const char* kCancel = "btn_sheet_cancel";
constexpr const char* kTypedText = "device_typed_now";  // set afresh whenever the text changes
// The end of a longer text is shown, with the caret: so many columns, a wide character (Chinese,
// an emoji) taking two.
constexpr int kShownColumns = 36;
constexpr double kNoticeFadeSeconds = 0.3;

// A sheet's page: its two buttons go to the sheets, which answer the phone.
class SheetPage final : public platform::PageScript {
 public:
  explicit SheetPage(std::function<void(bool ok)> answer) : answer_(std::move(answer)) {}

  int EventActive(platform::Page& page) override {
    page.Root().PlayAnimation("ani_active", false);
    return 1;
  }
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value&,
                   const platform::Value&) override {
    if (message != "BN_CLICK" || (control != kOk && control != kCancel)) return 0;
    // The answer runs through DeviceSheets::Press and its Sync, which can close this very page
    // before the call returns, so nothing of the page should be used after it.
    answer_(control == kOk);
    return 1;
  }

 private:
  std::function<void(bool ok)> answer_;
};

// It handles no control messages, since a notice takes no answer and goes when the phone drops it.
class NoticePage final : public platform::PageScript {
 public:
  int EventActive(platform::Page& page) override {
    page.Root().PlayAnimation("ani_active", false);
    return 1;
  }
};

// A push button of the sheets: released on itself, it sinks into its lip and raises "BN_CLICK".
class SheetButton final : public platform::ControlScript {
 public:
  void Init(platform::Control& control) override { control_ = &control; }
  int EventTouchBegin(int id, double, double) override {
    // A second finger on a held button is taken but not captured, so it starts no second press.
    if (held_) return 1;
    control_->CaptureTouch(id);
    held_ = true;
    return 1;
  }
  int EventTouchMove(int, double, double) override { return held_ ? 1 : 0; }
  int EventTouchEnd(int id, double x, double y) override {
    if (!held_) return 0;
    // Cleared before the capture is released, so that an EventReleaseCapture arriving from that
    // finds nothing left to end.
    held_ = false;
    control_->ReleaseTouch(id);
    // A finger that slid off the button before lifting ends the press without a click.
    if (control_->HitTest(x, y)) Click();
    return 1;
  }
  // Losing the capture cancels the press; no click is raised.
  void EventReleaseCapture() override { held_ = false; }
  int EventPress() override {
    Click();
    return 1;
  }

 private:
  void Click() {
    control_->PlayAnimation("ani_press", false);
    control_->Raise("BN_CLICK", 0.0, 0.0);
  }

  platform::Control* control_ = nullptr;
  bool held_ = false;
};

// TitleOf, IconOf and HintOf switch over the same requests and take anything else for a gift code.
// A new kind of text request needs a case in all three, or it shows gift-code wording.
const char* TitleOf(SystemEvent request) {
  switch (request) {
    case SystemEvent::SE_UPDATE_USERNAME:
      return "device_title_name";
    case SystemEvent::SE_TALK:
      return "device_title_chat";
    case SystemEvent::SE_INPUT_PHONE:
      return "device_title_phone";
    default:
      return "device_title_gift";
  }
}

const char* IconOf(SystemEvent request) {
  switch (request) {
    case SystemEvent::SE_UPDATE_USERNAME:
      return "device_icon_name";
    case SystemEvent::SE_TALK:
      return "device_icon_chat";
    case SystemEvent::SE_INPUT_PHONE:
      return "device_icon_phone";
    default:
      return "device_icon_gift";
  }
}

const char* HintOf(SystemEvent request) {
  switch (request) {
    case SystemEvent::SE_UPDATE_USERNAME:
      return "device_hint_name";
    case SystemEvent::SE_TALK:
      return "device_hint_chat";
    case SystemEvent::SE_INPUT_PHONE:
      return "device_hint_phone";
    default:
      return "device_hint_gift";
  }
}

// The typed text is placed inside markup, where a typed < would otherwise open a tag. Going byte
// by byte is sound for UTF-8, because the bytes of a multi-byte character are never equal to these
// ASCII signs.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A coarse split: everything from U+1100, where the wide Hangul letters begin, counts as two. Some
// narrow signs above it, such as the euro sign, are counted wide too, which can only cut a text
// earlier.
int Columns(char32_t c) {
  return c >= 0x1100 ? 2 : 1;
}

// The end of a text, at most `columns` wide, with an ellipsis before it when cut.
std::string Tail(const std::string& text, int columns) {
  // UTF-8 is decoded forwards but the text is kept from its end, so the starts are collected first
  // and then walked backwards. The cut therefore falls between characters, not inside one.
  std::vector<std::pair<std::size_t, int>> starts;  // where each character starts, its columns
  int total = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const int width = Columns(platform::utf8::NextCodePoint(text, at));
    starts.emplace_back(start, width);
    total += width;
  }
  if (total <= columns) return text;
  // With 36 columns, 40 Latin letters keep the last 35 after the ellipsis, from byte 5. Twenty
  // Chinese characters (40 columns) keep 17: 1 + 34 = 35, and another would make 37.
  int kept = 1;  // the ellipsis
  std::size_t from = text.size();
  for (auto it = starts.rbegin(); it != starts.rend() && kept + it->second <= columns; ++it) {
    kept += it->second;
    from = it->first;
  }
  return "…" + text.substr(from);
}

// The typed text, the composition underlined after it, and the caret.
std::string TypedMarkup(const PhoneSheet& sheet) {
  // Cutting comes before escaping: cut afterwards, an entity could be split, and its letters would
  // count as columns.
  const std::string shown = Tail(sheet.text + sheet.composition, kShownColumns);
  const std::size_t composed = std::min(shown.size(), sheet.composition.size());
  const std::string typed = shown.substr(0, shown.size() - composed);
  std::string markup = Escaped(typed);
  if (composed > 0) markup += "<u>" + Escaped(shown.substr(shown.size() - composed)) + "</u>";
  return markup + "<span foreground=\"#ffcf4d\">|</span>";
}

}  // namespace

// The phone and the game's desktop are held by reference and must outlive this object.
DeviceSheets::DeviceSheets(DesktopPhone& phone, ui::Desktop& game_ui, std::filesystem::path assets)
    : phone_(phone), game_ui_(game_ui), assets_(std::move(assets)) {}

DeviceSheets::~DeviceSheets() = default;

// Does its work once; later calls return at the first line. The callbacks set here capture `this`,
// so the object must not move while `ui_` exists.
void DeviceSheets::Ensure() {
  if (ui_) return;
  ui_ = std::make_unique<ui::Desktop>(game_ui_.Channel(), game_ui_.Language());
  ui_->Context().on_report = [this](std::string_view what) {
    game_ui_.Context().Report("device sheet " + std::string(what));
  };
  const auto answer = [this](bool ok) { Press(ok ? Key::kAccept : Key::kCancel); };
  ui_->RegisterPageScript("device_sheet", [answer] { return std::make_unique<SheetPage>(answer); });
  ui_->RegisterPageScript("device_notice", [] { return std::make_unique<NoticePage>(); });
  ui_->RegisterControlScript("sheet_button", [] { return std::make_unique<SheetButton>(); });
  if (!assets_.empty()) ui_->SetAssets(assets_);
  ui_->LoadPackage(kPackage);
  ui_->SetScreenSize(game_ui_.ScreenSize());
}

// Compares the wanted state with the open pages and acts only on a difference, so Sync may call it
// every frame without opening a page twice.
void DeviceSheets::Show(const char* name, bool shown, platform::Layer layer) {
  if (!ui_->HasPage(name)) {
    // A page that is missing is asked for only when it should be shown, so an unused one raises no
    // report.
    if (shown) ui_->GetPage(name);  // recorded as missing
    return;
  }
  platform::Page& page = *ui_->GetPage(name);
  const std::vector<platform::Page*> open = ui_->OpenPages(layer);
  const bool is_open = std::find(open.begin(), open.end(), &page) != open.end();
  if (shown && !is_open) ui_->Open(page, layer);
  if (!shown && is_open) ui_->Close(page);
}

void DeviceSheets::Sync() {
  const std::optional<PhoneSheet>& sheet = phone_.Sheet();
  const std::optional<PhoneNotice>& notice = phone_.Notice();
  // Once the desktop exists, the work goes on even with nothing to show, because a page left from
  // the last sheet or notice still has to be closed.
  if (!ui_ && !sheet && !notice) return;
  Ensure();
  if (ui_->ScreenSize() != game_ui_.ScreenSize()) ui_->SetScreenSize(game_ui_.ScreenSize());
  // The fallback kind opens nothing, since the loops below also require `sheet`.
  const PhoneSheet::Kind kind = sheet ? sheet->kind : PhoneSheet::Kind::kTextEntry;
  const std::pair<const char*, PhoneSheet::Kind> pages[] = {
      {kTextPage, PhoneSheet::Kind::kTextEntry},
      {kPurchasePage, PhoneSheet::Kind::kPurchase},
      {kVideoPage, PhoneSheet::Kind::kVideo}};
  for (const auto& [name, of] : pages) Show(name, sheet && of == kind, platform::Layer::kDialog);
  Show(kNoticePage, notice.has_value(), platform::Layer::kWindow);
  if (sheet) {
    for (const auto& [name, of] : pages) {
      if (of == kind && ui_->HasPage(name)) Fill(*ui_->GetPage(name), *sheet);
    }
  }
  if (notice && ui_->HasPage(kNoticePage)) {
    platform::Control& root = ui_->GetPage(kNoticePage)->Root();
    if (platform::Control* text = root.FindChild("txt_notice")) text->SetTextId(notice->text_id);
    // The choice hangs on the prefix of the text id: a notice whose id does not begin with
    // "device_cloud" gets the rating icon.
    if (platform::Control* icon = root.FindChild("img_notice_icon"))
      icon->SetSymbol(notice->text_id.starts_with("device_cloud") ? "device_icon_notice"
                                                                  : "device_icon_rate");
    // Opaque until the last 0.3 seconds, then fading evenly: 4 seconds left clamps to 1, and 0.15
    // left gives 0.5.
    root.SetAlpha(std::clamp(notice->seconds_left / kNoticeFadeSeconds, 0.0, 1.0));
  }
}

void DeviceSheets::Fill(platform::Page& page, const PhoneSheet& sheet) {
  platform::Control& root = page.Root();
  switch (sheet.kind) {
    case PhoneSheet::Kind::kTextEntry:
      FillText(root, sheet);
      break;
    case PhoneSheet::Kind::kPurchase:
      if (platform::Control* product = root.FindChild("txt_sheet_product"))
        product->SetText(ui_->Text("device_product") + " " + std::to_string(sheet.product));
      break;
    case PhoneSheet::Kind::kVideo:
      FillVideo(root, sheet);
      break;
  }
}

void DeviceSheets::FillText(platform::Control& root, const PhoneSheet& sheet) {
  if (platform::Control* title = root.FindChild("txt_sheet_title"))
    title->SetTextId(TitleOf(sheet.request));
  if (platform::Control* icon = root.FindChild("img_sheet_icon"))
    icon->SetSymbol(IconOf(sheet.request));
  if (platform::Control* hint = root.FindChild("txt_sheet_hint"))
    hint->SetTextId(HintOf(sheet.request));
  if (platform::Control* typed = root.FindChild("txt_sheet_typed")) {
    // A control takes the text by id, so the markup is stored under a fixed id first and the
    // control is then pointed at it. The store is that of the sheets' own desktop, not the game's.
    ui_->Texts().Set(kTypedText, TypedMarkup(sheet));
    typed->SetTextId(kTypedText);
  }
  if (platform::Control* message = root.FindChild("txt_sheet_message")) {
    // The message is itself a text id, so an empty one hides the control instead of being looked
    // up.
    message->SetVisible(!sheet.message.empty());
    if (!sheet.message.empty()) message->SetTextId(sheet.message);
  }
}

void DeviceSheets::FillVideo(platform::Control& root, const PhoneSheet& sheet) {
  const double left = std::max(0.0, sheet.seconds_left);
  // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when the video has run out.
  if (platform::Control* seconds = root.FindChild("txt_sheet_seconds"))
    seconds->SetText(std::to_string(static_cast<int>(std::ceil(left))));
  platform::Control* track = root.FindChild("sheet_track");
  platform::Control* fill = root.FindChild("sheet_progress");
  if (track == nullptr || fill == nullptr) return;
  const double done = 1 - left / DesktopPhone::kVideoSeconds;
  const platform::Vec2 size = track->ClientSize();
  const double width = std::clamp(done, 0.0, 1.0) * size.x;
  fill->SetVisible(width > 0);
  fill->SetClientSize({width, size.y});
  // The offset is half the uncovered width, to the left, which keeps the left ends together for a
  // fill placed by its centre. With 2 of 5 seconds left on a track 200 wide, done is 0.6, the
  // width 120 and the offset -40.
  fill->SetClientPosition({-(size.x - width) / 2, 0});
}

// `dt` moves only the pages on; the time left of a video or notice is run down by
// DesktopPhone::Update, which has to be called separately.
void DeviceSheets::Update(double dt) {
  Sync();
  if (ui_) ui_->Update(dt);
}

ui::DrawList DeviceSheets::Draw() {
  // Synced again here, so that an answer given since the last update does not leave a closed sheet
  // in the picture.
  Sync();
  if (!ui_) return {};
  return ui::BuildDrawList(*ui_);
}

// A finger belongs to whoever had it when it went down. One that began on a sheet stays in
// `touches_` until it lifts, even if the sheet closes meanwhile, and one that began in the game is
// not taken over by a sheet opening under it. The result tells whether the sheets took the touch.
bool DeviceSheets::Touch(platform::TouchKind kind, int id, double x, double y) {
  Sync();
  if (kind == platform::TouchKind::kBegin) {
    if (!SheetOpen()) return false;
    touches_.insert(id);
  } else if (touches_.count(id) == 0) {
    return false;
  }
  if (kind == platform::TouchKind::kEnd) touches_.erase(id);
  ui_->Touch(kind, id, x, y);
  Sync();
  return true;
}

bool DeviceSheets::Press(Key key) {
  const std::optional<PhoneSheet>& sheet = phone_.Sheet();
  if (!sheet) return false;
  // Copied before answering: `sheet` refers to the phone's own optional, which Decline or an
  // accepted answer can empty.
  const PhoneSheet::Kind kind = sheet->kind;
  switch (key) {
    case Key::kCancel:
      phone_.Decline();
      break;
    case Key::kAccept:
      if (kind == PhoneSheet::Kind::kTextEntry) {
        // The returned error is dropped on purpose: a refusal the player can mend is left in the
        // sheet's message, which the Sync below shows.
        phone_.AcceptTyped();
      } else if (kind == PhoneSheet::Kind::kPurchase) {
        phone_.Accept({});
      }
      break;
    case Key::kBackspace:
      // While an input method is composing, the typed text is left alone, so correcting the
      // composition does not eat characters before it.
      if (kind == PhoneSheet::Kind::kTextEntry && sheet->composition.empty()) phone_.Backspace();
      break;
  }
  Sync();
  // True for any key while a sheet is open, even one that did nothing, such as accepting a video.
  return true;
}

}  // namespace engine
