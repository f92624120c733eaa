// The item bag "inventory".

#include <map>
#include <string>
#include <vector>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/item_table.h"
#include "game/ui/pages/chest_pages.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "inventory";
constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kLowerStrip = "down_bar";
constexpr std::string_view kSaleSound = "chip";

// The held items in the item table's order, then any the table does not know, in the record's.
std::vector<std::string> HeldItems(const std::map<std::string, double>& items) {
  std::vector<std::string> names;
  for (const ItemRow& row : exl_item_data) {
    const auto held = items.find(std::string(row.name));
    if (held != items.end() && held->second > 0) names.emplace_back(row.name);
  }
  // Takes only names the table lacks, so nothing from the first pass is listed twice. The map
  // yields them in alphabetical order.
  for (const auto& [name, count] : items) {
    if (count > 0 && FindItem(name) == nullptr) names.push_back(name);
  }
  return names;
}

}  // namespace

InventoryPage::InventoryPage(Game& game) : game_(game) {
  // The rows share this one binding; the id that UpdatePage gives each row tells
  // Event_ItemSelected which was tapped.
  Bind("item_inventory", &InventoryPage::Event_ItemSelected);
  Bind("btn_iventory_sell", &InventoryPage::Event_Sell);
  Bind("btn_return", &InventoryPage::Event_Close);
}

int InventoryPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  list_ = root.FindChild("list_inventory");
  scroll_ = root.FindChild("scroll_inventory");
  // UpdatePage does nothing until the list and its row template are bound here.
  m_item_list.Bind(list_, root.FindChild("item_inventory"), true);
  return 1;
}

int InventoryPage::EventActive(platform::Page& page) {
  repeat_.Reset();
  TakeTopBar();
  page.Root().PlayAnimation("ani_active", false);
  UpdatePage();
  return 1;
}

int InventoryPage::EventDeactive(platform::Page& page) {
  GiveBackTopBar();
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

platform::Control* InventoryPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// The bar goes into the bag's slot with its lower strip of shortcuts hidden, since the bag's own
// panel stands there.
void InventoryPage::TakeTopBar() {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  if (bar == nullptr || page_ == nullptr) return;
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  // A layout without the slot still gets the bar, directly on the page's root.
  platform::Control& holder = slot != nullptr ? *slot : page_->Root();
  platform::Control* before = bar->Root().Parent();
  // The old holder has to be read before EmbedPage moves the bar. If the bar already stands in the
  // bag, the earlier holder is kept; otherwise the bag would note itself as the place to return
  // the bar to.
  if (before != nullptr && before != &holder) {
    bar_holder_ = before;
    m_public_bar_parent_name = std::string(before->OwnerPage().Name());
  }
  holder.EmbedPage(*bar);
  if (platform::Control* strip = bar->Root().FindChild(kLowerStrip)) strip->SetVisible(false);
}

void InventoryPage::GiveBackTopBar() {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  if (bar == nullptr || bar_holder_ == nullptr) return;
  // Only while the bag still holds it: a page opened above may have taken it since.
  platform::Control* now = bar->Root().Parent();
  if (now == nullptr || &now->OwnerPage() != page_) return;
  bar_holder_->EmbedPage(*bar);
  // Forgotten once returned, so a second call finds nothing to give back.
  bar_holder_ = nullptr;
}

// Rebuilds the list from the record and puts the selection back on row 1. This happens after a
// sale and a size change as well as on opening, so an index from a longer list is never carried
// over.
void InventoryPage::UpdatePage() {
  if (page_ == nullptr || !m_item_list.Bound()) return;
  m_curIndex = 1;
  m_item_name_list = HeldItems(game_.record_userdata.data.itemData);
  for (std::size_t place = 0; place < m_item_name_list.size(); ++place) {
    const std::string& name = m_item_name_list[place];
    platform::Control& row = m_item_list.Row(place);
    // Ids count from 1 to match m_curIndex: the row at place 0 gets id 1.
    SetButtonId(&row, static_cast<int>(place) + 1, list_);
    const ItemRow* item = game_.data_item.GetItemDataByName(name);
    // An item the table does not know still gets a row, with an empty picture and its count.
    ShowSymbol(row.FindChild("icon_inventory_item"), item != nullptr ? item->icon : "");
    if (platform::Control* count = row.FindChild("dt_inventory_item_count"))
      count->SetText("x" + FormatNumber(game_.record_userdata.GetItemCount(name)));
  }
  m_item_list.ShowFirst(m_item_name_list.size());
  const bool empty = m_item_name_list.empty();
  Show(Find("panel_inventory_cur_item"), !empty);
  Show(Find("st_inventory_empty"), empty);
  Show(Find("win_inventory_list"), !empty);
  // The rows are laid out before the scroll limit is read, since the limit depends on how much
  // room they take.
  LayOutList(list_, scroll_);
  // A bag that fits in view has nothing to scroll.
  if (list_ != nullptr) Show(scroll_, list_->ScrollLimit() != platform::Vec2{});
  UpdateSelection();
}

// Needs m_curIndex between 1 and the length of the name list. UpdatePage and Event_ItemSelected
// keep it there, and an empty bag returns at once.
void InventoryPage::UpdateSelection() {
  if (m_item_name_list.empty() || page_ == nullptr) return;
  for (std::size_t place = 0; place < m_item_list.Size(); ++place) {
    // Every row is visited, so the mark leaves the old row as it reaches the new one.
    if (platform::Control* row = m_item_list.At(place))
      Show(row->FindChild("icon_inventory_selected"), place + 1 == std::size_t(m_curIndex));
  }
  const ItemRow* item =
      game_.data_item.GetItemDataByName(m_item_name_list[std::size_t(m_curIndex) - 1]);
  if (item == nullptr) return;
  ShowSymbol(Find("icon_inventory_cur_item"), item->icon);
  ShowTextId(Find("item_kit_force_info_1"), item->ui_name);
  ShowTextId(Find("dt_inventory_cur_item_info"), item->ui_info);
  ShowFigure(Find("dt_inventory_price"), item->price_coin_sell);
}

int InventoryPage::Event_ItemSelected(std::string_view message, const platform::Value& p0,
                                      const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int row = IdOf(p0);
  // This check protects the unchecked indexing by m_curIndex in UpdateSelection and Event_Sell.
  if (row < 1 || row > static_cast<int>(m_item_name_list.size())) return 1;
  m_curIndex = row;
  UpdateSelection();
  return 1;
}

int InventoryPage::Event_Sell(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (!IsClick(message) || m_item_name_list.empty()) return 1;
  // Copied, so that the name does not depend on the list UpdatePage replaces below.
  const std::string name = m_item_name_list[std::size_t(m_curIndex) - 1];
  const ItemRow* item = game_.data_item.GetItemDataByName(name);
  if (item == nullptr || game_.record_userdata.GetItemCount(name) < 1) return 1;
  // The guard is taken last, so a tap that could sell nothing does not hold off the next one.
  if (!repeat_.Take()) return 1;
  game_.audio.PlaySound(kSaleSound);
  game_.currency.AddCash(item->price_coin_sell);
  // The count falls before the redraw: with two held the row then reads "x1", and with one held
  // the row disappears.
  game_.record_userdata.AddItemCount(name, -1);
  UpdatePage();
  // One save, after both the coins and the item have changed, keeps the two in step.
  game_.Save();
  return 1;
}

int InventoryPage::Event_Close(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  // The top bar needs no care here, since EventDeactive gives it back.
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

}  // namespace game
