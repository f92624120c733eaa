/*
 * Runs the match screen: it caches the page's controls, refills them for each match, redraws the
 * racks and the spin dot every frame, and turns touches and clicks into calls on the cue ball or
 * on dialogs. Init supplies the page, EventInit looks the controls up and EventActive clears what
 * the last match left behind, so they have to run in that order before Update. A control missing
 * from the layout stays a null pointer, which is why uses test for it. The touch handlers, the
 * lost-capture callback and EventDeactive share one drag state: m_bSetCapture says a finger is
 * held, and aim_told_ says the cue ball was given a begin and is still owed an end.
 */
#include "game/ui/pages/hud_page.h"

#include <cmath>
#include <string>

#include "game/graph/entities/ent_tutorial.h"
#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/page_links.h"
#include "platform/duel_search.h"
#include "platform/time_record.h"

namespace game {
namespace {

constexpr const char* kPageName = "game";
constexpr const char* kEmoticonPage = "bqb";
constexpr std::array<const char*, 2> kEmoticonWindows = {"win_ani_emotion", "win_ani_gril"};
constexpr double kPlayerClockSeconds = 180;
constexpr platform::Rgba kNameColour{1, 1, 1, 1};
constexpr platform::Rgba kVipNameColour{1, 206.0 / 255, 8.0 / 255, 1};
constexpr platform::Rgba kOnTurnTint{1, 1, 1, 1};
constexpr platform::Rgba kWaitingTint{0.4, 0.4, 0.4, 1};
constexpr int kFirstStripe = 8;  // stripe j + 8 stands at rack place j

bool IsClick(std::string_view message) {
  return message == "BN_CLICK";
}

// Gives null both for a missing control and for one whose script is not a Button, so callers need
// a single test.
Button* ButtonOf(platform::Control* control) {
  return control == nullptr ? nullptr : dynamic_cast<Button*>(control->Script());
}

}  // namespace

HudPage::HudPage(Game& game) : game_(game) {
  Bind("btn_hit_offset", &HudPage::Event_OpenOffsetControl);
  Bind("btn_option_game", &HudPage::Event_Option);
  Bind("btn_leave", &HudPage::Event_Leave);
  Bind("btn_openbtn", &HudPage::Event_OpenBtn);
  Bind("btn_changecue", &HudPage::Event_ChangeCue);
  // Both cards share one handler, so only the value sent with the click can tell which player was
  // chosen.
  Bind("btn_userinfo1", &HudPage::Event_UserInfo);
  Bind("btn_userinfo2", &HudPage::Event_UserInfo);
  Bind("btn_talk", &HudPage::Event_Talk);
  Bind("btn_emoticon", &HudPage::Event_Emoticon);
  Bind(std::string(kDesktopSender), &HudPage::Event_OnDesktop);
}

// Reads m_object, so it must not be called before Init has stored the page.
platform::Control* HudPage::Find(std::string_view name) {
  return m_object->Root().FindChild(name);
}

void HudPage::Show(platform::Control* control, bool shown) {
  if (control != nullptr) control->SetVisible(shown);
}

int HudPage::EventInit(platform::Page&) {
  // Comes first because the rest of this method works on the pointers it fills in.
  TakeControls();
  for (int slot = 1; slot <= 2; ++slot) {
    if (Button* card = ButtonOf(cards_[static_cast<std::size_t>(slot - 1)])) card->SetID(slot);
  }
  // The size is read once, here; PlaceSpinDot scales the spin offset by half of it on every frame.
  if (baiqiu_ != nullptr) {
    m_baiqiuXL = baiqiu_->ClientSize().x;
    m_baiqiuYL = baiqiu_->ClientSize().y;
  }
  if (platform::Page* windows = game_.ui.GetPage(kEmoticonPage)) {
    for (std::size_t set = 0; set < g_emtion.size(); ++set) {
      for (int k = 1; k <= g_emtion[set]; ++k) {
        platform::Control* window =
            windows->Root().FindChild(kEmoticonWindows[set] + std::to_string(k));
        if (window != nullptr) window->SetVisible(false);
        // A missing window is stored as null rather than skipped, so window k always sits at index
        // k - 1. If window 3 is absent, index 2 is null and window 4 is still found at index 3.
        m_win_emotions[set].push_back(window);
      }
    }
  }
  if (aim_area_ != nullptr) {
    // The callback keeps a bare pointer to this page, so it must not run after the page is gone.
    if (auto* area = dynamic_cast<AimArea*>(aim_area_->Script()))
      area->SetLostCapture([this] { ReleaseAim(); });
  }
  return 1;
}

void HudPage::TakeControls() {
  touch_ = Find("touch");
  ruler_ = Find("ruler");
  btn_hit_offset_ = Find("btn_hit_offset");
  baiqiu_ = Find("baiqiu_1");
  // Looked up inside the ball image rather than from the root, so without the image there is no
  // dot either.
  win_focus_ = baiqiu_ != nullptr ? baiqiu_->FindChild("win_focus") : nullptr;
  bool_bar_ = Find("bool_bar3_1");
  options_panel_ = Find("panel_game_options");
  btn_leave_ = Find("btn_leave");
  btn_option_ = Find("btn_option_game");
  btn_talk_ = Find("btn_talk");
  btn_emoticon_ = Find("btn_emoticon");
  cards_ = {Find("btn_userinfo1"), Find("btn_userinfo2")};
  self_head_ = Find("self_head");
  other_head_ = Find("otherhead");
  self_name_ = Find("selfname_game");
  other_name_ = Find("othername_game");
  bar_gold_ = Find("bar_gold_4");
  race_reward_ = Find("race_reward");
  tournament_text_ = Find("tournament_text");
  time_ = Find("time_");
  // Slots and places count from 1 in the control names and from 0 in the arrays: "player17" is
  // slot 1, place 7, and lands in racks_[0][6].
  for (int slot = 1; slot <= 2; ++slot) {
    const auto i = static_cast<std::size_t>(slot - 1);
    const std::string n = std::to_string(slot);
    player_clocks_[i] = Find("time_" + n);
    rings_[i] = Find("win_playertime" + n);
    for (int place = 1; place <= kRackPlaces; ++place)
      racks_[i][static_cast<std::size_t>(place - 1)] = Find("player" + n + std::to_string(place));
    Bubble& bubble = bubbles_[i];
    bubble.talk = Find("talk" + n);
    bubble.text_frame = Find("text_" + n);
    bubble.text = Find("talktext" + n);
    bubble.emoticon_frame = Find("emoticon_f" + n);
    bubble.emoticon = Find("emoticon_" + n);
  }
  label_game_info_ = Find("label_game_info");
  dt_game_info_ = Find("dt_game_info");
  win_chooseballtype_ = Find("win_chooseballtype");
  cs1_2_ = Find("cs1_2");
  txt_group_ = Find("txt_group");
  win_enternum_ = Find("win_enternum");
  s_entercount_ = Find("s_entercount");
  m_label_tutorial_text = Find("label_tutorial_text");
  dt_tutorial_text_ = Find("dt_tutorial_text");
  m_anim_hand_cue = Find("anim_hand_cue_control");
  anim_hand_power_ = Find("anim_hand_power_control");
  ani_spin_tut_ = Find("ani_spin_tut");
  ani_cue_bar_tut_ = Find("ani_cue_bar_tut");
  ani_head_tut_ = Find("ani_head_tut");
  ani_tut_move_ball_ = Find("ani_tut_move_ball");
  ani_hand_offset_ = Find("ani_hand_offset");
  win_gameover_ = Find("win_gameover");
  txt_gameover_ = Find("txt_gameover");
  link_texttip_ = Find("link_texttip");
  dt_log_ = Find("dt_log");
  aim_area_ = Find("aim_area");
}

int HudPage::EventActive(platform::Page& page) {
  LinkToPage(game_, page.Root().FindChild("btn_changecue"), "iapshop");
  // Restarts the frame-rate measurement, which MeasureGraphics carries out only while the saved
  // data asks for it.
  m_fps_firstcount = kFpsWarmUp;
  m_fps_count = m_maxfps;
  m_fpstotaltime = 0;

  game_.ui.Close("loading");
  game_.ui.SetCurPage(kPageName);
  game_.ui.EnablePage(true, false);

  if (win_gameover_ != nullptr) {
    // The end callback is dropped before the animation is touched, so resetting the banner cannot
    // run the end-of-match flow of an earlier match. Playing, rewinding and pausing then hold the
    // banner at its start until GameOver lets it run.
    win_gameover_->OnAnimationEnd({});
    win_gameover_->PlayAnimation("ani_endtext", false);
    win_gameover_->SetRelativeTime(0);
    win_gameover_->PauseAnimation(true);
  }

  // Aiming needs a value below 0, so it opens only after the first Update has taken some frame
  // time off.
  m_limit_change_cuerad = 0;
  // Taken afresh so that the time spent on other pages does not look like a suspension to the
  // first CheckSuspend.
  m_curtime = WallSeconds();

  GameMgr& mgr = game_.game_mgr;
  if (mgr.m_mode == MODE_WIFI) {
    if (auto* room = dynamic_cast<platform::DuelSearch*>(&game_.host.net)) {
      // The two seats are 0 and 1, so the opponent sits in whichever one is not ours.
      if (const auto peer = room->RoomUserAt(room->OwnRoomIndex() == 0 ? 1 : 0)) {
        UserInfo profile;
        profile.name = peer->name;
        profile.head = peer->head;
        profile.info = peer->info;
        // The score is optional; when the peer sent none, the default of UserInfo stays.
        if (peer->rank_score) profile.rank_score = *peer->rank_score;
        profile.bself = false;
        mgr.GetWifiUserInfoResult(profile);
      }
    }
  }

  // Runs before the loop below, which therefore has the last word on the controls it hides.
  HideAll(false);
  for (platform::Control* hidden : {m_anim_hand_cue, anim_hand_power_, win_chooseballtype_,
                                    label_game_info_, m_label_tutorial_text, win_enternum_}) {
    Show(hidden, false);
  }
  for (platform::Control* ring : rings_) {
    if (ring == nullptr) continue;
    ring->PlayAnimation("ani_jdline", false);
    ring->SetRelativeTime(0);
    ring->PauseAnimation(true);
  }
  ShowLRBar(false);
  // Called directly because it also fills in the names, heads and stake, not just what depends on
  // the size.
  EventSizeChanged();
  for (platform::Control* hidden : {dt_log_, ani_spin_tut_, ani_cue_bar_tut_, ani_head_tut_,
                                    ani_tut_move_ball_, ani_hand_offset_}) {
    Show(hidden, false);
  }
  // The opponent left while no match page was open.
  if (mgr.m_ohherleave) {
    // Cleared before the call so that one departure is handled once. The block stands at the end
    // of the activation because a banner started from here would be rewound by the reset above.
    mgr.m_ohherleave = false;
    OnOtherLeave();
  }
  return 1;
}

int HudPage::EventDeactive(platform::Page&) {
  // A finger still aiming when the match screen goes lets go of the cue.
  ReleaseAim();
  return 1;
}

// Serves both a size change and the start of a match. Each run folds the option buttons away,
// hides the chat bubbles and puts the player clocks back to their full time.
void HudPage::EventSizeChanged() {
  if (m_object == nullptr) return;
  const GameMgr& mgr = game_.game_mgr;
  // Reset together with the two buttons it describes; otherwise the next click on "btn_openbtn"
  // would close a menu that is already hidden.
  m_bopen = false;
  Show(btn_leave_, false);
  Show(btn_option_, false);
  Show(link_texttip_, false);

  // Talk has one more condition than emoticons: it is also withheld while the channel's m_bcheck
  // is set.
  Show(btn_talk_, mgr.m_mode != MODE_LOCAL && !game_.channel.m_bcheck);
  Show(btn_emoticon_, mgr.m_mode != MODE_LOCAL);

  const UserInfo& own = game_.record_userdata.data.userinfo;
  const UserInfo& other = mgr.m_otherinfo;
  if (self_head_ != nullptr) self_head_->SetSymbol(RecordUserdata::GetHeadIconByIndex(own.head));
  if (other_head_ != nullptr)
    other_head_->SetSymbol(RecordUserdata::GetHeadIconByIndex(other.head));
  if (self_name_ != nullptr) {
    self_name_->SetText(game_.host.identity.DisplayName());
    self_name_->SetTextColour(game_.record_userdata.GetVipLv() > 0 ? kVipNameColour : kNameColour);
  }
  if (other_name_ != nullptr) {
    // The opponent's name is either literal text or the id of a text. It is literal for an
    // opponent marked bnet and in local mode; an unset bnet counts as false and leads to the id
    // lookup.
    if (other.bnet.value_or(false) || mgr.m_mode == MODE_LOCAL) {
      other_name_->SetText(other.name);
    } else {
      other_name_->SetTextId(other.name);
    }
    other_name_->SetTextColour(RecordUserdata::GetVipLv(other.vipexp) > 0 ? kVipNameColour
                                                                          : kNameColour);
  }

  const bool arena = game_.g_gamemodel == G_MODE_ARENA;
  Show(bar_gold_, !arena);
  Show(tournament_text_, false);
  if (race_reward_ != nullptr) {
    // An arena match shows the round out of the total, such as "2/5", and a table that is not in
    // m_tableinfo gives a total of 0. Other matches show the prize.
    if (arena) {
      const auto table = mgr.m_tableinfo.find(mgr.m_tableid);
      const int maxround = table == mgr.m_tableinfo.end() ? 0 : table->second.maxround;
      race_reward_->SetText(std::to_string(mgr.m_curround) + "/" + std::to_string(maxround));
    } else {
      // The cast drops the decimals that std::to_string would print for a double: 500 instead of
      // "500.000000".
      race_reward_->SetText(std::to_string(static_cast<long long>(mgr.m_level_data.prize)));
    }
  }
  for (platform::Control* clock : player_clocks_) {
    if (clock == nullptr) continue;
    clock->SetVisible(false);
    clock->SetText(game_.ui.DurationToString(kPlayerClockSeconds));
  }
  for (const Bubble& bubble : bubbles_) Show(bubble.talk, false);
}

void HudPage::Update(double dt) {
  MeasureGraphics(dt);
  // Counts on below 0 without a floor, since MayAim looks only at whether the value is negative.
  m_limit_change_cuerad -= dt;
  CheckSuspend();
  PlaceSpinDot();
  // DrawRacks dereferences g_player without a test of its own, so this check has to stay.
  if (game_.g_player != nullptr) DrawRacks();
}

// Times a short run of frames and picks a graphics level from it. With a warm-up of 10, the first
// nine calls are skipped and the tenth is already timed; the verdict falls on the fifteenth timed
// frame.
void HudPage::MeasureGraphics(double dt) {
  UserData& data = game_.record_userdata.data;
  if (!data.bchangegraph) return;
  --m_fps_firstcount;
  if (m_fps_firstcount > 0) return;
  m_fpstotaltime += dt;
  if (--m_fps_count > 0) return;
  // A total of 0 gives a rate of 0 instead of a division by zero, and so counts as slow.
  const double rate = m_fpstotaltime > 0 ? m_maxfps / m_fpstotaltime : 0;
  constexpr double kSmooth = 40, kSlow = 30;  // frames a second
  // Both bounds are inclusive. Fifteen frames in 0.5 s are 30 a second and give level 1, 0.6 s is
  // 25 and gives level 2, and 0.3 s is 50 and leaves the level alone.
  if (rate >= kSlow && rate <= kSmooth) {
    game_.host.phone.Request(platform::SystemEvent::SE_GRAPHICS_LEVEL_1);
    data.glaph_level = 1;
  } else if (rate < kSlow) {
    game_.host.phone.Request(platform::SystemEvent::SE_GRAPHICS_LEVEL_2);
    data.glaph_level = 2;
  }
  // Cleared whatever the rate was, and saved below, so the measurement does not repeat until the
  // flag is set again.
  data.bchangegraph = false;
  game_.host.log.Print("game: " + std::to_string(rate) + " frames a second");
  game_.Save();
}

double HudPage::WallSeconds() const {
  return std::floor(platform::LocalSeconds(game_.host.clock.Now()));
}

// Compares wall time between two calls, not the frame time dt. The seconds are whole, so a
// difference of 30 is still allowed and 31 ends the match in favour of the opponent.
void HudPage::CheckSuspend() {
  const double now = WallSeconds();
  GameMgr& mgr = game_.game_mgr;
  if (now - m_curtime > kSuspendLimit && mgr.IsNetMode()) {
    if (PlayerInfo* opponent = Slot(2)) mgr.GameOver(*opponent);
  }
  // Updated on every call, so one long gap is counted only once.
  m_curtime = now;
}

// An offset of 1 equals half the image: with an image 80 wide and g_offsetX at 0.5, the dot's x is
// 20.
void HudPage::PlaceSpinDot() {
  if (win_focus_ == nullptr) return;
  win_focus_->SetClientPosition(
      {m_baiqiuXL / 2 * game_.g_offsetX, m_baiqiuYL / 2 * game_.g_offsetY});
}

void HudPage::DrawRacks() {
  const GameMgr& mgr = game_.game_mgr;
  const platform::CueBall& cue_ball = *game_.g_player;
  for (int slot = 1; slot <= 2; ++slot) {
    const auto i = static_cast<std::size_t>(slot - 1);
    // Leaving the method is enough: when slot 1 has no player, slot 2 has none either.
    if (i >= mgr.m_playerInfoList.size()) return;
    const PlayerInfo& player = mgr.m_playerInfoList[i];
    // The turn is matched by the player's order, not by the slot, because the two need not agree.
    const platform::Rgba tint = player.order == mgr.m_curOrder ? kOnTurnTint : kWaitingTint;
    for (int place = 1; place <= kRackPlaces; ++place) {
      platform::Control* icon = racks_[i][static_cast<std::size_t>(place - 1)];
      if (icon == nullptr) continue;
      icon->SetTint(tint);
      // Stays 0 while the player has no group yet, which leaves the whole rack without balls.
      int ball = 0;
      if (player.ballSide == SIDE_SMALL) ball = place;
      // Place 3 stands for ball 3 or ball 11, and place 7 for ball 7 or ball 15. No place yields
      // ball 8, which belongs to neither group.
      if (player.ballSide == SIDE_BIG) ball = place + kFirstStripe;
      if (ball != 0 && cue_ball.IsOnTable(ball)) {
        icon->SetSymbol("ball_num" + std::to_string(ball));
      } else {
        icon->SetSymbol("");
      }
    }
  }
}

// Takes a slot counted from 1. Slot 0 wraps to a huge index and gives null like any slot beyond
// the list. The pointer goes into the vector, so it must not be kept across a change of the player
// list.
PlayerInfo* HudPage::Slot(int slot) {
  auto& players = game_.game_mgr.m_playerInfoList;
  const auto i = static_cast<std::size_t>(slot - 1);
  return i < players.size() ? &players[i] : nullptr;
}

int HudPage::EventKeyUp(int key) {
  GameMgr& mgr = game_.game_mgr;
  if (key == platform::kKeyBack) {
    game_.ui.OpenDialog("quitgame");
  } else if (key == kKeyEndMatch) {
    // The current player is asked for only when both players are in the list.
    if (mgr.m_playerInfoList.size() == 2) mgr.GameOver(mgr.CurPlayerInfo());
  } else if (key == kKeyTestNotes && game_.channel.m_bTest) {
    QueueTestNotices();
  }
  return 1;
}

// Queues sample notices through four different calls, so their looks can be checked without the
// events behind them.
void HudPage::QueueTestNotices() {
  Ui& ui = game_.ui;
  ui.AddNoticeABeatB("Nadia", "Tomasz", true, true);
  ui.AddNoticeABeatBFinal("Kofi", "Ines");
  ui.AddNoticeAGetRank("Mei", 1);
  ui.AddNotice("notice_round_end");
}

// Aim touches: whatever no control in front took. The cue ball hears of a drag only while the
// player at the table may aim; a drag that starts while aiming is held back is taken up where the
// finger is once aiming is allowed, and one that is cut short is ended, so the cue never turns by
// the distance the finger moved while it was not listening.

bool HudPage::MayAim() const {
  // Aiming needs a cue ball, a current player who is local, a finished simulation and an expired
  // lock. The lock test is strict: after SetAimLock(2), more than two seconds of frame time must
  // pass.
  const GameMgr& mgr = game_.game_mgr;
  return game_.g_player != nullptr && mgr.m_curPlayerInfo != nullptr &&
         mgr.m_curPlayerInfo->playerType == TYPE_LOCAL && mgr.m_bclientSimulateover &&
         m_limit_change_cuerad < 0;
}

int HudPage::EventTouchBegin(int id, double x, double y) {
  // While one finger is held, a further touch neither takes the capture nor restarts the drag.
  if (m_bSetCapture) return 1;
  if (aim_area_ != nullptr) aim_area_->CaptureTouch(id);
  m_bSetCapture = true;
  aim_id_ = id;
  // The finger is held even when aiming is not allowed yet; this flag lets EventTouchMove begin
  // the drag later.
  aim_told_ = false;
  if (MayAim()) {
    game_.g_player->AimTouchBegin(id, x, y);
    aim_told_ = true;
  }
  return 1;
}

int HudPage::EventTouchMove(int id, double x, double y) {
  if (!m_bSetCapture) return 1;
  if (!MayAim()) {
    // Ends the drag on the first move after aiming was withdrawn; further moves find aim_told_
    // false and do nothing.
    EndAimDrag(x, y);
    return 1;
  }
  if (aim_told_) {
    game_.g_player->AimTouchMove(id, x, y);
  } else {
    // A late start begins at the finger's present position, so the distance covered before it does
    // not turn the cue.
    game_.g_player->AimTouchBegin(id, x, y);
    aim_told_ = true;
  }
  auto* tutorial = dynamic_cast<TutorialNode*>(game_.game_mgr.ent_tutorial);
  // The cast gives null outside a lesson; within one, a drag during step 0 dismisses the stick
  // hint.
  if (tutorial != nullptr && tutorial->tutorial_step == 0) tutorial->OnStickControlAnimHide();
  return 1;
}

int HudPage::EventTouchEnd(int id, double x, double y) {
  if (!m_bSetCapture) return 1;
  if (aim_area_ != nullptr) aim_area_->ReleaseTouch(id);
  m_bSetCapture = false;
  EndAimDrag(x, y);
  return 1;
}

void HudPage::EndAimDrag(double x, double y) {
  if (!aim_told_) return;
  // Clearing the flag here makes repeated calls harmless: each begin given to the cue ball is
  // matched by at most one end.
  aim_told_ = false;
  if (game_.g_player != nullptr) game_.g_player->AimTouchEnd(aim_id_, x, y);
}

void HudPage::ReleaseAim() {
  if (!m_bSetCapture) return;
  // Cleared before the capture is released, so a release that calls back into this method returns
  // at once.
  m_bSetCapture = false;
  if (aim_area_ != nullptr && aim_area_->HasCapture(aim_id_)) aim_area_->ReleaseTouch(aim_id_);
  // No touch position is known on this path, so the drag is ended at 0, 0.
  EndAimDrag(0, 0);
}

void AimArea::EventReleaseCapture() {
  // Empty until a page has called SetLostCapture.
  if (lost_) lost_();
}

// The buttons.

int HudPage::Event_OpenOffsetControl(std::string_view message, const Value&, const Value&) {
  // The open check keeps a second click from opening the window again.
  if (IsClick(message) && !game_.ui.IsOpen("offset_control")) game_.ui.OpenWindow("offset_control");
  return 1;
}

int HudPage::Event_Option(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("option");
  return 1;
}

int HudPage::Event_Leave(std::string_view message, const Value&, const Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("quitgame");
  return 1;
}

int HudPage::Event_OpenBtn(std::string_view message, const Value&, const Value&) {
  if (!IsClick(message)) return 1;
  m_bopen = !m_bopen;
  for (platform::Control* button : {btn_leave_, btn_option_}) {
    if (button == nullptr) continue;
    // The animation plays only on opening; closing just hides the buttons.
    if (m_bopen) button->PlayAnimation("ani_openbtn", false);
    button->SetVisible(m_bopen);
  }
  return 1;
}

int HudPage::Event_ChangeCue(std::string_view message, const Value&, const Value&) {
  constexpr double kCueTab = 1;
  if (IsClick(message)) game_.ui.OpenDialog("iapshop", kCueTab);
  return 1;
}

int HudPage::Event_UserInfo(std::string_view message, const Value& p0, const Value&) {
  if (IsClick(message)) game_.ui.OpenDialog("userinfo1", platform::AsNumber(p0));
  return 1;
}

int HudPage::Event_Talk(std::string_view message, const Value&, const Value&) {
  constexpr double kPhrasesTab = 1;
  if (IsClick(message)) game_.ui.OpenDialog("talkbox", kPhrasesTab);
  return 1;
}

int HudPage::Event_Emoticon(std::string_view message, const Value&, const Value&) {
  // Talk and emoticons share the "talkbox" dialog, and this number is all that tells them apart.
  constexpr double kEmoticonsTab = 2;
  if (IsClick(message)) game_.ui.OpenDialog("talkbox", kEmoticonsTab);
  return 1;
}

}  // namespace game
