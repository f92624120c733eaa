// The shop's popups and the legacy cue list, registered under their layouts' names.

#include "game/ui/pages/shop_popups.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/ui/pages/changecue.h"
#include "game/ui/pages/endtrial.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kOpenAnimation = "ani_active";
constexpr std::string_view kCloseAnimation = "ani_deactive";
// Both the name the popup is registered under and the one it closes itself by, so the two uses
// cannot drift apart.
constexpr std::string_view kCueObtainedPage = "info_getcue";
constexpr double kPercent = 100;

// Gives null for a missing page as well as a missing control, so a caller needs only the one test.
platform::Control* Find(platform::Page* page, std::string_view name) {
  return page == nullptr ? nullptr : page->Root().FindChild(name);
}

}  // namespace

InfoGetCuePage::InfoGetCuePage(Game& game) : game_(game) {
  Bind("btn_getcue_ok", &InfoGetCuePage::Event_Ok);
}

// An unknown name leaves m_type null after the log line. The popup is not closed for it: Fill then
// returns early and Update writes no countdown.
void InfoGetCuePage::SetType(const platform::Value& first, const platform::Value&) {
  const std::string name = platform::AsText(first);
  m_type = FindCue(name);
  if (m_type == nullptr) game_.host.log.Print("info_getcue: no cue named " + name);
}

int InfoGetCuePage::EventActive(platform::Page& page) {
  // The title does not depend on the cue, so it is written even when Fill returns early.
  ShowTextId(page.Root().FindChild("dt_getcue_title"), "buy_done");
  page.Root().PlayAnimation(kOpenAnimation, false);
  Fill();
  return 1;
}

int InfoGetCuePage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

// A cue with a rental price that is on a rental now.
bool InfoGetCuePage::Counting() {
  return m_type != nullptr && m_type->trial_time_day > 0 &&
         game_.record_userdata.IsTrial(m_type->name);
}

// Narrower than Counting: a cue that is both unlocked and on a rental gets no time label, although
// Update still writes its countdown text.
bool InfoGetCuePage::OnRental() {
  return Counting() && !game_.record_userdata.IsUnlockCue(m_type->name);
}

// Draws the cue from m_type, so SetType has to run first. It runs again on a size change, which
// may come while no page or cue is set; the first test covers both.
void InfoGetCuePage::Fill() {
  if (page_ == nullptr || m_type == nullptr) return;
  platform::Control& root = page_->Root();
  ShowSymbol(root.FindChild("icon_getcue"), m_type->icon);
  ShowTextId(root.FindChild("dt_getcue_name"), m_type->ui_name);
  ShowCueGrade(root.FindChild("icon_getcue_rank_1"), root.FindChild("icon_getcue_rank_2"),
               m_type->rank);
  Show(root.FindChild("label_getcue_time"), OnRental());
  // Writes the countdown at once, so the text does not wait for the next regular Update. The
  // argument is a time step that Update ignores.
  Update(0);
}

void InfoGetCuePage::Update(double) {
  if (!Counting()) return;
  if (platform::Control* time = Find(page_, "dt_getcue_time")) {
    // A rental that has just run out could leave a negative remainder; it is raised to 0 before
    // the text is made.
    const double left = std::max(0.0, game_.record_userdata.GetTrialTime(m_type->name));
    time->SetText(CountdownText(game_.ui.m_uiMgr, left));
  }
}

int InfoGetCuePage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kCueObtainedPage);
  return 1;
}

int InfoGetCuePage::Event_Ok(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kCueObtainedPage);
  return 1;
}

// ---------------------------------------------------------------------------------------------

JetonPackPage::JetonPackPage(Game& game) : game_(game) {
  Bind("btn_buyjeton", &JetonPackPage::Event_Buy);
  Bind("btn_close_jeton", &JetonPackPage::Event_Close);
}

void JetonPackPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = platform::AsNumber(first);
}

int JetonPackPage::EventActive(platform::Page& page) {
  // The pack is offered once. If it has been bought already, the page closes itself here, before
  // the open animation and before a price is drawn.
  if (game_.record_userdata.data.bbuyjetonpack) {
    game_.ui.Close(kCoinPackPage);
    return 1;
  }
  page.Root().PlayAnimation(kOpenAnimation, false);
  Fill();
  return 1;
}

int JetonPackPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

void JetonPackPage::Fill() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  // The row is chosen by the channel's m_iap_index. Event_Buy reads the same row, so the price
  // shown and the id bought belong together; change both if the choice of row changes.
  const CoinsPack& pack = PriceRow(game_.channel.m_iap_index).coins_packs;
  // The factor is shown as a percentage: 1.5 becomes "150%". Rounding matters because a product
  // such as 1.15 * 100 can fall just below 115, and a plain cast would then show 114.
  if (platform::Control* bonus = root.FindChild("st_muti"))
    bonus->SetText(std::to_string(static_cast<long long>(std::lround(pack.times * kPercent))) +
                   "%");
  ShowFigure(root.FindChild("st_count_jeton"), pack.count);
  ShowTextId(root.FindChild("st_price_jeton"), pack.price);
  if (platform::Control* vip = root.FindChild("dt_coinpack_vipexp"))
    vip->SetText("+" + std::to_string(pack.vipexp));
}

int JetonPackPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) game_.ui.Close(kCoinPackPage);
  return 1;
}

int JetonPackPage::Event_Buy(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (!IsClick(message)) return 1;
  // The id bought comes from the price table and not from the page's controls, so nothing needed
  // for the purchase is lost by closing first.
  game_.ui.Close(kCoinPackPage);
  game_.currency.BuyIap(PriceRow(game_.channel.m_iap_index).coins_packs.id);
  return 1;
}

int JetonPackPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kCoinPackPage);
  return 1;
}

// ---------------------------------------------------------------------------------------------

void RegisterShopPopups(platform::UiScripts& scripts, Game& game) {
  // The factories capture game by reference, so it must outlive scripts and the pages built from
  // it. Each call of a factory makes a new script, which starts with its fields at their defaults.
  scripts.RegisterPageScript("endtrial", [&game] { return std::make_unique<EndTrialPage>(game); });
  scripts.RegisterPageScript(std::string(kCueObtainedPage),
                             [&game] { return std::make_unique<InfoGetCuePage>(game); });
  scripts.RegisterPageScript(std::string(kCoinPackPage),
                             [&game] { return std::make_unique<JetonPackPage>(game); });
  scripts.RegisterPageScript("changecue",
                             [&game] { return std::make_unique<ChangeCuePage>(game); });
}

}  // namespace game
