#pragma once
// The shop "iapshop": a header with the player and the money held, four tabs (cues, coins,
// crystals, head icons) and the free-coins and gift-pack buttons. On the cue tab the player buys
// cues for trophies, coins or crystals, rents them for crystals and chooses the cue to play with,
// from one of four cue lists; the other tabs sell coins, crystals and heads.
//
// The page lives for the run: the tab, the cue list, the shortfall hint and the cloned cards keep
// their state from one opening to the next. The lists are rebuilt on every opening, on a change
// of cue list and when a rental runs out while the cue tab shows; a purchase only redraws the
// cards, so a cue bought stays in its place until the next rebuild.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/scripts/economy/shop_rules.h"
#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/ui.h"

namespace game {

class Game;
struct HeadIconRow;

class ShopPage final : public ScriptedPage<ShopPage>, public ShopCueList, public Redrawable {
 public:
  static constexpr int kTabs = 4;
  static constexpr int kLevelStars = 5;

  explicit ShopPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  // The tab (1 to 4) and whether the hint of a shortfall shows; a tab alone hides the hint.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Redraw(); }
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  void SetCueType(int type) override;
  // The cards of the cue list shown, drawn again; the lists are kept.
  void UpdateType1() override;
  // The whole page drawn again.
  void UpdateInfo() override { Redraw(); }
  void UpdateType2();
  void UpdateType3();
  void UpdateType4();

  int m_type = SHOP_CUES;
  int m_cuetype = CUELIST_SALE;
  bool m_hint = false;
  CueLists m_cue_data;
  // The heads of the head tab in the order shown: the owned ones first, then those for sale.
  std::vector<const HeadIconRow*> m_headdata;

 private:
  // The controls of one cue card, found once when its place is first used.
  struct CueCard {
    platform::Control* root = nullptr;
    platform::Control* button = nullptr;
    platform::Control* face_buy = nullptr;
    platform::Control* face_owned = nullptr;
    platform::Control* rank1 = nullptr;
    platform::Control* rank2 = nullptr;
    platform::Control* chips = nullptr;
    platform::Control* chips_text = nullptr;
    platform::Control* icon = nullptr;
    platform::Control* name = nullptr;
    PriceControls price;
    platform::Control* currency = nullptr;
    platform::Control* label = nullptr;
    platform::Control* time_label = nullptr;
    platform::Control* time_text = nullptr;
    std::array<platform::Control*, 4> stats{};
    std::array<platform::Control*, kLevelStars> stars{};
    platform::Control* battery = nullptr;
    platform::Control* gauge = nullptr;
    platform::Control* battery_level = nullptr;
  };

  using Value = platform::Value;
  int Event_Rbtn(std::string_view message, const Value& p0, const Value& p1);
  int Event_Close(std::string_view message, const Value& p0, const Value& p1);
  int Event_Cash(std::string_view message, const Value& p0, const Value& p1);
  int Event_Crystal(std::string_view message, const Value& p0, const Value& p1);
  int Event_CueType(std::string_view message, const Value& p0, const Value& p1);
  int Event_ClickCueFrame(std::string_view message, const Value& p0, const Value& p1);
  int Event_BuyCue(std::string_view message, const Value& p0, const Value& p1);
  int Event_BuyCash(std::string_view message, const Value& p0, const Value& p1);
  int Event_BuyCry(std::string_view message, const Value& p0, const Value& p1);
  int Event_BuyHead(std::string_view message, const Value& p0, const Value& p1);
  int Event_Free(std::string_view message, const Value& p0, const Value& p1);
  int Event_UserInfo(std::string_view message, const Value& p0, const Value& p1);
  int Event_GiftShop(std::string_view message, const Value& p0, const Value& p1);

  platform::Control* Find(std::string_view name);
  void Close();
  void Redraw();
  void DrawHeader();
  void DrawTabs();
  void RebuildCueLists();
  const std::vector<const CueRow*>& CurrentList() const;
  const CueRow* CueAt(const Value& place) const;

  CueCard& CardAt(std::size_t place);
  void DrawCueCard(CueCard& card, const CueRow& row);
  void DrawCueStatus(CueCard& card, const CueRow& row);
  void DrawCueFace(CueCard& card);
  void DrawCueLevel(CueCard& card, const CueRow& row);
  // The countdowns of the rentals shown; false when one ran out and the tab was rebuilt.
  bool CountDownRentals();
  void PressCueButton(const CueRow& row);

  void DrawOfferRow(RowCache& rows, std::size_t place, std::string_view icon_prefix);
  void BuildHeadList();
  void UpdateHead(platform::Control& card, const HeadIconRow& head);
  void RedrawHeads();
  void TakeHead(const HeadIconRow& head);
  void Exchange(std::size_t place);

  Game& game_;
  platform::Page* page_ = nullptr;
  std::array<platform::Control*, kTabs> tab_buttons_{};
  std::array<platform::Control*, kTabs> tab_windows_{};
  std::array<platform::Control*, kCueListCount> list_buttons_{};
  platform::Control* scroll_ = nullptr;
  platform::Control* list_group_ = nullptr;
  platform::Control* empty_note_ = nullptr;
  platform::Control* hint_ = nullptr;
  platform::Control* cash_ = nullptr;
  platform::Control* crystal_ = nullptr;
  platform::Control* trophy_ = nullptr;
  RowCache cue_rows_;
  std::vector<CueCard> cue_cards_;
  RowCache coin_rows_;
  RowCache crystal_rows_;
  RowCache head_rows_;
  // The VIP share taken off the prices last drawn: when a purchase changes it, the prices shown
  // are drawn again.
  double drawn_discount_ = 0;
};

}  // namespace game
