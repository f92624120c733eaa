#pragma once
// Chests and the item bag: the chest purchase dialog "buychest", the chest opening dialog
// "chestopen" that grants a chest's content at once and then reveals it, and the item bag
// "inventory", which lists what the player holds and sells it back for coins.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/scripts/records/record_userdata.h"
#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/ui.h"

namespace game {

class Game;

// A tap that lands this soon after the one that bought or sold is the same tap given twice, and
// buys or sells nothing more.
class RepeatGuard {
 public:
  static constexpr double kSeconds = 0.3;

  // True for a fresh tap, which then holds off the next for a while.
  bool Take() {
    if (left_ > 0) return false;
    left_ = kSeconds;
    return true;
  }
  void Pass(double dt) { left_ = left_ > dt ? left_ - dt : 0; }
  void Reset() { left_ = 0; }

 private:
  double left_ = 0;
};

// Chests of one level, bought with crystals one or three at a time. The dialog stays open after a
// purchase so that the player may buy again.
class BuyChestPage final : public ScriptedPage<BuyChestPage>, public Redrawable {
 public:
  static constexpr int kLevels = 3;

  explicit BuyChestPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  // The chest level, 1 to 3; anything else keeps the level shown before.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void UpdateInfo() override;

  int m_type = 1;

 private:
  int Event_BuyChest1(std::string_view, const platform::Value&, const platform::Value&);
  int Event_BuyChest3(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void Buy(int count);
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* crystals_ = nullptr;
  RepeatGuard repeat_;
};

// The crystal price of `count` chests of a level, from the price table.
std::optional<int> ChestPrice(int level, int count);

// A chest's content, granted and saved the moment it is handed over, then revealed: the chest
// shakes and bursts open, the rewards fly out of it, and the quit button comes once the coins
// have landed. Closing early loses nothing.
class ChestOpenPage final : public ScriptedPage<ChestOpenPage>, public ChestOpening {
 public:
  explicit ChestOpenPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void SetContent(const ChestContents& content) override;

  double m_coinCount = 0;
  std::optional<ChestContents::Piece> m_itemInfo;
  std::optional<ChestContents::Piece> m_chipInfo;
  int m_chestLv = 0;  // 0 until a content names its chest

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void OnChestOpened();
  void FillRewards();
  void PlaceRewards();
  void OnRewardsLanded();
  void StopWatching();
  void ShowCoins(double coins);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* btn_quit_ = nullptr;
  platform::Control* chest_ = nullptr;
  platform::Control* chest_closed_ = nullptr;
  platform::Control* chest_open_ = nullptr;
  platform::Control* glow_ = nullptr;
  platform::Control* win_coin_ = nullptr;
  platform::Control* win_item_ = nullptr;
  platform::Control* win_chip_ = nullptr;
  platform::Control* coin_count_ = nullptr;
  // The reward windows' places in the layout, left to right; the shown ones take the middle.
  std::vector<platform::Vec2> slots_;
  // The coins count up while their window flies in.
  std::optional<double> counting_;
};

// The item bag, which borrows the top bar while it is open and gives it back when it closes.
class InventoryPage final : public ScriptedPage<InventoryPage> {
 public:
  explicit InventoryPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdatePage(); }
  void Update(double dt) override { repeat_.Pass(dt); }

  // Every held item a row, in the item table's order; row 1 selected.
  void UpdatePage();
  void UpdateSelection();

  int m_curIndex = 1;
  std::vector<std::string> m_item_name_list;
  std::string m_public_bar_parent_name;

 private:
  int Event_ItemSelected(std::string_view, const platform::Value& p0, const platform::Value&);
  int Event_Sell(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void TakeTopBar();
  void GiveBackTopBar();
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
  RowCache m_item_list;
  platform::Control* list_ = nullptr;
  platform::Control* scroll_ = nullptr;
  platform::Control* bar_holder_ = nullptr;  // the control that held the top bar before the bag
  RepeatGuard repeat_;
};

}  // namespace game
