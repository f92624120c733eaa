/*
 * Loads the match scene, fills a progress bar frame by frame and then starts the match. A local
 * match starts as soon as the bar is full. A network match instead reports the end of its loading
 * and waits until RaceStart has come and the rack order is known. If the peer is lost outside the
 * arena, the match turns into one against the computer. The flags m_bLoadOver, m_bstartgame and
 * m_bSendLoadOver carry this state between frames and events, and each activation resets them.
 */
#include "game/ui/pages/loading_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/entity/rack_layout.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "platform/net_match.h"

namespace game {
namespace {

constexpr const char* kPageName = "loading";
constexpr const char* kMatchGraph = "graph/game_timer.xml";
constexpr const char* kNoticeStrip = "notice";
constexpr const char* kHudPage = "game";
constexpr const char* kModeHub = "gamemodel";
constexpr const char* kArenaTableRoom = "arena_inside";
constexpr double kTableRoomAfterMatch = 2;
constexpr int kChampionChair = 1;

// The tips shown one at a time while a match loads.
constexpr std::array<const char*, 13> TipsList = {"tip_1",  "tip_2",  "tip_3", "tip_4", "tip_5",
                                                  "tip_6",  "tip_7",  "tip_8", "tip_9", "tip_10",
                                                  "tip_11", "tip_12", "tip_13"};

// A scene loads whole inside the match manager's StartLevel, before the page sees a frame.
constexpr double kLoadedShare = 1;

}  // namespace

LoadingPage::LoadingPage(Game& game) : game_(game) {
  Bind(std::string(kDesktopSender), &LoadingPage::Event_OnDesktop);
}

int LoadingPage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_logo = root.FindChild("logo1_2");
  m_tips = root.FindChild("dt_tips");
  m_bar = root.FindChild("bar_loading");
  m_fill = root.FindChild("bar_loading_fill");
  return 1;
}

int LoadingPage::EventActive(platform::Page&) {
  if (m_logo != nullptr) {
    m_logo->SetSymbol(game_.channel.GetChannel() == "android_my" ? "logo2" : "logo1");
  }
  m_bLoadOver = false;
  m_bstartgame = false;
  m_bSendLoadOver = false;
  game_.game_mgr.m_bPause = false;
  game_.host.scene.Pause(false);
  if (IsNetworkMatch()) {
    // Balls left from the last match would pass for a standing rack in StartWIFIGame, so they go
    // before the scene is loaded. Only the host draws the rack order, so that both sides play the
    // same one.
    game_.g_balls.clear();
    if (game_.host.net.IsHost()) PostRackOrder();
  }
  m_progress = 0;
  m_bOpen = true;
  game_.game_mgr.LoadScene();
  // The draw counts from 1 and the array from 0: a draw of 13 gives index 12, the last tip.
  const std::size_t tip = *GetRandomMember(game_.host.random, TipsList.size()) - 1;
  if (m_tips != nullptr) m_tips->SetTextId(TipsList[tip]);
  ShowProgress();
  return 1;
}

int LoadingPage::EventDeactive(platform::Page&) {
  // The screen is cleared once for each activation; a further deactivation finds m_bOpen false and
  // does nothing.
  if (!m_bOpen) return 1;
  m_bOpen = false;
  ClearScreen();
  return 1;
}

void LoadingPage::PostUpdate(double) {
  const bool network = IsNetworkMatch();
  // Tested before the return below, because RaceStart sets m_bLoadOver while the match still waits
  // to start. The attempt is repeated each frame until it succeeds.
  if (network && m_bLoadOver && !m_bstartgame) StartWIFIGame();
  if (m_bLoadOver) return;
  // One step a frame. With a loaded share of 1 the bar runs to the end; a share of 0.5 would hold
  // it one step past the middle.
  if (m_progress < kFullProgress && m_progress <= kLoadedShare * kFullProgress) ++m_progress;
  ShowProgress();
  if (m_progress < kFullProgress) return;
  if (network) {
    // A full bar in a network match reaches this point every frame until RaceStart, but the report
    // goes out once.
    if (m_bSendLoadOver) return;
    m_bSendLoadOver = true;
    if (auto* link = dynamic_cast<platform::MatchLink*>(&game_.host.net)) {
      link->ReportLoadOver();
    } else {
      game_.host.log.Print("loading: the network service takes no end of loading");
    }
    return;
  }
  m_bLoadOver = true;
  m_bstartgame = true;
  // The page stays until the match screen, which the scene's match graph opens, takes its place,
  // so that not a frame passes without a page.
  if (!StartGame()) {
    // Without a scene no HUD will come: the player goes back to choosing a match.
    game_.host.log.Print("loading: no match scene to start");
    // Closed before the hub opens, since ClearScreen on deactivation would close a hub already
    // open.
    Close();
    game_.ui.OpenWindow(kModeHub);
  }
}

void LoadingPage::StartWIFIGame() {
  // The rack spots take the order when they make their balls; once the rack stands it is used.
  const bool order_in = game_.g_ball_layout.has_value() || game_.g_balls.size() >= 15;
  // Without the order m_bstartgame stays false, so PostUpdate tries again next frame.
  if (!order_in || !m_bLoadOver) return;
  m_bstartgame = true;
  StartGame();
  platform::GraphService& graphs = game_.host.graphs;
  if (!graphs.IsRunning(kMatchGraph)) graphs.Start(kMatchGraph);
}

void LoadingPage::Close() {
  game_.ui.Close(kPageName);
}

int LoadingPage::Event_OnDesktop(std::string_view event, const platform::Value&,
                                 const platform::Value&) {
  if (event == "RaceStart") {
    // Only marks the loading as over; the next PostUpdate starts the match, once the rack order is
    // there too.
    m_bLoadOver = true;
    return 1;
  }
  if (event == "RetryConnection" || event == "LanGameExit") {
    // An arena match is not handed to the computer; the event still counts as handled.
    if (game_.g_gamemodel != G_MODE_ARENA) Fallback();
    return 1;
  }
  if (event == "OtherLeave") {
    game_.game_mgr.m_chairid = kChampionChair;
    Close();
    game_.ui.OpenWindow(kArenaTableRoom, kTableRoomAfterMatch);
    return 1;
  }
  return 0;
}

bool LoadingPage::IsNetworkMatch() const {
  return game_.game_mgr.m_mode == MODE_WIFI;
}

void LoadingPage::PostRackOrder() {
  const RackLayout rack = CreateBallLayout(game_.host.random);
  // The host keeps the same order it posts, so its own rack matches the peer's. The posted keys
  // count from 1: spot 0 is sent as ball1.
  game_.g_ball_layout = rack;
  platform::Tree order = platform::Tree::Object{};
  for (std::size_t spot = 0; spot < rack.size(); ++spot) {
    order["ball" + std::to_string(spot + 1)] = rack[spot];
  }
  if (auto* link = dynamic_cast<platform::MatchLink*>(&game_.host.net)) {
    link->PostRackOrder(order);
  } else {
    game_.host.log.Print("loading: the network service takes no rack order");
  }
}

void LoadingPage::ShowProgress() {
  if (m_bar == nullptr || m_fill == nullptr) return;
  const platform::Vec2 track = m_bar->ClientSize();
  const double width = track.x * std::clamp(m_progress, 0, kFullProgress) / kFullProgress;
  m_fill->SetVisible(width > 0);
  m_fill->SetClientSize({width, track.y});
  // Shifts the narrower fill left by half the missing width, so that it grows from the track's
  // left edge. On a track 200 wide at a quarter of the progress the width is 50 and the shift is
  // (50 - 200) / 2 = -75.
  m_fill->SetClientPosition({(width - track.x) / 2, 0});
}

void LoadingPage::Fallback() {
  game_.host.log.Print("loading: the peer is gone; the computer takes the other side");
  // From here IsNetworkMatch is false, so a bar still short of full goes on as in a local match.
  // Its later StartGame does no harm, as a running scene is not started twice.
  game_.game_mgr.m_mode = MODE_PK;
  // The match graph opens the HUD, which closes this page: the scene must stand first.
  if (!m_bstartgame) {
    m_bstartgame = true;
    StartGame();
  }
  platform::GraphService& graphs = game_.host.graphs;
  if (!game_.g_bgraph && !graphs.IsRunning(kMatchGraph)) graphs.Start(kMatchGraph);
}

bool LoadingPage::StartGame() {
  platform::SceneService& scene = game_.host.scene;
  if (!scene.IsRunning()) scene.Start();
  scene.Pause(false);
  // Reports whether the scene really runs, which lets PostUpdate fall back to the mode hub when it
  // does not.
  return scene.IsRunning();
}

void LoadingPage::ClearScreen() {
  platform::UiManager& manager = game_.host.ui;
  for (const platform::Layer layer : {platform::Layer::kWindow, platform::Layer::kDialog}) {
    // Works on its own copy of the list, so closing pages does not disturb the loop. The notice
    // strip, this page and the HUD are spared.
    std::vector<platform::Page*> open = manager.OpenPages(layer);
    std::reverse(open.begin(), open.end());
    for (platform::Page* page : open) {
      const std::string_view name = page->Name();
      if (name == kNoticeStrip || name == kPageName || name == kHudPage) continue;
      manager.Close(*page);
    }
  }
}

}  // namespace game
