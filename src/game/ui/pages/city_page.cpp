/*
 * Shows the cities or tournaments as cards in a carousel and takes the player into the chosen one.
 * On opening, InitLevelData picks the table for the game mode and UpdateInfo fills a card for each
 * of its rows; the cards are reused until the table changes. ShowRow puts the row's index on the
 * card's buttons as their id, and the click handlers get it back to find the row in m_level_data.
 * StartGame checks the player's coins, then EnterLevel hands the level to the game manager and
 * opens the versus window or creates a LAN room.
 */
#include "game/ui/pages/city_page.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/carousel.h"
#include "game/ui/pages/front_pages.h"
#include "game/ui/pages/mode_hub.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/match_lobby.h"

namespace game {
namespace {

constexpr platform::Rgba kLockedPictureTint{0.18, 0.22, 0.28, 1};

using platform::SystemEvent;

constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kRulesPage = "rulesdialog";
constexpr std::string_view kCityPicture = "pool_lv";
constexpr std::string_view kRankMark = "lv_dot";
constexpr int kTopRankMark = 4;
// ScrollToCity never stops at the two beginner cities: its daily task counts the third and up.
constexpr int kFirstTaskCity = 3;
constexpr int kAllGiftPacks = 1;

std::string Whole(double value) {
  return std::to_string(static_cast<long long>(value));
}

// The VIP level is used directly as an index, so the table needs a row for every level the record
// can hold.
bool ShowsAds(const Game& game) {
  return !exl_vip_data[static_cast<std::size_t>(game.record_userdata.GetVipLv())].ad;
}

}  // namespace

CityPage::CityPage(Game& game) : game_(game) {
  Bind("btn_close", &CityPage::Event_Close);
  Bind("btn_return", &CityPage::Event_Close);
  Bind("btn_startgame", &CityPage::Event_StartGame);
  Bind("btn_ruler", &CityPage::Event_Ruler);
  Bind("btn_giftshop", &CityPage::Event_GiftShop);
}

int CityPage::EventInit(platform::Page& page) {
  m_list = page.Root().FindChild("list_level");
  m_win_clone = page.Root().FindChild("win_clone_level");
  // The template itself stays hidden; RowFor shows the copies it makes.
  if (m_win_clone != nullptr) m_win_clone->SetVisible(false);
  own_back_ = page.Root().DirectChild("btn_close");
  return 1;
}

int CityPage::EventActive(platform::Page& page) {
  // Has to come before UpdateInfo, which draws from the rows gathered here.
  InitLevelData();
  if (ShowsAds(game_)) game_.host.phone.Request(SystemEvent::SE_SHOW_BANNER);
  TakeTopBar();
  LinkToPage(game_, page.Root().FindChild("btn_giftshop"), "giftshop");
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int CityPage::EventDeactive(platform::Page& page) {
  // Sent whatever the VIP level, since it may have changed after EventActive asked for the banner.
  game_.host.phone.Request(SystemEvent::SE_HIDE_BANNER);
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int CityPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Close();
  return 1;
}

void CityPage::TakeTopBar() {
  m_public_bar = game_.ui.GetPage(kTopBar);
  if (m_public_bar == nullptr) return;
  // The bar goes into its slot, the page's first control, so that the page's own title and
  // buttons stand on its band.
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*m_public_bar);
  // Reached only when the bar was found, so without it the page's own close button stays in view.
  if (own_back_ != nullptr) own_back_->SetVisible(false);
}

void CityPage::InitLevelData() {
  const int mode = game_.g_gamemodel;
  const std::span<const LevelData> rows =
      mode == G_MODE_PK || mode == G_MODE_WIFI ? exl_level_data : exl_tournament_data;
  m_level_data.clear();
  // The map sorts by index, and that order sets the cards' places in the carousel, whatever the
  // order in the table.
  for (const LevelData& row : rows) m_level_data[row.index] = row;
  // The carousel keeps the rows of one table; a change of table makes them afresh.
  if (listed_.data() != rows.data()) {
    // m_item points at these controls, so both are emptied together; a pointer left behind would
    // lead to a removed card.
    if (m_list != nullptr) m_list->RemoveAllChildren();
    m_item.clear();
    listed_ = rows;
  }
}

// Null when the list is absent or its script is of another kind, so callers must check before use.
ListCircular* CityPage::Carousel() const {
  return m_list == nullptr ? nullptr : dynamic_cast<ListCircular*>(m_list->Script());
}

platform::Control* CityPage::RowFor(int index) {
  // A card is cloned the first time its index is asked for and found here afterwards, so redraws
  // add no second copy.
  if (const auto found = m_item.find(index); found != m_item.end()) return found->second;
  if (m_list == nullptr || m_win_clone == nullptr) return nullptr;
  platform::Control& row = m_list->AddClone(*m_win_clone);
  row.SetVisible(true);
  if (platform::Control* start = row.FindChild("btn_startgame")) {
    if (auto* button = dynamic_cast<ListButton*>(start->Script())) button->SetListBox(m_list);
  }
  m_item[index] = &row;
  return &row;
}

// True means the city is open: the player's level has reached the row's limit.
bool CityPage::Gated(const LevelData& row) const {
  return game_.record_userdata.GetLv() >= row.grade_limi;
}

bool CityPage::Affordable(const LevelData& row) const {
  // The comparison is strict, so 500 coins do not pass a fee of 500. This only helps choose the
  // card the carousel stops at; StartGame makes its own check on entry.
  return game_.currency.GetCash() > row.fee;
}

void CityPage::UpdateInfo() {
  if (page_ == nullptr) return;
  if (platform::Control* title = page_->Root().FindChild("match")) title->SetTextId("lvtxt_0");
  ListCircular* carousel = Carousel();
  // The carousel counts places from 0, while the index is the row's own number, so the two are
  // tracked apart.
  int place = 0;
  for (const auto& [index, data] : m_level_data) {
    platform::Control* row = RowFor(index);
    if (row == nullptr) continue;
    ShowRow(*row, data);
    // Each match replaces the one before, so the carousel stops at the last city that is both open
    // and affordable. With none, its position is left alone.
    if (carousel != nullptr && Affordable(data) && Gated(data)) carousel->SetPosition(place);
    ++place;
  }
  // Laid out once, after the cards and the final position are set.
  if (carousel != nullptr) carousel->CalcLayout();
}

void CityPage::ShowRow(platform::Control& row, const LevelData& data) {
  // These helpers pass over a control the card lacks, so one function can fill cards of different
  // layouts.
  const auto child = [&row](std::string_view name) { return row.FindChild(name); };
  const auto show = [&](std::string_view name, bool shown) {
    if (platform::Control* c = child(name)) c->SetVisible(shown);
  };
  const auto text_id = [&](std::string_view name, std::string_view id) {
    if (platform::Control* c = child(name)) c->SetTextId(id);
  };
  const auto plain = [&](std::string_view name, const std::string& text) {
    if (platform::Control* c = child(name)) c->SetText(text);
  };
  show("st_beginner", data.prize < kBeginnerPrize);
  text_id("ruler_samll", data.rule_txt);
  text_id("text_levelname", data.name);
  plain("st_reward", Whole(data.prize));
  plain("st_fee", Whole(data.fee));
  if (platform::Control* picture = child("pic_level"))
    picture->SetSymbol(std::string(kCityPicture) + std::to_string(data.index));

  const bool open = Gated(data);
  if (platform::Control* start = child("btn_startgame")) {
    // The click handlers receive this id as p0, which is how they know the city.
    if (auto* button = dynamic_cast<ButtonCore*>(start->Script())) button->SetID(data.index);
    // A list button has its own way of being enabled; other buttons go through the general one.
    if (auto* button = dynamic_cast<ListButton*>(start->Script())) {
      button->EnableButton(platform::Value(open));
    } else {
      game_.ui.EnableButtonObject(*start, open);
    }
  }
  if (platform::Control* rules = child("btn_ruler")) {
    if (auto* button = dynamic_cast<ButtonCore*>(rules->Script())) button->SetID(data.index);
  }
  show("jingqian3_3", !open);
  // The carousel fades its side cards child by child, so a locked city's picture would show
  // through its faded cover; it is darkened under the cover itself.
  if (platform::Control* picture = child("pic_level"))
    picture->SetTint(open ? platform::Rgba{} : kLockedPictureTint);
  plain("st_need_lv", std::to_string(data.grade_limi));
  show("wuydx_1", !data.rule_detail_line);
  show("md_text6_1", false);

  // A row that names no cue and a row whose cue is unknown are treated alike: the cue picture is
  // hidden and the rest is skipped.
  const CueRow* cue = data.prize_2.empty() ? nullptr : FindCue(data.prize_2);
  show("reward_cue", cue != nullptr);
  show("cunrank1", false);
  show("cunrank2", false);
  show("cuename_level", false);
  if (cue == nullptr) return;
  if (platform::Control* c = child("reward_cue")) c->SetSymbol(cue->icon);
  // Ranks above 4 share the highest mark: rank 2 gives "lv_dot2" and rank 6 gives "lv_dot4".
  const std::string mark =
      std::string(kRankMark) + std::to_string(std::min(cue->rank, kTopRankMark));
  if (platform::Control* c = child("cunrank1")) c->SetSymbol(mark);
  if (platform::Control* c = child("cunrank2")) c->SetSymbol(mark);
  text_id("cuename_level", cue->ui_name);
}

void CityPage::ScrollToCity() {
  // "found" holds the city's index and "place" its position in the carousel. As in UpdateInfo, the
  // last open city with a fee below the player's coins wins.
  std::optional<int> place, found;
  int at = 0;
  for (const auto& [index, data] : m_level_data) {
    if (data.fee < game_.currency.GetCash() && Gated(data)) {
      found = index;
      place = at;
    }
    ++at;
  }
  // With no such city the carousel stays where it is.
  if (!found) return;
  if (*found < kFirstTaskCity) {
    // The place of the third city is the number of rows before it: with indexes 1, 2 and 3 that is
    // 2.
    int third = 0;
    for (const auto& [index, data] : m_level_data) {
      if (index == kFirstTaskCity) break;
      ++third;
    }
    place = third;
  }
  if (ListCircular* carousel = Carousel()) {
    carousel->SetPosition(*place);
    carousel->CalcLayout();
  }
}

void CityPage::Close() {
  game_.host.ui.Close(*page_);
  game_.ui.OpenWindow("gamemodel");
  // Only the PK mode has a search in the lobby to clear when the player backs out.
  if (game_.g_gamemodel != G_MODE_PK) return;
  if (platform::MatchLobby* lobby = LobbyOf(game_, "level")) lobby->ClearServerAndClient();
}

void CityPage::StartGame(int city) {
  const auto found = m_level_data.find(city);
  if (found == m_level_data.end()) {
    game_.host.log.Print("level: no city " + std::to_string(city));
    return;
  }
  const LevelData& row = found->second;
  const long long coins = game_.currency.GetCash();
  // The page is not closed here, since CreateRoom closes it once the room has been asked for.
  if (game_.g_gamemodel == G_MODE_WIFI) {
    if (coins < row.fee) {
      ShortOfCoins(game_);
    } else {
      EnterLevel(city);
    }
    return;
  }
  if (row.prize < kBeginnerPrize) {
    const UserData& data = game_.record_userdata.data;
    const int tier = GetLadderLv(data.userinfo.rank_score, data.ladderscore);
    // A beginner city turns away a purse above kHeavyPurse at any tier, but one between
    // kRankedPurse and kHeavyPurse only from tier 2 up. The player then sees the matching warning,
    // and no match starts.
    if (coins > kHeavyPurse || (coins > kRankedPurse && tier > 1)) {
      if (auto* rules = game_.ui.Script<RulesText>(kRulesPage))
        rules->SetRuleText(coins > kHeavyPurse ? "warning_beginner" : "warning_beginner_2");
      game_.ui.OpenDialog(kRulesPage);
      return;
    }
  }
  // A purse that exactly equals the fee is enough to enter.
  if (coins >= row.fee) {
    game_.host.ui.Close(*page_);
    EnterLevel(city);
    return;
  }
  // The shortage is reported with the fee before the player is led to get more coins.
  game_.EventNotice("pk_lack_coin", static_cast<double>(row.fee));
  ShortOfCoins(game_);
}

void CityPage::EnterLevel(int city) {
  const auto found = m_level_data.find(city);
  if (found == m_level_data.end()) {
    game_.host.log.Print("level: no city " + std::to_string(city));
    return;
  }
  // A copy, so the row stays valid even if a call below leads to m_level_data being refilled.
  const LevelData row = found->second;
  GameMgr& mgr = game_.game_mgr;
  const int mode = game_.g_gamemodel;
  // Each city has a counter of its own: city 5 counts under "A_TOURNA_5".
  if (mode == G_MODE_PK) game_.record_userdata.AddAchvCount("A_TOURNA_" + std::to_string(city));
  mgr.SetLevelData(row);
  if (mode == G_MODE_PK) {
    // Without a lobby the rival search is not set up, yet the level is still set and the versus
    // window still opens.
    if (platform::MatchLobby* lobby = LobbyOf(game_, "level"))
      lobby->SetMatchLevel(city, mgr.GetDesireRivalScore(city));
    mgr.SetLevel(MODE_PK, city, row.call_mode);
    game_.ui.OpenWindow("vs", 1.0);
  } else if (mode == G_MODE_WIFI) {
    mgr.SetLevel(MODE_WIFI, city, row.call_mode);
    UserInfo& own = game_.record_userdata.data.userinfo;
    // "own" refers to the record itself, so the fresh name goes both into the room's profile and
    // into the save at the end.
    own.name = game_.host.identity.DisplayName();
    const LevelData* city_row = FindLevel(city);
    // Prefers the row FindLevel gives and falls back on the page's copy when there is none.
    CreateRoom(city_row != nullptr ? *city_row : row, own);
  }
  // Comes last, so that the achievement count or the new name is stored.
  game_.Save();
}

void CityPage::CreateRoom(const LevelData& row, const UserInfo& host) {
  if (platform::MatchLobby* lobby = LobbyOf(game_, "level"))
    lobby->CreateLanRoom(row.index, RoomProfileOf(host));
  game_.host.ui.Close(*page_);
  game_.ui.OpenWindow("wifibox1");
}

int CityPage::Event_Close(std::string_view message, const platform::Value&,
                          const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

int CityPage::Event_StartGame(std::string_view message, const platform::Value& p0,
                              const platform::Value&) {
  // The id is the city index ShowRow set; StartGame logs an index it does not know and goes no
  // further.
  if (IsClick(message)) StartGame(static_cast<int>(platform::AsNumber(p0)));
  return 1;
}

int CityPage::Event_Ruler(std::string_view message, const platform::Value& p0,
                          const platform::Value&) {
  if (!IsClick(message)) return 1;
  const auto found = m_level_data.find(static_cast<int>(platform::AsNumber(p0)));
  // Checked before the dialog opens, so an unknown city does not bring up rules without a text.
  if (found == m_level_data.end()) return 1;
  game_.ui.OpenDialog(kRulesPage);
  if (auto* rules = game_.ui.Script<RulesText>(kRulesPage))
    rules->SetRuleText(found->second.rule_detail);
  return 1;
}

int CityPage::Event_GiftShop(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("giftshop", static_cast<double>(kAllGiftPacks));
  return 1;
}

}  // namespace game
