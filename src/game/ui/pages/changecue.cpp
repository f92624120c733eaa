/*
 * Turns the cue table into cards and answers taps on them by position. EventActive collects the
 * cues into m_cues, Draw reorders them into m_shown and gives each card its place as id, and
 * Event_ClickCue indexes m_shown with that id, so the cards and m_shown must be rebuilt together.
 * A tap equips an owned cue or tries to buy the cue, and a successful change draws the list again.
 * Closing normally starts a leaving motion on the frame, and the page closes when that motion's
 * key frame message arrives.
 */
#include "game/ui/pages/changecue.h"

#include <algorithm>
#include <string>

#include "game/scripts/economy/shop_rules.h"
#include "game/scripts/game.h"
#include "game/scripts/match/peer_commands.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "changecue";
constexpr std::string_view kFrame = "newbigbox_5";
constexpr std::string_view kArrive = "ani_up";
constexpr std::string_view kLeave = "ani_down";
constexpr std::string_view kLeft = "ani_over";  // the key frame that ends the leaving motion
constexpr double kPeerNoNumber = -1;

// Crystal leaves the switch for the last return, which also serves any value outside the
// enumerators. With no default label, a compiler that checks switches can point out a new
// currency.
std::string_view CurrencyIcon(CueCurrency currency) {
  switch (currency) {
    case CueCurrency::trophy:
      return "jb_on";
    case CueCurrency::coin:
      return "bar_gold";
    case CueCurrency::crystal:
      break;
  }
  return "bar_dia";
}

// The card's script decides how it is switched. A card with no script, or with one of another
// class, fails both casts and has its input flag set directly.
void EnableCard(platform::Control& card, bool enabled) {
  if (auto* row_button = dynamic_cast<ListButton*>(card.Script())) {
    row_button->EnableButton(enabled);
  } else if (auto* button = dynamic_cast<Button*>(card.Script())) {
    button->EnableButton(enabled);
  } else {
    card.SetInputEnabled(enabled);
  }
}

}  // namespace

ChangeCuePage::ChangeCuePage(Game& game) : game_(game) {
  Bind("btn_close_changecue", &ChangeCuePage::Event_Close);
  Bind("clone_changecue", &ChangeCuePage::Event_ClickCue);
  Bind(std::string(kFrame), &ChangeCuePage::Event_Frame);
}

int ChangeCuePage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_frame = root.FindChild(kFrame);
  m_scroll = root.FindChild("changecue_scroll");
  m_items.Bind(root.FindChild("list_changecue"), root.FindChild("clone_changecue"));
  return 1;
}

int ChangeCuePage::EventActive(platform::Page&) {
  RecordUserdata& record = game_.record_userdata;
  // The list holds pointers into exl_cue_data, so the table's rows must stay in place while the
  // page uses them. A purchase needs no new collection, since the bought cue was already listed.
  m_cues.clear();
  for (const CueRow& row : exl_cue_data) {
    if (row.shop || record.IsUnlockCue(row.name)) m_cues.push_back(&row);
  }
  // Being stable, the sort keeps table order among cues with equal index.
  std::stable_sort(m_cues.begin(), m_cues.end(),
                   [](const CueRow* a, const CueRow* b) { return a->index < b->index; });
  if (m_frame != nullptr) m_frame->PlayAnimation(kArrive, false);
  Draw();
  return 1;
}

// Owned cues lead the list, each moved to the front in turn, so the last owned comes first.
void ChangeCuePage::Draw() {
  if (!m_items.Bound()) return;
  RecordUserdata& record = game_.record_userdata;
  m_shown.clear();
  // With cues A, B, C, D in index order and B and D owned, this pass adds D then B, and the next
  // adds A then C, giving D, B, A, C.
  for (auto it = m_cues.rbegin(); it != m_cues.rend(); ++it) {
    if (record.IsUnlockCue((*it)->name)) m_shown.push_back(*it);
  }
  for (const CueRow* row : m_cues) {
    if (!record.IsUnlockCue(row->name)) m_shown.push_back(row);
  }
  for (std::size_t place = 0; place < m_shown.size(); ++place) {
    platform::Control& card = m_items.Row(place);
    // Ids start at 0 and match positions in m_shown, which is what Event_ClickCue relies on.
    SetButtonId(&card, static_cast<int>(place), m_items.List());
    DrawCard(card, *m_shown[place]);
  }
  m_items.ShowFirst(m_shown.size());
  LayOutList(m_items.List(), m_scroll);
}

void ChangeCuePage::DrawCard(platform::Control& card, const CueRow& row) {
  RecordUserdata& record = game_.record_userdata;
  const bool owned = record.IsUnlockCue(row.name);
  const bool equipped = record.data.userinfo.cue == row.name;
  ShowCueGrade(card.FindChild("cuerank_change1"), card.FindChild("cuerank_change2"), row.rank);

  platform::Control* chips = card.FindChild("cuechipcount_1");
  // The label reads held/needed, so 3 chips of 10 give "3/10"; the cast drops any fraction. Below
  // one chip the text is left alone and the label is hidden, which matters because cards are
  // reused.
  const double held = record.GetCueChipCount(row.name);
  if (chips != nullptr && held >= 1) {
    chips->SetText(std::to_string(static_cast<long long>(held)) + "/" +
                   std::to_string(record.GetCueMakeCount(row.name)));
  }
  Show(chips, held >= 1);

  ShowSymbol(card.FindChild("cue_icon_changecue"), row.icon);
  ShowTextId(card.FindChild("text_cuename_1"), row.ui_name);
  const CuePrice price = PurchasePrice(record, row);
  platform::Control* figure = card.FindChild("st_cueprice_1");
  platform::Control* currency = card.FindChild("s_cuepricetype_1");
  ShowFigure(figure, price.paid);
  ShowSymbol(currency, CurrencyIcon(price.currency));
  Show(figure, !owned);
  Show(currency, !owned);
  platform::Control* state = card.FindChild("text_buyorchange");
  if (owned) ShowTextId(state, equipped ? "text_curuse" : "text_have");
  Show(state, owned);
  ShowCueStats(card, row, "win_aniline", "_2");
  // The equipped cue's card takes no taps. Equip draws again, which frees the previous card and
  // blocks the new one.
  EnableCard(card, !equipped);
}

// Payment comes first, and a failed one returns before the record is touched, so the cue stays
// locked. Coins and crystals also report the shortage, while trophies just return false. The price
// comes from the same PurchasePrice call that DrawCard uses for the figure on the card.
bool ChangeCuePage::Buy(const CueRow& row) {
  const CuePrice price = PurchasePrice(game_.record_userdata, row);
  switch (price.currency) {
    case CueCurrency::trophy:
      if (!game_.currency.PayTrophy(price.paid)) return false;
      break;
    case CueCurrency::coin:
      if (!game_.currency.PayCash(price.paid)) {
        ShortOfCoins(game_);
        return false;
      }
      break;
    case CueCurrency::crystal:
      if (!game_.currency.PayCrystal(price.paid)) {
        ShortOfCrystals(game_);
        return false;
      }
      break;
  }
  if (price.currency != CueCurrency::trophy) game_.EventNotice("buy_cue", std::string(row.name));
  game_.record_userdata.UnlockCue(row.name);
  game_.Save();
  return true;
}

// The equipped cue changes; a rented cue in use stays in use, so the match takes the new cue
// only once that rental is over.
void ChangeCuePage::Equip(const CueRow& row) {
  const std::string name(row.name);
  game_.record_userdata.data.userinfo.cue = name;
  // Drawn after the record changes, because DrawCard compares each cue with userinfo.cue.
  Draw();
  GameMgr& mgr = game_.game_mgr;
  // The turn counts as own when the current player's order equals that of the first player in the
  // list. The null and empty tests come first so that neither is read when absent.
  const bool own_turn = mgr.m_curPlayerInfo != nullptr && !mgr.m_playerInfoList.empty() &&
                        mgr.m_curPlayerInfo->order == mgr.m_playerInfoList[0].order;
  if (game_.ui.IsOpen("game") && own_turn) mgr.ResetCueData();
  if (mgr.m_mode == MODE_WIFI) mgr.SendPeerCommand(kCmdChangeCue, kPeerNoNumber, name);
  game_.Save();
}

int ChangeCuePage::Event_ClickCue(std::string_view message, const platform::Value& p0,
                                  const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int place = IdOf(p0);
  // With 5 cards, places 0 to 4 pass; any other id is ignored.
  if (place < 0 || place >= static_cast<int>(m_shown.size())) return 1;
  const CueRow& row = *m_shown[static_cast<std::size_t>(place)];
  if (game_.record_userdata.IsUnlockCue(row.name)) {
    Equip(row);
  } else if (Buy(row)) {
    Draw();
  }
  return 1;
}

int ChangeCuePage::Event_Close(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (!IsClick(message)) return 1;
  // Without a frame no motion can report its end, so the page closes at once.
  if (m_frame == nullptr) {
    game_.ui.Close(kPage);
  } else {
    m_frame->PlayAnimation(kLeave, false);
  }
  return 1;
}

int ChangeCuePage::Event_Frame(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (message == kLeft) game_.ui.Close(kPage);
  return 1;
}

int ChangeCuePage::EventKeyUp(int key) {
  // The back key takes the close button's path, so the leaving motion plays here too; other keys
  // return 0.
  if (key != platform::kKeyBack) return 0;
  return Event_Close("BN_CLICK", {}, {});
}

}  // namespace game
