// The profile's achievement tab: one row per achievement, collected rows marked, the ones ready to
// collect at the top of the list.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/pages/profile_page.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kRowTemplate = "win_clone_serinfo";
constexpr std::string_view kRewardButton = "btn_getreward";

// Indexes count from 1: index 3 is element 2 of the table, while 0, negative numbers and anything
// past the end give null.
const AchvRow* RowOf(int index) {
  if (index < 1 || index > static_cast<int>(exl_achv_data.size())) return nullptr;
  return &exl_achv_data[static_cast<std::size_t>(index - 1)];
}

// The state of an achievement, made collected in place when the profile's legacy flag says so.
AchvState& StateOf(RecordUserdata& record, const AchvRow& row) {
  AchvState& state = record.GetAchv(row.m_text);
  // The achievement with index 1 has its flag at position 0. A position past the end of the list,
  // or an entry without a value, counts as not set. The returned reference points at the record's
  // own state, so what is changed through it stays changed.
  const std::size_t flag = static_cast<std::size_t>(row.m_index - 1);
  const auto& flags = record.data.userinfo.archv;
  if (flag < flags.size() && flags[flag].value_or(false)) {
    state.step = row.m_condition;
    state.bget = true;
  }
  return state;
}

// Progress may run past the condition; bget is what bars a second reward.
bool Claimable(const AchvState& state, const AchvRow& row) {
  return state.step >= row.m_condition && !state.bget;
}

}  // namespace

// Makes one blank row per achievement, none of them tied to a particular one yet: DrawAchievements
// decides which achievement each row shows. Without the template no row is made, and the size
// check there ends the drawing.
void ProfilePage::BuildRows(platform::Control& list) {
  platform::Control* row_template = Find(kRowTemplate);
  if (row_template == nullptr) return;
  for (std::size_t i = 0; i < exl_achv_data.size(); ++i) {
    platform::Control& row = list.AddClone(*row_template);
    row.SetVisible(true);
    if (platform::Control* button = row.FindChild(kRewardButton)) {
      if (auto* script = dynamic_cast<ListButton*>(button->Script())) script->SetListBox(&list);
    }
    m_rows.push_back(&row);
  }
  // 0 means the row shows nothing yet, as no achievement has that index.
  m_shown.assign(m_rows.size(), 0);
}

void ProfilePage::DrawAchievements() {
  platform::Control* list = Find("win_type_userinfo2");
  if (list == nullptr) return;
  if (m_rows.empty()) BuildRows(*list);
  // The loop below reads one entry of order per row, so the two counts must match.
  if (m_rows.size() != exl_achv_data.size()) return;

  // Each achievement ready to collect is moved to the top in index order, so the last of them
  // leads; the others keep their index order below.
  std::vector<int> order;
  std::vector<int> rest;
  for (const AchvRow& row : exl_achv_data) {
    const bool ready = Claimable(StateOf(game_.record_userdata, row), row);
    (ready ? order : rest).push_back(row.m_index);
  }
  // With 2 and 5 ready out of six, order goes from 2, 5 to 5, 2, and the rest follow: 5, 2, 1, 3,
  // 4, 6.
  std::reverse(order.begin(), order.end());
  order.insert(order.end(), rest.begin(), rest.end());

  for (std::size_t place = 0; place < m_rows.size(); ++place) {
    m_shown[place] = order[place];
    DrawRow(*m_rows[place], order[place]);
  }
  if (auto* kinetic = dynamic_cast<KineticList*>(list->Script())) kinetic->CalcLayout();
}

void ProfilePage::DrawRow(platform::Control& row, int index) {
  const AchvRow* achievement = RowOf(index);
  if (achievement == nullptr) return;
  const AchvState& state = StateOf(game_.record_userdata, *achievement);
  ShowTextId(row.FindChild("achv_name"), achievement->m_text);
  ShowTextId(row.FindChild("achv_info"), achievement->m_info);
  if (platform::Control* count = row.FindChild("achv_count")) {
    // Rounded down, so 9.6 of 10 does not read as complete while Claimable still refuses it.
    count->SetText(FormatNumber(std::floor(state.step)) + "/" +
                   FormatNumber(achievement->m_condition));
  }
  if (platform::Control* reward = row.FindChild("reward_count"))
    reward->SetText("exp:" + std::to_string(achievement->m_reward_count));
  ShowSymbol(row.FindChild("achv_state"), state.bget ? "jb_on" : "jb_off");
  if (platform::Control* button = row.FindChild(kRewardButton)) {
    if (auto* script = dynamic_cast<ListButton*>(button->Script())) {
      // The ID is the achievement's index, not the row's place, since places change whenever the
      // list is sorted again.
      script->SetID(index);
      script->EnableButton(Claimable(state, *achievement));
    }
  }
}

// Redraws the row where it stands. The list is not sorted again, so a row just collected keeps its
// place until the next DrawAchievements.
void ProfilePage::RedrawRowOf(int index) {
  for (std::size_t place = 0; place < m_rows.size(); ++place) {
    if (m_shown[place] == index) DrawRow(*m_rows[place], index);
  }
}

void ProfilePage::Collect(int index) {
  const AchvRow* achievement = RowOf(index);
  if (achievement == nullptr) return;
  RecordUserdata& record = game_.record_userdata;
  AchvState& state = StateOf(record, *achievement);
  // A button that a late touch reaches after its reward was taken pays nothing.
  if (!Claimable(state, *achievement)) return;
  // Marked before the reward is added and the row redrawn, so the redraw already shows it
  // collected with its button disabled. The save comes last and covers both the mark and the
  // reward.
  state.bget = true;
  if (achievement->m_reward_type == "exp")
    record.AddUserInfoCount("exp", achievement->m_reward_count);
  RedrawRowOf(index);
  UpdateNotice();
  RefreshTopBar(game_);
  game_.Save();
}

// Redraws each row after adding its steps, so buttons that become ready are enabled at once,
// though their rows do not move to the top. Nothing is saved here.
void ProfilePage::AddDebugSteps() {
  for (const AchvRow& row : exl_achv_data) {
    game_.record_userdata.AddAchvCount(row.m_text, kDebugAchievementSteps);
    RedrawRowOf(row.m_index);
  }
}

}  // namespace game
