/*
 * Draws the player's balances, level and shortcuts, and opens the pages behind the buttons.
 * EventInit finds the controls and records where the layout put the lower strip; EventActive then
 * redraws all and makes this the current public_bar. Update rewrites the name, head, trophies and
 * balances on every call, while UpdateInfo redraws what depends on level, VIP state, channel and
 * daily tasks. UpdateInfo settles which shortcuts are visible before PackShortcuts closes the
 * gaps. TopBarLink passes a redraw request from a control to the script of its page.
 */
#include "game/ui/pages/top_bar.h"

#include <array>
#include <string>
#include <utility>

#include "game/scripts/game.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/front_pages.h"
#include "game/ui/pages/name_fit.h"
#include "game/ui/pages/page_links.h"

namespace game {
namespace {

using platform::SystemEvent;

// The shop's tabs, its first open parameter.
constexpr int kShopCues = 1, kShopCoins = 2, kShopCrystals = 3, kShopHeads = 4;
constexpr int kWeeklyBoard = 1;
constexpr std::string_view kShopPage = "iapshop";
// On this channel the free coins button starts the video directly; on the others it opens
// "pop_main".
constexpr std::string_view kFreeVideoChannel = "android_gp";
constexpr platform::Rgba kFullTint{1, 1, 1, 1};
// Dims the VIP badge when the player has a VIP level that is not active at present.
constexpr platform::Rgba kLapsedTint{0.4, 0.4, 0.4, 1};
constexpr std::string_view kDailyButton = "btn_public_daily_task";
constexpr std::string_view kVipBubble = "talk1_4_1";

// The lower strip's shortcuts, left to right.
constexpr std::array<std::string_view, 8> kShortcuts = {"btn_shop",      "btn_public_daily_task",
                                                        "btn_inventory", "btn_giftshop_iapshop",
                                                        "btn_weekrank",  "btn_ladder",
                                                        "btn_vip",       "bar_free"};
// The pages the shortcuts lead to (the free coins and the player card are placed apart).
struct Shortcut {
  std::string_view button, page;
};
// UpdateInfo hands these pairs to LinkToPage, but the pages are opened by the Event_ handlers,
// which name them again. A page changed here must be changed there too. "btn_rank" is linked
// although it is not one of the strip's shortcuts.
constexpr std::array<Shortcut, 8> kLinks = {{{"btn_shop", kShopPage},
                                             {"btn_rank", "rank"},
                                             {"btn_weekrank", "rank"},
                                             {"btn_ladder", "ladder_rank"},
                                             {"btn_vip", "vipbox"},
                                             {"btn_giftshop_iapshop", "giftshop"},
                                             {"btn_public_daily_task", "daily_task"},
                                             {"btn_inventory", "inventory"}}};
// The coin and crystal counters, each a button to its shop tab, with the plus that offers more.
constexpr std::pair<std::string_view, std::string_view> kCounters[] = {
    {"btn_cash", "txt_cash_plus"}, {"btn_cry", "txt_cry_plus"}};
// Hidden in a review build.
constexpr std::array<std::string_view, 4> kReviewHidden = {"btn_vip", "btn_ladder", "btn_rank",
                                                           "btn_weekrank"};

// Drops the fraction, so 12.9 gives "12"; std::to_string on the double itself would give
// "12.900000".
std::string Whole(double value) {
  return std::to_string(static_cast<long long>(value));
}

}  // namespace

TopBar::TopBar(Game& game) : game_(game) {
  Bind("btn_cash", &TopBar::Event_AddCash);
  Bind("btn_cry", &TopBar::Event_AddCry);
  Bind("btn_shop", &TopBar::Event_OpenShop);
  Bind("btn_userinfo", &TopBar::Event_UserInfo);
  Bind("bar_free", &TopBar::Event_Free);
  Bind("btn_rank", &TopBar::Event_Rank);
  Bind("btn_weekrank", &TopBar::Event_WeekRank);
  Bind("btn_ladder", &TopBar::Event_Ladder);
  Bind("btn_vip", &TopBar::Event_Vip);
  Bind("btn_giftshop_iapshop", &TopBar::Event_OpenGift);
  Bind("btn_public_daily_task", &TopBar::Event_OpenDaily);
  Bind("btn_inventory", &TopBar::Event_OpenInventory);
}

int TopBar::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  st_cash_ = root.FindChild("st_cash");
  st_crystal_ = root.FindChild("st_crystal");
  headpic_ = root.FindChild("headpic");
  username_ = root.FindChild("username");
  userlv_ = root.FindChild("userlv");
  pic_ladder_ = root.FindChild("pic_ladder");
  self_viplv_ = root.FindChild("self_viplv");
  dt_trophy_ = root.FindChild("dt_trophy");
  // The positions are taken before PackShortcuts has moved anything, so they keep the layout's own
  // spacing. A shortcut missing from the layout adds no slot, and the shorter list then makes
  // PackShortcuts leave the strip as it is.
  for (std::string_view name : kShortcuts) {
    if (platform::Control* shortcut = root.FindChild(name))
      slots_.push_back(shortcut->ClientPosition());
  }
  return 1;
}

int TopBar::EventActive(platform::Page&) {
  Show("down_bar", true);
  UpdateInfo();
  if (platform::Control* bubble = Find(kVipBubble)) {
    // Hidden on each activation, so a bubble left from an earlier showing does not stay once the
    // VIP is active again.
    bubble->SetVisible(false);
    if (VipLapsed()) bubble->PlayAnimation("ani_tut", false);
  }
  // The bar activated last replaces the one before it.
  game_.ui.public_bar = this;
  return 1;
}

int TopBar::EventKeyUp(int key) {
  if (key == platform::kKeyBack && page_ != nullptr) game_.host.ui.Close(*page_);
  return 1;
}

// Nothing is compared with the former values, so a change of coins or crystals appears at the next
// call without anyone asking for UpdateInfo.
void TopBar::Update(double) {
  const UserInfo& user = game_.record_userdata.data.userinfo;
  if (dt_trophy_ != nullptr) dt_trophy_->SetText(Whole(user.trophy));
  ShowName(username_, game_.host.identity.DisplayName());
  if (headpic_ != nullptr) headpic_->SetSymbol(RecordUserdata::GetHeadIconByIndex(user.head));
  if (st_cash_ != nullptr) st_cash_->SetText(std::to_string(game_.currency.GetCash()));
  if (st_crystal_ != nullptr) st_crystal_->SetText(std::to_string(game_.currency.GetCrystal()));
}

// A player at VIP level 0 has nothing to lapse, so only a level above 0 that is inactive counts.
bool TopBar::VipLapsed() const {
  const RecordUserdata& record = game_.record_userdata;
  return record.GetVipLv() > 0 && !record.IsActiveVip();
}

void TopBar::UpdateInfo() {
  if (page_ == nullptr) return;
  // Comes first, because on a new day it resets the daily counts before the rest is read and
  // drawn.
  CheckDailyTask();
  RecordUserdata& record = game_.record_userdata;
  const UserInfo& user = record.data.userinfo;
  const bool review = game_.channel.m_bcheck;
  const int vip = record.GetVipLv();
  if (self_viplv_ != nullptr) {
    self_viplv_->SetTint(VipLapsed() ? kLapsedTint : kFullTint);
    // Level 0 asks for no symbol; the badge is hidden for it just below.
    if (vip > 0) self_viplv_->SetSymbol("vip_lv" + std::to_string(vip));
    self_viplv_->SetVisible(vip > 0 && !review);
  }
  Show("achv_nodice", record.IsCanAchv());
  if (userlv_ != nullptr) userlv_->SetText(std::to_string(record.GetLv()));
  if (pic_ladder_ != nullptr)
    pic_ladder_->SetSymbol("ld_lv" +
                           std::to_string(GetLadderLv(user.rank_score, record.data.ladderscore)));
  // From here the order matters: this loop, the links and ShowFreeCoins may all change what is
  // visible, and PackShortcuts at the end reads that through IsVisible. A shortcut shown or hidden
  // after it would leave an overlap or a gap.
  for (std::string_view name : kReviewHidden) Show(name, !review);
  for (const Shortcut& link : kLinks) LinkToPage(game_, Find(link.button), link.page);
  // The counters stay bright whatever happens: without the shop they only count, and their plus,
  // the offer to buy more, goes.
  for (const auto& [counter, plus] : kCounters)
    LinkPanelToPage(game_, Find(counter), Find(plus), kShopPage);
  // Follows the same choice as Event_UserInfo, where a review build leads to the shop.
  LinkToPage(game_, Find("btn_userinfo"), review ? kShopPage : "userinfo");
  ShowFreeCoins();
  PackShortcuts();
}

// Two rules decide about the button. On other channels m_bTolvaskAd shows or hides it; on
// kFreeVideoChannel it is always shown, but enabled only while the phone reports a video
// available.
void TopBar::ShowFreeCoins() {
  platform::Control* free = Find("bar_free");
  if (free == nullptr) return;
  if (game_.channel.m_channel != kFreeVideoChannel) {
    free->SetVisible(game_.channel.m_bTolvaskAd);
    return;
  }
  free->SetVisible(true);
  const bool ready = game_.host.phone.Request(SystemEvent::SE_VIDEO_AVAILABLE);
  // A control without a Button script is switched through the ui object instead, so either kind of
  // control follows the phone's answer.
  if (auto* button = dynamic_cast<Button*>(free->Script())) {
    button->EnableButton(platform::Value(ready));
  } else {
    game_.ui.EnableButtonObject(*free, ready);
  }
}

void TopBar::PackShortcuts() {
  // Needs a recorded slot for each shortcut, as the ends of the list give the middle of the strip,
  // and at least two for the step.
  if (slots_.size() != kShortcuts.size() || slots_.size() < 2) return;
  std::vector<platform::Control*> shown;
  for (std::string_view name : kShortcuts) {
    platform::Control* shortcut = Find(name);
    if (shortcut != nullptr && shortcut->IsVisible()) shown.push_back(shortcut);
  }
  // Centres the visible shortcuts at the layout's spacing. With slots at 0, 100 and so on to 700,
  // the step is 100 and the middle 350; five shown start at 350 - 200 = 150 and end at 550. All
  // eight start at 0, their own places. Working from the recorded slots and not from current
  // positions keeps repeated calls from drifting. The step comes from the first two slots, so the
  // layout must space them evenly.
  const double step = slots_[1].x - slots_[0].x;
  const double middle = (slots_.front().x + slots_.back().x) / 2;
  const double first = middle - step * (static_cast<double>(shown.size()) - 1) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->SetClientPosition({first + step * static_cast<double>(i), slots_[0].y});
}

void TopBar::CheckDailyTask() {
  RecordUserdata& record = game_.record_userdata;
  const std::optional<platform::TimeRecord>& last = record.data.daily_task_time;
  // A record without a time counts as a new day. The reset comes before DailyAttentionDue, so that
  // yesterday's finished tasks and stars do not set the button shaking.
  if (!last || game_.host.clock.IsNewDay(*last)) record.ResetAllDailyCount();
  platform::Control* daily = Find(kDailyButton);
  const bool due = DailyAttentionDue();
  // With nothing due, "ani_none" is played in place of the shake, so a redraw after the last
  // reward is taken also calms the button.
  if (daily != nullptr) daily->PlayAnimation(due ? "ani_shake" : "ani_none", due);
}

// Tells whether the daily button should draw attention: a finished task's reward waits, a star
// chest can be opened, or today's tasks are unread. It does not stop at the first reason, so the
// log names each one.
bool TopBar::DailyAttentionDue() {
  RecordUserdata& record = game_.record_userdata;
  platform::Log& log = game_.host.log;
  bool due = false;
  for (const DailyRow& row : exl_daily_data) {
    // Skips tasks not yet finished and those whose state is already set.
    if (!record.IsTaskFinish(row.name) || record.GetTaskState(row.name)) continue;
    log.Print("public_bar: the reward of " + std::string(row.name) + " waits");
    due = true;
  }
  const int stars = record.GetAllDailyStars();
  for (std::size_t i = 0; i < DailyTaskStarTarget.size(); ++i) {
    // Chests count from 1 and the targets from 0, so the first target belongs to chest 1. Having
    // exactly the target's number of stars is enough.
    const int chest = static_cast<int>(i) + 1;
    if (stars < DailyTaskStarTarget[i] || record.IsDailyTaskChestOpen(chest)) continue;
    log.Print("public_bar: star chest " + std::to_string(chest) + " waits");
    due = true;
  }
  if (!record.data.bTodayTaskRead) {
    log.Print("public_bar: today's tasks are unread");
    due = true;
  }
  return due;
}

platform::Control* TopBar::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// A name the layout lacks is passed over, so callers may list controls that are not on every
// layout.
void TopBar::Show(std::string_view name, bool shown) {
  if (platform::Control* control = Find(name)) control->SetVisible(shown);
}

void TopBar::OpenShop(int tab) {
  game_.ui.OpenDialog(kShopPage, static_cast<double>(tab));
}

void TopBar::OpenDialog(std::string_view page) {
  game_.ui.OpenDialog(page);
}

int TopBar::Event_AddCash(std::string_view message, const platform::Value&,
                          const platform::Value&) {
  if (IsClick(message)) OpenShop(kShopCoins);
  return 1;
}

int TopBar::Event_AddCry(std::string_view message, const platform::Value&, const platform::Value&) {
  if (IsClick(message)) OpenShop(kShopCrystals);
  return 1;
}

int TopBar::Event_OpenShop(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (IsClick(message)) OpenShop(kShopCues);
  return 1;
}

// A review build shows no player card: the head opens the head icons for sale instead.
int TopBar::Event_UserInfo(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (!IsClick(message)) return 1;
  if (game_.channel.m_bcheck) {
    OpenShop(kShopHeads);
  } else {
    OpenDialog("userinfo");
  }
  return 1;
}

// The rewarded video pays through the console command "video" with the kind set here.
int TopBar::Event_Free(std::string_view message, const platform::Value&, const platform::Value&) {
  if (!IsClick(message)) return 1;
  // Set before the branch, so the kind is in place on either path before the video or the dialog
  // is asked for.
  game_.g_video = kVideoFree;
  if (game_.channel.m_channel == kFreeVideoChannel) {
    game_.host.phone.Request(SystemEvent::SE_VIDEO);
  } else {
    OpenDialog("pop_main");
  }
  return 1;
}

int TopBar::Event_Rank(std::string_view message, const platform::Value&, const platform::Value&) {
  // Opens the same board as Event_WeekRank; the two buttons differ only in their place on the bar.
  if (IsClick(message)) game_.ui.OpenDialog("rank", static_cast<double>(kWeeklyBoard));
  return 1;
}

int TopBar::Event_WeekRank(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("rank", static_cast<double>(kWeeklyBoard));
  return 1;
}

// Without open parameters the ladder shows the board it showed last.
int TopBar::Event_Ladder(std::string_view message, const platform::Value&, const platform::Value&) {
  if (IsClick(message)) OpenDialog("ladder_rank");
  return 1;
}

int TopBar::Event_Vip(std::string_view message, const platform::Value&, const platform::Value&) {
  if (IsClick(message)) OpenDialog("vipbox");
  return 1;
}

int TopBar::Event_OpenGift(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (IsClick(message)) OpenDialog("giftshop");
  return 1;
}

int TopBar::Event_OpenDaily(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsClick(message)) OpenDialog("daily_task");
  return 1;
}

int TopBar::Event_OpenInventory(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) OpenDialog("inventory");
  return 1;
}

void TopBarLink::UpdateInfo() {
  if (control_ == nullptr) return;
  // The cast asks only for Redrawable, so this works on any page whose script offers UpdateInfo
  // and does nothing on the others.
  if (auto* bar = dynamic_cast<Redrawable*>(&control_->OwnerPage().Script())) bar->UpdateInfo();
}

}  // namespace game
