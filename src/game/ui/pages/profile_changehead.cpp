// The legacy head picker: the first eight heads on a carousel; the one in front becomes the
// player's head.

#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/carousel.h"
#include "game/ui/pages/profile_page.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "changehead";
constexpr std::string_view kProfile = "userinfo";

}  // namespace

ChangeHeadPage::ChangeHeadPage(Game& game) : game_(game) {
  Bind("btn_choosehead", &ChangeHeadPage::Event_ChooseHead);
}

// Fills the carousel at each opening. The rows are cloned only while fewer than kHeads exist, so a
// second opening reuses them and adds none.
int ChangeHeadPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  platform::Control* carousel = page.Root().FindChild("list_changehead");
  platform::Control* row_template = page.Root().FindChild("win_clone_changehead");
  if (carousel == nullptr || row_template == nullptr) return 1;
  while (m_rows.size() < static_cast<std::size_t>(kHeads)) {
    m_rows.push_back(&carousel->AddClone(*row_template));
  }
  for (int head = 1; head <= kHeads; ++head) {
    // Heads count from 1 and rows from 0: head 3 is drawn on m_rows[2] with the symbol "tou3".
    platform::Control& row = *m_rows[static_cast<std::size_t>(head - 1)];
    row.SetVisible(true);
    Show(row.FindChild("genggai_2"), false);
    ShowSymbol(row.FindChild("headicon"), "tou" + std::to_string(head));
  }
  // The layout is computed last, when the rows exist and are visible.
  if (auto* circular = dynamic_cast<ListCircular*>(carousel->Script())) circular->CalcLayout();
  return 1;
}

int ChangeHeadPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// The back key chooses as the button does: it takes the head in front and does not cancel.
int ChangeHeadPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Choose();
  return 1;
}

int ChangeHeadPage::Event_ChooseHead(std::string_view message, const platform::Value&,
                                     const platform::Value&) {
  if (IsClick(message)) Choose();
  return 1;
}

// Takes the front row as the new head, returns to the profile and saves.
void ChangeHeadPage::Choose() {
  game_.ui.Close(kPage);
  int front = 0;
  if (page_ != nullptr) {
    platform::Control* carousel = page_->Root().FindChild("list_changehead");
    if (auto* circular =
            carousel == nullptr ? nullptr : dynamic_cast<ListCircular*>(carousel->Script())) {
      front = circular->GetSelect();
    }
  }
  // Row 2 in front gives head 3, the reverse of the numbering in EventActive. The head is set
  // before the profile opens, so that its drawing reads the new one.
  game_.record_userdata.data.userinfo.head = front + 1;
  game_.ui.OpenWindow(kProfile);
  game_.Save();
}

}  // namespace game
