// The chests' tab of the mini-games page: the chests held, the best coins each can give, and the
// button that opens one or, with none left, buys more.

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/chest_table.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/minigames_page.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kBuyChestPage = "buychest";
constexpr std::string_view kChestOpenPage = "chestopen";

std::string ChestCount(int level) {
  return "chest" + std::to_string(level);
}

}  // namespace

void MiniGames::UpdateType3() {
  for (int level = 1; level <= 3; ++level) {
    const double held = game_.record_userdata.GetChestCount(ChestCount(level));
    ShowFigure(Numbered("st_chestcount", level), held);
    ShowTextId(Numbered("chesttext", level), held > 0 ? "lucky_text9" : "bx_text8");
    ShowFigure(Numbered("st_max", level),
               exl_chest_h_data.high_coin[static_cast<std::size_t>(level - 1)]);
    if (auto* button = dynamic_cast<Button*>(Numbered("btn_openbox", level) != nullptr
                                                 ? Numbered("btn_openbox", level)->Script()
                                                 : nullptr)) {
      if (held > 0) {
        button->SetSymbol("endbtn1", "endbtn11");
      } else {
        button->SetSymbol("endbtn2", "endbtn22");
      }
    }
  }
}

// The content is drawn and handed to the opening dialog, which grants and saves it, before the
// chest is taken from the count; without that dialog nothing is taken.
int MiniGames::Event_OpenChest(std::string_view message, const Value& p0, const Value&) {
  if (!IsClick(message)) return 1;
  const int level = IdOf(p0);
  if (level < 1 || level > 3) return 1;
  RecordUserdata& record = game_.record_userdata;
  if (record.GetChestCount(ChestCount(level)) <= 0) {
    game_.ui.OpenDialog(kBuyChestPage, static_cast<double>(level));
    return 1;
  }
  auto* opening = game_.ui.Script<ChestOpening>(kChestOpenPage);
  if (opening == nullptr) {
    game_.host.log.Print("minigames: no chest opening dialog, the chest stays shut");
    return 1;
  }
  opening->SetContent(record.GetChestInfo("chest_" + std::to_string(level)));
  game_.ui.OpenDialog(kChestOpenPage);
  record.AddChestCount(ChestCount(level), -1);
  record.AddDailyTask("daily_task_openchest", 1);
  game_.Save();
  UpdateType3();
  game_.EventNotice("open_chest", static_cast<double>(level));
  return 1;
}

}  // namespace game
