#pragma once
// The gift-pack page "giftshop": either every pack on offer now, browsed one at a time (mode 1),
// or the one pack a caller chose (mode 2), shown in the pack panel that the page holds.

#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"

namespace game {

class Game;
class PackPanel;

class GiftShopPage final : public ScriptedPage<GiftShopPage>, public GiftShop, public Redrawable {
 public:
  static constexpr int kBrowse = 1;
  static constexpr int kSingle = 2;

  explicit GiftShopPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  // 2 shows the pack given just before by SetSingleData; anything else browses.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void SetSingleData(int place) override { m_singledata = place; }
  // Rebuilds the list of packs on offer and draws the one in front; with none left in mode 1
  // the page closes.
  void UpdateInfo() override;

  // After the panel's buy button: a single pack's page has done its work.
  int Event_BuyGift(std::string_view, const platform::Value&, const platform::Value&);

  int m_type = kBrowse;
  int m_index = 1;          // place in m_data, from 1; kept between openings
  std::vector<int> m_data;  // the places of the packs on offer at the last refresh
  int m_singledata = 0;     // the place of the pack for mode 2

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Next(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Last(std::string_view, const platform::Value&, const platform::Value&);
  void Browse(int step);
  PackPanel* Panel();
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Page* m_public_pack = nullptr;
  bool typed_ = false;  // the coming opening passed its mode
};

}  // namespace game
