/*
 * Shows the connecting page for a random time, then asks the phone whether the network is there
 * and either enters the main menu or shows the failure control. Activation sends the profile
 * requests and starts m_time, and Update counts it down. Of the two buttons, one restarts the wait
 * and the other goes to the menu without the check. An m_time of 0 means that no wait is running.
 */
#include <iterator>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/front_pages.h"
#include "platform/server_profiles.h"

namespace game {
namespace {

constexpr int kLadderBoard = -1;
// The connecting animation: each dot plays it a third of a cycle after the one before.
constexpr const char* kLinkAnimation = "ani_link";
constexpr const char* kDots[] = {"img_dot_1", "img_dot_2", "img_dot_3"};

}  // namespace

LinkScreen::LinkScreen(Game& game) : game_(game) {
  Bind("btn_tryagain", &LinkScreen::Event_TryAgain);
  Bind("btn_offline", &LinkScreen::Event_Offline);
}

int LinkScreen::EventInit(platform::Page& page) {
  linkfail_ = page.Root().FindChild("linkfail");
  return 1;
}

int LinkScreen::EventActive(platform::Page&) {
  UserData& data = game_.record_userdata.data;
  if (data.bupdateinfo) game_.host.server.RequestProfiles(data.userinfo.cue, true);
  // A server without this interface only costs a log line; the wait starts all the same.
  auto* requests = dynamic_cast<platform::StartupRequests*>(&game_.host.server);
  if (requests == nullptr) {
    game_.host.log.Print("linkpage: the profile server takes no cue list or ladder request");
  } else {
    if (data.bupdateAllCueinfo) requests->RequestAllCue();
    requests->RequestLadderScore(kLadderBoard);
  }
  StartWait();
  PlayLinkAnimation();
  return 1;
}

void LinkScreen::PlayLinkAnimation() {
  for (std::size_t i = 0; i < std::size(kDots); ++i) {
    platform::Control* dot = page_->Root().FindChild(kDots[i]);
    if (dot == nullptr) continue;
    dot->PlayAnimation(kLinkAnimation, true);
    // The dots start at 0, 1/3 and 2/3 of the cycle; the cast keeps this from being a whole-number
    // division, which would give 0 for all three.
    dot->SetRelativeTime(static_cast<double>(i) / std::size(kDots));
  }
}

int LinkScreen::EventDeactive(platform::Page& page) {
  m_time = 0;
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

void LinkScreen::StartWait() {
  m_time = RandomFloat(game_.host.random, kWaitMin, kWaitMax);
  ShowFailure(false);
}

// The failure control and the dots take turns: showing one hides the other.
void LinkScreen::ShowFailure(bool shown) {
  if (linkfail_ != nullptr) linkfail_->SetVisible(shown);
  for (const char* dot : kDots) {
    if (platform::Control* control = page_->Root().FindChild(dot)) control->SetVisible(!shown);
  }
}

void LinkScreen::Update(double dt) {
  if (m_time <= 0) return;
  m_time -= dt;
  // The frame that brings m_time to 0 or below ends the wait; later ones return at the top, so the
  // network is asked once per wait.
  if (m_time > 0) return;
  m_time = 0;
  linksuccese(game_.host.phone.Request(platform::SystemEvent::SE_NET_AVAILABLE));
}

// The back key would otherwise close the only window and leave the player on an empty screen;
// the page ends by itself, so the key is taken and does nothing.
int LinkScreen::EventKeyUp(int key) {
  return key == platform::kKeyBack ? 1 : 0;
}

void LinkScreen::linksuccese(bool success) {
  if (!success) {
    m_time = 0;
    ShowFailure(true);
    return;
  }
  EnterMenu();
}

void LinkScreen::EnterMenu() {
  m_time = 0;
  game_.host.ui.Close(*page_);
  game_.ui.OpenWindow("mainmenu");
  if (!game_.g_poptrialcue) return;
  // Cleared as the offer is opened, so a later entry to the menu does not bring it up again unless
  // the flag is set anew.
  game_.g_poptrialcue = false;
  game_.ui.OpenDialog("endtrial", std::string("trial_over"));
  if (auto* offer = game_.ui.Script<TrialOffer>("endtrial")) offer->SetCue(game_.g_poptrialcuename);
}

int LinkScreen::Event_TryAgain(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) StartWait();
  return 1;
}

int LinkScreen::Event_Offline(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (!IsClick(message)) return 1;
  EnterMenu();
  game_.g_offline = true;
  return 1;
}

}  // namespace game
