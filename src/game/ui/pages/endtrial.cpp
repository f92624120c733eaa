/*
 * Offers a rented cue for sale at a reduced price and sells it in the currency of its table price.
 * SetCue picks the row, works out the figures and keeps them in m_cueData and m_priceToPay;
 * Event_Ok charges that kept price, so the player pays what was shown. Closing by the button goes
 * through the two-choice dialog, whose callback closes this page.
 */
#include "game/ui/pages/endtrial.h"

#include <cmath>
#include <string>

#include "game/scripts/economy/shop_rules.h"
#include "game/scripts/game.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kPage = "endtrial";
constexpr std::string_view kQuestionPage = "dual_choice";
constexpr std::string_view kCueObtainedPage = "info_getcue";

}  // namespace

EndTrialPage::EndTrialPage(Game& game) : game_(game) {
  Bind("btn_endtrial_ok", &EndTrialPage::Event_Ok);
  Bind("btn_endtrial_close", &EndTrialPage::Event_Close);
}

int EndTrialPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_title = root.FindChild("dt_endtrial_title");
  m_icon = root.FindChild("icon_endtrial");
  m_name = root.FindChild("dt_enttrial_name");
  m_price_before = root.FindChild("dt_endtrial_price_1");
  m_price_offer = root.FindChild("dt_endtrial_price_2");
  m_rank_1 = root.FindChild("icon_endtrial_rank_1");
  m_rank_2 = root.FindChild("icon_endtrial_rank_2");
  m_money = root.FindChild("icon_endtrial_money");
  return 1;
}

void EndTrialPage::SetType(const platform::Value& first, const platform::Value&) {
  const std::string title = platform::AsText(first);
  if (!title.empty()) ShowTextId(m_title, title);
}

void EndTrialPage::SetCue(std::string_view cue) {
  if (game_.record_userdata.IsUnlockCue(cue)) {
    Close();
    return;
  }
  const CueRow* row = FindCue(cue);
  if (row == nullptr) {
    game_.host.log.Print("endtrial: no cue named " + std::string(cue));
    Close();
    return;
  }
  // Set before the prices, because IsCoinCue reads it.
  m_cueData = row;
  ShowSymbol(m_icon, row->icon);
  ShowTextId(m_name, row->ui_name);
  ShowCueGrade(m_rank_1, m_rank_2, row->rank);

  // A cue with a coin price counts as a coin cue even if it has a crystal price too.
  const double base = IsCoinCue() ? row->price_coin : row->price_crystal;
  const int before = ShopPrice(game_.record_userdata, base);
  // Rounded up to a whole amount: a price of 99 gives 79.2 and so 80.
  m_priceToPay = static_cast<int>(std::ceil(before * kOfferShare));
  ShowFigure(m_price_before, before);
  ShowFigure(m_price_offer, m_priceToPay);
  ShowSymbol(m_money, IsCoinCue() ? "bar_gold" : "bar_dia");
}

bool EndTrialPage::IsCoinCue() const {
  return m_cueData != nullptr && m_cueData->price_coin > 0;
}

void EndTrialPage::Close() {
  game_.ui.Close(kPage);
}

int EndTrialPage::Event_Ok(std::string_view message, const platform::Value&,
                           const platform::Value&) {
  if (!IsClick(message) || m_cueData == nullptr) return 1;
  RecordUserdata& record = game_.record_userdata;
  // A second press after the purchase stops here, before any payment.
  if (record.IsUnlockCue(m_cueData->name)) return 1;
  const bool coins = IsCoinCue();
  const bool paid =
      coins ? game_.currency.PayCash(m_priceToPay) : game_.currency.PayCrystal(m_priceToPay);
  // Without the money the offer stays open and nothing is unlocked.
  if (!paid) {
    if (coins) {
      ShortOfCoins(game_);
    } else {
      ShortOfCrystals(game_);
    }
    return 1;
  }
  const std::string name(m_cueData->name);
  game_.EventNotice("buy_cue", "end_trial_" + name);
  // Unlocked before Save, so that the cue is already in the record when it is saved.
  record.UnlockCue(name);
  game_.Save();
  game_.ui.OpenDialog(kCueObtainedPage, name);
  Close();
  return 1;
}

int EndTrialPage::Event_Close(std::string_view message, const platform::Value&,
                              const platform::Value&) {
  if (!IsClick(message)) return 1;
  // Opened first and filled in afterwards, as its activation clears both callbacks. Only the
  // second answer, "txt_yes", gets one; "txt_no" and the close button shut the question and leave
  // the offer standing.
  game_.ui.OpenDialog(kQuestionPage);
  if (auto* question = game_.ui.Script<DualChoice>(kQuestionPage)) {
    question->SetContent("giveup_discount", "txt_no", "txt_yes", true);
    question->SetChoice2Func("FuncCloseEndTrial");
  }
  return 1;
}

}  // namespace game
