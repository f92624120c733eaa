// The promoted-games picture dialog "pop_pic": one game at a time, newest place first.

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/reward_pages.h"

namespace game {
namespace {

constexpr const char* kPage = "pop_pic";

}  // namespace

// The picture and the install button share one handler, so a tap on either opens the install page.
PopMoreGamePage::PopMoreGamePage(Game& game) : game_(game) {
  Bind("btn_pop_pic_close", &PopMoreGamePage::Event_Close);
  Bind("btn_pop_pic_next", &PopMoreGamePage::Event_Next);
  Bind("btn_pop_pic_prev", &PopMoreGamePage::Event_Prev);
  Bind("btn_pop_pic_install", &PopMoreGamePage::Event_Install);
  Bind("btn_pop_image", &PopMoreGamePage::Event_Install);
}

// The count is read once per opening, and browsing works on that copy until the next one. With no
// service or no games the dialog closes itself before anything is drawn. With 3 games the index
// starts at 2, the newest place.
int PopMoreGamePage::EventActive(platform::Page& page) {
  PromotedGames* games = PromotionsOf(game_);
  m_moregame_count = games == nullptr ? 0 : games->MoreGameCount();
  if (m_moregame_count <= 0) {
    game_.ui.Close(kPage);
    return 1;
  }
  m_moregame_index = m_moregame_count - 1;
  Show();
  page.Root().PlayAnimation("ani_ad", false);
  return 1;
}

int PopMoreGamePage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// Also runs on a size change, which may come before a page is bound or while no game is counted,
// hence the guard. The index forms the resource names: index 2 shows "_game_image_2" and
// "_game_tile_2".
void PopMoreGamePage::Show() {
  if (page_ == nullptr || m_moregame_count <= 0) return;
  const std::string place = std::to_string(m_moregame_index);
  platform::Control& root = page_->Root();
  if (platform::Control* image = root.FindChild("image_tolvask_game"))
    image->SetSymbol("_game_image_" + place);
  if (platform::Control* name = root.FindChild("pop_pic_game_name"))
    name->SetTextId("_game_tile_" + place);
  // Browsing means nothing with one game.
  for (const char* arrow : {"btn_pop_pic_next", "btn_pop_pic_prev"}) {
    if (platform::Control* control = root.FindChild(arrow))
      control->SetVisible(m_moregame_count > 1);
  }
}

int PopMoreGamePage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  return Event_Close({}, {}, {});
}

int PopMoreGamePage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kPage);
  return 1;
}

// Next walks towards older places, so the index falls and wraps: with 3 games it goes 2, 1, 0, 2.
// Without the guard, a count of 0 would turn index 0 into -1.
int PopMoreGamePage::Event_Next(std::string_view, const platform::Value&, const platform::Value&) {
  if (m_moregame_count <= 0) return 1;
  m_moregame_index = m_moregame_index == 0 ? m_moregame_count - 1 : m_moregame_index - 1;
  Show();
  return 1;
}

// The mirror of Event_Next: with 3 games the index goes 2, 0, 1, 2.
int PopMoreGamePage::Event_Prev(std::string_view, const platform::Value&, const platform::Value&) {
  if (m_moregame_count <= 0) return 1;
  m_moregame_index = m_moregame_index == m_moregame_count - 1 ? 0 : m_moregame_index + 1;
  Show();
  return 1;
}

// The service is looked up again because it may be null. The dialog stays open behind the install
// page.
int PopMoreGamePage::Event_Install(std::string_view, const platform::Value&,
                                   const platform::Value&) {
  if (PromotedGames* games = PromotionsOf(game_); games != nullptr && m_moregame_count > 0)
    games->OpenInstallPage(m_moregame_index);
  return 1;
}

}  // namespace game
