/*
 * Draws the login gift calendar from the saved login state and hands out the gift of the day. Two
 * fields drive everything: step counts the gifts already taken, and breward tells that one is
 * waiting. Activation and size changes only redraw through UpdateInfo, while a click on the reward
 * button first advances the state, then grants the gift, redraws this page and the hub, and saves.
 */
#include "game/ui/pages/gift_day.h"

#include <algorithm>
#include <string>

#include "game/scripts/data_cue.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "giftday";
constexpr std::string_view kModeHub = "gamemodel";
constexpr std::string_view kCoinGift = "chip";
// Taken from the gift table, so the drawing loops and the claim limit follow the table's length;
// the layout needs controls numbered from 1 up to it.
constexpr int kDays = static_cast<int>(exl_login_data.size());
constexpr platform::Rgba kCollectedTint{0.4, 0.4, 0.4, 1};
constexpr platform::Rgba kOpenTint{1, 1, 1, 1};
constexpr std::string_view kTodayGlow = "ani_giftday_today";

std::string Numbered(std::string_view stem, int day) {
  return std::string(stem) + std::to_string(day);
}

}  // namespace

GiftDayPage::GiftDayPage(Game& game) : game_(game) {
  Bind("btn_getreward_login", &GiftDayPage::Event_GetReward);
  Bind("btn_close_login", &GiftDayPage::Event_Close);
}

platform::Control* GiftDayPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int GiftDayPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int GiftDayPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int GiftDayPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  game_.ui.Close(kPage);
  return 1;
}

void GiftDayPage::UpdateInfo() {
  if (page_ == nullptr) return;
  const LoginState& login = game_.record_userdata.GetLogin();
  if (platform::Control* button = Find("btn_getreward_login"))
    EnableLink(game_, *button, login.breward);
  Show(Find("txt_login_tomorrow"), !login.breward && login.step < kDays);

  // The card in turn is the one after the last gift taken, capped so that a finished calendar
  // stays on the last day. With step 2 and a gift waiting, cards 1 and 2 are dimmed and ticked and
  // card 3 glows; once it is claimed, step is 3 and card 4 is next but stays unlit until breward
  // is set again.
  const int today = std::min(login.step + 1, kDays);
  for (int day = 1; day <= kDays; ++day) {
    if (platform::Control* card = Find(Numbered("day_login", day)))
      card->SetTint(day < today ? kCollectedTint : kOpenTint);
    Show(Find(Numbered("ok_login", day)), day <= login.step);
    platform::Control* glow = Find(Numbered("ani_box", day));
    if (glow == nullptr) continue;
    const bool lit = day == today && login.breward;
    if (lit) glow->PlayAnimation(kTodayGlow, true);
    glow->SetVisible(lit);
  }
  for (int day = 1; day <= kDays; ++day) {
    const LoginReward& gift = exl_login_data[static_cast<std::size_t>(day - 1)];
    if (gift.kind == kCoinGift) ShowFigure(Find(Numbered("st_login", day)), gift.chips);
  }
  ShowCueDay();
}

void GiftDayPage::ShowCueDay() {
  // The first gift that is not coins supplies the cue shown in detail. A table without one, or a
  // cue name without a row, leaves these controls as they are.
  const auto cue_day = std::find_if(exl_login_data.begin(), exl_login_data.end(),
                                    [](const LoginReward& gift) { return gift.kind != kCoinGift; });
  if (cue_day == exl_login_data.end()) return;
  const CueRow* row = game_.data_cue.GetCueDataByName(cue_day->cue);
  if (row == nullptr) return;
  ShowSymbol(Find("cue_icon_login"), row->icon);
  ShowTextId(Find("cue_name_login"), row->ui_name);
  ShowCueGrade(Find("cuerank_1"), Find("cuerank_2"), row->rank);
  ShowCueStats(page_->Root(), *row, "win_aniline", "_3");
}

// The button takes touches only while today's gift waits; a second touch in the same frame finds
// the gift already taken.
int GiftDayPage::Event_GetReward(std::string_view message, const platform::Value&,
                                 const platform::Value&) {
  if (!IsClick(message)) return 1;
  RecordUserdata& record = game_.record_userdata;
  LoginState& login = record.GetLogin();
  // The step test also keeps the table index below in range.
  if (!login.breward || login.step >= kDays) return 1;
  // The state moves on before anything is granted, so a repeated click stops at the test above.
  login.step += 1;
  login.breward = false;
  login.checktime = game_.host.clock.Now();

  // step already counts this gift, hence the - 1: a claim that raises step from 2 to 3 reads entry
  // 2, the gift of day 3.
  const LoginReward& gift = exl_login_data[static_cast<std::size_t>(login.step - 1)];
  if (gift.kind == kCoinGift) {
    game_.currency.AddCash(gift.chips, false);
    game_.audio.PlaySound("chip");
  } else {
    record.UnlockCue(gift.cue);
    record.AddDailyTask("daily_task_buy_cue", 1);
    game_.audio.PlaySound("success");
  }
  UpdateInfo();
  if (platform::Page* hub = game_.ui.GetPage(kModeHub)) {
    // The hub may not exist, and its script is redrawn only if it implements Redrawable.
    if (auto* redraw = dynamic_cast<Redrawable*>(&hub->Script())) redraw->UpdateInfo();
  }
  // Saving comes last so that the new step, the claim time and the gift itself are stored
  // together.
  game_.Save();
  return 1;
}

int GiftDayPage::Event_Close(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

}  // namespace game
