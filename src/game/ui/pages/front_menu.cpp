/*
 * Runs the main menu: which buttons a channel shows, where the offers stand and where a press
 * leads. EventInit records how far the captions and the badge lie from their buttons; activation
 * then applies the channel's flags, and PackOffers moves the visible offers into the slots with
 * their companions. That order matters, since packing reads both the visibility and the offsets. A
 * size change repeats the shape and packing steps without the offer flags. Update opens a timed
 * pop-up, and StartGame picks the tutorial, the prize wheel or the hub.
 */
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/front_pages.h"

namespace game {
namespace {

constexpr const char* kMiniGamesPage = "minigames";

using platform::SystemEvent;

constexpr std::string_view kFreeSpin = "spin_reward";
constexpr int kPrizeWheelTab = 1;
constexpr int kBackIapProduct = 0;
constexpr int kTutorialLevel = 1;
// A button's caption is named after it.
constexpr std::string_view kButtonPrefix = "btn_";
constexpr std::string_view kCaptionPrefix = "txt_";
// The offers in their order of place, each with the companions that move with it.
constexpr std::string_view kOffers[] = {"btn_comment", "btn_exchange", "btn_moregame",
                                        "btn_icloud"};
constexpr std::string_view kOfferSlots[] = {"slot_offer_1", "slot_offer_2", "slot_offer_3",
                                            "slot_offer_4"};
constexpr std::string_view kRateBadge = "icon_comment_cash";

// Swaps the prefix: "btn_comment" becomes "txt_comment". The name has to start with the button
// prefix, which is not tested here.
std::string CaptionOf(std::string_view button) {
  return std::string(kCaptionPrefix) + std::string(button.substr(kButtonPrefix.size()));
}

platform::Vec2 Minus(platform::Vec2 a, platform::Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
platform::Vec2 Plus(platform::Vec2 a, platform::Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}

bool OnChannel(const Channel& channel, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (channel.m_channel == name) return true;
  }
  return false;
}

}  // namespace

MainMenu::MainMenu(Game& game) : game_(game) {
  Bind("btn_startgame_main", &MainMenu::Event_StartGame);
  Bind("btn_option", &MainMenu::Event_Option);
  Bind("btn_moregame", &MainMenu::Event_MoreGame);
  Bind("btn_icloud", &MainMenu::Event_IClound);
  Bind("btn_comment", &MainMenu::Event_Comment);
  Bind("btn_exchange", &MainMenu::Event_Exchange);
  Bind("btn_backiap", &MainMenu::Event_BackIap);
  Bind("btn_publicmsg", &MainMenu::Event_PublicMsg);
  Bind("btn_quitgame", &MainMenu::Event_Close);
}

// Switches a control and, for a "btn_" name, its caption, which is sought only among the page's
// direct children. A name without the prefix, such as "icon_comment_cash", returns before the
// substr that would cut into it.
void MainMenu::Show(std::string_view control, bool shown) {
  if (platform::Control* found = page_->Root().FindChild(control)) found->SetVisible(shown);
  if (!control.starts_with(kButtonPrefix)) return;
  const std::string caption =
      std::string(kCaptionPrefix) + std::string(control.substr(kButtonPrefix.size()));
  if (platform::Control* found = page_->Root().DirectChild(caption)) found->SetVisible(shown);
}

void MainMenu::Enable(std::string_view control, bool enabled) {
  if (platform::Control* found = page_->Root().FindChild(control)) found->SetInputEnabled(enabled);
}

// A remote service without the Announcements interface counts as having none.
bool MainMenu::HasAnnouncement() const {
  const auto* promotions = dynamic_cast<const Announcements*>(&game_.host.remote);
  return promotions != nullptr && promotions->HasAnnouncement();
}

int MainMenu::EventActive(platform::Page& page) {
  ApplyChannel();
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

int MainMenu::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

void MainMenu::ApplyChannel() {
  const Channel& channel = game_.channel;
  // The flags come first: PackOffers below places only what is visible by then.
  Show("btn_comment", channel.m_bRate);
  Show("icon_comment_cash", channel.m_bRate);
  Show("btn_exchange", channel.m_bExchange);
  Show("btn_icloud", channel.m_iCloud);
  Show("btn_moregame", channel.m_bTolvaskAd);
  Enable("btn_quitgame", channel.m_channel != "ios");
  ApplyShape();
  PackOffers();
}

// Companions keep the distance from their button that the layout gives them.
int MainMenu::EventInit(platform::Page& page) {
  for (std::string_view offer : kOffers) {
    platform::Control* button = page.Root().FindChild(offer);
    if (button == nullptr) continue;
    // The badge is looked up for each offer found but kept for the first one, btn_comment, alone.
    for (const std::string& name : {CaptionOf(offer), std::string(kRateBadge)}) {
      platform::Control* companion = page.Root().DirectChild(name);
      if (companion == nullptr || (name == kRateBadge && offer != kOffers[0])) continue;
      // With a button at (100, 50) and its caption at (110, 90) the offset is (10, 40). It must be
      // taken before PackOffers moves the button, or the layout's distance is lost.
      companions_.push_back({std::string(offer), companion,
                             Minus(companion->ClientPosition(), button->ClientPosition())});
    }
  }
  return 1;
}

// The shown offers fill the places from the first, so that a channel's hidden ones leave no gap.
void MainMenu::PackOffers() {
  std::size_t place = 0;
  for (std::string_view offer : kOffers) {
    platform::Control* button = page_->Root().FindChild(offer);
    if (button == nullptr || !button->IsVisible()) continue;
    // A visible offer uses up a place even when its slot is missing. With btn_exchange hidden and
    // the rest shown, btn_comment, btn_moregame and btn_icloud take slots 1, 2 and 3. Four offers
    // and four slots keep the index in range, so an offer added to one array needs a slot in the
    // other.
    platform::Control* slot = page_->Root().FindChild(kOfferSlots[place++]);
    if (slot == nullptr) continue;
    button->SetClientPosition(slot->ClientPosition());
    for (const Companion& companion : companions_) {
      if (companion.button == offer)
        companion.control->SetClientPosition(Plus(slot->ClientPosition(), companion.offset));
    }
  }
}

// Runs on activation and again on a size change. On "ios" btn_quitgame gives way to btn_backiap,
// on other channels the reverse.
void MainMenu::ApplyShape() {
  const Channel& channel = game_.channel;
  Show("btn_quitgame", channel.m_channel != "ios");
  Show("btn_backiap", channel.m_channel == "ios");
  Show("jktext_1", OnChannel(channel, {"android_my", "android_ck", "android_check"}));
  if (platform::Control* logo = page_->Root().FindChild("logo1_1"))
    logo->SetSymbol(channel.m_channel == "android_my" ? "logo2" : "logo1");
  Enable("btn_publicmsg", HasAnnouncement());
}

void MainMenu::EventSizeChanged() {
  ApplyShape();
  PackOffers();
}

void MainMenu::Update(double dt) {
  // The flag works once: it goes off when m_time runs out, whether or not a pop-up opens.
  // "pop_pic" has precedence, so an announcement opens here only on a channel without
  // m_bTolvaskAd.
  if (!m_bShowMoreGame) return;
  m_time -= dt;
  if (m_time > 0) return;
  m_bShowMoreGame = false;
  if (game_.channel.m_bTolvaskAd) {
    game_.ui.OpenDialog("pop_pic");
  } else if (HasAnnouncement()) {
    game_.ui.OpenDialog("gonggao");
  }
}

int MainMenu::EventKeyUp(int key) {
  if (key == platform::kKeyBack) {
    Quit();
    return 1;
  }
  // Marks the tutorial as done without playing it, so that StartGame can go past the tutorial
  // branch.
  if (key == kKeyTutorialDone) {
    game_.record_userdata.SetTutorialDone();
    return 1;
  }
  return 0;
}

// Shared by the back key and the quit button. With m_bExitPage set the player gets the "exit"
// dialog, otherwise the phone is sent the exit request straight away.
void MainMenu::Quit() {
  if (game_.channel.m_bExitPage) {
    game_.ui.OpenDialog("exit");
  } else {
    game_.host.phone.Request(SystemEvent::SE_EXIT);
  }
}

void MainMenu::StartGame() {
  game_.host.ui.Close(*page_);
  if (!game_.record_userdata.IsTutorialDone()) {
    // Built from the defaults of LevelData rather than from a table row; only the scene, the
    // sphere map and the prize are set here.
    LevelData tutorial;
    tutorial.scene = "scene/levels/canguan/canguan.lv";
    tutorial.pfmfile = "scene/levels/canguan/spheremap.pfm";
    tutorial.prize = 0;
    game_.game_mgr.SetLevelData(tutorial);
    game_.game_mgr.SetLevel(MODE_TUTORIAL, kTutorialLevel);
    game_.game_mgr.StartLevel();
    return;
  }
  const Channel& channel = game_.channel;
  bool wheel = game_.record_userdata.data.spin_index == kFreeSpin;
  // The phone is asked about a video only when a free spin is due and the channel has m_bVideo
  // set; a "no" drops the wheel and the player goes on to "gamemodel".
  if (wheel && channel.m_bVideo) wheel = game_.host.phone.Request(SystemEvent::SE_VIDEO_AVAILABLE);
  // The free spin is a detour on the way to the hub; a build without the wheel's page goes
  // straight on rather than leave the player with no page.
  if (wheel && !channel.m_bcheck && game_.host.ui.HasPage(kMiniGamesPage)) {
    game_.ui.OpenWindow(kMiniGamesPage, static_cast<double>(kPrizeWheelTab));
  } else {
    game_.ui.OpenWindow("gamemodel");
  }
}

int MainMenu::Event_StartGame(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (IsClick(message)) StartGame();
  return 1;
}

int MainMenu::Event_Option(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (!IsClick(message)) return 1;
  // Given before the window opens; if no such script is found, the window opens all the same.
  if (auto* option = game_.ui.Script<LessonSettings>("option")) option->SetShowTut(true);
  game_.ui.OpenWindow("option");
  return 1;
}

int MainMenu::Event_MoreGame(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("pop_pic");
  return 1;
}

int MainMenu::Event_IClound(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("iclound");
  return 1;
}

int MainMenu::Event_Comment(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsClick(message)) game_.record_userdata.Rate();
  return 1;
}

int MainMenu::Event_Exchange(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) game_.host.phone.Request(SystemEvent::SE_CHARGE);
  return 1;
}

int MainMenu::Event_BackIap(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsClick(message)) game_.host.store.RequestPurchase(kBackIapProduct);
  return 1;
}

int MainMenu::Event_PublicMsg(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("gonggao");
  return 1;
}

int MainMenu::Event_Close(std::string_view message, const platform::Value&,
                          const platform::Value&) {
  if (IsClick(message)) Quit();
  return 1;
}

}  // namespace game
