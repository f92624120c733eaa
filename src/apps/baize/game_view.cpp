/*
 * Draws a frame into an off-screen target, the table or a black ground first and the pages and
 * device sheets over it, then copies it to the window or reads it back on request. Draw starts
 * with Prepare, which remakes the renderer, target or room when the graphics level, frame size or
 * scene has changed. Present and ReadRgba work on the target Draw has filled.
 */
#include "apps/baize/game_view.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "engine/render/backdrop.h"
#include "engine/render/frame_scene.h"
#include "engine/ui/draw_list_builder.h"

namespace apps {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The room of a level is the folder its scene file lies in.
std::string RoomOfScene(std::string_view scene_path) {
  // A path such as "scenes/club/main.json" gives "club"; one without a folder gives an empty name.
  return std::filesystem::path(scene_path).parent_path().filename().string();
}

}  // namespace

GameView::GameView(DesktopHost& host, const std::filesystem::path& assets)
    : host_(host), ui_(assets, host.Log()) {}

GameView::~GameView() = default;

// Until the first Prepare there is no table renderer, and the UI's state alone decides.
bool GameView::Ready(std::string& error) const {
  if (!ui_.Ready(error)) return false;
  return !table_ || table_->Ready(error);
}

void GameView::Prepare(int width, int height) {
  const int level = host_.GraphicsLevel();
  if (!table_ || table_->Level() != level) {
    table_ = std::make_unique<engine::render::TableRenderer>(
        host_.Table().World().Simulation().Table(), level);
    // A program that did not build draws nothing; the player still gets the rest of the frame.
    for (std::string problem : table_->Problems()) {
      host_.Log().Print(problem);
      host_.Scene().Problem(std::move(problem));
    }
    // The target was made with the old renderer's samples and edge smoothing, so it goes too.
    // Clearing room_ makes the check below set the room on the new renderer.
    target_.reset();
    room_.clear();
  }
  if (!target_ || target_->Width() != width || target_->Height() != height) {
    target_ = std::make_unique<engine::render::FrameTarget>(
        width, height, table_->Settings().samples, table_->Settings().smooth_edges);
  }
  const std::string room = RoomOfScene(host_.Scene().LoadedPath());
  if (room != room_) {
    table_->SetRoom(room);
    room_ = room;
  }
}

void GameView::Draw(double dt, int width, int height) {
  Prepare(width, height);
  // Taken after Prepare, so building a renderer or target does not count toward table_ms.
  const auto start = std::chrono::steady_clock::now();
  const bool table_shown = host_.Scene().IsRunning();
  target_->Bind(table_shown);
  if (table_shown) {
    const engine::table::MatchTable& match = host_.Table();
    // The spin advances only in frames that show the table.
    spin_.Advance(match.World().Simulation(), dt);
    table_->Draw(engine::render::SceneOf(match, spin_), host_.MatchView().Pose(), width, height);
  } else {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  target_->FinishScene();
  times_.table_ms = MillisecondsSince(start);

  const auto ui_start = std::chrono::steady_clock::now();
  // Between matches the pages stand on the theme's backdrop in place of the table.
  engine::ui::DrawList list;
  if (!table_shown) list.push_back(engine::render::Backdrop(host_.Ui()));
  engine::ui::DrawList pages = engine::ui::BuildDrawList(host_.Ui());
  list.insert(list.end(), std::make_move_iterator(pages.begin()),
              std::make_move_iterator(pages.end()));
  // The device's sheets and notices stand over every page.
  engine::ui::DrawList sheets = host_.Sheets().Draw();
  list.insert(list.end(), std::make_move_iterator(sheets.begin()),
              std::make_move_iterator(sheets.end()));
  ui_.Draw(list, host_.Ui().ScreenSize(), width, height);
  // This is the time spent in the calls; the GL may finish the drawing later.
  times_.ui_ms = MillisecondsSince(ui_start);
}

std::vector<std::uint8_t> GameView::ReadRgba() const {
  return target_ ? target_->ReadRgba() : std::vector<std::uint8_t>{};
}

void GameView::Present(int width, int height) const {
  // Before the first Draw there is no target, and the window is left as it is.
  if (target_) target_->BlitToScreen(width, height);
}

}  // namespace apps
