// The free-reward popup "pop_main".

#include <algorithm>
#include <string>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/pages/reward_item.h"
#include "game/ui/pages/reward_pages.h"

namespace game {
namespace {

using platform::SystemEvent;

constexpr const char* kPage = "pop_main";
constexpr const char* kGotPage = "pop_get";
constexpr const char* kGold = "gold";
constexpr const char* kCrystal = "crystal";
constexpr const char* kCloseAnimation = "ani_deactive";
constexpr const char* kArrivalAnimation = "ani_ad";
// The one timed gift: 50 coins every five minutes, the first five minutes after start-up.
constexpr double kGiftCoins = 50;
// Both the first wait and the wait after each collection, through time and maxtime.
constexpr double kGiftWait = 300;  // seconds

int IdOf(const platform::Value& p0) {
  return static_cast<int>(platform::AsNumber(p0));
}

// A control's button script of either kind, enabled or not at full brightness or 0.4.
void EnableButtonOf(platform::Control* control, bool enabled) {
  if (control == nullptr) return;
  if (auto* button = dynamic_cast<Button*>(control->Script())) {
    button->EnableButton(enabled);
  } else if (auto* list_button = dynamic_cast<ListButton*>(control->Script())) {
    list_button->EnableButton(enabled);
  } else {
    // A control with neither button script only has its input switched; its look stays the same.
    control->SetInputEnabled(enabled);
  }
}

// The id comes back as the first value of the click message and tells the handler which row was
// meant. A ListButton also needs the list it lies in.
void SetIdOf(platform::Control* control, int id, platform::Control* list) {
  if (control == nullptr) return;
  if (auto* button = dynamic_cast<Button*>(control->Script())) button->SetID(id);
  if (auto* list_button = dynamic_cast<ListButton*>(control->Script())) {
    list_button->SetID(id);
    list_button->SetListBox(list);
  }
}

}  // namespace

// Null when the host's remote service does not offer promoted games. Callers have to test for that
// before use.
PromotedGames* PromotionsOf(Game& game) {
  return dynamic_cast<PromotedGames*>(&game.host.remote);
}

// Replaces the whole list, so any countdown under way starts again at 300 seconds.
void DefineTimedGifts(Game& game) {
  TimedGift coins;
  coins.type = kGold;
  coins.icon = "gold_dot";
  coins.count = kGiftCoins;
  coins.time = kGiftWait;
  coins.maxtime = kGiftWait;
  game.g_pop_data = {coins};
}

PopMainPage::PopMainPage(Game& game) : game_(game) {
  Bind("btn_pop_close", &PopMainPage::Event_Close);
  Bind("btn_pop_watch_video", &PopMainPage::Event_WatchVideo);
  Bind("btn_pop_watch_video2", &PopMainPage::Event_WatchVideo);
  Bind("btn_get_reward", &PopMainPage::Event_GetReward);
  Bind("bkg_pop_get_reward", &PopMainPage::Event_InstallOrGetReward);
  Bind("btn_pop_get_reward", &PopMainPage::Event_InstallOrGetReward);
}

void PopMainPage::Init(platform::Page& page) {
  page_ = &page;
  DefineTimedGifts(game_);
}

platform::Control* PopMainPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// Looks up the controls once and keeps the pointers for the other methods. The gift template is
// hidden because only its clones are shown.
int PopMainPage::EventInit(platform::Page& page) {
  page_ = &page;
  m_list = Find("list_reward");
  m_watch = Find("btn_pop_watch_video");
  m_game_template = Find("bkg_pop_get_reward");
  m_gift_template = Find("win_reward");
  if (m_gift_template != nullptr) m_gift_template->SetVisible(false);
  return 1;
}

void PopMainPage::EnableWatchVideo(bool enabled) {
  EnableButtonOf(m_watch, enabled);
}

int PopMainPage::EventActive(platform::Page& page) {
  // The button starts out matching whether a video can be played now; Update corrects it later.
  EnableWatchVideo(game_.host.phone.Request(SystemEvent::SE_VIDEO_AVAILABLE));
  if (platform::Control* panel = Find("pop_bkg_get_reward")) {
    panel->PlayAnimation(kArrivalAnimation, false);
    // The list is laid out once more when the panel has arrived. Without a panel only the layout
    // at the end of Refresh takes place.
    panel->OnAnimationEnd([this] { AniOver(); });
  } else {
    page.Root().PlayAnimation(kArrivalAnimation, false);
  }
  if (m_game_template != nullptr) m_game_template->SetVisible(false);
  Refresh();
  game_.EventNotice("show_get_reward");
  return 1;
}

// The panel that arrived leaves: a closing pose left on the page itself would outlast the next
// opening, whose arrival moves only the panel.
int PopMainPage::EventDeactive(platform::Page& page) {
  if (platform::Control* panel = Find("pop_bkg_get_reward")) {
    // The handler is removed before the closing animation starts, or the end of that one would run
    // AniOver as well.
    panel->OnAnimationEnd({});
    panel->PlayAnimation(kCloseAnimation, false);
  } else {
    page.Root().PlayAnimation(kCloseAnimation, false);
  }
  return 1;
}

void PopMainPage::AniOver() {
  LayOut();
}

void PopMainPage::LayOut() {
  if (m_list == nullptr) return;
  if (auto* list = dynamic_cast<KineticList*>(m_list->Script())) list->CalcLayout();
}

// Rebuilds the list in two ways. The game rows are removed and cloned anew, because paid games
// drop out; the gift rows are kept, hidden and shown again as needed.
void PopMainPage::Refresh() {
  if (m_list == nullptr) return;
  // The rows leave the list before their pointers are cleared, otherwise they would stay on screen
  // with nothing left to remove them by.
  for (platform::Control* row : game_rows_) m_list->RemoveChild(*row);
  game_rows_.clear();
  for (platform::Control* row : m_item) row->SetVisible(false);

  // The remote setting turns the gifts on; if it is missing it counts as 0, and the gift rows
  // hidden above stay hidden.
  if (game_.host.remote.Number("dif", "time_gift").value_or(0) > 0 && m_gift_template != nullptr) {
    for (std::size_t i = 0; i < game_.g_pop_data.size(); ++i) {
      // A row is cloned only when this gift has none yet, so m_item grows to the largest number of
      // gifts shown and its index equals the index in g_pop_data.
      if (i == m_item.size()) m_item.push_back(&m_list->AddClone(*m_gift_template));
      platform::Control* row = m_item[i];
      const TimedGift& gift = game_.g_pop_data[i];
      const int id = static_cast<int>(i);
      row->SetVisible(true);
      if (auto* item = dynamic_cast<RewardItem*>(row->Script())) {
        item->SetID(id);
        item->SetListBox(m_list);
      }
      SetIdOf(row->FindChild("btn_get_reward"), id, m_list);
      if (platform::Control* value = row->FindChild("st_reward_value"))
        value->SetText(FormatNumber(gift.count));
      for (const char* icon : {"s_reward_type", "reward_icon"}) {
        if (platform::Control* control = row->FindChild(icon)) control->SetSymbol(gift.icon);
      }
      if (platform::Control* description = row->FindChild("s_desc"))
        description->SetTextId(gift.type == kGold ? "pop_free_ores" : "pop_free_cry");
    }
  }

  PromotedGames* games = PromotionsOf(game_);
  // The count is 0 without the service or the template, so the loop below uses neither when it is
  // null.
  const int count = games == nullptr || m_game_template == nullptr ? 0 : games->MoreGameCount();
  for (int place = 0; place < count; ++place) {
    // The place stays the index in the service's list and is not the row number: with place 0
    // paid, the first row shown carries id 1. The click handler relies on this.
    if (games->RewardPaid(place)) continue;
    platform::Control& row = m_list->AddClone(*m_game_template);
    game_rows_.push_back(&row);
    row.SetVisible(true);
    const std::string suffix = std::to_string(place);
    if (auto* item = dynamic_cast<RewardItem*>(row.Script())) {
      item->SetID(place);
      item->SetListBox(m_list);
      item->SetIcon("_game_icon_" + suffix);
      item->SetTitle("_game_tile_" + suffix);
      item->SetDescription("_game_desc_" + suffix);
      item->SetReward(games->RewardKind(place), games->RewardValue(place));
    }
    SetIdOf(row.FindChild("btn_pop_get_reward"), place, m_list);
    // An installed game that is still unpaid can be collected, so its label changes from the
    // template's text.
    if (games->Installed(place)) {
      if (platform::Control* label = row.FindChild("adtext5_1")) label->SetTextId("pop_adtext_get");
    }
  }
  // Hidden gift rows remain in m_item, so their visibility is tested and not the size of the list.
  const bool empty = game_rows_.empty() && std::none_of(m_item.begin(), m_item.end(),
                                                        [](auto* row) { return row->IsVisible(); });
  if (platform::Control* note = Find("txt_pop_empty")) note->SetVisible(empty);
  LayOut();
}

// Keeps the gift buttons and their countdowns current, then handles the timed advertisement. The
// remaining time is only read here, not reduced.
void PopMainPage::Update(double dt) {
  // Both sizes limit the loop, since a gift has no row until Refresh has made one.
  for (std::size_t i = 0; i < m_item.size() && i < game_.g_pop_data.size(); ++i) {
    const double left = game_.g_pop_data[i].time;
    EnableButtonOf(m_item[i]->FindChild("btn_get_reward"), left <= 0);
    if (platform::Control* time = m_item[i]->FindChild("st_time")) {
      if (left <= 0) {
        time->SetTextId("pop_adtext4");
      } else {
        time->SetText(game_.ui.DurationToString(left));
      }
    }
  }
  // Adds up the time between updates. Once it passes kAutoAdSeconds, a video is requested if one
  // is available and an interstitial if not; the watch button is set to match, and the count
  // starts again from 0.
  m_time += dt;
  if (m_time <= kAutoAdSeconds) return;
  if (game_.host.phone.Request(SystemEvent::SE_VIDEO_AVAILABLE)) {
    game_.host.phone.Request(SystemEvent::SE_VIDEO);
    EnableWatchVideo(true);
  } else {
    game_.host.log.Print("pop_main: interstitial for the placement inter");
    game_.host.phone.Request(SystemEvent::SE_SHOW_INTER);
    EnableWatchVideo(false);
  }
  m_time = 0;
}

int PopMainPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  // Event_Close reads none of its arguments, so empty ones will do.
  return Event_Close({}, {}, {});
}

int PopMainPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kPage);
  return 1;
}

int PopMainPage::Event_WatchVideo(std::string_view, const platform::Value&,
                                  const platform::Value&) {
  game_.EventNotice("btn_free");
  game_.host.phone.Request(SystemEvent::SE_VIDEO);
  return 1;
}

int PopMainPage::Event_GetReward(std::string_view, const platform::Value& p0,
                                 const platform::Value&) {
  const int row = IdOf(p0);
  // The id comes from a message, so it is checked against the list before it is used as an index.
  if (row < 0 || row >= static_cast<int>(game_.g_pop_data.size())) return 1;
  TimedGift& gift = game_.g_pop_data[static_cast<std::size_t>(row)];
  // Tested here as well as in Update, because the button is only as current as the last update.
  if (gift.time > 0) return 1;
  game_.EventNotice("btn_free");
  // The wait starts again before anything is paid, so a second click finds time above 0 and gets
  // nothing.
  gift.time = gift.maxtime;
  double got = gift.count;
  if (gift.type == kGold) {
    // The bonus follows the VIP level alone, whether its period is active or not.
    const std::size_t level = static_cast<std::size_t>(game_.record_userdata.GetVipLv());
    // The table is indexed by the level itself and so needs an entry for level 0. With a freeBonus
    // of 0.2, 50 coins become 60; the notice below still reports the 50 without the bonus.
    got = gift.count * (1 + exl_vip_data[level].freeBonus);
    game_.currency.AddCash(got, false);
    game_.EventNotice("free_coin", gift.count);
  } else {
    game_.currency.AddCrystal(got, false);
  }
  ShowGot(gift.type, got);
  // Saved after the money has been added, so that the stored record includes it.
  game_.Save();
  return 1;
}

void PopMainPage::ShowGot(std::string_view kind, double value) {
  // The reward is handed over before the dialog opens, so that it is there when the dialog is
  // drawn.
  if (auto* got = game_.ui.Script<PopGetPage>(kGotPage)) got->SetReward(kind, value);
  game_.ui.OpenDialog(kGotPage);
}

// Pays, marks the place as paid and stores the marks. The caller must have made sure that the
// service exists, the place is in range and the reward is still unpaid, as nothing is tested here.
void PopMainPage::PayInstallReward(int place) {
  PromotedGames* games = PromotionsOf(game_);
  game_.OnConsole(games->RewardKind(place), games->RewardValue(place));
  games->MarkRewardPaid(place);
  games->SaveRewards();
}

// A click on a game's row has two outcomes: an installed and unpaid game is paid at once, and any
// other leads to its install page.
int PopMainPage::Event_InstallOrGetReward(std::string_view, const platform::Value& p0,
                                          const platform::Value&) {
  PromotedGames* games = PromotionsOf(game_);
  const int place = IdOf(p0);
  if (games == nullptr || place < 0 || place >= games->MoreGameCount()) return 1;
  const bool paid = games->RewardPaid(place);
  // Kind, value and the paid state are read before any payment, so the popup shows what was
  // promised whatever the payment changes in the service.
  const std::string kind(games->RewardKind(place));
  const double value = games->RewardValue(place);
  if (!paid && games->Installed(place)) {
    PayInstallReward(place);
    ShowGot(kind, value);
    // The place is now paid, so the rebuilt list no longer has its row.
    Refresh();
    return 1;
  }
  games->OpenInstallPage(place);
  // On that channel the visit to the install page earns the reward by itself.
  if (game_.channel.m_channel == "wp8" && !paid) {
    PayInstallReward(place);
    // A reward of 0 is still marked as paid and its row goes, but no popup is shown for it.
    if (value > 0) ShowGot(kind, value);
    Refresh();
  }
  return 1;
}

}  // namespace game
