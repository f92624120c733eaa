/*
 * Runs the player's own profile page with its two tabs. The page redraws as a whole: opening it,
 * resizing it and a click on a tab lead to UpdateInfo, which refreshes the parts common to both
 * tabs and then draws only the tab named by m_type. The figures come from the saved record at each
 * redraw, so code that changes the record has to ask for a redraw to make it visible. The name is
 * the exception, since Update sets it again and again.
 */
#include "game/ui/pages/profile_page.h"

#include <cmath>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/tables/cue_table.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "userinfo";
constexpr std::string_view kHeadPicker = "changehead";
constexpr std::string_view kShop = "iapshop";
constexpr std::string_view kFrame = "shop_box_2";
constexpr double kShopCueTab = 1;
constexpr double kShopHeadTab = 4;
constexpr int kOwnCueList = 4;
// ShowTabs numbers the tabs from 1 to this count and builds the control names from the number, so
// a further tab needs a panel, a button and captions named alike.
constexpr int kTabs = 2;
// Below these shares of its energy a cue's battery turns red, and then flashes.
constexpr double kLowEnergy = 0.3;
// Must stay below kLowEnergy for the order red, then flashing, to hold.
constexpr double kFlashingEnergy = 0.2;

// The script of a control as the type asked for, or null when there is no control or its script is
// of another type.
template <typename Script>
Script* ScriptOf(platform::Control* control) {
  return control == nullptr ? nullptr : dynamic_cast<Script*>(control->Script());
}

std::string TabPanel(int tab) {
  return "win_type_userinfo" + std::to_string(tab);
}

std::string TabButton(int tab) {
  return "rbtn_userinfo" + std::to_string(tab);
}

}  // namespace

// The three radio buttons share one handler, which tells them apart by the id in the message and
// not by the button's name.
ProfilePage::ProfilePage(Game& game) : game_(game) {
  Bind("rbtn_userinfo1", &ProfilePage::Event_Rbtn);
  Bind("rbtn_userinfo2", &ProfilePage::Event_Rbtn);
  Bind("rbtn_3", &ProfilePage::Event_Rbtn);
  Bind("btn_return_1_1", &ProfilePage::Event_Close);
  Bind("btn_changehead", &ProfilePage::Event_ChangeHead);
  Bind("btn_changename", &ProfilePage::Event_ChangeName);
  Bind("cue_now", &ProfilePage::Event_ClickCue);
  Bind("btn_getreward", &ProfilePage::Event_GetAchvReward);
}

platform::Control* ProfilePage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// Only stores the tab; the next UpdateInfo shows it. The value has to be 1 or 2, as any other
// leaves both panels hidden.
void ProfilePage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first);
}

int ProfilePage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  Show(Find(kFrame), true);
  UpdateInfo();
  return 1;
}

int ProfilePage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// The name is read from the host at each update, so a name changed through the system's dialog
// appears without a redraw of the page.
void ProfilePage::Update(double) {
  if (platform::Control* name = Find("name_userinfo"))
    name->SetText(game_.host.identity.DisplayName());
}

int ProfilePage::EventKeyUp(int key) {
  game_.host.log.Print("userinfo: key " + std::to_string(key));
  if (key == platform::kKeyBack) {
    Close();
  } else if (key == kDebugAchievementKey) {
    AddDebugSteps();
  }
  return 1;
}

// Closes one layer at a time: with the head picker open, the first call closes the picker and
// brings the frame back, and the next one closes the profile.
void ProfilePage::Close() {
  if (game_.ui.IsOpen(kHeadPicker)) {
    game_.ui.Close(kHeadPicker);
    Show(Find(kFrame), true);
    return;
  }
  game_.ui.Close(kPage);
}

// Does nothing before Init has set the page. The dot, the shop links and the experience bar are
// refreshed on both tabs, while the contents of the hidden tab wait until it is chosen.
void ProfilePage::UpdateInfo() {
  if (page_ == nullptr) return;
  UpdateNotice();
  LinkToPage(game_, Find("btn_changehead"), kShop);
  LinkPanelToPage(game_, Find("cue_now"), Find("txt_cue_change"), kShop);
  DrawExperience();
  ShowTabs();
  if (m_type == kCardTab) DrawCard();
  if (m_type == kAchievementTab) DrawAchievements();
}

void ProfilePage::UpdateNotice() {
  Show(Find("achv_nodice_userinfo"), game_.record_userdata.IsCanAchv());
}

// The fill is the share of the current level already earned. If the level begins at 100 points and
// the next at 250, 175 points give (175 - 100) / 150 = 0.5.
void ProfilePage::DrawExperience() {
  const int level = game_.record_userdata.GetLv();
  const double from = RecordUserdata::GetLvExp(level);
  const double span = RecordUserdata::GetLvExp(level + 1) - from;
  HoldBar(Find("exp_ani"), kExpBarAnimation,
          SpanFill(game_.record_userdata.data.userinfo.exp, from, span));
}

void ProfilePage::ShowTabs() {
  for (int tab = 1; tab <= kTabs; ++tab) {
    platform::Control* button = Find(TabButton(tab));
    if (auto* radio = ScriptOf<RadioButton>(button)) {
      // The id set here is the one Event_Rbtn reads back as the new m_type, so it must equal the
      // tab number.
      radio->SetID(tab);
      if (tab == m_type) radio->SetCheck(true, false);
    }
    // The caption that suits the tab's look: dark on the lit tab, light on the other.
    if (button != nullptr) {
      // Direct children only, so that an equally named control deeper in the button is not taken.
      Show(button->DirectChild("txt_userinfo_tab" + std::to_string(tab)), tab != m_type);
      Show(button->DirectChild("txt_userinfo_tab" + std::to_string(tab) + "_on"), tab == m_type);
    }
    platform::Control* panel = Find(TabPanel(tab));
    Show(panel, tab == m_type);
    // Both panels go back to the top at each redraw, also when the page is redrawn without a
    // change of tab.
    if (auto* list = ScriptOf<KineticList>(panel)) list->ScrollToPos(0, 0);
  }
}

void ProfilePage::DrawCard() {
  const UserInfo& me = game_.record_userdata.data.userinfo;
  ShowSymbol(Find("headpic_info"), RecordUserdata::GetHeadIconByIndex(me.head));
  // Worked out from the experience and not stored in the record; both level figures show this one
  // value.
  const int level = RecordUserdata::GetLv(me.exp);
  ShowFigure(Find("st_lv"), level);
  ShowFigure(Find("st_rank"), level);
  ShowFigure(Find("st_gamewin"), me.game_win);
  if (platform::Control* rate = Find("st_win"))
    rate->SetText(WinPercentText(me.game_win, me.game_total));
  ShowFigure(Find("st_balls_potted"), me.balls_potted);
  ShowFigure(Find("st_win_streak"), me.win_streak);
  ShowFigure(Find("st_total"), me.game_total);
  ShowFigure(Find("st_win_cash"), me.total_winning);
  ShowSymbol(Find("country_u1"), game_.host.identity.CountryCode());
  ShowFigure(Find("st_ladder_1"), me.rank_score);
  // Rounded down here because ShowFigure does the same with the score above it, so the tier
  // matches the number the player reads.
  const int tier = GetLadderLv(std::floor(me.rank_score), game_.record_userdata.data.ladderscore);
  ShowSymbol(Find("ladder_lv_self"), "ld_lv" + std::to_string(tier));
  ShowFigure(Find("dt_champions"), me.champion);
  ShowVipBadge(game_, Find("vip_lv1_10"), game_.record_userdata.GetVipLv(), IsVipLapsed(game_));
  DrawCue();
}

void ProfilePage::DrawCue() {
  // The name is kept as well as the row: if the row falls back to the default cue, the energy
  // below is still asked for under the name in use.
  const std::string cue = game_.record_userdata.CurrentCue();
  const CueRow* row = game_.data_cue.GetCueDataByName(cue);
  if (row == nullptr) row = game_.data_cue.GetCueDataByName();
  if (row == nullptr) return;
  ShowSymbol(Find("cue_icon_userinfo"), row->icon);
  ShowTextId(Find("cue_nametxt"), row->ui_name);
  ShowCueGrade(Find("u1_cuerank1"), Find("u1_cuerank2"), row->rank);
  ShowCueStats(page_->Root(), *row, "win_aniline", "_1");

  platform::Control* battery = Find("panel_userinfo_battery");
  platform::Control* broken = Find("st_userinfo_cuebroken");
  // A cue without an energy limit has no battery. Both controls are hidden explicitly, as the cue
  // drawn before may have had one.
  if (!game_.data_cue.IfCueEnergyLimited(cue)) {
    Show(battery, false);
    Show(broken, false);
    return;
  }
  // The rate is a share of full energy. At 0.25 the battery is red and steady, at 0.15 red and
  // flashing, and at 0 the broken note appears too; exactly 0.3 still counts as normal.
  const double rate = game_.data_cue.GetEnergyRate(cue);
  Show(battery, true);
  HoldBar(Find("ani_userinfo_battery"), kStatBarAnimation, rate);
  // "ani_none" has to be played when the energy is sufficient, or a flash started by an earlier
  // draw would go on.
  if (battery != nullptr)
    battery->PlayAnimation(rate < kFlashingEnergy ? "ani_flash" : "ani_none",
                           rate < kFlashingEnergy);
  ShowSymbol(Find("icon_userinfo_battery"), rate < kLowEnergy ? "gan_line11" : "gan_line1");
  Show(broken, rate <= 0);
}

// Messages other than a click are ignored. A click stores the button's id as the tab and redraws,
// which also lights the button and fills the panel.
int ProfilePage::Event_Rbtn(std::string_view message, const platform::Value& p0,
                            const platform::Value&) {
  if (!IsClick(message)) return 1;
  m_type = IdOf(p0);
  UpdateInfo();
  return 1;
}

int ProfilePage::Event_Close(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

// Heads are chosen in the shop, on its head tab; the legacy picker is not opened from here.
int ProfilePage::Event_ChangeHead(std::string_view message, const platform::Value&,
                                  const platform::Value&) {
  if (IsClick(message)) game_.ui.OpenDialog(kShop, kShopHeadTab);
  return 1;
}

// Only asks the platform for its name dialog. Nothing is stored here; Update picks up the result.
int ProfilePage::Event_ChangeName(std::string_view message, const platform::Value&,
                                  const platform::Value&) {
  if (IsClick(message)) game_.host.phone.Request(platform::SystemEvent::SE_UPDATE_USERNAME);
  return 1;
}

// Leaves the profile for the shop's cue tab. The list of cues is chosen before the shop opens, so
// that the opening can already use it; without a shop script the shop opens with the list it has.
int ProfilePage::Event_ClickCue(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (!IsClick(message)) return 1;
  game_.ui.Close(kPage);
  if (auto* shop = game_.ui.Script<ShopCueList>(kShop)) shop->SetCueType(kOwnCueList);
  game_.ui.OpenWindow(kShop, kShopCueTab);
  return 1;
}

int ProfilePage::Event_GetAchvReward(std::string_view message, const platform::Value& p0,
                                     const platform::Value&) {
  if (IsClick(message)) Collect(IdOf(p0));
  return 1;
}

}  // namespace game
