/*
 * Runs the waits for entering and leaving the arena, and the dialog for a lost link. InOutRoomPage
 * counts its time down in Update; when it ends, a leaving player goes to the mode hub and an
 * entering one gets the lost-link dialog. That dialog closes the arena link and either returns to
 * the hub or requests the rooms again and starts a new entering wait. ArenaOf and
 * RequestArenaRooms give the other arena pages their access to the network service.
 */
#include "game/ui/pages/arena_lobby.h"

#include <iterator>
#include <memory>
#include <string>

#include "game/scripts/game.h"
#include "game/ui/pages/mode_hub.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_parts.h"
#include "platform/arena_lobby.h"
#include "platform/match_lobby.h"

namespace game {
namespace {

constexpr std::string_view kPageName = "in_out_room";
constexpr std::string_view kLostPage = "lostserver";
constexpr std::string_view kModeHub = "gamemodel";
constexpr std::string_view kLogo = "logo1_3";
constexpr std::string_view kMessage = "txt_in_out_room";
// The mainland channel has its own logo.
constexpr std::string_view kMainlandChannel = "android_my";
// The waiting dots: each plays the connecting animation a third of a cycle after the one before.
constexpr std::string_view kDotAnimation = "ani_link";
constexpr const char* kDots[] = {"img_in_out_dot_1", "img_in_out_dot_2", "img_in_out_dot_3"};

}  // namespace

// The network service offers the arena only if it also implements ArenaLobby, which the cast finds
// out at run time. The result is null otherwise, after a log line, so callers test it before use.
platform::ArenaLobby* ArenaOf(Game& game, std::string_view asker) {
  auto* arena = dynamic_cast<platform::ArenaLobby*>(&game.host.net);
  if (arena == nullptr)
    game.host.log.Print(std::string(asker) + ": the network match service has no arena");
  return arena;
}

void RequestArenaRooms(Game& game, std::string_view asker) {
  if (platform::MatchLobby* lobby = LobbyOf(game, asker))
    lobby->RequestLobbyRoomCount(game.record_userdata.data.serverip, game.channel.m_channel);
}

// Only the value 2 means leaving; any other value is read as entering.
void InOutRoomPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first) == kLeaving ? kLeaving : kEntering;
}

int InOutRoomPage::EventActive(platform::Page& page) {
  platform::Control& root = page.Root();
  const bool mainland = game_.channel.m_channel == kMainlandChannel;
  ShowSymbol(root.FindChild(kLogo), mainland ? "logo2" : "logo1");
  const bool leaving = m_type == kLeaving;
  ShowTextId(root.FindChild(kMessage), leaving ? "arena_leaving" : "arena_entering");
  // TimeUp hides the logo and the message when an entry fails, so a later activation has to show
  // them again.
  Show(root.FindChild(kLogo), true);
  Show(root.FindChild(kMessage), true);
  // Leaving waits 5 seconds and entering 15.
  m_wait = leaving ? kLeaveSeconds : kEnterSeconds;
  timed_out_ = false;
  ShowDots(true);
  root.PlayAnimation("ani_active", false);
  return 1;
}

int InOutRoomPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// Does nothing before the first activation, as timed_out_ starts out true, and nothing after the
// time has run out.
void InOutRoomPage::Update(double dt) {
  if (timed_out_) return;
  m_wait -= dt;
  if (m_wait > 0) return;
  // Set before TimeUp, so the end of a wait is acted on once and not at each later update.
  timed_out_ = true;
  TimeUp();
}

void InOutRoomPage::TimeUp() {
  if (m_type == kLeaving) {
    // The arena is left for good here, so the game mode goes back to local before the mode hub
    // opens.
    game_.g_gamemodel = G_MODE_LOCAL;
    game_.ui.Close(kPageName);
    game_.ui.OpenWindow(kModeHub);
    return;
  }
  // No answer from the arena: the wait's words and dots give way to the lost-link page.
  ShowDots(false);
  if (page_ != nullptr) {
    Show(page_->Root().FindChild(kLogo), false);
    Show(page_->Root().FindChild(kMessage), false);
  }
  // The wait page stays open under the dialog, emptied of its words and dots; both of the dialog's
  // buttons close it through CloseAll.
  game_.ui.OpenWindow(kLostPage);
}

// Showing the dots also restarts their animation, each with its own offset; hiding them only
// changes their visibility.
void InOutRoomPage::ShowDots(bool shown) {
  if (page_ == nullptr) return;
  for (std::size_t i = 0; i < std::size(kDots); ++i) {
    platform::Control* dot = page_->Root().FindChild(kDots[i]);
    if (dot == nullptr) continue;
    dot->SetVisible(shown);
    if (!shown) continue;
    dot->PlayAnimation(kDotAnimation, true);
    // In double this gives 0, 1/3 and 2/3; whole-number division would start all dots together.
    dot->SetRelativeTime(static_cast<double>(i) / std::size(kDots));
  }
}

LostServerPage::LostServerPage(Game& game) : SmallDialog(game) {
  Bind("btn_close_lostserver", &LostServerPage::Event_Leave);
  Bind("btn_tryagain_2", &LostServerPage::Event_TryAgain);
}

// Keys other than back are reported as not handled with 0; back does the same as the close button.
int LostServerPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Leave();
  return 1;
}

int LostServerPage::Event_Leave(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) Leave();
  return 1;
}

// The old link is closed before the rooms are requested, as Reset after the request would close
// the arena again. The entering wait then opens with a new limit of 15 seconds.
int LostServerPage::Event_TryAgain(std::string_view message, const platform::Value&,
                                   const platform::Value&) {
  if (!IsClick(message)) return 1;
  Reset();
  RequestArenaRooms(game_, kLostPage);
  game_.ui.CloseAll();
  game_.ui.OpenWindow(kPageName, static_cast<double>(InOutRoomPage::kEntering));
  return 1;
}

void LostServerPage::Leave() {
  Reset();
  game_.ui.CloseAll();
  game_.ui.OpenWindow(kModeHub);
}

// Shared by both ways out of the dialog. The game is stopped even when the service has no arena to
// close.
void LostServerPage::Reset() {
  if (platform::ArenaLobby* arena = ArenaOf(game_, kLostPage)) arena->CloseArena();
  game_.game_mgr.StopGame();
}

// The factories keep a reference to the game, which must therefore outlive them.
void RegisterArenaLobbyPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript(std::string(kPageName),
                             [&game] { return std::make_unique<InOutRoomPage>(game); });
  scripts.RegisterPageScript(std::string(kLostPage),
                             [&game] { return std::make_unique<LostServerPage>(game); });
}

}  // namespace game
