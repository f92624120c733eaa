/*
 * Draws the day's tasks and star chests from tasks_ and the player's record, and turns taps into
 * payouts or jumps. EventInit finds the controls, then EventActive sorts the tasks and draws them.
 * Each row's button carries the row's place in the sorted order as its id; a click brings that id
 * back to EventBtnCollect, which passes it to tasks_.Collect. The ids therefore hold only for the
 * order last drawn, and a new sort needs UpdatePage after it. A chest tap asks for the chest's
 * state again, marks it opened in the record and hands its contents to the opening dialog.
 */
#include "game/ui/pages/daily_task_page.h"

#include <cmath>
#include <memory>
#include <string>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPageName = "daily_task";
constexpr std::string_view kChestDialog = "chestopen";
constexpr std::string_view kRowTemplate = "item_daily";
constexpr std::string_view kCollectButton = "btn_daily_collect";
constexpr std::string_view kFlash = "ani_flash";
constexpr std::string_view kStill = "ani_none";
// The button pictures: gold for a reward waiting, green for a task still to do.
constexpr std::string_view kCollectNormal = "endbtn1";
constexpr std::string_view kCollectPressed = "endbtn11";
constexpr std::string_view kGoNormal = "endbtn2";
constexpr std::string_view kGoPressed = "endbtn22";

std::string Numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

// Only a control whose script is a ButtonCore takes a picture for each state; any other control,
// including one without a script, gets the normal picture alone. A missing button is ignored.
void ShowButtonImages(platform::Control* button, std::string_view normal,
                      std::string_view pressed) {
  if (button == nullptr) return;
  if (auto* script = dynamic_cast<ButtonCore*>(button->Script())) {
    script->SetSymbol(normal, pressed);
  } else {
    button->SetSymbol(normal);
  }
}

}  // namespace

DailyTaskPage::DailyTaskPage(Game& game) : game_(game), tasks_(game) {
  Bind("btn_daily_close", &DailyTaskPage::EventClose);
  Bind(std::string(kCollectButton), &DailyTaskPage::EventBtnCollect);
  // The chest buttons are given no id as the row buttons are, so each has its own handler that
  // supplies the chest's number.
  Bind("btn_daily_chest_1", &DailyTaskPage::EventChest_1);
  Bind("btn_daily_chest_2", &DailyTaskPage::EventChest_2);
  Bind("btn_daily_chest_3", &DailyTaskPage::EventChest_3);
}

int DailyTaskPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_list = root.FindChild("list_daily");
  m_scrollbar = root.FindChild("scroll_daily");
  m_star_total = root.FindChild("dt_daily_star_total");
  m_star_bar = root.FindChild("bar_daily_stars");
  if (m_list != nullptr) rows_.Bind(m_list, m_list->FindChild(kRowTemplate), true);
  for (int chest = 1; chest <= kDailyStarChests; ++chest) {
    // Chests are numbered from 1 in control names and record keys, but from 0 in the array: chest
    // 3 lies at index 2.
    StarChest& place = m_chests[static_cast<std::size_t>(chest - 1)];
    place.button = root.FindChild(Numbered("btn_daily_chest_", chest));
    place.stars = root.FindChild(Numbered("dt_daily_chest_star_", chest));
    place.glow = root.FindChild(Numbered("ani_daily_chest_", chest));
  }
  return 1;
}

int DailyTaskPage::EventActive(platform::Page& page) {
  // Sorting comes before drawing, because UpdatePage writes each task's place into its button.
  tasks_.Sort();
  UpdatePage();
  // Read, but kept with the record's next save.
  game_.record_userdata.data.bTodayTaskRead = true;
  page.Root().PlayAnimation("ani_active", false);
  return 1;
}

int DailyTaskPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int DailyTaskPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) {
    Close();
  } else if (key == kFinishTaskKey && game_.channel.m_bTest) {
    // The key works on the test channel only, since it changes the player's real record.
    FinishFirstOpenTask();
  }
  return 1;
}

void DailyTaskPage::UpdatePage() {
  // Without a bound list there are no rows to fill, and the star area is left undrawn too.
  if (!rows_.Bound()) return;
  const std::size_t count = tasks_.m_daily_task_info.size();
  for (std::size_t place = 0; place < count; ++place) {
    platform::Control& row = rows_.Row(place);
    // The id is the place in the current order, not a fixed task number, so it is written again on
    // every full drawing.
    SetButtonId(row.FindChild(kCollectButton), static_cast<int>(place), m_list);
    UpdateSingle(static_cast<int>(place));
  }
  rows_.ShowFirst(count);
  LayOutList(m_list, m_scrollbar);
  DrawStars();
}

// Redraws a row in one of three states: unfinished shows progress and a go button, finished shows
// the coins and a collect button, and taken hides price and button behind the finished mark. A
// place outside the list, or one without a row, is ignored.
void DailyTaskPage::UpdateSingle(int position) {
  if (position < 0 || position >= static_cast<int>(tasks_.m_daily_task_info.size())) return;
  platform::Control* row = rows_.At(static_cast<std::size_t>(position));
  if (row == nullptr) return;
  const DailyRow& task = tasks_.m_daily_task_info[static_cast<std::size_t>(position)];
  RecordUserdata& record = game_.record_userdata;
  const bool finished = record.IsTaskFinish(task.name);
  const bool taken = record.GetTaskState(task.name);

  ShowTextId(row->FindChild("dt_daily_task_info"), task.name);
  Show(row->FindChild("icon_daily_star"), finished);
  ShowTextId(row->FindChild("dt_daily_collect"), finished ? "daily_collect" : "daily_go");
  if (platform::Control* price = row->FindChild("dt_daily_price")) {
    if (finished) {
      price->SetText(FormatNumber(task.rewards_coin));
    } else {
      // Progress may be fractional and is rounded down, so 2.7 of 5 reads "2/5" and a task never
      // looks complete too early.
      price->SetText(FormatNumber(std::floor(record.GetDailyTaskCount(task.name))) + "/" +
                     FormatNumber(task.target));
    }
    price->SetVisible(!taken);
  }
  Show(row->FindChild("icon_daily_coin"), finished && !taken);
  Show(row->FindChild("st_daily_finished"), taken);
  platform::Control* button = row->FindChild(kCollectButton);
  Show(button, !taken);
  if (finished) {
    ShowButtonImages(button, kCollectNormal, kCollectPressed);
  } else {
    ShowButtonImages(button, kGoNormal, kGoPressed);
  }
  // A task is collected wherever the player is; it is gone to only where this build leads.
  if (button != nullptr) EnableLink(game_, *button, finished || CanGoTo(game_, task.goto_type));
}

void DailyTaskPage::DrawStars() {
  ShowFigure(m_star_total, tasks_.Stars());
  HoldBar(m_star_bar, kStatBarAnimation, tasks_.StarFraction());
  for (int chest = 1; chest <= kDailyStarChests; ++chest) DrawChest(chest);
}

void DailyTaskPage::DrawChest(int chest) {
  const StarChest& place = m_chests[static_cast<std::size_t>(chest - 1)];
  ShowFigure(place.stars, DailyTaskStarTarget[static_cast<std::size_t>(chest - 1)]);
  const ChestLook look = tasks_.ChestState(chest);
  const std::string open = Numbered("openbox_lv", chest);
  // The open picture also serves as the pressed one. Chest 2 shows "closebox_lv2" and, while
  // pressed, "openbox_lv2"; once opened it shows "openbox_lv2" both ways.
  ShowButtonImages(place.button, look == ChestLook::opened ? open : Numbered("closebox_lv", chest),
                   open);
  const bool reachable = look == ChestLook::reachable;
  // The flash loops only while the chest can be opened; otherwise the still animation is played
  // once in its place, so that a chest just opened stops flashing.
  if (place.button != nullptr) place.button->PlayAnimation(reachable ? kFlash : kStill, reachable);
  Show(place.glow, reachable);
}

void DailyTaskPage::OpenChest(int chest) {
  // The state is checked again at the tap, because the button itself is not disabled for a chest
  // that cannot be opened.
  if (tasks_.ChestState(chest) != ChestLook::reachable) return;
  // The mark is set before DrawChest, which asks tasks_ for the chest's state anew. Chest 2 is
  // marked under "chest_2", while its contents come from "chest_daily_2".
  game_.record_userdata.data.dailyTaskChestOpen[Numbered("chest_", chest)] = true;
  DrawChest(chest);
  const ChestContents content = game_.record_userdata.GetChestInfo(Numbered("chest_daily_", chest));
  if (auto* opening = game_.ui.Script<ChestOpening>(kChestDialog)) {
    // The dialog gets its contents before it is opened.
    opening->SetContent(content);
  } else {
    game_.host.log.Print("daily_task: no chest opening dialog to grant star chest " +
                         std::to_string(chest));
  }
  game_.ui.OpenDialog(kChestDialog);
  game_.EventNotice("open_daily_chest", static_cast<double>(chest));
}

void DailyTaskPage::FinishFirstOpenTask() {
  RecordUserdata& record = game_.record_userdata;
  for (const DailyRow& task : tasks_.m_daily_task_info) {
    if (record.IsTaskFinish(task.name)) continue;
    // The whole target is added whatever the progress so far: a task at 2 of 5 is given 5 more,
    // not 3. The loop stops there, so each key press finishes one task.
    record.AddDailyTask(task.name, task.target);
    break;
  }
  UpdatePage();
}

void DailyTaskPage::Close() {
  game_.ui.Close(kPageName);
  // The top bar looks at the tasks again once the dialog is gone, as collecting may have changed
  // what it has to show. A bar that is absent or does not offer DailyTaskCheck is passed over.
  if (auto* bar = dynamic_cast<DailyTaskCheck*>(game_.ui.public_bar)) bar->CheckDailyTask();
}

int DailyTaskPage::EventClose(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

int DailyTaskPage::EventBtnCollect(std::string_view message, const platform::Value& p0,
                                   const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int position = IdOf(p0);
  // Collect decides what the tap means, since the same button serves for collecting and for going.
  const CollectResult result = tasks_.Collect(position);
  switch (result.outcome) {
    case CollectOutcome::go_to:
      // When the jump goes ahead, GoToTask closes all pages, this one among them, so nothing here
      // touches the page's controls afterwards.
      GoToTask(game_, result.row->goto_type);
      break;
    case CollectOutcome::collected:
      // The list is not sorted again, so the other rows keep their places and ids, and redrawing
      // the tapped row is enough.
      UpdateSingle(position);
      break;
    case CollectOutcome::nothing:
      break;
  }
  return 1;
}

int DailyTaskPage::EventChest_1(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) OpenChest(1);
  return 1;
}

int DailyTaskPage::EventChest_2(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) OpenChest(2);
  return 1;
}

int DailyTaskPage::EventChest_3(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) OpenChest(3);
  return 1;
}

void RegisterDailyTaskPages(platform::UiScripts& scripts, Game& game) {
  // The factory keeps a reference to game and runs later, whenever the page's script is needed, so
  // game must outlive the registration.
  scripts.RegisterPageScript(std::string(kPageName),
                             [&game] { return std::make_unique<DailyTaskPage>(game); });
}

}  // namespace game
