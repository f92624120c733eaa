/*
 * Sets up the shop page and keeps its header, tabs and choice of cue list in step with the
 * player's record. The constructor binds button names to handlers, and EventInit looks up the
 * controls and card templates that the drawing methods rely on. A change of tab sets m_type and
 * goes through Redraw, which draws the header and tabs and then hands the cards to one UpdateType
 * method. Update refreshes the money figures and redraws the page when the VIP share differs from
 * the one last drawn.
 */
#include "game/ui/pages/shop_page.h"

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/globals.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kOpenAnimation = "ani_active";
constexpr std::string_view kCloseAnimation = "ani_deactive";
constexpr std::string_view kProfilePage = "userinfo";
constexpr std::string_view kFreeCoinsPage = "pop_main";
constexpr std::string_view kGiftPage = "giftshop";
constexpr double kAllGiftPacks = 1;

template <typename Script>
Script* ScriptOf(platform::Control* control) {
  // The cast gives null both for a control without a script and for a script of another type, so
  // callers have to test the result.
  return control == nullptr ? nullptr : dynamic_cast<Script*>(control->Script());
}

bool IsTab(int tab) {
  return tab >= SHOP_CUES && tab <= SHOP_HEADS;
}

// A radio of a group switched on without its click, and the caption that suits its look: dark on
// the lit button, light on the others.
void ShowChoice(platform::Control* button, std::string_view caption, bool on) {
  if (button == nullptr) return;
  // Only the radio being switched on is touched; nothing here unchecks the others of its group.
  if (auto* radio = ScriptOf<RadioButton>(button); radio != nullptr && on) {
    radio->SetCheck(true, false);
  }
  Show(button->DirectChild(caption), !on);
  Show(button->DirectChild(std::string(caption) + "_on"), on);
}

}  // namespace

ShopPage::ShopPage(Game& game) : game_(game) {
  for (int tab = 1; tab <= kTabs; ++tab) {
    Bind("rbtn_shop" + std::to_string(tab), &ShopPage::Event_Rbtn);
    Bind("rbtn_cuetype" + std::to_string(tab), &ShopPage::Event_CueType);
  }
  Bind("btn_close_shop", &ShopPage::Event_Close);
  Bind("btn_cash_1", &ShopPage::Event_Cash);
  Bind("btn_cry_1", &ShopPage::Event_Crystal);
  Bind("win_clonecue", &ShopPage::Event_ClickCueFrame);
  Bind("btn_cue_use_or_buy", &ShopPage::Event_BuyCue);
  Bind("win_clonecash", &ShopPage::Event_BuyCash);
  Bind("win_crystal", &ShopPage::Event_BuyCry);
  Bind("win_headicon", &ShopPage::Event_BuyHead);
  Bind("btn_free_shop", &ShopPage::Event_Free);
  Bind("btn_userinfo_shop", &ShopPage::Event_UserInfo);
  Bind("btn_giftshop_iapshop", &ShopPage::Event_GiftShop);
}

platform::Control* ShopPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int ShopPage::EventInit(platform::Page& page) {
  page_ = &page;
  for (int tab = 1; tab <= kTabs; ++tab) {
    const auto place = static_cast<std::size_t>(tab - 1);
    tab_buttons_[place] = Find("rbtn_shop" + std::to_string(tab));
    tab_windows_[place] = Find("win_type_shop" + std::to_string(tab));
    // list_buttons_ is sized by kCueListCount but filled up to kTabs - 1, so kCueListCount must
    // not fall below kTabs.
    list_buttons_[place] = Find("rbtn_cuetype" + std::to_string(tab));
    // IDs count from 1 while the arrays count from 0; Event_Rbtn and Event_CueType expect the
    // one-based number in p0.
    if (auto* radio = ScriptOf<RadioButton>(tab_buttons_[place])) radio->SetID(tab);
    if (auto* radio = ScriptOf<RadioButton>(list_buttons_[place])) radio->SetID(tab);
  }
  scroll_ = Find("iapscroll");
  list_group_ = Find("win_cuetype");
  empty_note_ = Find("txt_shop_empty");
  hint_ = Find("no_cash_tip");
  cash_ = Find("st_cash_1");
  crystal_ = Find("st_crystal_1");
  trophy_ = Find("dt_trophy_shop");
  // The templates are found before any card is cloned, while each name is theirs alone.
  cue_rows_.Bind(tab_windows_[0], Find("win_clonecue"));
  coin_rows_.Bind(tab_windows_[1], Find("win_clonecash"));
  crystal_rows_.Bind(tab_windows_[2], Find("win_crystal"));
  head_rows_.Bind(tab_windows_[3], Find("win_headicon"));
  return 1;
}

void ShopPage::SetType(const platform::Value& first, const platform::Value& second) {
  // An unknown tab is logged and the earlier one kept, yet the hint is still updated. Nothing is
  // drawn here: a caller changing an open page has to redraw it, as Exchange does.
  const int tab = IdOf(first);
  if (IsTab(tab)) {
    m_type = tab;
  } else {
    game_.host.log.Print("iapshop: no tab " + std::to_string(tab));
  }
  m_hint = platform::AsNumber(second) != 0;
}

int ShopPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kOpenAnimation, false);
  // The lists come first because UpdateType1, reached through Redraw, reads m_cue_data.
  RebuildCueLists();
  Redraw();
  return 1;
}

int ShopPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

void ShopPage::Update(double) {
  ShowFigure(cash_, static_cast<double>(game_.currency.GetCash()));
  ShowFigure(crystal_, static_cast<double>(game_.currency.GetCrystal()));
  ShowFigure(trophy_, game_.record_userdata.data.userinfo.trophy);
  // Redraw stores the new share in drawn_discount_, so one change causes one redraw and the next
  // tick passes this test again.
  if (ShopOff(game_.record_userdata) != drawn_discount_) {
    Redraw();
    return;
  }
  // The result can be ignored, since a rental that ran out has already had its cards redrawn by
  // the call.
  if (m_type == SHOP_CUES) CountDownRentals();
}

int ShopPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Close();
  return 1;
}

void ShopPage::SetCueType(int type) {
  // A number outside the range leaves the list as it was. CurrentList uses m_cuetype - 1 as an
  // index without a check and relies on this.
  if (type >= CUELIST_SALE && type <= CUELIST_MINE) m_cuetype = type;
}

void ShopPage::Close() {
  game_.ui.Close(kShopPage);
}

void ShopPage::Redraw() {
  if (page_ == nullptr) return;
  drawn_discount_ = ShopOff(game_.record_userdata);
  DrawHeader();
  DrawTabs();
  switch (m_type) {
    case SHOP_CUES:
      UpdateType1();
      break;
    case SHOP_COINS:
      UpdateType2();
      break;
    case SHOP_CRYSTALS:
      UpdateType3();
      break;
    default:
      UpdateType4();
      break;
  }
}

void ShopPage::DrawHeader() {
  const UserInfo& me = game_.record_userdata.data.userinfo;
  ShowFigure(Find("lv_shop"), RecordUserdata::GetLv(me.exp));
  if (platform::Control* name = Find("name_shop")) {
    name->SetText(game_.host.identity.DisplayName());
  }
  ShowSymbol(Find("headpic_shop"), RecordUserdata::GetHeadIconByIndex(me.head));
  Show(hint_, m_hint);
}

void ShopPage::DrawTabs() {
  for (int tab = 1; tab <= kTabs; ++tab) {
    const auto place = static_cast<std::size_t>(tab - 1);
    ShowChoice(tab_buttons_[place], "txt_shop_tab" + std::to_string(tab), tab == m_type);
    platform::Control* window = tab_windows_[place];
    Show(window, tab == m_type);
    // A redraw for whatever reason sends the lists back to their start. Purchases of cues and
    // heads avoid this by drawing just their cards.
    if (auto* list = ScriptOf<KineticList>(window)) list->ScrollToPos(0, 0);
  }
  const bool cues = m_type == SHOP_CUES;
  Show(scroll_, cues);
  Show(list_group_, cues);
  // This only hides the note; whether it appears on the cue tab is decided in UpdateType1, which
  // knows if the list is empty.
  if (!cues) Show(empty_note_, false);
}

void ShopPage::RebuildCueLists() {
  // Cue cards carry places in these lists as ids, so a rebuild must be followed by UpdateType1
  // before a card is clicked. Otherwise the card at place 3 would act on whichever cue has moved
  // there.
  m_cue_data = BuildCueLists(game_.record_userdata);
}

int ShopPage::Event_Rbtn(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message) || !IsTab(IdOf(p0))) return 1;
  m_type = IdOf(p0);
  Redraw();
  return 1;
}

int ShopPage::Event_Close(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) Close();
  return 1;
}

int ShopPage::Event_Cash(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  m_type = SHOP_COINS;
  Redraw();
  return 1;
}

int ShopPage::Event_Crystal(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  m_type = SHOP_CRYSTALS;
  Redraw();
  return 1;
}

int ShopPage::Event_CueType(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  SetCueType(IdOf(p0));
  RebuildCueLists();
  UpdateType1();
  return 1;
}

int ShopPage::Event_Free(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  game_.g_video = kVideoFree;
  game_.ui.OpenDialog(kFreeCoinsPage);
  return 1;
}

int ShopPage::Event_UserInfo(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  // With m_bcheck set, the button leads to the head tab of the shop instead of opening the
  // profile.
  if (game_.channel.m_bcheck) {
    OpenShop(game_, SHOP_HEADS);
  } else {
    game_.ui.OpenDialog(kProfilePage);
  }
  return 1;
}

int ShopPage::Event_GiftShop(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) game_.ui.OpenDialog(kGiftPage, kAllGiftPacks);
  return 1;
}

}  // namespace game
