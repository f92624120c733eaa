// The popups that show a gain: "pop_get" after a free reward or an install reward, and "getbox"
// after every grant the currency shows.

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/ui/pages/reward_pages.h"

namespace game {
namespace {

constexpr const char* kOpenAnimation = "ani_active";
constexpr const char* kCloseAnimation = "ani_deactive";
constexpr const char* kArrivalAnimation = "ani_ad";
// The amounts' colours, crystal blue and coin gold.
constexpr platform::Rgba kCrystalBlue{29 / 255.0, 166 / 255.0, 254 / 255.0, 1};
constexpr platform::Rgba kCoinGold{247 / 255.0, 203 / 255.0, 0, 1};

// The burst around a fresh gain: the glow breathes and the sparks rise, one after another, while
// the popup is open.
struct Burst {
  const char* control;
  const char* animation;
};
constexpr Burst kBurst[] = {{"img_reward_glow", "ani_reward_glow"},
                            {"img_reward_spark_1", "ani_reward_spark"},
                            {"img_reward_spark_2", "ani_reward_spark_late"},
                            {"img_reward_spark_3", "ani_reward_spark_last"}};

// Parts that the layout lacks are skipped, so a popup may carry only some of the burst.
void PlayBurst(platform::Control& root) {
  for (const Burst& part : kBurst) {
    if (platform::Control* control = root.FindChild(part.control))
      control->PlayAnimation(part.animation, true);
  }
}

}  // namespace

// OK and close do the same thing: they only dismiss the popup, and no reward is paid here.
PopGetPage::PopGetPage(Game& game) : game_(game) {
  Bind("btn_pop_get_close", &PopGetPage::Event_Close);
  Bind("btn_pop_get_ok", &PopGetPage::Event_Close);
}

// Only starts the animations. The kind and the amount come from SetReward, so whoever opens the
// popup has to call that as well, or the display keeps its previous content.
int PopGetPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kArrivalAnimation, false);
  PlayBurst(page.Root());
  if (platform::Control* value = page.Root().FindChild("text_pop_get_value"))
    value->PlayAnimation("ani_reward_count", false);
  return 1;
}

int PopGetPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

// Keys other than back return 0, unlike in the gain popup below, which returns 1 for every key.
int PopGetPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  return Event_Close({}, {}, {});
}

int PopGetPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close("pop_get");
  return 1;
}

void PopGetPage::SetReward(std::string_view kind, double value) {
  // Checked before any control is touched, so an unknown kind can't leave a new picture beside an
  // old amount. Before Init has set the page, the call has no effect and the reward is not
  // remembered.
  if (page_ == nullptr || (kind != "crystal" && kind != "gold")) return;
  platform::Control& root = page_->Root();
  const bool crystal = kind == "crystal";
  if (platform::Control* icon = root.FindChild("icon_pop_get_type"))
    icon->SetSymbol(crystal ? "pop_addia" : "pop_adgold");
  if (platform::Control* amount = root.FindChild("text_pop_get_value")) {
    amount->SetText(FormatNumber(value));
    amount->SetTextColour(crystal ? kCrystalBlue : kCoinGold);
  }
}

GetBoxPage::GetBoxPage(Game& game) : game_(game) {
  Bind("btn_close_get", &GetBoxPage::Event_Close);
}

// Only stores the parameters; Fill draws them when the popup becomes active. Opened with (1, 500),
// it shows 500 in gold with the coin picture and title.
void GetBoxPage::SetType(const platform::Value& first, const platform::Value& second) {
  m_type = static_cast<int>(platform::AsNumber(first));
  m_count = platform::AsNumber(second);
}

// Fill has to run here because SetType doesn't touch the controls; the count animation then starts
// on the new amount.
int GetBoxPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kOpenAnimation, false);
  PlayBurst(page.Root());
  Fill();
  if (platform::Control* count = page.Root().FindChild("st_getcount"))
    count->PlayAnimation("ani_reward_count", false);
  return 1;
}

int GetBoxPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

// Draws from m_type and m_count alone, so a size change can repeat it without the opening
// parameters. The page is null until Init.
void GetBoxPage::Fill() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  // Every type other than kCoins is drawn as crystals, not just 2.
  const bool coins = m_type == kCoins;
  if (platform::Control* type = root.FindChild("type_currency"))
    type->SetSymbol(coins ? "bar_gold" : "bar_dia");
  if (platform::Control* count = root.FindChild("st_getcount")) {
    count->SetText(FormatNumber(m_count));
    count->SetTextColour(coins ? kCoinGold : kCrystalBlue);
  }
  if (platform::Control* title = root.FindChild("txt_getbox_title"))
    title->SetTextId(coins ? "get_coins_title" : "get_crystals_title");
}

// Back closes the popup, and every other key also returns 1 without doing anything.
int GetBoxPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Event_Close({}, {}, {});
  return 1;
}

// Takes the popup away and nothing more; the amount shown is neither paid nor changed by closing.
int GetBoxPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close("getbox");
  return 1;
}

}  // namespace game
