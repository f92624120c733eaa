// The ranking reward dialog "rewards": the place the player reached and what it pays. Coins and
// crystals are paid in the game; any other reward (phone credit) is handed to the phone, which
// asks for the number it goes to.

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/scripts/match/server_records.h"
#include "game/ui/pages/arena_ranking.h"
#include "game/ui/pages/profile_parts.h"
#include "platform/phone.h"

namespace game {
namespace {

constexpr std::string_view kPage = "rewards";
constexpr int kRankedPlaces = 100;        // the places whose reward the dialog can name
constexpr std::size_t kKindColumns = 12;  // a reward shown as its own text

}  // namespace

ArenaRewardPage::ArenaRewardPage(Game& game) : game_(game) {
  Bind("btn_arenareward_collect", &ArenaRewardPage::Event_Collect);
}

void ArenaRewardPage::SetData(int place, std::string_view kind, std::string_view amount) {
  m_pos = place;
  m_reward_name = std::string(kind);
  m_reward_count = std::string(amount);
  collected_ = false;
}

int ArenaRewardPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  Draw();
  return 1;
}

// A reward is the player's once it is shown: a dialog closed by anything but its button (a match
// that starts, a lost link) pays it quietly on the way out, since the server counts it delivered.
int ArenaRewardPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  if (!collected_) Deliver(false);
  return 1;
}

void ArenaRewardPage::Draw() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  const bool named = m_pos >= 1 && m_pos <= kRankedPlaces;
  if (platform::Control* rank = root.FindChild("dt_arenareward_rank")) {
    rank->SetVisible(named);
    if (named) rank->SetTextId("arena_your_ranking_" + std::to_string(m_pos));
  }
  if (platform::Control* icon = root.FindChild("icon_arenareward_type")) {
    if (const std::optional<ArenaRewardKind> kind = FindArenaRewardKind(m_reward_name)) {
      icon->SetText("");
      icon->SetSymbol(kind->dialog_icon);
    } else {
      icon->SetSymbol("");
      icon->SetText(SafePlainText(m_reward_name, kKindColumns));
    }
  }
  if (platform::Control* count = root.FindChild("dt_arenareward_count"))
    count->SetText(RewardAmountText(m_reward_count));
}

int ArenaRewardPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Collect();
  return 1;
}

int ArenaRewardPage::Event_Collect(std::string_view message, const platform::Value&,
                                   const platform::Value&) {
  if (IsClick(message)) Collect();
  return 1;
}

void ArenaRewardPage::Collect() {
  const bool due = !collected_;
  collected_ = true;
  game_.ui.Close(kPage);
  if (due) Deliver(true);
}

void ArenaRewardPage::Deliver(bool with_box) {
  collected_ = true;
  if (m_reward_name == "jeton" || m_reward_name == "cash") {
    Pay(with_box);
  } else {
    game_.host.phone.Request(platform::SystemEvent::SE_INPUT_PHONE);
  }
  game_.Save();
}

// Coins or crystals; an amount that is no positive number is refused, and nothing is paid.
void ArenaRewardPage::Pay(bool with_box) {
  const std::optional<double> amount = FiniteNumber(m_reward_count);
  if (!amount || *amount <= 0) {
    game_.host.log.Print("rewards: refused the amount " + m_reward_count);
    return;
  }
  if (m_reward_name == "jeton") {
    game_.currency.AddCash(*amount, with_box);
  } else {
    game_.currency.AddCrystal(*amount, with_box);
  }
}

}  // namespace game
