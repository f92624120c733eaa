/*
 * Fills the VIP page and the level-up dialog from the player's record and the VIP table. Both
 * redraw in full whenever they become active or change size, so nothing drawn has to be kept up to
 * date in between. The page walks kBenefits for its rows and reads one table row per level column,
 * while the dialog reads just the row of the player's own level. Init has to hand over the page
 * before any drawing takes effect.
 */
#include "game/ui/pages/vip_pages.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "vipbox";
constexpr std::string_view kLevelUpPage = "vipup";
constexpr std::string_view kShop = "iapshop";
constexpr double kShopCrystalTab = 3;
constexpr std::string_view kRulesPage = "rulesdialog";
constexpr int kColumns = 6;  // VIP levels 1 to 6
// The channels whose level-up dialog leaves out the line on ads.
constexpr std::string_view kChannelsWithoutAdLine[] = {"android_my", "android_ck"};

// Chooses both the control a cell uses and its format: kFlag shows a symbol in "vip_bool", the
// other two write text in "vip_property", plain for kNumber and as a percentage for kShare.
enum class Cell { kFlag, kNumber, kShare };

// A benefit row of the table: its title and how each level's cell shows it.
struct Benefit {
  std::string_view title;
  Cell cell;
  // Reads the benefit from a row as a double, whatever its type there; a flag becomes 1 or 0.
  // Lambdas without captures convert to this pointer, which lets the table be constexpr.
  double (*of)(const VipRow&);
};

// In the table's order; the ad row is left out where the channel shows no promotions.
constexpr Benefit kBenefits[] = {
    {"vip_exp", Cell::kNumber, [](const VipRow& r) { return double(r.exp); }},
    {"vip_ad", Cell::kFlag, [](const VipRow& r) { return r.ad ? 1.0 : 0.0; }},
    {"vip_score_off", Cell::kShare, [](const VipRow& r) { return r.scoreOff; }},
    {"vip_buy_off", Cell::kShare, [](const VipRow& r) { return r.shopOff; }},
    {"vip_free_chips", Cell::kShare, [](const VipRow& r) { return r.freeBonus; }},
    {"vip_prize", Cell::kShare, [](const VipRow& r) { return r.prize; }},
};

// The table is indexed by level, starting with level 0. Levels outside it take the nearest end:
// with seven rows, level 9 reads row 6 and level -1 reads row 0. The table must hold at least one
// row, or the clamp has no valid range.
const VipRow& RowOfLevel(int level) {
  const int clamped = std::clamp(level, 0, static_cast<int>(exl_vip_data.size()) - 1);
  return exl_vip_data[static_cast<std::size_t>(clamped)];
}

std::string FlagSymbol(bool flag) {
  return flag ? "vip_true" : "vip_false";
}

}  // namespace

std::string VipPercentText(double share) {
  // Rounding comes before formatting because the product can miss the whole number: 0.29 * 100 is
  // 28.999999999999996 and becomes 29.
  return FormatNumber(std::round(share * 100)) + "%";
}

VipPage::VipPage(Game& game) : game_(game) {
  Bind("btn_return", &VipPage::Event_Close);
  Bind("btn_close_vip", &VipPage::Event_Close);
  Bind("btn_upvip", &VipPage::Event_UpVip);
  Bind("btn_vip_info", &VipPage::Event_vip_info);
}

// Null before Init as well as for a name the page doesn't have, so a result must be checked before
// it is used directly.
platform::Control* VipPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int VipPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int VipPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// Only the back key acts, but the result is 1 for every key.
int VipPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kPage);
  return 1;
}

void VipPage::UpdateInfo() {
  // A size change may call this too, so it has to do nothing while there is no page.
  if (page_ == nullptr) return;
  const int level = game_.record_userdata.GetVipLv();
  const bool lapsed = IsVipLapsed(game_);
  ShowTextId(Find("dt_info_btn_1_1"),
             game_.record_userdata.IsActiveVip() ? "vip_text3" : "vip_activate");
  Show(Find("st_restore_vip"), lapsed);
  DrawProgress(level);
  if (platform::Control* icon = Find("vipbox_icon")) {
    icon->SetSymbol("vip_lv" + std::to_string(level));
    // Both cases set a tint, so an icon dimmed while the VIP was lapsed gets the default one back
    // at the next redraw.
    icon->SetTint(lapsed ? platform::Rgba{0.4, 0.4, 0.4, 1} : platform::Rgba{});
  }
  Show(Find("btn_upvip"), level < kTopLevel);
  LinkToPage(game_, Find("btn_upvip"), kShop);
  DrawBenefits();
}

// At the top level there is no next threshold: the bar is full and the count is hidden.
void VipPage::DrawProgress(int level) {
  const double from = RecordUserdata::GetVipLvExp(level);
  const double need = RecordUserdata::GetVipLvExp(level + 1) - from;
  // Points are counted from the start of the current level. With thresholds 100 and 300 and 150
  // points, need is 200 and current is 50, so the count pairs 50 with 200.
  const double current = game_.record_userdata.data.userinfo.vipexp - from;
  // current + from is the player's total again, so the bar gets total, start and length of the
  // span.
  HoldBar(Find("vipbox_bar"), kStatBarAnimation, SpanFill(current + from, from, need));
  platform::Control* count = Find("next_vipexp");
  if (count == nullptr) return;
  count->SetText(FormatNumber(std::floor(current)) + "/" + FormatNumber(need));
  count->SetVisible(need - current > 0);
}

void VipPage::DrawBenefits() {
  platform::Control* list = Find("list_vip");
  platform::Control* row_template = Find("win_clone_vip");
  if (list == nullptr || row_template == nullptr) return;
  // The clones are made at the first draw only; later draws find m_rows full and refill the same
  // rows. The stored pointers mean that the clones must stay in the list as long as the page
  // draws.
  while (m_rows.size() < std::size(kBenefits)) {
    m_rows.push_back(&list->AddClone(*row_template));
  }
  for (std::size_t i = 0; i < std::size(kBenefits); ++i) {
    const Benefit& benefit = kBenefits[i];
    platform::Control& row = *m_rows[i];
    // A row that doesn't apply is hidden and not left out, so m_rows[i] keeps matching
    // kBenefits[i].
    row.SetVisible(benefit.cell != Cell::kFlag || game_.channel.m_bTolvaskAd);
    ShowTextId(row.FindChild("vip_name"), benefit.title);
    // Columns start at level 1, so the table's row for level 0 is not shown here. Each column
    // number is also the suffix of the cell names in the template.
    for (int level = 1; level <= kColumns; ++level) {
      const double value = benefit.of(RowOfLevel(level));
      platform::Control* text = row.FindChild("vip_property" + std::to_string(level));
      platform::Control* flag = row.FindChild("vip_bool" + std::to_string(level));
      // Every cloned row has both kinds of cell under one number, so one is shown and the other
      // hidden.
      Show(text, benefit.cell != Cell::kFlag);
      Show(flag, benefit.cell == Cell::kFlag);
      if (benefit.cell == Cell::kFlag) {
        ShowSymbol(flag, FlagSymbol(value != 0));
      } else if (text != nullptr) {
        text->SetText(benefit.cell == Cell::kNumber ? FormatNumber(value) : VipPercentText(value));
      }
    }
  }
  // Runs last, once the rows exist and their visibility is set. A list with another script, or
  // with none, gives a null cast and skips the step.
  if (auto* kinetic = dynamic_cast<KineticList*>(list->Script())) kinetic->CalcLayout();
}

int VipPage::Event_Close(std::string_view message, const platform::Value&, const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

int VipPage::Event_UpVip(std::string_view message, const platform::Value&, const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog(kShop, kShopCrystalTab);
  return 1;
}

int VipPage::Event_vip_info(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (!IsClick(message)) return 1;
  game_.ui.OpenDialog(kRulesPage);
  // The dialog is opened first, and then its script is asked for and given the text; without a
  // RulesText script no text is set.
  if (auto* rules = game_.ui.Script<RulesText>(kRulesPage)) rules->SetRuleText("vip_rule");
  return 1;
}

// ---------------------------------------------------------------------------------------------

VipUpDialog::VipUpDialog(Game& game) : game_(game) {
  Bind("btn_close_vipup", &VipUpDialog::Event_Close);
}

int VipUpDialog::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  Draw();
  return 1;
}

int VipUpDialog::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int VipUpDialog::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kLevelUpPage);
  return 1;
}

void VipUpDialog::Draw() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  const std::string& channel = game_.channel.m_channel;
  bool ad_line = true;
  // Stays true only if the channel matches no entry: "android_ck" passes the first comparison and
  // turns false at the second.
  for (std::string_view without : kChannelsWithoutAdLine) ad_line = ad_line && channel != without;
  Show(root.FindChild("vip_addihd"), ad_line);
  const int level = game_.record_userdata.GetVipLv();
  const VipRow& row = RowOfLevel(level);
  ShowSymbol(root.FindChild("viplv"), "vip_lv" + std::to_string(level));
  ShowSymbol(root.FindChild("vip_ad"), FlagSymbol(row.ad));
  const std::pair<const char*, double> shares[] = {{"vip_scoreoff", row.scoreOff},
                                                   {"vip_buyoff", row.shopOff},
                                                   {"vip_free", row.freeBonus},
                                                   {"vip_prize", row.prize}};
  // The names are children of this dialog and not the benefit titles of the page; a missing one is
  // skipped and the others are still filled.
  for (const auto& [name, share] : shares) {
    if (platform::Control* cell = root.FindChild(name)) cell->SetText(VipPercentText(share));
  }
}

int VipUpDialog::Event_Close(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kLevelUpPage);
  return 1;
}

}  // namespace game
