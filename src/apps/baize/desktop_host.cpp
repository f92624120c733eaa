/*
 * Builds the services the game runs on from one set of options, steps them frame by frame, and
 * carries answers, touches and table events between them. The constructor loads the settings first
 * and then hands them to the promotions, gift codes, phone and desktop. Frame then moves clock,
 * network, sheets, camera, scene and table in a fixed order, with the match camera following last.
 * Table events pass through HostTable on their way to the game, and ScreenTableView uses the match
 * camera's pose to turn screen points into table points and back.
 */
#include "apps/baize/desktop_host.h"

#include <cstdlib>

#include "apps/baize/local_server.h"
#include "engine/audio/sdl_audio.h"
#include "engine/net/online_service.h"
#include "game/scripts/game.h"

namespace apps {
namespace {

std::unique_ptr<platform::AudioService> MakeAudio(const HostOptions& options, platform::Log& log) {
  if (!options.sound) return std::make_unique<engine::SilentAudio>();
  return std::make_unique<engine::audio::SdlAudio>(options.assets, log);
}

// A named server wins: with "host:7000" nothing is started and from_record stays false, even if
// own_server is set. An empty name with own_server starts the local server and sets from_record.
// With neither, the choice names no server and starts none.
std::unique_ptr<online::OnlineService> MakeNetwork(const HostOptions& options, platform::Log& log) {
  online::ServerChoice choice;
  choice.named = options.server;
  choice.from_record = options.server.empty() && options.own_server;
  if (options.server.empty() && options.own_server) choice.run_local = StartLocalServer();
  auto service =
      std::make_unique<online::OnlineService>(log, options.data_folder, std::move(choice));
  service->SetFrameWait(std::chrono::milliseconds(options.network_wait_ms));
  return service;
}

// Width over height of the screen the match is seen on.
float ScreenAspect(const engine::ui::Desktop& ui) {
  constexpr float kLayoutAspect = 16.0f / 9;
  const platform::Vec2 size = ui.ScreenSize();
  return size.x > 0 && size.y > 0 ? static_cast<float>(size.x / size.y) : kLayoutAspect;
}

// The promotions' pictures and texts under the names the pages ask for.
void RegisterPromotionSymbols(engine::ui::Desktop& ui, const engine::DeviceSettings& settings) {
  const auto picture = [&ui](const std::string& name, const engine::SettingsPicture& source) {
    // An empty picture adds no symbol under its name, while the texts below are set in any case.
    if (!source.Empty()) ui.AddSymbol(name, {source.source, source.glyph});
  };
  const std::string language = ui.Language();
  picture("_promotion_image_", settings.announcement.picture);
  ui.Texts().Set("_promotion_text_", settings.announcement.text.In(language));
  for (std::size_t i = 0; i < settings.promoted_games.size(); ++i) {
    const engine::PromotedGame& game = settings.promoted_games[i];
    // Places count from 0 in the order of the settings, so the first game gets "_game_image_0",
    // "_game_icon_0", "_game_tile_0" and "_game_desc_0".
    const std::string place = std::to_string(i);
    picture("_game_image_" + place, game.picture);
    picture("_game_icon_" + place, game.icon);
    ui.Texts().Set("_game_tile_" + place, game.name.In(language));
    ui.Texts().Set("_game_desc_" + place, game.description.In(language));
  }
}

}  // namespace

// Members are built in the order the header declares them. log_ comes first because many others
// take it, and services_ last because it binds the others, among them *audio_ and *online_, which
// must exist by then. virtual_ must also be set before services_, as it picks the clock the game
// sees. The phone's callback holds this, so the host must stay at one address.
DesktopHost::DesktopHost(const HostOptions& options)
    : virtual_clock_(options.virtual_now.value_or(platform::TimeRecord{2024, 6, 1, 12, 0, 0})),
      virtual_(options.virtual_now.has_value()),
      random_(options.seed.value_or(engine::RandomSource::FreshSeed())),
      storage_(options.data_folder, log_),
      cloud_(storage_, options.data_folder, log_),
      promotions_(options.data_folder, log_),
      gift_codes_(options.data_folder, log_),
      remote_(settings_, promotions_),
      analytics_(log_),
      audio_(MakeAudio(options, log_)),
      identity_(options.name, options.data_folder),
      phone_(log_, [this] { exit_requested_ = true; }),
      online_(MakeNetwork(options, log_)),
      desktop_(options.channel,
               options.language.empty() ? LanguageOfEnvironment() : options.language),
      sheets_(phone_, desktop_, options.assets),
      graphs_(options.assets, log_),
      scene_(options.assets, log_, graphs_),
      host_table_(table_, desktop_),
      table_view_(match_camera_, desktop_),
      services_{
          log_,       virtual_ ? static_cast<platform::Clock&>(virtual_clock_) : system_clock_,
          random_,    cloud_,
          phone_,     remote_,
          analytics_, *audio_,
          camera_,    identity_,
          *online_,   *online_,
          phone_,     desktop_,
          desktop_,   scene_,
          graphs_,    host_table_} {
  if (!options.assets.empty()) desktop_.SetAssets(options.assets);
  development_keys_ = options.channel == "test";
  // Without an asset folder no settings are read, so settings_ keeps its defaults and the calls
  // below pass those on.
  if (!options.assets.empty()) {
    engine::SettingsLoad load = engine::LoadDeviceSettings(
        options.assets / "settings.json", options.settings, options.settings_named);
    settings_ = std::move(load.settings);
    settings_problems_ = std::move(load.problems);
    for (const std::string& problem : settings_problems_) log_.Print(problem);
  }
  // The hand-over waits until here because the load above replaces settings_ as a whole; done
  // earlier, it would pass on the defaults.
  promotions_.SetGames(settings_.promoted_games);
  promotions_.SetAnnouncement(settings_.announcement);
  gift_codes_.SetCodes(settings_.gift_codes);
  phone_.SetVideoReady(settings_.video_ready);
  phone_.Attach({&identity_, &gift_codes_, &cloud_});
  RegisterPromotionSymbols(desktop_, settings_);
  table_.Service().SetView(&table_view_);
  // Each cue's look is read once, when a match first takes it; a missing one is a problem of the
  // scene, which the audit reports.
  if (!options.assets.empty()) {
    table_.Service().ReadCueLooksFrom(
        options.assets, [this](std::string problem) { scene_.Problem(std::move(problem)); });
  }
}

// Defined here because the header only declares OnlineService, and the unique_ptr needs the
// complete type to delete it.
DesktopHost::~DesktopHost() = default;

// The game is left with a plain pointer to a service the host owns, so the host has to outlive the
// game.
void DesktopHost::BindNetwork(game::Game& game) {
  online_->Bind(game.net_replies.Binding());
  game.game_mgr.m_profileUploads = online_.get();
}

void DesktopHost::SetAppAway(bool away) {
  // Only a change is logged and reported. The state starts as in front, so a first call with false
  // does nothing.
  if (away == app_away_) return;
  app_away_ = away;
  log_.Print(away ? "baize: the app is in the background" : "baize: the app is in front again");
  online_->ReportAppAway(away);
}

int DesktopHost::KeyUp(int code) {
  if (code != platform::kKeyBack && !development_keys_) return 0;
  return desktop_.KeyUp(code);
}

// The answers hold the game by reference, so it must live as long as the phone may still give one.
// Chat lines and watched videos go in through OnConsole, the video with an empty value.
void DesktopHost::AnswerInto(game::Game& game) {
  engine::PhoneAnswers answers;
  answers.gift = [&game](std::string_view kind, double amount) { game.OnGiftCode(kind, amount); };
  answers.talk = [&game](std::string_view line) { game.OnConsole("talk", std::string(line)); };
  answers.video_watched = [&game] { game.OnConsole("video", platform::Value{}); };
  answers.purchased = [&game](int product) { game.currency.OnPurchased(product); };
  phone_.SetAnswers(std::move(answers));
}

int DesktopHost::Touch(platform::TouchKind kind, int id, double x, double y) {
  // A touch the sheets take ends here and does not reach the pages beneath them.
  if (sheets_.Touch(kind, id, x, y)) return 1;
  return desktop_.Touch(kind, id, x, y);
}

bool DesktopHost::AdvanceWallClock(double seconds) {
  if (!virtual_) return false;
  virtual_clock_.TurnWallClock(seconds);
  return true;
}

void DesktopHost::Frame(double dt) {
  // The clock moves first, so whatever reads it later in this frame sees the new time.
  if (virtual_) virtual_clock_.Advance(dt);
  online_->Update();
  sheets_.Update(dt);
  camera_.Update(dt);
  scene_.Update(dt);
  // The table steps between the scene's two updates. A paused scene holds the balls still, while
  // the network, the sheets and the scene's own updates go on.
  if (!scene_.IsPaused()) table_.Update(dt);
  scene_.PostUpdate(dt);
  if (!scene_.IsRunning()) return;
  // A new room starts with its view in place.
  if (scene_.LoadedPath() != view_scene_) {
    view_scene_ = std::string(scene_.LoadedPath());
    match_camera_.Snap();
  }
  // Last in the frame, so the view follows where the balls and the camera stand after this step.
  match_camera_.Update(table_, camera_, ScreenAspect(desktop_), dt);
}

void DesktopHost::SnapMatchView() {
  match_camera_.Snap();
  // A step of zero seconds works the pose out again from the table as it stands, with no time
  // passing.
  if (scene_.IsRunning()) match_camera_.Update(table_, camera_, ScreenAspect(desktop_), 0);
}

// Registers itself with the table, so events arrive here first. The game's own SetEvents only sets
// game_, and until it does, the forwarding methods skip the game.
HostTable::HostTable(engine::table::MatchTable& table, platform::UiManager& ui)
    : table_(table), ui_(ui) {
  table_.SetEvents(this);
}

void HostTable::OnStrike() {
  if (game_) game_->OnStrike();
}
void HostTable::OnCueBallHitBall(int ball, int order) {
  if (game_) game_->OnCueBallHitBall(ball, order);
}
void HostTable::OnBallHitCushion(int ball) {
  if (game_) game_->OnBallHitCushion(ball);
}
void HostTable::OnBallsTouched(int a, int b) {
  if (game_) game_->OnBallsTouched(a, b);
}
void HostTable::OnBallInPocket(int ball, int pocket, bool fell) {
  if (game_) game_->OnBallInPocket(ball, pocket, fell);
}
void HostTable::OnShotOver() {
  if (game_) game_->OnShotOver();
}
void HostTable::OnMoveBegin() {
  if (game_) game_->OnMoveBegin();
  // Sent whether or not a game listens, and after the game's handler has returned.
  ui_.SendDesktopEvent("MoveBegin", {}, {});
}
void HostTable::OnMoveDone() {
  if (game_) game_->OnMoveDone();
  ui_.SendDesktopEvent("MoveDone", {}, {});
}
void HostTable::OnPocketChosen(int pocket) {
  if (game_) game_->OnPocketChosen(pocket);
}

// Follows the screen point through the camera's pose to the level at the given height, and returns
// its x and z. There is no answer without a screen size or when no point on that level is found.
std::optional<engine::table::Flat> ScreenTableView::TableAt(double x, double y,
                                                            double height) const {
  const platform::Vec2 size = ui_.ScreenSize();
  // Written as a negated comparison so that a NaN size is refused too.
  if (!(size.x > 0) || !(size.y > 0)) return std::nullopt;
  const glm::dvec2 device = engine::camera::DeviceOfScreen({x, y}, {size.x, size.y});
  const auto point = engine::camera::PointOnLevel(camera_.Pose(), device,
                                                  static_cast<float>(size.x / size.y), height);
  if (!point) return std::nullopt;
  return engine::table::Flat{point->x, point->z};
}

// The way back from TableAt: the height becomes the y between the point's x and z, and the
// projected point is scaled to the screen's size.
std::optional<engine::table::ScreenPoint> ScreenTableView::ScreenAt(engine::table::Flat point,
                                                                    double height) const {
  const platform::Vec2 size = ui_.ScreenSize();
  if (!(size.x > 0) || !(size.y > 0)) return std::nullopt;
  const auto device = engine::camera::ProjectToDevice(
      camera_.Pose(),
      {static_cast<float>(point.x), static_cast<float>(height), static_cast<float>(point.z)},
      static_cast<float>(size.x / size.y));
  if (!device) return std::nullopt;
  const glm::dvec2 screen = engine::camera::ScreenOfDevice(glm::dvec2(*device), {size.x, size.y});
  return engine::table::ScreenPoint{screen.x, screen.y};
}

std::string LanguageOfEnvironment() {
  // The first variable that is set and not empty decides alone: LC_ALL=en_US with LANG=zh_CN gives
  // "en".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    // Searching backwards from position 0 can match only at the start, so "zh_CN.UTF-8" gives
    // "chs" and "en_zh" gives "en".
    return std::string(value).rfind("zh", 0) == 0 ? "chs" : "en";
  }
  return "en";
}

}  // namespace apps
