// The arena hall's small pages, and the registration of the hall's pages.

#include <iterator>
#include <memory>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/arena_hall.h"
#include "game/ui/pages/pages.h"

namespace game {
namespace {

constexpr std::string_view kCover = "black_window";
// The cover's dots: each plays the connecting animation a third of a cycle after the one before.
constexpr std::string_view kDotAnimation = "ani_link";
constexpr const char* kDots[] = {"img_busy_dot_1", "img_busy_dot_2", "img_busy_dot_3"};

}  // namespace

// The dialog is opened first, since the text is set on the script of the page "info". If that page
// has no InfoBox script, the call ends with the dialog opened and no text set.
void ArenaMessage(Game& game, std::string_view text_id) {
  game.ui.OpenDialog("info");
  if (auto* info = game.ui.Script<InfoBox>("info")) info->SetText("", text_id, "tips_inf4");
}

ArenaRulerPage::ArenaRulerPage(Game& game) : SmallDialog(game) {
  Bind("btn_arena_ruler_Close", &ArenaRulerPage::Event_Close);
}

int ArenaRulerPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Close();
  return 1;
}

// Each opening starts a full wait of 15 seconds, whatever was left of the one before.
int BusyCover::EventActive(platform::Page& page) {
  m_wait = kAnswerSeconds;
  waiting_ = true;
  for (std::size_t i = 0; i < std::size(kDots); ++i) {
    platform::Control* dot = page.Root().FindChild(kDots[i]);
    if (dot == nullptr) continue;
    dot->PlayAnimation(kDotAnimation, true);
    // The division is done in double: the dots start at 0, 1/3 and 2/3 of the cycle, while whole
    // numbers would put all three at 0.
    dot->SetRelativeTime(static_cast<double>(i) / std::size(kDots));
  }
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

// Counts the wait down by the time passed, so 30 updates of 0.5 seconds use it up.
void BusyCover::Update(double dt) {
  if (!waiting_) return;
  m_wait -= dt;
  if (m_wait > 0) return;
  // Cleared before the message, so the message comes once per opening however often Update still
  // runs.
  waiting_ = false;
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  ArenaMessage(game_, "arena_no_answer");
}

// Registers one factory per page name. The factories hold the game by reference, so it has to
// outlive the scripts registry's use of them.
void RegisterArenaHallPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript("arena_room_list",
                             [&game] { return std::make_unique<ArenaRoomList>(game); });
  scripts.RegisterPageScript("arena", [&game] { return std::make_unique<ArenaHallPage>(game); });
  scripts.RegisterPageScript("arena_ruler",
                             [&game] { return std::make_unique<ArenaRulerPage>(game); });
  scripts.RegisterPageScript(std::string(kCover),
                             [&game] { return std::make_unique<BusyCover>(game); });
}

}  // namespace game
