/*
 * Shows one cue with its stats, battery and next upgrade, and lets its owner equip, repair or
 * upgrade it. SetType names the cue, EventActive falls back to the equipped one, and UpdateInfo
 * draws it from the cue tables and the player's record. The paying handlers check ownership and
 * price anew, take the payment, change the record, redraw and then save. While open, the dialog
 * holds the shared top bar and remembers the page it came from, so that Close can return it.
 * Update watches for the moment the dialog is on top again.
 */
#include "game/ui/pages/cue_care_page.h"

#include <cmath>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/cue_care_upgrade.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kPage = "cueupdate";
constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kBarShortcuts = "down_bar";
constexpr std::string_view kOpenAnimation = "ani_day";
constexpr std::string_view kCloseAnimation = "ani_deactive";
constexpr std::string_view kStarAnimation = "ani_star";
constexpr std::string_view kWarningAnimation = "ani_flash";
// This prefix and the next are completed with a number counted from 1, as in "ani_upgrade_bar_2".
constexpr std::string_view kStatBar = "ani_upgrade_bar_";
constexpr std::string_view kStar = "ani_cueupgrade_star_";
constexpr std::string_view kCrystalMark = "bar_dia";
constexpr std::string_view kCoinMark = "bar_gold";
constexpr int kStars = 5;

// The experience line turns green once the next level's experience is there; the wood count is
// red while woods are missing.
constexpr platform::Rgba kEnough{0, 1, 0, 1};
constexpr platform::Rgba kExpMissing{1, 0, 0, 1};
constexpr platform::Rgba kWoodsMissing{1, 0.1, 0.1, 1};

// Rounding down keeps 99.9 of 100 from reading as 100 while the upgrade is still refused. A value
// that is not finite is shown as 0.
std::string Whole(double value) {
  return FormatNumber(std::isfinite(value) ? std::floor(value) : 0);
}

}  // namespace

CueCarePage::CueCarePage(Game& game) : game_(game) {
  Bind("btn_upgrade_use", &CueCarePage::Event_UseCue);
  Bind("btn_fix", &CueCarePage::Event_Fix);
  Bind("btn_video_fixcue", &CueCarePage::Event_Video);
  Bind("btn_upgrade", &CueCarePage::Event_Upgrade);
  Bind("btn_return", &CueCarePage::Event_Close);
}

// These controls are looked up once and kept for the draw methods. The stat bars and stars are not
// kept: their names end in a number, and they are found at each draw.
int CueCarePage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  icon_cue_ = root.FindChild("icon_upgrade_cue");
  cue_name_ = root.FindChild("dt_upgrade_cuename");
  rank_1_ = root.FindChild("icon_upgrade_cue_rank_1");
  rank_2_ = root.FindChild("icon_upgrade_cue_rank_2");
  battery_ = root.FindChild("ani_battery");
  battery_bar_ = root.FindChild("ani_cueupdate_battery");
  battery_icon_ = root.FindChild("icon_cueupdate_battery");
  broken_ = root.FindChild("st_cueupdate_broken");
  btn_fix_ = root.FindChild("btn_fix");
  repair_price_ = root.FindChild("dt_cueupgrade_price_repair");
  btn_video_ = root.FindChild("btn_video_fixcue");
  panel_upgrade_ = root.FindChild("panel_upgrade");
  max_label_ = root.FindChild("st_cueupdate_max");
  exp_bar_ = root.FindChild("ani_cueupdate_exp_bar");
  exp_text_ = root.FindChild("dt_cueupdate_exp");
  item_icon_ = root.FindChild("icon_upgrade_item");
  item_name_ = root.FindChild("dt_upgrade_item_name");
  item_count_ = root.FindChild("dt_cueupgrade_item_count");
  price_icon_ = root.FindChild("panel_upgrade_price");
  price_ = root.FindChild("dt_upgrade_price");
  price_old_ = root.FindChild("dt_upgrade_price_old");
  price_new_ = root.FindChild("dt_upgrade_price_new");
  vip_badge_ = root.FindChild("icon_upgrade_vip");
  use_state_ = root.FindChild("dt_upgrade_use_state");
  btn_use_ = root.FindChild("btn_upgrade_use");
  warning_ = root.FindChild("dt_upgrade_warning");
  return 1;
}

// An empty name keeps the cue chosen before. An unknown name is accepted here and replaced in
// EventActive.
void CueCarePage::SetType(const platform::Value& first, const platform::Value&) {
  const std::string name = platform::AsText(first);
  if (!name.empty()) m_type = name;
}

// The cue has to be settled before UpdateInfo, which draws nothing but logs a line when the name
// has no row.
int CueCarePage::EventActive(platform::Page& page) {
  if (m_type.empty() || game_.data_cue.GetCueDataByName(m_type) == nullptr) {
    m_type = game_.record_userdata.data.userinfo.cue;
  }
  TakeTopBar();
  page.Root().PlayAnimation(kOpenAnimation, false);
  UpdateInfo();
  return 1;
}

int CueCarePage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

// A button's press animation shows the button again, also when its own click has just hidden it:
// the repair button, hidden by the repair it paid for, is put back as the drawing left it.
// Back on top after a page above it (the shop of a shortfall) has closed, the dialog and the bar it
// holds draw again: what was bought there may have changed the VIP level and its discount.
void CueCarePage::Update(double /*dt*/) {
  if (btn_fix_ != nullptr && btn_fix_->IsVisible() != fix_offered_) Show(btn_fix_, fix_offered_);
  const auto dialogs = game_.ui.m_uiMgr.OpenPages(platform::Layer::kDialog);
  const bool on_top = !dialogs.empty() && dialogs.back() == page_;
  // Comparing with the last frame's state makes the redraw run once, when the dialog becomes the
  // top one, and not in each frame it stays there.
  if (on_top && !on_top_) {
    UpdateInfo();
    if (auto* bar = game_.ui.Script<Redrawable>(kTopBar)) bar->UpdateInfo();
  }
  on_top_ = on_top;
}

int CueCarePage::EventKeyUp(int key) {
  // The two keys that alter the cue work only in a test channel; the back key works in any.
  if (key == platform::kKeyBack) {
    Close();
  } else if (game_.channel.m_bTest && key == kReadyToUpgradeKey) {
    MakeReadyToUpgrade();
  } else if (game_.channel.m_bTest && key == kBreakCueKey) {
    BreakCue();
  }
  return 1;
}

// The bar goes into this dialog's slot, under the panel, without its lower band of shortcuts.
// Opened again while open, the dialog holds the bar already and keeps the page it came from.
void CueCarePage::TakeTopBar() {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  if (bar == nullptr || page_ == nullptr) return;
  platform::Control* holder = bar->Root().Parent();
  // A bar without a holder has no page to go back to. The cleared name tells GiveTopBarBack to
  // leave it where it is.
  if (holder == nullptr) {
    m_public_bar_parent_name.clear();
  } else if (&holder->OwnerPage() != page_) {
    m_public_bar_parent_name = holder->OwnerPage().Name();
  }
  // A layout without the slot still gets the bar, placed straight in the page's root.
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*bar);
  if (platform::Control* shortcuts = bar->Root().DirectChild(kBarShortcuts)) {
    shortcuts->SetVisible(false);
  }
}

void CueCarePage::GiveTopBarBack() {
  if (m_public_bar_parent_name.empty()) return;
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  platform::Page* host = game_.ui.GetPage(m_public_bar_parent_name);
  // The name is cleared before the pages are checked, so a second Close does not move the bar
  // again.
  m_public_bar_parent_name.clear();
  if (bar == nullptr || host == nullptr) return;
  platform::Control* slot = host->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : host->Root()).EmbedPage(*bar);
}

void CueCarePage::Close() {
  game_.ui.Close(kPage);
  GiveTopBarBack();
}

// Null stands both for a name the table lacks and for a cue the player has not unlocked, so one
// test guards each action that changes the cue.
const CueRow* CueCarePage::OwnedRow() {
  const CueRow* row = game_.data_cue.GetCueDataByName(m_type);
  if (row == nullptr || !game_.record_userdata.IsUnlockCue(m_type)) return nullptr;
  return row;
}

void CueCarePage::UpdateInfo() {
  if (page_ == nullptr) return;
  const CueRow* row = game_.data_cue.GetCueDataByName(m_type);
  if (row == nullptr) {
    game_.host.log.Print("cueupdate: no cue " + m_type);
    return;
  }
  // A cue that is not owned is still drawn with its stats and upgrade costs, but without stars,
  // battery or repair.
  const bool owned = game_.record_userdata.IsUnlockCue(m_type);
  ShowSymbol(icon_cue_, row->icon);
  ShowTextId(cue_name_, row->ui_name);
  Show(warning_, false);
  ShowCueGrade(rank_1_, rank_2_, row->rank);
  DrawStats(*row);
  DrawStars(game_.record_userdata.GetCueLevel(m_type), owned);
  DrawBattery(*row, owned);
  DrawUpgrade(*row);
  DrawUseState();
}

void CueCarePage::DrawStats(const CueRow& row) {
  for (int bar = 1; bar <= static_cast<int>(PropertyBar.size()); ++bar) {
    // Bars count from 1 and PropertyBar from 0, so bar 1 takes the property at index 0. GetBarRate
    // is given the bar's number, not the index.
    const double value =
        game_.data_cue.GetCueDataByName(row.name, PropertyBar[static_cast<std::size_t>(bar - 1)]);
    HoldBar(page_->Root().FindChild(std::string(kStatBar) + std::to_string(bar)), kStatBarAnimation,
            DataCue::GetBarRate(value, bar));
  }
}

// At level 3 stars 1 to 3 are shown and 4 and 5 hidden. Level 0 shows none.
void CueCarePage::DrawStars(int level, bool owned) {
  for (int star = 1; star <= kStars; ++star) {
    Show(page_->Root().FindChild(std::string(kStar) + std::to_string(star)),
         owned && level > 0 && star <= level);
  }
}

void CueCarePage::DrawBattery(const CueRow& row, bool owned) {
  Show(battery_, owned);
  Show(btn_video_, owned);
  // The flag is cleared before the early return; otherwise Update would bring the repair button
  // back for a cue that is not owned.
  fix_offered_ = false;
  if (!owned) {
    Show(btn_fix_, false);
    return;
  }
  const double rate = game_.data_cue.GetEnergyRate(row.name);
  ShowBattery(battery_, battery_bar_, battery_icon_, rate);
  Show(broken_, rate <= 0);
  // A price of 0 means there is nothing to repair, so the button is hidden. Event_Fix applies the
  // same test.
  const int price = game_.data_cue.GetRepairPrize(row.name);
  fix_offered_ = price > 0;
  Show(btn_fix_, fix_offered_);
  ShowFigure(repair_price_, price);
}

void CueCarePage::DrawUpgrade(const CueRow& row) {
  const UpgradeStep step = NextUpgrade(game_, row);
  // At the top level there is no next step to price, so the label replaces the panel and the rest
  // is skipped.
  const bool top = step.level >= kTopCueLevel;
  Show(panel_upgrade_, !top);
  Show(max_label_, top);
  if (top) return;

  // A step that needs no experience counts as full, which also avoids a division by zero. With 30
  // of 120 the rate is 0.25 and the text ends in ":30/120"; from 1 on the text changes to the
  // "upgrade_exp_max" one.
  const double exp_rate = step.exp_needed > 0 ? step.exp / step.exp_needed : 1;
  HoldBar(exp_bar_, kStatBarAnimation, exp_rate);
  if (exp_text_ != nullptr) {
    if (exp_rate >= 1) {
      exp_text_->SetTextId("upgrade_exp_max");
      exp_text_->SetTextColour(kEnough);
    } else {
      exp_text_->SetText(game_.ui.m_uiMgr.Text("upgrade_exp") + ":" + Whole(step.exp) + "/" +
                         Whole(step.exp_needed));
      exp_text_->SetTextColour(kExpMissing);
    }
  }

  if (const ItemRow* wood = game_.data_item.GetItemDataByName(step.wood)) {
    ShowSymbol(item_icon_, wood->icon);
    ShowTextId(item_name_, wood->ui_name);
  }
  if (item_count_ != nullptr) {
    // With 2 of 5 woods the line reads "2/5" in red; it turns green at 5, the same limit that
    // Event_Upgrade tests.
    item_count_->SetText(Whole(step.woods_held) + "/" + Whole(step.woods_needed));
    item_count_->SetTextColour(step.woods_held < step.woods_needed ? kWoodsMissing : kEnough);
  }

  ShowSymbol(price_icon_, step.currency == UpgradeCurrency::crystal ? kCrystalMark : kCoinMark);
  ShowVipPrice(game_, {price_, price_old_, price_new_, vip_badge_}, step.list_price, step.paid);
}

// A rented cue in use keeps playing in its place; this shows only which owned cue is equipped.
void CueCarePage::DrawUseState() {
  const bool owned = game_.record_userdata.IsUnlockCue(m_type);
  const bool equipped = game_.record_userdata.data.userinfo.cue == m_type;
  ShowTextId(use_state_, equipped ? "text_curuse" : "text_have");
  if (btn_use_ == nullptr) return;
  if (auto* button = dynamic_cast<Button*>(btn_use_->Script())) {
    // The button can be pressed only for an owned cue that is not equipped yet. A control without
    // a Button script gets the same state through the UI helper.
    button->EnableButton(owned && !equipped);
  } else {
    game_.ui.EnableButtonObject(*btn_use_, owned && !equipped);
  }
}

// The sound is played even when the layout has no warning line. The next UpdateInfo hides the
// line.
void CueCarePage::Warn(std::string_view text_id) {
  if (warning_ != nullptr) {
    warning_->SetTextId(text_id);
    warning_->PlayAnimation(kWarningAnimation, false);
  }
  game_.audio.PlaySound("foul");
}

// The shop's cue list shows the same record, so it is refreshed too when its script is there;
// otherwise it would keep the old state.
void CueCarePage::Redraw() {
  UpdateInfo();
  if (auto* shop = game_.ui.Script<ShopCueList>(kShopPage)) shop->UpdateType1();
}

// The choice of cue reaches storage with the record's next save. A running match keeps its cue.
int CueCarePage::Event_UseCue(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (!IsClick(message) || OwnedRow() == nullptr) return 1;
  // This is a reference into the record, so the assignment below equips the cue. A copy would
  // change nothing.
  std::string& equipped = game_.record_userdata.data.userinfo.cue;
  if (equipped == m_type) return 1;
  equipped = m_type;
  DrawUseState();
  if (auto* shop = game_.ui.Script<ShopCueList>(kShopPage)) shop->UpdateType1();
  return 1;
}

// A shortfall opens the shop above this dialog, which stays open beneath with the cue unchanged:
// closing the shop brings the player back here, and a running match keeps its screen.
int CueCarePage::Event_Fix(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (!IsClick(message) || OwnedRow() == nullptr) return 1;
  // The price is worked out again at the click and not taken from the label, which may be older
  // than the battery's present state.
  const int price = game_.data_cue.GetRepairPrize(m_type);
  if (price <= 0) return 1;
  if (!game_.currency.PayCash(price)) {
    ShortOfCoins(game_, platform::Layer::kDialog, /*coin_pack=*/false);
    game_.audio.PlaySound("foul");
    return 1;
  }
  // The battery is refilled only once PayCash has succeeded, and the save comes last so that it
  // includes both the payment and the repair.
  game_.record_userdata.ResetCueEnergy(m_type);
  game_.audio.PlaySound("ballround");
  Redraw();
  game_.EventNotice("cue_repair", m_type);
  game_.Save();
  return 1;
}

int CueCarePage::Event_Video(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (!IsClick(message) || OwnedRow() == nullptr) return 1;
  // g_video records what the video is for before the phone is asked to show it. The repair itself
  // is done in Video, not here.
  game_.g_video = kVideoFixCue;
  game_.host.phone.Request(platform::SystemEvent::SE_VIDEO);
  return 1;
}

// Repairs without a payment. Ownership is tested again because m_type is read now and may differ
// from the cue shown when the video was asked for.
void CueCarePage::Video() {
  if (OwnedRow() == nullptr) return;
  game_.record_userdata.ResetCueEnergy(m_type);
  game_.audio.PlaySound("ballround");
  Redraw();
  game_.EventNotice("cue_repair", m_type);
  game_.Save();
}

int CueCarePage::Event_Upgrade(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (!IsClick(message)) return 1;
  const CueRow* row = OwnedRow();
  if (row == nullptr) return 1;
  // The tests run from level to experience to woods, and payment comes last, so a refused upgrade
  // costs nothing.
  const UpgradeStep step = NextUpgrade(game_, *row);
  if (step.level >= kTopCueLevel) return 1;
  if (step.exp < step.exp_needed) {
    Warn("upgrade_lack_exp");
    return 1;
  }
  if (step.woods_held < step.woods_needed) {
    Warn("upgrade_lack_item");
    return 1;
  }
  const bool crystals = step.currency == UpgradeCurrency::crystal;
  // The amount taken is step.paid, the figure DrawUpgrade hands to the price display beside the
  // list price.
  const bool paid =
      crystals ? game_.currency.PayCrystal(step.paid) : game_.currency.PayCash(step.paid);
  if (!paid) {
    if (crystals) {
      ShortOfCrystals(game_);
    } else {
      ShortOfCoins(game_, platform::Layer::kDialog, /*coin_pack=*/false);
    }
    game_.audio.PlaySound("foul");
    return 1;
  }

  RecordUserdata& record = game_.record_userdata;
  game_.audio.PlaySound("find");
  // The costs come from the step worked out before the level rises. Working it out again after
  // AddCueLevel would give the costs of the following level.
  record.ResetCueExp(m_type);
  record.AddItemCount(step.wood, -step.woods_needed);
  record.AddCueLevel(m_type, 1);
  Redraw();
  // Redraw has just shown the new star, so its animation has to come after it. Going from level 2
  // to 3 plays star 3.
  const std::string star = std::string(kStar) + std::to_string(step.level + 1);
  if (platform::Control* control = page_->Root().FindChild(star)) {
    control->PlayAnimation(kStarAnimation, false);
  }
  game_.Save();
  return 1;
}

int CueCarePage::Event_Close(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

void CueCarePage::MakeReadyToUpgrade() {
  const CueRow* row = OwnedRow();
  if (row == nullptr) return;
  const UpgradeStep step = NextUpgrade(game_, *row);
  // The step's whole need is added, not just what is missing, so the amounts already held do not
  // matter. Nothing is saved here.
  game_.record_userdata.AddCueExp(m_type, step.exp_needed);
  game_.record_userdata.AddItemCount(step.wood, step.woods_needed);
  Redraw();
}

void CueCarePage::BreakCue() {
  const CueRow* row = OwnedRow();
  if (row == nullptr) return;
  // Takes off the row's full energy, whatever charge is left, and redraws without saving.
  game_.record_userdata.AddCueEnergy(m_type, -row->energy);
  Redraw();
}

}  // namespace game
