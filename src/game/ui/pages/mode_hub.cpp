#include "game/ui/pages/mode_hub.h"

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/button.h"
#include "game/ui/pages/front_pages.h"
#include "game/ui/pages/page_links.h"
#include "platform/match_lobby.h"

namespace game {
namespace {

using platform::SystemEvent;

constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kOpenAnimation = "ani_newbox";
// The pages the cards lead to, besides the city page.
constexpr std::string_view kMiniGamesPage = "minigames";
constexpr std::string_view kLanPage = "wifibox3";
constexpr std::string_view kArenaPage = "in_out_room";
constexpr int kPracticeCity = 7;
constexpr int kPracticeLevel = 1;
constexpr int kSecondPlayerHead = 1;
// The practice scene when the city table lacks its last city.
constexpr std::string_view kPracticeScene = "scene/levels/canguan/canguan.lv";
constexpr std::string_view kPracticeSphere = "scene/levels/canguan/spheremap.pfm";
// The channels on which the hub itself offers the day's login gift.
constexpr std::string_view kLoginGiftChannels[] = {"android_my", "android_ck"};

// A sample of every kind of notice the strip shows, for a look at it during development.
constexpr std::string_view kSampleWinner = "Marta";
constexpr std::string_view kSampleLoser = "Jonas";
constexpr std::string_view kSampleCue = "cue_2";
constexpr double kSampleMaintain = 10;
// The third server of the debug keys: a server run for development beside the game.
constexpr std::string_view kDevelopmentServer = "127.0.0.1:28556";

bool ShowsAds(const Game& game) {
  return !exl_vip_data[static_cast<std::size_t>(game.record_userdata.GetVipLv())].ad;
}

}  // namespace

platform::MatchLobby* LobbyOf(Game& game, std::string_view asker) {
  auto* lobby = dynamic_cast<platform::MatchLobby*>(&game.host.net);
  if (lobby == nullptr)
    game.host.log.Print(std::string(asker) + ": the network match service has no lobby");
  return lobby;
}

ModeHub::ModeHub(Game& game) : game_(game) {
  Bind("btn_model_local", &ModeHub::Event_Local);
  Bind("btn_model_pk", &ModeHub::Event_Pk);
  Bind("btn_model_minigame", &ModeHub::Event_MiniGame);
  Bind("btn_model_wifi", &ModeHub::Event_Wifi);
  Bind("btn_model_arena", &ModeHub::Event_Arena);
  Bind("btn_return", &ModeHub::Event_Return);
}

int ModeHub::EventInit(platform::Page& page) {
  own_back_ = page.Root().DirectChild("btn_return");
  return 1;
}

int ModeHub::EventActive(platform::Page& page) {
  TakeTopBar();
  page.Root().PlayAnimation(kOpenAnimation, false);
  UpdateInfo();
  if (ShowsAds(game_)) game_.host.phone.Request(SystemEvent::SE_SHOW_INTER);
  for (std::string_view channel : kLoginGiftChannels) {
    if (game_.channel.m_channel != channel) continue;
    if (game_.record_userdata.IsCanLogin()) game_.ui.OpenDialog("giftday");
    break;
  }
  return 1;
}

int ModeHub::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

// The bar carries a back button of its own; the page's own one stands in while there is no bar.
void ModeHub::TakeTopBar() {
  m_public_bar = game_.ui.GetPage(kTopBar);
  if (m_public_bar == nullptr) return;
  // The bar goes into its slot, the page's first control, so that the page's own title and
  // buttons stand on its band.
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*m_public_bar);
  if (own_back_ != nullptr) own_back_->SetVisible(false);
}

void ModeHub::Show(std::string_view control, bool shown) {
  if (platform::Control* found = page_->Root().FindChild(control)) found->SetVisible(shown);
}

void ModeHub::UpdateInfo() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  if (platform::Control* duel = root.FindChild("btn_model_pk"))
    EnableLink(game_, *duel, !game_.g_offline);
  LinkToPage(game_, root.FindChild("btn_model_minigame"), kMiniGamesPage);
  LinkToPage(game_, root.FindChild("btn_model_wifi"), kLanPage);
  LinkToPage(game_, root.FindChild("btn_model_arena"), kArenaPage);
  Show("st_model_offline", game_.g_offline);
  Show("btn_model_wifi", !game_.channel.m_bcheck);
  Show("btn_model_arena", !game_.channel.m_bcheck);
}

int ModeHub::EventKeyUp(int key) {
  if (key == platform::kKeyBack) {
    Return();
    return 1;
  }
  for (std::size_t place = 0; place < kServerKeys.size(); ++place) {
    if (key != kServerKeys[place]) continue;
    ChooseServer(place);
    return 1;
  }
  if (key == kSampleNoticesKey) {
    QueueSampleNotices();
    return 1;
  }
  return 0;
}

// Two game servers and a development server on the local network. The choice is kept with the
// record's next save; nothing saves here.
void ModeHub::ChooseServer(std::size_t place) {
  const std::array<std::string, 3> servers = {game_.config.lobby_server,
                                              game_.config.lobby_server_android_my,
                                              std::string(kDevelopmentServer)};
  game_.record_userdata.data.serverip = servers[place];
  game_.host.log.Print("gamemodel: server " + servers[place]);
}

void ModeHub::QueueSampleNotices() {
  Ui& ui = game_.ui;
  ui.AddNoticeAGetRank(kSampleWinner, 1);
  ui.AddNoticeGetCue(kSampleLoser, kSampleCue);
  ui.AddNoticeText(std::string(kSampleWinner) + " 147");
  ui.AddNoticeABeatB(kSampleWinner, kSampleLoser, true, true);
  ui.AddNoticeABeatB(kSampleLoser, kSampleWinner, false, false);
  ui.AddNoticeMaintain(kSampleMaintain);
  ui.AddNoticeABeatBFinal(kSampleWinner, kSampleLoser);
  ui.AddNoticeAGetRank(kSampleLoser, 2);
  ui.AddNotice("modes_sample_notice");
}

void ModeHub::Close() {
  game_.host.ui.Close(*page_);
}

void ModeHub::Return() {
  Close();
  game_.ui.OpenWindow("mainmenu");
}

void ModeHub::StartPractice() {
  game_.g_gamemodel = G_MODE_LOCAL;
  Close();
  UserInfo second;
  second.name = game_.channel.m_bcheck ? "玩家2" : "Player2";
  second.head = kSecondPlayerHead;
  second.bself = false;
  game_.game_mgr.m_otherinfo = second;
  // No pocket is called in practice, whatever the city asks.
  game_.game_mgr.SetLevel(MODE_LOCAL, kPracticeLevel);
  LevelData row;
  if (const LevelData* last = FindLevel(kPracticeCity)) {
    row = *last;
  } else {
    row.scene = kPracticeScene;
    row.pfmfile = kPracticeSphere;
  }
  row.prize = 0;
  game_.game_mgr.SetLevelData(row);
  game_.game_mgr.StartLevel();
  game_.EventNotice("practice");
}

int ModeHub::Event_Local(std::string_view message, const platform::Value&, const platform::Value&) {
  if (IsClick(message)) StartPractice();
  return 1;
}

int ModeHub::Event_Pk(std::string_view message, const platform::Value&, const platform::Value&) {
  if (!IsClick(message)) return 1;
  game_.g_gamemodel = G_MODE_PK;
  Close();
  game_.ui.OpenWindow("level");
  return 1;
}

int ModeHub::Event_MiniGame(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (!IsClick(message)) return 1;
  Close();
  game_.ui.OpenWindow(kMiniGamesPage);
  return 1;
}

int ModeHub::Event_Wifi(std::string_view message, const platform::Value&, const platform::Value&) {
  if (!IsClick(message)) return 1;
  Close();
  game_.g_gamemodel = G_MODE_WIFI;
  if (platform::MatchLobby* lobby = LobbyOf(game_, "gamemodel")) lobby->ResetLan();
  game_.ui.OpenWindow(kLanPage);
  return 1;
}

int ModeHub::Event_Arena(std::string_view message, const platform::Value&, const platform::Value&) {
  if (!IsClick(message)) return 1;
  game_.g_gamemodel = G_MODE_ARENA;
  if (platform::MatchLobby* lobby = LobbyOf(game_, "gamemodel"))
    lobby->RequestLobbyRoomCount(game_.record_userdata.data.serverip, game_.channel.m_channel);
  game_.ui.OpenWindow(kArenaPage, 1.0);
  Close();
  return 1;
}

int ModeHub::Event_Return(std::string_view message, const platform::Value&,
                          const platform::Value&) {
  if (IsClick(message)) Return();
  return 1;
}

}  // namespace game
