#pragma once
// The rented-cue end offer "endtrial": a cue the player has rented, to keep for 80 % of its price
// after the VIP discount. It opens when the rental of the cue in use has run out ("trial_over")
// and from the shop's card of a cue still on a rental ("trial_discount"); the opener gives the
// title as the open parameter and then the cue through SetCue. Buying owns the cue and leaves the
// cue in use as it was.

#include <string>
#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/ui.h"

namespace game {

class Game;
struct CueRow;

class EndTrialPage final : public ScriptedPage<EndTrialPage>, public TrialOffer {
 public:
  static constexpr double kOfferShare = 0.8;  // of the price after the VIP discount

  explicit EndTrialPage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  // The title's text id.
  void SetType(const platform::Value& first, const platform::Value& second) override;
  // A cue the player owns by now closes the offer at once.
  void SetCue(std::string_view cue) override;

  const CueRow* m_cueData = nullptr;  // kept from one SetCue to the next
  int m_priceToPay = 0;               // in the currency of the cue's purchase price

 private:
  int Event_Ok(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view message, const platform::Value&, const platform::Value&);
  bool IsCoinCue() const;
  void Close();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* m_title = nullptr;
  platform::Control* m_icon = nullptr;
  platform::Control* m_name = nullptr;
  platform::Control* m_price_before = nullptr;
  platform::Control* m_price_offer = nullptr;
  platform::Control* m_rank_1 = nullptr;
  platform::Control* m_rank_2 = nullptr;
  platform::Control* m_money = nullptr;
};

}  // namespace game
