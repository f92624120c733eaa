// The chest purchase dialog "buychest".

#include <algorithm>
#include <string>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/chest_table.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/scripts/tables/item_table.h"
#include "game/ui/pages/chest_pages.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "buychest";
constexpr std::string_view kMiniGamesPage = "minigames";
constexpr std::string_view kHeldPulse = "ani_reward_count";

std::string Level(int level) {
  return std::to_string(level);
}

// A whole number with its thousands apart: 200000 gives "200,000".
std::string Grouped(long long value) {
  // Works leftwards from three digits before the end, so an inserted comma never moves a place
  // still to come: 1234567 has seven digits, so the commas go in at 4 and then at 1, giving
  // "1,234,567". Stopping at 0 keeps a comma from the front of a number such as 100.
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// The least and the most coins a bought chest of the level gives.
std::string CoinRange(int level) {
  const ChestRow* row = FindChest("chest_" + Level(level));
  // The minmax below needs at least one value, so an unknown chest or one without coin counts
  // gives an empty text instead.
  if (row == nullptr || row->coinCount.empty()) return {};
  const auto [least, most] = std::ranges::minmax(row->coinCount);
  return Grouped(least) + " - " + Grouped(most);
}

}  // namespace

// Level and count together make the key, so three chests of level 2 are looked up as "chest_2_3".
// An empty result means no price: UpdateInfo shows it as 0, and Buy refuses the purchase.
std::optional<int> ChestPrice(int level, int count) {
  return CrystalPriceOf("chest_" + Level(level) + "_" + std::to_string(count));
}

BuyChestPage::BuyChestPage(Game& game) : game_(game) {
  Bind("btn_buychest1", &BuyChestPage::Event_BuyChest1);
  Bind("btn_buychest3", &BuyChestPage::Event_BuyChest3);
  Bind("btn_close_buychest", &BuyChestPage::Event_Close);
}

void BuyChestPage::SetType(const platform::Value& first, const platform::Value&) {
  const double level = platform::AsNumber(first);
  // The range is tested before the cast, so only a small number is ever converted; the last test
  // turns away fractions, as 2.5 is not equal to 2.
  if (level >= 1 && level <= kLevels && level == static_cast<int>(level)) {
    m_type = static_cast<int>(level);
  } else {
    game_.host.log.Print("buychest: no chest level " + ValueText(first));
  }
}

int BuyChestPage::EventInit(platform::Page& page) {
  // Kept because Update writes the crystal count on every pass.
  crystals_ = page.Root().FindChild("st_buychest_crystals");
  return 1;
}

int BuyChestPage::EventActive(platform::Page& page) {
  // A tap from an earlier showing must not hold off the first purchase of this one.
  repeat_.Reset();
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int BuyChestPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int BuyChestPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  // The back key takes the close button's path, so the chest counts on the mini games page are
  // refreshed too. Event_Close reads none of its arguments, so empty ones will do.
  return Event_Close({}, {}, {});
}

platform::Control* BuyChestPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

void BuyChestPage::UpdateInfo() {
  if (page_ == nullptr) return;
  ShowSymbol(Find("icon_chesttype"), "box_lv" + Level(m_type));
  ShowTextId(Find("txt_buychest_title"), "buychest_title_" + Level(m_type));
  ShowFigure(Find("st_buyone"), ChestPrice(m_type, 1).value_or(0));
  ShowFigure(Find("st_buythree"), ChestPrice(m_type, 3).value_or(0));
  if (platform::Control* coins = Find("st_buychest_coins")) coins->SetText(CoinRange(m_type));
  if (const ChestRow* row = FindChest("chest_" + Level(m_type)); row && !row->itemName.empty()) {
    // Only the first item the chest can give is pictured.
    if (const ItemRow* wood = FindItem(row->itemName.front()))
      ShowSymbol(Find("icon_buychest_wood"), wood->icon);
  }
  // The record's key has no underscore ("chest2"), unlike the table's "chest_2". Buy adds under
  // this same key, and the two must agree.
  ShowFigure(Find("st_buychest_held"),
             game_.record_userdata.GetChestCount("chest" + Level(m_type)));
}

// The crystals held change under the dialog too, when the shop it led to sold some.
void BuyChestPage::Update(double dt) {
  repeat_.Pass(dt);
  ShowFigure(crystals_, static_cast<double>(game_.currency.GetCrystal()));
}

int BuyChestPage::Event_BuyChest1(std::string_view message, const platform::Value&,
                                  const platform::Value&) {
  if (IsClick(message)) Buy(1);
  return 1;
}

int BuyChestPage::Event_BuyChest3(std::string_view message, const platform::Value&,
                                  const platform::Value&) {
  if (IsClick(message)) Buy(3);
  return 1;
}

void BuyChestPage::Buy(int count) {
  // Taken before the price and the payment are looked at, so a purchase that fails also holds off
  // the next tap.
  if (!repeat_.Take()) return;
  const std::optional<int> price = ChestPrice(m_type, count);
  if (!price) {
    game_.host.log.Print("buychest: no price for " + std::to_string(count) + " of level " +
                         Level(m_type));
    return;
  }
  // The shop comes above the dialog, which waits beneath for the crystals bought there.
  if (!game_.currency.PayCrystal(*price)) {
    ShortOfCrystals(game_);
    return;
  }
  // Chests are added only once the payment has gone through, and the save comes after both, so it
  // records the spent crystals together with the chests.
  game_.record_userdata.AddChestCount("chest" + Level(m_type), count);
  game_.Save();
  UpdateInfo();
  // Played after UpdateInfo, so that the pulse falls on the new count.
  if (platform::Control* held = Find("st_buychest_held")) held->PlayAnimation(kHeldPulse, false);
}

int BuyChestPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kPage);
  if (auto* chests = game_.ui.Script<ChestCounts>(kMiniGamesPage)) chests->UpdateType3();
  return 1;
}

}  // namespace game
