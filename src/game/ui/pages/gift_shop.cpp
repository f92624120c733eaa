/*
 * Holds the pack panel and decides which gift pack it shows. A caller that wants a single pack
 * sets the pack and the mode before the page is activated; EventActive then embeds the panel and
 * calls UpdateInfo, which picks the pack and has the panel draw it. In browse mode the next and
 * last buttons move m_index through the list of available places. When there is no pack to show,
 * UpdateInfo closes the page.
 */
#include "game/ui/pages/gift_shop.h"

#include <algorithm>

#include "game/scripts/game.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/ui/pages/gift_pack.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "giftshop";
constexpr std::string_view kPanelPage = "public_pack";
constexpr std::string_view kPanelSlot = "giftqiu_1";
constexpr std::string_view kBrowseAnimation = "ani_giftshop";

}  // namespace

GiftShopPage::GiftShopPage(Game& game) : game_(game) {
  Bind("btn_close_giftshop", &GiftShopPage::Event_Close);
  Bind("btn_nextpack", &GiftShopPage::Event_Next);
  Bind("btn_lastpack", &GiftShopPage::Event_Last);
  Bind("btn_buy_gift_1", &GiftShopPage::Event_BuyGift);
}

platform::Control* GiftShopPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

PackPanel* GiftShopPage::Panel() {
  if (m_public_pack == nullptr) return nullptr;
  return dynamic_cast<PackPanel*>(&m_public_pack->Script());
}

// typed_ marks the mode as meant for the coming activation, so this must be called before
// EventActive.
void GiftShopPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first) == kSingle ? kSingle : kBrowse;
  typed_ = true;
}

int GiftShopPage::EventActive(platform::Page& page) {
  // The mode holds for one opening only. After an opening in mode 2, the next one without a
  // SetType call browses again instead of repeating the single pack.
  if (!typed_) m_type = kBrowse;
  typed_ = false;
  m_public_pack = game_.ui.GetPage(kPanelPage);
  if (m_public_pack != nullptr) {
    platform::Control* slot = page.Root().FindChild(kPanelSlot);
    platform::Control& holder = slot != nullptr ? *slot : page.Root();
    // Embedding shows the panel only the first time; a panel kept from the last opening, faded
    // out when the page closed, is shown again here.
    const bool kept = m_public_pack->Root().Parent() == &holder;
    holder.EmbedPage(*m_public_pack);
    if (kept) m_public_pack->Script().EventActive(*m_public_pack);
  }
  page.Root().PlayAnimation(kBrowseAnimation, false);
  UpdateInfo();
  return 1;
}

int GiftShopPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  // The panel is a page with its own root, so it is told separately to play its closing animation.
  if (m_public_pack != nullptr) m_public_pack->Script().EventDeactive(*m_public_pack);
  return 1;
}

int GiftShopPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  game_.ui.Close(kPage);
  return 1;
}

void GiftShopPage::UpdateInfo() {
  PackPanel* panel = Panel();
  if (m_type == kBrowse) {
    m_data.clear();
    const int packs = static_cast<int>(PriceRow(game_.channel.m_iap_index).car_pack.size());
    for (int place = 1; place <= packs; ++place) {
      // m_data stores places in the channel's list, not positions among the available packs. If
      // only places 1, 3 and 4 are available, m_index 2 shows place 3.
      if (game_.record_userdata.GiftPackCanPop(place)) m_data.push_back(place);
    }
    if (m_data.empty()) {
      game_.ui.Close(kPage);
      return;
    }
    const int count = static_cast<int>(m_data.size());
    // The index survives from earlier refreshes while the list may have shrunk: index 4 with three
    // packs left becomes 3. The empty case has returned above, so the clamp range is valid.
    m_index = std::clamp(m_index, 1, count);
    Show(Find("btn_nextpack"), count > 1);
    Show(Find("btn_lastpack"), count > 1);
    if (panel != nullptr) panel->SetData(m_data[static_cast<std::size_t>(m_index - 1)]);
  } else {
    // The caller has just found the pack on offer; without one there is nothing to show.
    if (m_singledata <= 0) {
      game_.ui.Close(kPage);
      return;
    }
    Show(Find("btn_nextpack"), false);
    Show(Find("btn_lastpack"), false);
    if (panel != nullptr) panel->SetData(m_singledata);
  }
  if (panel != nullptr) panel->UpdateInfo();
}

void GiftShopPage::Browse(int step) {
  if (m_type != kBrowse || m_data.empty()) return;
  if (page_ != nullptr) page_->Root().PlayAnimation(kBrowseAnimation, false);
  const int count = static_cast<int>(m_data.size());
  // Works from 0 and wraps both ways; adding count keeps the remainder from going negative when
  // stepping back. With three packs, 3 plus 1 gives 1, and 1 minus 1 gives 3. UpdateInfo then
  // rebuilds the list and may clamp the result.
  m_index = (m_index - 1 + step + count) % count + 1;
  UpdateInfo();
}

int GiftShopPage::Event_Next(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) Browse(1);
  return 1;
}

int GiftShopPage::Event_Last(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) Browse(-1);
  return 1;
}

int GiftShopPage::Event_BuyGift(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  // Reached from this page's own button and from the panel after a purchase request. Browsing
  // stays open so the player can look at the other packs.
  if (IsClick(message) && m_type == kSingle) game_.ui.Close(kPage);
  return 1;
}

int GiftShopPage::Event_Close(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

}  // namespace game
