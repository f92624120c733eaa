/*
 * Builds the managers on the host's services and carries them through start-up, frame timing, host
 * commands, rewards and saving. Init registers controls and pages and loads the layout packages,
 * which OnLoaded relies on when it opens the first window after loading the player record. From
 * then on GlobalUpdate runs the shared countdowns and takes potted balls off their queue one at a
 * time, while the table's callbacks pass on to the match manager.
 */
#include "game/scripts/game.h"

#include "game/scripts/camera_profiles.h"
#include "game/scripts/common/random_draws.h"
#include "game/scripts/common/text_format.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/controls.h"
#include "game/ui/pages/pages.h"

namespace game {
namespace {

using platform::SystemEvent;

constexpr double kPottedBallSpacing = 2;  // seconds between two potted balls leaving the table
constexpr double kFreeVideoCoins = 40;

}  // namespace

// Members are built in the order the class declares them, and several receive this object while it
// is unfinished. Their constructors must not use a member declared later, as currency would by
// calling game_mgr.
Game::Game(platform::Services& services, GameConfig game_config)
    : host(services),
      config(std::move(game_config)),
      channel(services.log),
      audio(services.audio, services.log),
      ui(services.ui, services.log),
      data_cue(*this),
      currency(*this),
      record_userdata(*this),
      game_mgr(*this) {}

void Game::Init() {
  channel.InitChannel(host.ui.Channel());
  host.table.SetEvents(&table_notices);
  RegisterMatchKinds();
  RegisterControls(host.ui_scripts, WidgetServicesOf(host));
  RegisterPages(host.ui_scripts, *this);
  for (const std::string_view package : PagePackages()) {
    // A package that fails to load is only logged, and start-up goes on with the next.
    if (!host.ui.LoadPackage(package))
      host.log.Print("Init: no layout package " + std::string(package));
  }
}

void Game::OnLoaded() {
  GameStart();
  ui.OpenWindow(channel.m_channel == "android_my" ? "jk_box" : "tklogo");
}

void Game::GameStart() {
  host.phone.Request(SystemEvent::SE_GAME_START);
  data_cue.Init();
  // Registration and Init both come before Load, so that storage knows the record to fill and Init
  // cannot overwrite loaded values.
  host.storage.Register("record_userdata", record_userdata);
  record_userdata.Init();
  Load();
  LoadOver();
}

// Must follow Load, because the checks read the loaded record: cue_1 is unlocked and opponents are
// fetched or named only where the record lacks them.
void Game::LoadOver() {
  record_userdata.UpdateOption();
  if (!record_userdata.IsUnlockCue("cue_1")) record_userdata.UnlockCue("cue_1");
  if (game_mgr.GetOtherCount(true) <= 0) host.server.RequestProfiles("cue_1", false);
  if (game_mgr.GetOtherCount(false) <= 0) game_mgr.InitOtherName();
  host.camera.AddProfiles(CameraProfiles);
  audio.PlayMusic("bg_1");
  const bool store_build = channel.m_channel == "ios" || channel.m_channel == "android_gp";
  // A missing remote value counts as 0 and leaves both flags as they were.
  if (store_build && host.remote.Number("release", "state").value_or(0) > 0) {
    channel.m_bExchange = true;
    channel.m_bRate = true;
  }
}

void Game::GlobalUpdate(double dt) {
  double& arena_time = game_mgr.m_arena_time;
  // This timer may dip below zero for one frame, as 0.01 - 0.02 = -0.01, and becomes 0 on the
  // next. The gift and spin timers below are clamped at once.
  arena_time = arena_time > 0 ? arena_time - dt : 0;
  g_gametime += dt;
  RemoveOnePottedBall(dt);
  for (TimedGift& gift : g_pop_data) {
    if (gift.time > 0) gift.time = std::max(gift.time - dt, 0.0);
  }
  double& spin_freetime = record_userdata.data.spin_freetime;
  if (spin_freetime > 0) spin_freetime = std::max(spin_freetime - dt, 0.0);
}

// The wait keeps running down while the queue is empty, so the first ball after a pause leaves at
// once and the next about 2 seconds later. Five balls queued together take about 8 seconds.
// Without a cue ball the queue waits, since its position is needed for the move.
void Game::RemoveOnePottedBall(double dt) {
  g_removetime -= dt;
  if (g_player == nullptr || g_removetime > 0 || g_removeballs.empty()) return;
  g_removetime = kPottedBallSpacing;
  platform::BallObject* ball = g_removeballs.front();
  g_removeballs.pop_front();
  ball->SetPosition(g_player->GetPosition());
  ball->MarkForRemoval();
}

// These pointers refer to objects of the scene and would dangle after teardown;
// RemoveOnePottedBall would otherwise use them in the next frame.
void Game::ForgetScene() {
  g_player = nullptr;
  g_balls.clear();
  g_removeballs.clear();
}

void Game::OnConsole(std::string_view command, const platform::Value& value) {
  if (command == "crystal") {
    currency.AddCrystal(platform::AsNumber(value), true);
    Save();
  } else if (command == "gold") {
    currency.AddCash(platform::AsNumber(value), true);
    Save();
  } else if (command == "video") {
    GrantVideo();
  } else if (command == "HideExit") {
    channel.m_bExitPage = false;
  } else if (command == "open_exitpage") {
    ui.OpenDialog("exit");
  } else if (command == "talk") {
    game_mgr.Talk(platform::AsText(value), false);
  }
}

// Clears the chosen spin before the round is closed, so the next shot starts from the centre. The
// offsets are reset and RoundOver is called even when there is no cue ball or player to apply them
// to.
void Game::ChangePlayer() {
  g_offsetX = 0;
  g_offsetY = 0;
  if (g_player != nullptr && !game_mgr.m_playerInfoList.empty()) {
    const double spin = data_cue.GetCueDataByName(game_mgr.CurPlayerInfo().cueStick, CueStat::spin);
    g_player->SetSpinPoint(HitOffsetOf(g_offsetX, spin), HitOffsetOf(g_offsetY, spin));
  }
  game_mgr.RoundOver();
}

void Game::WhiteBallHitBall(int ball, int order) {
  game_mgr.OnWhiteBallHitBall(ball, order);
}

void Game::BallHitEdge(int ball) {
  game_mgr.OnBallHitEdge(ball);
}

void Game::GrantVideo() {
  // Gives nullptr while the page does not exist. The dynamic_casts below pass that null on, so the
  // reward call is skipped.
  const auto page_script = [&](const char* name) -> platform::PageScript* {
    platform::Page* page = ui.GetPage(name);
    return page == nullptr ? nullptr : &page->Script();
  };
  if (g_video == kVideoFree) {
    const double bonus =
        exl_vip_data[static_cast<std::size_t>(record_userdata.GetVipLv())].freeBonus;
    // With an active VIP and a freeBonus of 0.5 the player receives 40 x 1.5 = 60 coins, otherwise
    // 40.
    currency.AddCash(kFreeVideoCoins * (1 + (record_userdata.IsActiveVip() ? bonus : 0)), true);
    EventNotice("free_coin", kFreeVideoCoins * (1 + bonus));
  } else if (g_video == kVideoSpin) {
    if (auto* wheel = dynamic_cast<PrizeWheel*>(page_script("minigames"))) wheel->StartSpin1();
  } else if (g_video == kVideoLevelUp) {
    if (auto* page = dynamic_cast<VideoReward*>(page_script("lvupbox"))) page->Video();
    Save();
  } else if (g_video == kVideoFixCue) {
    if (auto* page = dynamic_cast<VideoReward*>(page_script("cueupdate"))) page->Video();
  }
}

void Game::OnGiftCode(std::string_view kind, double amount) {
  if (kind == "crystal") {
    currency.AddCrystal(amount, true);
  } else {
    currency.AddCash(amount, true);
  }
  audio.PlaySound("ui_deal");
  Save();
}

// Works on a copy, so the display name, the combined info text and a cue on trial never reach the
// saved record.
UserInfo Game::GetUserInfo() const {
  UserInfo profile = record_userdata.data.userinfo;
  profile.name = host.identity.DisplayName();
  profile.info = host.identity.CountryCode() + "_" + FormatNumber(profile.vipexp) + "_" +
                 FormatNumber(profile.champion);
  if (record_userdata.data.trial_curcue) profile.cue = *record_userdata.data.trial_curcue;
  return profile;
}

bool Game::Save() {
  host.log.Print("save file start.");
  const bool saved = host.storage.Save();
  if (!saved) host.log.Print("save file failed: the previous record is kept.");
  host.log.Print("save file end.");
  return saved;
}

void Game::Load() {
  host.log.Print("load file start.");
  host.storage.Load();
  host.log.Print("load file end.");
}

void Game::EventNotice(std::string_view name, const platform::Value& value) {
  // An absent value and a plain false are treated alike: the event goes out without a value and
  // the log line has no "p:" part.
  const bool has_value = !platform::IsAbsent(value) && value != platform::Value(false);
  std::string line = "Send Notice:" + std::string(name);
  if (has_value) line += "  p:" + ValueText(value);
  host.analytics.Event(name, has_value ? value : platform::Value{});
  host.log.Print(line);
}

// One draw decides for the whole call. The places are then tried in order from 1, so a later pack
// appears only when the earlier ones cannot pop.
bool Game::PopGift(double chance) {
  if (!RandomBoolByChance(host.random, chance)) return false;
  const int packs = static_cast<int>(PriceRow(channel.m_iap_index).car_pack.size());
  for (int place = 1; place <= packs; ++place) {
    if (PopGiftByIndex(place)) return true;
  }
  return false;
}

bool Game::PopGiftByIndex(int place) {
  if (!record_userdata.GiftPackCanPop(place)) return false;
  if (platform::Page* page = ui.GetPage("giftshop")) {
    // The place is set before the dialog opens, so the page already holds it by then.
    if (auto* shop = dynamic_cast<GiftShop*>(&page->Script())) shop->SetSingleData(place);
  }
  constexpr double kOnePack = 2;
  ui.OpenDialog("giftshop", kOnePack);
  return true;
}

// A missing year counts as 0. The numbers sort like dates, but their difference is not a count of
// days: 20240131 and 20240201 are 70 apart.
long long TimeToNumberDay(const platform::TimeRecord& t) {
  return static_cast<long long>(t.year.value_or(0)) * 10000 + t.mon * 100 + t.day;
}

long long TimeToNumberHour(const platform::TimeRecord& t) {
  return TimeToNumberDay(t) * 100 + t.hour;
}

}  // namespace game
