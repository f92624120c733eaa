// The chest opening dialog "chestopen": the grant, then the reveal.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/cue_table.h"
#include "game/ui/pages/chest_pages.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "chestopen";
// The chest arrives, shakes and bursts; its two pictures swap at the burst, and the open one's
// animation ends when the chest has settled open.
constexpr std::string_view kChestAnimation = "ani_bx";
constexpr std::string_view kClosedAnimation = "ani_bx_closed";
constexpr std::string_view kOpenAnimation = "ani_bx_open";
constexpr std::string_view kGlowAnimation = "ani_reward_glow";
// The rewards fly out one after another; the coins land last.
constexpr std::string_view kItemFlight = "ani_item";
constexpr std::string_view kChipFlight = "ani_chip";
constexpr std::string_view kCoinFlight = "ani_coin";
constexpr std::string_view kArrival = "ani_ad";
constexpr std::string_view kRevealSound = "forwin";
constexpr double kCoinCountSeconds = 1.0;  // the coins count up over their window's flight

// A spark's control and the animation it plays. Each spark has an animation of its own, so they do
// not move as one.
struct Spark {
  const char* control;
  const char* animation;
};
constexpr std::array<Spark, 3> kSparks = {{{"img_chestopen_spark_1", "ani_reward_spark"},
                                           {"img_chestopen_spark_2", "ani_reward_spark_late"},
                                           {"img_chestopen_spark_3", "ani_reward_spark_last"}}};

std::string Times(double count) {
  return "x" + FormatNumber(count);
}

}  // namespace

ChestOpenPage::ChestOpenPage(Game& game) : game_(game) {
  Bind("btn_chestopen_quit", &ChestOpenPage::Event_Close);
}

int ChestOpenPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  btn_quit_ = root.FindChild("btn_chestopen_quit");
  chest_ = root.FindChild("win_chestopen_chest");
  chest_closed_ = root.FindChild("icon_chestopen_closed");
  chest_open_ = root.FindChild("icon_chestopen_open");
  glow_ = root.FindChild("img_chestopen_glow");
  win_item_ = root.FindChild("win_reward_item");
  win_coin_ = root.FindChild("win_reward_coin");
  win_chip_ = root.FindChild("win_reward_chip");
  coin_count_ = root.FindChild("dt_chestopen_coin_count");
  // The places are noted here, before PlaceRewards moves any window. The order item, coin, chip
  // has to match the one PlaceRewards uses, because it pairs windows with places by position.
  for (platform::Control* window : {win_item_, win_coin_, win_chip_}) {
    if (window != nullptr) slots_.push_back(window->ClientPosition());
  }
  return 1;
}

// Everything is the player's before the dialog shows, so that closing it early loses nothing.
void ChestOpenPage::SetContent(const ChestContents& content) {
  // The content is kept for the reveal, which only reads it. Showing the dialog again therefore
  // replays the reveal without granting anything twice.
  m_coinCount = content.coins;
  m_itemInfo = content.item;
  m_chipInfo = content.chip;
  m_chestLv = content.rank;
  if (m_coinCount > 0) game_.currency.AddCash(m_coinCount);
  if (m_itemInfo) game_.record_userdata.AddItemCount(m_itemInfo->name, m_itemInfo->count);
  if (m_chipInfo) game_.record_userdata.AddCueChip(m_chipInfo->name, m_chipInfo->count);
  // A single save after all the grants, so the coins, item and chip are stored together.
  game_.Save();
}

int ChestOpenPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  // The page may have been shown before, so everything the reveal brings out is hidden again and
  // an unfinished coin count is dropped.
  counting_.reset();
  Show(btn_quit_, false);
  Show(glow_, false);
  for (platform::Control* window : {win_item_, win_coin_, win_chip_}) Show(window, false);
  for (const Spark& spark : kSparks) Show(page.Root().FindChild(spark.control), false);
  Show(page.Root().FindChild("txt_chestopen_title"), false);
  Show(page.Root().FindChild("txt_chestopen_opening"), true);
  // With no rank given, the chest keeps the pictures it already has.
  if (m_chestLv > 0) {
    ShowSymbol(chest_closed_, "box_lv" + std::to_string(m_chestLv));
    ShowSymbol(chest_open_, "openbox_lv" + std::to_string(m_chestLv));
  }
  if (chest_ != nullptr) chest_->PlayAnimation(kChestAnimation, false);
  if (chest_closed_ != nullptr) chest_closed_->PlayAnimation(kClosedAnimation, false);
  if (chest_open_ != nullptr) {
    chest_open_->PlayAnimation(kOpenAnimation, false);
    // The reveal hangs on this one animation's end. The callback captures the page script, so
    // StopWatching has to clear it when the dialog goes away.
    chest_open_->OnAnimationEnd([this] { OnChestOpened(); });
  }
  return 1;
}

int ChestOpenPage::EventDeactive(platform::Page& page) {
  // Done first, so that no animation still running can start the reveal or bring out the quit
  // button on a closing dialog.
  StopWatching();
  counting_.reset();
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

void ChestOpenPage::StopWatching() {
  // An empty function removes the callback. All three reward windows are cleared below, since
  // which of them was being watched depends on the content.
  if (chest_open_ != nullptr) chest_open_->OnAnimationEnd({});
  for (platform::Control* window : {win_item_, win_coin_, win_chip_}) {
    if (window != nullptr) window->OnAnimationEnd({});
  }
}

int ChestOpenPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  // The back key works during the reveal too, while the quit button is still hidden; SetContent
  // has already granted everything.
  return Event_Close({}, {}, {});
}

int ChestOpenPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kPage);
  return 1;
}

void ChestOpenPage::OnChestOpened() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  // FillRewards decides which windows are visible. PlaceRewards and the flights below go by that
  // visibility, so it has to run first.
  FillRewards();
  PlaceRewards();
  Show(root.FindChild("txt_chestopen_opening"), false);
  if (platform::Control* title = root.FindChild("txt_chestopen_title"))
    title->PlayAnimation(kArrival, false);
  if (glow_ != nullptr) glow_->PlayAnimation(kGlowAnimation, true);
  for (const Spark& spark : kSparks) {
    if (platform::Control* control = root.FindChild(spark.control))
      control->PlayAnimation(spark.animation, true);
  }
  // Only the shown windows fly, since playing an animation shows its control.
  platform::Control* last = nullptr;
  // The coins stand last, so whichever shown window comes latest in this order is the one waited
  // for: an item and a chip without coins wait for the chip.
  const std::array<std::pair<platform::Control*, std::string_view>, 3> flights = {
      {{win_item_, kItemFlight}, {win_chip_, kChipFlight}, {win_coin_, kCoinFlight}}};
  for (const auto& [window, flight] : flights) {
    if (window == nullptr || !window->IsVisible()) continue;
    window->PlayAnimation(flight, false);
    last = window;
  }
  if (win_coin_ != nullptr && win_coin_->IsVisible()) {
    counting_ = 0;
    // FillRewards has written the full amount, so it is set back to zero before the count begins.
    ShowCoins(0);
    last = win_coin_;
  }
  game_.audio.PlaySound(kRevealSound);
  // The coins land last; a chest without coins waits for whatever it gave instead.
  if (last == nullptr) {
    // With no reward window to wait for, the landing is run directly; otherwise the quit button
    // would never appear.
    OnRewardsLanded();
  } else {
    last->OnAnimationEnd([this] { OnRewardsLanded(); });
  }
}

void ChestOpenPage::FillRewards() {
  platform::Control& root = page_->Root();
  Show(win_coin_, m_coinCount > 0);
  ShowCoins(m_coinCount);

  Show(win_item_, m_itemInfo.has_value());
  if (m_itemInfo) {
    // For an item the table does not know, only the count is written.
    if (const ItemRow* row = game_.data_item.GetItemDataByName(m_itemInfo->name)) {
      ShowSymbol(win_item_, row->icon);
      ShowTextId(root.FindChild("dt_chestopen_item_name"), row->ui_name);
    }
    if (platform::Control* count = root.FindChild("dt_chestopen_item_count"))
      count->SetText(Times(m_itemInfo->count));
  }

  Show(win_chip_, m_chipInfo.has_value());
  if (m_chipInfo) {
    const CueRow* cue = FindCue(m_chipInfo->name);
    if (platform::Control* name = root.FindChild("dt_chestopen_chip_name")) {
      // A known cue's name is a text id and goes through the text lookup; an unknown one shows its
      // raw name.
      const std::string cue_name =
          cue != nullptr ? game_.host.ui.Text(cue->ui_name) : m_chipInfo->name;
      const int frag = cue != nullptr ? cue->frag : 0;
      // A cue that takes 20 pieces reads as its name followed by "(1/20)".
      name->SetText(cue_name + "(1/" + std::to_string(frag) + ")");
    }
    if (cue != nullptr) ShowSymbol(root.FindChild("icon_chestopen_chip_cue"), cue->icon);
    if (platform::Control* count = root.FindChild("dt_chestopen_chip_count"))
      count->SetText(Times(m_chipInfo->count));
  }
}

// The shown windows stand side by side in the middle of the layout's places.
void ChestOpenPage::PlaceRewards() {
  std::vector<platform::Control*> shown;
  for (platform::Control* window : {win_item_, win_coin_, win_chip_}) {
    if (window != nullptr && window->IsVisible()) shown.push_back(window);
  }
  // A layout that lacks windows has fewer places noted; the windows then stay where they are.
  if (shown.empty() || slots_.size() < shown.size()) return;
  // Half the sum of the first and last used places is their middle, and the shift brings it to x =
  // 0. With places at -200, 0 and 200 and two windows shown, the shift is 100 and they stand at
  // -100 and 100; a single window is shifted by 200 to 0. Working from the noted places keeps
  // repeated showings from drifting.
  const double shift = -(slots_[0].x + slots_[shown.size() - 1].x) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->SetClientPosition({slots_[i].x + shift, slots_[i].y});
}

void ChestOpenPage::Update(double dt) {
  if (!counting_) return;
  *counting_ += dt;
  // Held at 1, so a late pass cannot count beyond the full amount.
  const double part = std::min(1.0, *counting_ / kCoinCountSeconds);
  // The count runs fast at first and slows towards the end: for 100 coins, half a second gives 0.5
  // * 1.5 = 0.75, so 75 are shown, and a full second gives 100. Rounding down keeps the figure
  // whole.
  ShowCoins(std::floor(m_coinCount * part * (2 - part)));
}

void ChestOpenPage::ShowCoins(double coins) {
  if (coin_count_ != nullptr) coin_count_->SetText(Times(coins));
}

void ChestOpenPage::OnRewardsLanded() {
  StopWatching();
  counting_.reset();
  // The flight may end before the count does, so the exact amount is written here.
  ShowCoins(m_coinCount);
  // Playing the animation is also what shows the button EventActive hid.
  if (btn_quit_ != nullptr) btn_quit_->PlayAnimation(kArrival, false);
}

}  // namespace game
