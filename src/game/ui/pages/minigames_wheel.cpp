// The prize wheel's tab of the mini-games page.

#include <string>

#include "game/scripts/economy/prize_wheel.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/scripts/tables/item_table.h"
#include "game/ui/controls/ring.h"
#include "game/ui/pages/minigames_page.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

using platform::SystemEvent;

// 15 degrees, half of a 30-degree sector, so the value fits a wheel of twelve sectors.
constexpr double kHalfSector = WheelMotion::kPi / 12;  // rad
constexpr std::string_view kFlipAnimation = "ani_zhuan";
constexpr std::string_view kStopAnimation = "ani_spin_over";
constexpr std::string_view kGlowAnimation = "ani_gai";
constexpr std::string_view kPrizeAnimation = "ani_spin_prize";
constexpr std::string_view kCoinPrize = "cm_lv1";

bool IsGolden(const UserData& data) {
  return data.spin_index == kGoldenWheel;
}

// Labels with "_" name a picture; the others are shown as they stand.
void ShowLabel(platform::Control* control, std::string_view label) {
  if (control == nullptr) return;
  const bool picture = label.find('_') != std::string_view::npos;
  // One of the two is emptied on every call, so a control reused for the other wheel keeps neither
  // an old picture nor an old text. "cm_lv1" goes to the symbol, "500" to the text.
  control->SetSymbol(picture ? label : std::string_view{});
  control->SetText(picture ? std::string_view{} : label);
}

}  // namespace

// Of the three ways to a spin only the last draws a sector here. A purchase or a video merely
// sends its request and returns; the turn then begins in StartSpin1 once the grant arrives. If no
// sector can be drawn, nothing starts.
void MiniGames::StartWheelPress() {
  const UserData& data = game_.record_userdata.data;
  if (IsGolden(data)) {
    // The spin starts when the product is granted; until then the page stays as it is.
    game_.currency.BuyIap(PriceRow(game_.channel.m_iap_index).spin.id);
    game_.EventNotice("spin", 2.0);
    return;
  }
  game_.EventNotice("spin", 1.0);
  if (game_.channel.m_bVideo) {
    game_.g_video = kVideoSpin;
    game_.host.phone.Request(SystemEvent::SE_VIDEO);
    return;
  }
  if (const auto sector = DrawSector(game_.host.random, CurrentWheel(data))) BeginSpin(*sector);
}

void MiniGames::StartSpin1() {
  // The order matters: a spin that is settled can leave a flip due, and the flip can change the
  // current wheel. The sector is drawn after both, from the wheel they leave behind.
  SettleTurn();
  FlipIfDue();
  const auto sector = DrawSector(game_.host.random, CurrentWheel(game_.record_userdata.data));
  if (!sector) return;
  if (!open_) {
    // Granted with the page closed: nothing would turn, so the spin is paid at once.
    m_desindex = *sector;
    // BeginTurn is skipped, so the sector and the kind of turn are set by hand for EndTurn to
    // finish. The flip follows directly, without waiting for a key frame.
    turn_ = Turn::wheel;
    EndTurn();
    FlipIfDue();
    return;
  }
  if (m_type != kWheelTab) {
    m_type = kWheelTab;
    // The wheel and the ring share motion_, so what the other tab left in it is stopped before the
    // redraw.
    motion_.Stop();
    UpdateInfo();
  }
  motion_.Reduce();
  BeginSpin(*sector);
}

void MiniGames::BeginSpin(int sector) {
  m_desindex = sector;
  BeginTurn(Turn::wheel, SpinTarget(sector), "spin");
  // ShowPrizeLine takes this label's visibility as its state, so hiding it also brings back the
  // line that tells what the wheel holds.
  Show("spin1reward", false);
}

// Must run once per turn, since each call pays for m_desindex. With no prize the label stays
// hidden, but the controls and the pointer still come back.
void MiniGames::SpinOver() {
  const std::optional<SpinPrize> prize = PaySpinResult(game_, m_desindex);
  if (prize) ShowPrize(*prize);
  EnableButton(true);
  const UserData& data = game_.record_userdata.data;
  Show("spin1reward", prize.has_value());
  Show("bar_dia_9", IsGolden(data));
  Show("win_jiantou", true);
  // The flip is only marked here, so the wheel that was spun stays in view while the hub's
  // animation plays. FlipIfDue carries it out later, at the latest before the next granted spin is
  // drawn.
  flip_due_ = FlipsAfterSpin(data);
  if (platform::Control* hub = Find("spin_bg_4"))
    hub->PlayAnimation(flip_due_ ? kFlipAnimation : kStopAnimation, false);
}

void MiniGames::ShowPrize(const SpinPrize& prize) {
  platform::Control* label = Find("spin1reward");
  platform::Control* icon = Find("spin1_getreward");
  switch (prize.kind) {
    case SpinPrize::Kind::kItem:
      if (const ItemRow* item = game_.data_item.GetItemDataByName(prize.name)) {
        ShowTextId(label, item->ui_name);
        ShowSymbol(icon, item->icon);
      }
      break;
    case SpinPrize::Kind::kChest:
      // The level picks both names: level 2 gives the text id "bx_text2" and the symbol "box_lv2".
      ShowTextId(label, "bx_text" + std::to_string(prize.chest_level));
      ShowSymbol(icon, "box_lv" + std::to_string(prize.chest_level));
      break;
    case SpinPrize::Kind::kCoins:
      ShowFigure(label, prize.coins);
      ShowSymbol(icon, kCoinPrize);
      break;
  }
  if (platform::Control* panel = Find("win_spin_prize"))
    panel->PlayAnimation(kPrizeAnimation, false);
}

// The flip waits for its animation's key frame, or for the page to close, and happens once.
void MiniGames::FlipIfDue() {
  if (!flip_due_) return;
  // Cleared before the redraw, so that a further call finds nothing due. The record is saved only
  // when FlipWheel returns true, while the tab is redrawn either way.
  flip_due_ = false;
  Show("win_guang", false);
  if (FlipWheel(game_.record_userdata.data)) game_.Save();
  UpdateType1();
}

int MiniGames::Event_KeyFrame(std::string_view message, const Value&, const Value&) {
  // The key frame's message has the same name as the flip animation that SpinOver starts. It does
  // nothing when the flip has already been made.
  if (message == "ani_zhuan") FlipIfDue();
  if (message == "ani_over") {
    if (platform::Control* glow = Find("win_guang")) glow->PlayAnimation(kGlowAnimation, false);
  }
  return 1;
}

void MiniGames::UpdateType1() {
  UserData& data = game_.record_userdata.data;
  // The wheel of a spin under way stays until it has paid.
  if (turn_ != Turn::wheel) {
    WheelOffer offer{.videos = game_.channel.m_bVideo, .free_time = data.spin_freetime};
    // The phone is asked only on a channel with videos; elsewhere video_ready keeps its default.
    if (offer.videos) offer.video_ready = game_.host.phone.Request(SystemEvent::SE_VIDEO_AVAILABLE);
    data.spin_index = std::string(ChooseWheel(data.spin_index, offer));
  }
  // Read after ChooseWheel has written spin_index, so that labels, plates, price and texts below
  // all follow the same wheel.
  const bool golden = IsGolden(data);
  const SpinWheel& wheel = CurrentWheel(data);
  // Controls count from 1 and sectors from 0: k = 1 puts sectors[0] on "st_spin1_1" with the ruby
  // or blue plate, k = 2 puts sectors[1] on "st_spin1_2" with the plum or teal one.
  for (int k = 1; k <= static_cast<int>(wheel.sectors.size()); ++k) {
    ShowLabel(Numbered("st_spin1_", k), wheel.sectors[static_cast<std::size_t>(k - 1)].text);
    const bool odd = k % 2 == 1;
    ShowSymbol(Numbered("pl_spin1_", k), golden ? (odd ? "mg_plate_ruby" : "mg_plate_plum")
                                                : (odd ? "mg_plate_blue" : "mg_plate_teal"));
  }
  ShowTextId(Find("st_need_cry"), PriceRow(game_.channel.m_iap_index).spin.price);
  Show("bar_dia_9", golden);
  // A redraw during a spin, for instance after a size change, must not bring the pointer back
  // early; SpinOver shows it again.
  Show("win_jiantou", turn_ != Turn::wheel);
  ShowSymbol(Find("win_jiantou"), golden ? "jt1" : "jt11");
  ShowSymbol(Find("spin_bg_1"), golden ? "spin_bg" : "spin_bg3");
  ShowTextId(Find("txt_spin_title"), golden ? "mg_wheel_golden" : "mg_wheel_normal");
  ShowTextId(Find("txt_spin_hint"), golden                   ? "mg_wheel_golden_hint"
                                    : game_.channel.m_bVideo ? "mg_wheel_video_hint"
                                                             : "mg_wheel_free_hint");
  ShowTextId(Find("txt_startspin1"), golden ? "mg_spin_golden" : "mg_spin_free");
  // The same test as in StartWheelPress: the golden wheel leads to a purchase even on a channel
  // with videos, so it carries no video icon.
  Show("ic_startspin1_video", !golden && game_.channel.m_bVideo);
  ShowFreeTime();
  motion_.Reduce();
  DrawWheel();
}

// The prize line: what the last spin won while it shows, else what the wheel holds.
void MiniGames::ShowPrizeLine() {
  platform::Control* prize = Find("spin1reward");
  const bool shown = prize != nullptr && prize->IsVisible();
  // An empty prize_shown_ equals neither true nor false, so the first call always draws; later
  // calls act only on a change.
  if (shown == prize_shown_) return;
  prize_shown_ = shown;
  Show("spin1_getreward", shown);
  Show("txt_spin_won", shown);
  Show("txt_spin_prizes", !shown);
}

// While the golden wheel waits out its hour, the time left until the free wheel returns.
void MiniGames::ShowFreeTime() {
  const UserData& data = game_.record_userdata.data;
  const bool waiting = IsGolden(data) && data.spin_freetime > 0;
  Show("win_spin_freetime", waiting);
  if (!waiting) return;
  if (platform::Control* clock = Find("st_spin_freetime"))
    clock->SetText(game_.ui.DurationToString(data.spin_freetime));
}

void MiniGames::DrawWheel() {
  if (wheel_ == nullptr) return;
  // The half sector is added only for drawing: at motion angle 0 the ring stands at 15 degrees.
  // The angle kept in motion_ does not contain it.
  wheel_->SetRotate(motion_.Angle() + kHalfSector);
  wheel_->CalcLayout();
}

}  // namespace game
