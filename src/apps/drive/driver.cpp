/*
 * Carries out a script's commands against the running game, one line at a time, and answers with
 * JSON. Run reads the words, checks their form and hands them to a method for that command, which
 * returns Ok, with fields added where there is something to report, or Error with a message. Game
 * time moves through Frame, which steps the game, host, phone and pages by the same fixed amount,
 * so waiting means running frames. Commands that alter the table first ask TableNotAtRest, and
 * several that change the game's state end with a Frame so that the next command meets the result.
 */
#include "apps/drive/driver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "apps/drive/autoplay.h"
#include "apps/drive/control_path.h"
#include "apps/drive/driver_common.h"
#include "apps/drive/sound_check.h"
#include "engine/physics/shot_run.h"
#include "engine/storage/tree_json.h"
#include "engine/ui/draw_list_builder.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/page_services.h"
#include "game/ui/controls/button.h"

namespace apps {
namespace {

using nlohmann::json;

constexpr double kDefaultUntil = 60;
constexpr double kDefaultDrag = 0.3;  // seconds

// The switch has no default, so a compiler can warn when a kind is added; the last return serves
// values outside the listed ones.
const char* KindName(engine::physics::Event::Kind kind) {
  switch (kind) {
    case engine::physics::Event::Kind::kBall:
      return "ball";
    case engine::physics::Event::Kind::kCushion:
      return "cushion";
    case engine::physics::Event::Kind::kPocket:
      return "pocket";
    case engine::physics::Event::Kind::kFloor:
      return "floor";
  }
  return "ball";
}

// The next word as a finite number, or `fallback` when the line has ended; nothing for a word
// that is no number.
std::optional<double> NumberOr(std::istream& in, double fallback) {
  std::string word;
  // The fallback stands in for a missing word, never for a bad one. A caller that needs the number
  // passes a fallback its own test refuses, as wait does with -1 and clock with NaN.
  if (!(in >> word)) return fallback;
  char* end = nullptr;
  const double number = std::strtod(word.c_str(), &end);
  // The whole word must be read, so "5s" is refused, and so are "inf" and "nan", which strtod
  // accepts.
  if (end != word.c_str() + word.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

// "@X,Y" as a screen point, or nothing.
std::optional<platform::Vec2> ScreenPointOf(const std::string& word) {
  double x = 0, y = 0;
  char comma = 0, extra = 0;
  // The fourth conversion is there to catch trailing text: "@10,20" fills three fields and passes,
  // "@10,20x" fills four and fails.
  if (std::sscanf(word.c_str(), "@%lf%c%lf%c", &x, &comma, &y, &extra) != 3 || comma != ',' ||
      !std::isfinite(x) || !std::isfinite(y))
    return std::nullopt;
  return platform::Vec2{x, y};
}

// An open parameter as a script writes it: a number when it reads as one, else a text.
platform::Value ParameterOf(const std::string& word) {
  char* end = nullptr;
  const double number = std::strtod(word.c_str(), &end);
  // "12" becomes the number 12, while "12a" and "inf" stay texts.
  if (end == word.c_str() + word.size() && std::isfinite(number)) return number;
  return word;
}

// Seconds as a script writes them: "0.5", not "0.500000".
std::string Seconds(double seconds) {
  return json(seconds).dump() + " s";
}

}  // namespace

// The phone's answers are wired to the game here. They capture this driver, so the phone must not
// call them once the driver is gone.
Driver::Driver(DesktopHost& host, game::Game& game, std::uint64_t seed)
    : host_(host), game_(game), monkey_random_(seed) {
  engine::PhoneAnswers answers;
  answers.gift = [this](std::string_view kind, double amount) { game_.OnGiftCode(kind, amount); };
  answers.talk = [this](std::string_view line) { game_.OnConsole("talk", std::string(line)); };
  answers.video_watched = [this] { game_.OnConsole("video", platform::Value{}); };
  answers.purchased = [this](int product) { game_.currency.OnPurchased(product); };
  Phone().SetAnswers(std::move(answers));
}

engine::DesktopPhone& Driver::Phone() const {
  // The cast to a reference throws std::bad_cast when the host's phone service is of another type.
  return dynamic_cast<engine::DesktopPhone&>(host_.Services().phone);
}

void Driver::Frame() {
  if (paced_) {
    // A frame of a paced driver takes its real sixtieth of a second, as the window's does.
    const auto now = std::chrono::steady_clock::now();
    if (next_frame_ > now) std::this_thread::sleep_until(next_frame_);
    // The next frame is due one step after the later of now and the old due time. A frame due at
    // 100 ms but reached at 130 ms puts the next at about 146.7 ms, so a delay is not made up by a
    // burst of quick frames.
    next_frame_ = std::max(now, next_frame_) +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(kFrame));
  }
  // The step is kFrame however long the frame really took, so an unpaced run covers the same game
  // time faster. The pages come last and see what the game, the host and the phone changed in this
  // frame.
  game_.GlobalUpdate(kFrame);
  if (showcase_) showcase_->Update(kFrame);
  host_.Frame(kFrame);
  Phone().Update(kFrame);
  host_.Ui().Update(kFrame);
}

json Driver::Run(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string command;
  // A blank line or a comment answers null, which tells it apart from the object a command
  // returns.
  if (!(in >> command) || command.front() == '#') return nullptr;
  if (command == "wait") {
    const std::optional<double> seconds = NumberOr(in, -1);
    if (!seconds || *seconds < 0) return Error("wait takes a number of seconds");
    return Wait(*seconds);
  }
  if (command == "clock") {
    const std::optional<double> seconds = NumberOr(in, std::nan(""));
    if (!seconds || !std::isfinite(*seconds)) return Error("clock takes a number of seconds");
    // The host can refuse, since the wall clock moves on request only when it is not the system's.
    if (!host_.AdvanceWallClock(*seconds)) return Error("the clock is the system's");
    return Ok();
  }
  if (command == "until") {
    std::string page;
    if (!(in >> page)) return Error("until takes a page name");
    const std::optional<double> seconds = NumberOr(in, kDefaultUntil);
    if (!seconds || *seconds < 0) return Error("until takes a page name and a number of seconds");
    return Until(page, *seconds);
  }
  if (command == "pages") return Pages();
  if (command == "pace") {
    std::string how;
    in >> how;
    if (how != "on" && how != "off") return Error("pace takes on or off");
    paced_ = how == "on";
    // Restarting the schedule at the present lets the next paced frame run at once instead of
    // waiting for an old due time.
    next_frame_ = std::chrono::steady_clock::now();
    return Ok();
  }
  if (command == "app") {
    std::string where;
    in >> where;
    if (where != "background" && where != "front") return Error("app takes background or front");
    host_.SetAppAway(where == "background");
    return Ok();
  }
  if (command == "console") {
    std::string name, value;
    if (!(in >> name)) return Error("console takes a command");
    // The value is the rest of the line with its inner spaces, so "console talk hello there"
    // passes "hello there".
    std::getline(in >> std::ws, value);
    return Console(name, value);
  }
  if (command == "service") {
    std::string what, arguments;
    if (!(in >> what)) return Error("service takes desktop or a callback, and a JSON array");
    std::getline(in >> std::ws, arguments);
    return Service(what, arguments);
  }
  if (command == "record") return Record();
  if (command == "match") return Match();
  if (command == "place") {
    int ball = 0;
    double x = 0, z = 0;
    if (!(in >> ball >> x >> z)) return Error("place takes a ball number and x z");
    return Place(ball, x, z);
  }
  if (command == "remove") {
    int ball = 0;
    if (!(in >> ball)) return Error("remove takes a ball number");
    return Remove(ball);
  }
  if (command == "aim") {
    double x = 0, z = 0;
    if (!(in >> x >> z)) return Error("aim takes x z");
    return Aim(x, z);
  }
  if (command == "simulate") {
    std::string request;
    std::getline(in >> std::ws, request);
    return Simulate(request);
  }
  if (command == "audit") return Audit();
  if (command == "autoplay") {
    // Read as a real number so that "2.5" and "two" are both refused rather than cut short; with
    // no number the count is 0, which plays to the match's end.
    const std::optional<double> shots = NumberOr(in, 0);
    if (!shots || *shots < 0 || *shots != std::floor(*shots))
      return Error("autoplay takes a whole number of shots");
    return RunAutoplay(*this, static_cast<int>(*shots));
  }
  if (command == "get" || command == "tap") {
    std::string control;
    if (!(in >> control)) return Error(command + " takes a control, PAGE/NAME, or @X,Y");
    // A screen point works for tap but not for get, which passes the word on as a control name.
    if (command == "tap" && control.front() == '@') {
      const auto at = ScreenPointOf(control);
      if (!at) return Error("a screen point is @X,Y, not " + control);
      return TapAt(*at);
    }
    return command == "get" ? Get(control) : Tap(control);
  }
  if (command == "drag") {
    std::string control;
    double dx = 0, dy = 0;
    if (!(in >> control >> dx >> dy)) return Error("drag takes a control or @X,Y and DX DY");
    // The time may be left out, but a given one must be above 0. The finite test on DX and DY sits
    // beside it because both come straight from the stream.
    const std::optional<double> seconds = NumberOr(in, kDefaultDrag);
    if (!std::isfinite(dx) || !std::isfinite(dy) || !seconds || *seconds <= 0) {
      return Error("drag takes finite DX DY and a time above 0");
    }
    if (control.front() == '@') {
      const auto at = ScreenPointOf(control);
      if (!at) return Error("a screen point is @X,Y, not " + control);
      return DragAt(*at, dx, dy, *seconds);
    }
    return Drag(control, dx, dy, *seconds);
  }
  if (command == "point") {
    double x = 0, z = 0;
    if (!(in >> x >> z) || !std::isfinite(x) || !std::isfinite(z)) return Error("point takes x z");
    return Point(x, z);
  }
  if (command == "open") {
    std::string page;
    if (!(in >> page)) return Error("open takes a page name");
    std::vector<std::string> parameters;
    // Words are split at spaces, so a parameter cannot hold one.
    for (std::string word; in >> word;) parameters.push_back(word);
    if (parameters.size() > 2) return Error("open takes a page and at most two parameters");
    return Open(page, parameters);
  }
  if (command == "choice") {
    std::string question, first, second, close;
    if (!(in >> question >> first >> second))
      return Error("choice takes a question and two answers");
    in >> close;
    // Reading a missing last word leaves `close` empty, which means the dialog is shown without
    // its close button.
    if (!close.empty() && close != "close") return Error("choice ends with close or nothing");
    return Choice(question, first, second, !close.empty());
  }
  if (command == "key") {
    int code = 0;
    if (!(in >> code)) return Error("key takes a key code");
    return Key(code);
  }
  if (command == "accept") {
    std::string text;
    std::getline(in >> std::ws, text);
    return Accept(text);
  }
  if (command == "decline") return Decline();
  if (command == "monkey") {
    int steps = 0;
    if (!(in >> steps) || steps < 0) return Error("monkey takes a number of steps");
    return Monkey(steps);
  }
  if (command == "shot") {
    std::string file;
    // Taken to the end of the line, so a file name may contain spaces.
    std::getline(in >> std::ws, file);
    if (file.empty()) return Error("shot takes a file name");
    return Shot(file);
  }
  if (command == "showcase" || command == "camera") {
    int number = 0;
    if (!(in >> number)) return Error(command + " takes a number");
    return command == "showcase" ? StartShowcase(number) : Camera(number);
  }
  return Error("unknown command " + command);
}

json Driver::StartShowcase(int city) {
  // Made on first use and then kept, and from that moment Frame updates it. It is made before the
  // city is checked, so a refused city leaves it in place.
  if (!showcase_) showcase_.emplace(game_);
  if (!showcase_->Start(city)) return Error("showcase takes a city from 1 to 7");
  return Ok();
}

json Driver::Camera(int type) {
  if (type != 1 && type != 2) return Error("camera takes 1 (behind the cue) or 2 (from above)");
  // The choice goes into the record even when there is no player; the live view turns at once only
  // when there is one.
  game_.record_userdata.data.camera = type;
  if (game_.g_player != nullptr) game_.g_player->SetCameraType(type);
  return Ok();
}

json Driver::Wait(double seconds) {
  // Half a frame of tolerance rounds the time to the nearest whole frame and absorbs the error
  // that builds up in t. At sixty frames a second 0.5 s runs 30 frames, 0.01 s runs one and 0.008
  // s runs none.
  for (double t = 0; t + kFrame / 2 < seconds; t += kFrame) Frame();
  return Ok();
}

json Driver::Until(const std::string& name, double seconds) {
  constexpr double kPart = 1e-9;  // of a frame: 0.5 s is 30 frames, not 31
  // Rounds up, unlike Wait, so a short limit still gets a frame: 0.01 s allows one.
  const double frames = std::ceil(seconds / kFrame - kPart);
  for (double frame = 0; frame < frames; ++frame) {
    // Tested before each frame, so a page already in place costs no game time, and a limit of 0 is
    // a plain question.
    if (EasedIn(name)) return Ok();
    Frame();
  }
  // The last frame of the loop may be the one that finishes the opening, so the page is asked for
  // once more.
  if (EasedIn(name)) return Ok();
  return Error("the page " + name + " did not open and ease in within " + Seconds(seconds));
}

bool Driver::EasedIn(const std::string& name) {
  // Asking the manager for a page it lacks would be recorded as a problem on every frame.
  if (!host_.Ui().HasPage(name)) return false;
  const auto& page = static_cast<const engine::ui::PageHost&>(*host_.Ui().GetPage(name));
  // Easing is -1 based and looks at the page itself, while PageOpen also accepts a page embedded
  // in an open one.
  return PageOpen(host_.Ui(), page.RootWidget()) && !Easing(page);
}

json Driver::Pages() const {
  json out = Ok();
  for (const auto& [key, layer] :
       {std::pair{"windows", platform::Layer::kWindow}, {"dialogs", platform::Layer::kDialog}}) {
    json names = json::array();
    for (const platform::Page* page : host_.Ui().OpenPages(layer)) names.push_back(page->Name());
    out[key] = names;
  }
  // The key is present only while the phone shows a sheet.
  if (const auto& sheet = Phone().Sheet()) out["sheet"] = SheetKind(sheet->kind);
  return out;
}

json Driver::Console(const std::string& command, const std::string& value) {
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  // The value goes as a number when all of it reads as a finite one, else as text. "5" arrives as
  // 5 and "5 coins" as text; a command without a value gets an empty text.
  if (!value.empty() && end == value.c_str() + value.size() && std::isfinite(number)) {
    game_.OnConsole(command, number);
  } else {
    game_.OnConsole(command, value);
  }
  return Ok();
}

json Driver::Record() const {
  // The record is saved into a tree made for this call and turned into JSON from there. Cash and
  // crystal are read from the currency object.
  platform::Tree tree;
  game_.record_userdata.Save(tree);
  json out = Ok();
  out["data"] = engine::TreeToJson(tree);
  out["cash"] = game_.currency.m_cash;
  out["crystal"] = game_.currency.m_crystal;
  return out;
}

json Driver::Match() const {
  const game::GameMgr& mgr = game_.game_mgr;
  json out = Ok();
  const bool running = MatchRunning();
  out["running"] = running;
  out["mode"] = mgr.m_mode;
  // The fields below index both players, so without a running match the answer ends here, with
  // just the state and the mode.
  if (!running) return out;
  // The current player is told by address: the first entry of the list is 1 and anything else
  // reads as 2.
  out["turn"] = mgr.m_curPlayerInfo == &mgr.m_playerInfoList[0] ? 1 : 2;
  out["groups"] = {mgr.m_playerInfoList[0].ballSide, mgr.m_playerInfoList[1].ballSide};
  out["in_hand"] = mgr.m_bMovable;
  out["moving"] = host_.Table().Service().ShotRunning();
  out["over"] = mgr.m_bGameOver;
  out["won"] = mgr.m_bWin;
  out["message"] = mgr.LastRuleMessage();
  out["round"] = mgr.m_curRound;
  out["peer_wait"] = mgr.m_wait_other_time;
  json balls = json::array();
  // The table to the last bit, for comparing two games' tables: "n:x,z" a ball, the two
  // coordinates as the hexadecimal bits of their doubles.
  std::string bits;
  for (const auto& [number, at] : host_.Table().World().OnTable()) {
    balls.push_back({number, at.x, at.z});
    // A two-digit ball takes 37 characters and the closing zero: two digits, a colon, 16 digits, a
    // comma, 16 digits and a space. Even the longest int fits in 48.
    char ball[48];
    // A coordinate of 1.0 prints as 3ff0000000000000. Two values that differ in their last bit, or
    // 0 and -0, print differently though decimals might look alike.
    std::snprintf(ball, sizeof ball, "%d:%016llx,%016llx ", number,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(at.x)),
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(at.z)));
    bits += ball;
  }
  out["balls"] = balls;
  out["bits"] = bits;
  return out;
}

bool Driver::MatchRunning() const {
  // The count of two is what lets Match read entries 0 and 1 of the list.
  return host_.Scene().IsRunning() && game_.game_mgr.m_playerInfoList.size() == 2;
}

// The answer is the reason against, so an empty result means the table may be changed.
std::optional<std::string> Driver::TableNotAtRest() const {
  if (!MatchRunning()) return "no match is running";
  if (host_.Table().Service().ShotRunning()) return "the balls are moving";
  return std::nullopt;
}

json Driver::Place(int ball, double x, double z) {
  if (ball < 0 || ball > 15) return Error("no ball " + std::to_string(ball));
  if (const auto why = TableNotAtRest()) return Error(*why);
  // The cast gives both arms of the choice the common base type, as the cue ball and the object
  // balls are of different classes.
  platform::BallObject& object = ball == 0 ? static_cast<platform::BallObject&>(host_.Table().Cue())
                                           : host_.Table().ObjectBall(ball);
  object.SetPosition({x, 2.5, z});
  // SetPosition reports nothing here, so the table is read back: a ball that is missing, or stands
  // more than 1e-6 from the wanted spot on either axis, was not accepted.
  const auto at = host_.Table().World().OnTable();
  const auto it = at.find(ball);
  if (it == at.end() || std::abs(it->second.x - x) > 1e-6 || std::abs(it->second.z - z) > 1e-6) {
    return Error("ball " + std::to_string(ball) + " cannot stand there");
  }
  return Ok();
}

json Driver::Remove(int ball) {
  // The cue ball, number 0, cannot be removed, though Place accepts it.
  if (ball < 1 || ball > 15) return Error("no object ball " + std::to_string(ball));
  if (const auto why = TableNotAtRest()) return Error(*why);
  game::GameMgr& mgr = game_.game_mgr;
  const auto entity = mgr.m_allBalls.find(ball);
  // The match's entity and the physical table must both still have the ball, or it counts as gone.
  if (entity == mgr.m_allBalls.end() || entity->second->m_bInPocket ||
      host_.Table().World().OnTable().count(ball) == 0)
    return Error("ball " + std::to_string(ball) + " is not on the table");
  // The match's entity, its ball marks, the cue and the table object each keep their own note of
  // the ball. All four are told before the frame runs, so that no update sees them disagree.
  entity->second->m_bInPocket = true;
  mgr.m_ballsMark[ball] = true;
  host_.Table().Cue().ForgetBall(ball);
  host_.Table().ObjectBall(ball).MarkForRemoval();
  Frame();
  return Ok();
}

json Driver::Aim(double x, double z) {
  if (const auto why = TableNotAtRest()) return Error(*why);
  const platform::Position cue = host_.Table().Cue().GetPosition();
  const double dx = x - cue[0], dz = z - cue[2];
  // Without a direction there is no angle; atan2(0, 0) would quietly give one.
  if (dx == 0 && dz == 0) return Error("aim at a spot away from the cue ball");
  constexpr double kTwoPi = 6.283185307179586;
  double angle = std::atan2(dz, dx);
  // atan2 answers from -pi to pi, and this moves the angle into the range above 0 and up to two
  // pi. A target straight along -z gives -pi/2 and becomes 3pi/2, about 4.712; one straight along
  // +x gives 0 and becomes two pi.
  if (angle <= 0) angle += kTwoPi;
  host_.Table().Cue().TurnCueTo(angle, 0);
  Frame();
  return Ok();
}

std::optional<platform::Vec2> Driver::ScreenOfTable(double x, double z) const {
  // The height is a ball's radius, so the result is where the view shows a ball's centre at that
  // spot, not the cloth beneath it.
  const double height = host_.Table().World().Shape().radius;
  const auto at = host_.TableView().ScreenAt({x, z}, height);
  if (!at) return std::nullopt;
  return platform::Vec2{(*at)[0], (*at)[1]};
}

json Driver::Point(double x, double z) {
  if (!MatchRunning()) return Error("no match is running");
  const std::optional<platform::Vec2> at = ScreenOfTable(x, z);
  if (!at) return Error("the view does not show that point");
  const platform::Vec2 screen = host_.Ui().ScreenSize();
  json out = Ok();
  out["at"] = {at->x, at->y};
  // A point may have a place in the view's plane and still lie beyond the screen's edges, so it is
  // returned with this flag instead of an error. Points exactly on an edge count as on the screen.
  out["on_screen"] = at->x >= 0 && at->y >= 0 && at->x <= screen.x && at->y <= screen.y;
  return out;
}

json Driver::Open(const std::string& name, const std::vector<std::string>& parameters) {
  if (!host_.Ui().HasPage(name)) return Error("no page " + name);
  const auto& page = static_cast<const engine::ui::PageHost&>(*host_.Ui().GetPage(name));
  // A parameter left out is passed as an empty Value, not as an empty text.
  const platform::Value first =
      parameters.size() > 0 ? ParameterOf(parameters[0]) : platform::Value{};
  const platform::Value second =
      parameters.size() > 1 ? ParameterOf(parameters[1]) : platform::Value{};
  // A layout built on the dialog component holds its panel as the root's child.
  const auto& children = page.RootWidget().Children();
  // The layer follows from the layout: one direct child of the root with the skin "dialog" is
  // enough to open the page as a dialog, and any other page opens as a window.
  const bool dialog = std::any_of(children.begin(), children.end(),
                                  [](const auto& child) { return child->Look().skin == "dialog"; });
  if (dialog) {
    game_.ui.OpenDialog(name, first, second);
  } else {
    game_.ui.OpenWindow(name, first, second);
  }
  Frame();
  json out = Ok();
  out["layer"] = dialog ? "dialog" : "window";
  return out;
}

json Driver::Choice(const std::string& question, const std::string& first,
                    const std::string& second, bool close_shown) {
  constexpr const char* kPage = "dual_choice";
  if (!host_.Ui().HasPage(kPage)) return Error("no page dual_choice");
  game_.ui.OpenDialog(kPage);
  auto* dialog = dynamic_cast<game::DualChoice*>(&host_.Ui().GetPage(kPage)->Script());
  if (dialog == nullptr) return Error("the page dual_choice has no two-choice script");
  // The texts are set after the opening and before the next Frame, so no frame runs with those of
  // an earlier question.
  dialog->SetContent(question, first, second, close_shown);
  Frame();
  return Ok();
}

json Driver::Simulate(const std::string& text) const {
  // Parsing is told not to throw, so malformed text comes back as a discarded value and is refused
  // here.
  const json request = json::parse(text, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return Error("simulate takes a JSON object");
  namespace physics = engine::physics;
  // The shot is built from the request alone, so it needs no running match and leaves the match's
  // table as it is.
  physics::ShotRequest shot;
  // Missing keys, short arrays and wrong types all throw json::exception from at, get or value,
  // and the one handler below turns them into an error answer.
  try {
    for (const json& ball : request.at("balls")) {
      shot.balls.push_back(
          {ball.at(0).get<int>(), ball.at(1).get<double>(), ball.at(2).get<double>()});
    }
    const json& toward = request.at("toward");
    const double tx = toward.at(0).get<double>(), tz = toward.at(1).get<double>();
    const auto cue = std::find_if(shot.balls.begin(), shot.balls.end(),
                                  [](const physics::PlacedBall& b) { return b.number == 0; });
    if (cue == shot.balls.end()) return Error("simulate needs ball 0");
    // The direction runs from ball 0 to the `toward` point and is not scaled to length 1: from
    // (10, 5) toward (40, 5) it is (30, 0, 0). The strength comes from the speed, given in metres
    // and converted by kMetre.
    shot.stroke.direction = {tx - cue->x, 0, tz - cue->z};
    shot.stroke.speed = request.at("speed").get<double>() * physics::kMetre;
    shot.stroke.side = request.value("side", 0.0);
    shot.stroke.top = request.value("top", 0.0);
    shot.sample = request.value("sample", 0.0);
  } catch (const json::exception& e) {
    return Error(std::string("simulate: ") + e.what());
  }
  const physics::ShotResult result = physics::RunShot(shot);
  // The reasons are told from the most specific: a ball that cannot stand where it was put is
  // named, then refused ball settings, and what remains is the stroke's own error.
  if (!result.Played()) {
    if (result.place_error != physics::PlaceError::kNone) {
      return Error(std::string("ball ") + std::to_string(result.bad_ball) + ": " +
                   physics::Describe(result.place_error));
    }
    if (result.body_refused) return Error("the ball settings were refused");
    return Error(physics::Describe(result.stroke_error));
  }
  json out = Ok();
  out["seconds"] = result.seconds;
  out["cpu_ms"] = result.cpu_ms;
  json events = json::array();
  for (const physics::Event& e : result.events) {
    events.push_back({{"t", e.t}, {"kind", KindName(e.kind)}, {"a", e.a}, {"b", e.b}});
  }
  out["events"] = events;
  json balls = json::array();
  for (const physics::PlacedBall& b : result.balls) balls.push_back({b.number, b.x, b.z});
  out["balls"] = balls;
  // The track is returned only for a sample above 0, which is off by default. Each of its balls
  // holds number, x, z and the velocity along x and z.
  if (shot.sample > 0) {
    json track = json::array();
    for (const physics::TrackFrame& frame : result.track) {
      json at = json::array();
      for (const physics::TrackBall& b : frame.balls)
        at.push_back({b.number, b.x, b.z, b.vx, b.vz});
      track.push_back({{"t", frame.t}, {"balls", at}});
    }
    out["track"] = track;
  }
  return out;
}

json Driver::Audit() {
  // Every shown control is drawn, rows scrolled out of their list included, so the images missing
  // anywhere are recorded first.
  const engine::ui::DrawList drawn =
      engine::ui::BuildDrawList(host_.Ui(), engine::ui::Sight::kEveryShown);
  json problems = json::array();
  std::set<std::string> told;  // each problem once, in the order first met
  const auto tell = [&](std::string problem) {
    // insert copies the text into the set, so it may still be moved into the answer when it proves
    // to be new.
    if (told.insert(problem).second) problems.push_back(std::move(problem));
  };
  // These are pointers to the owners' lists and are read after the draw list was built, so
  // problems recorded during the build are included.
  std::vector<const std::vector<std::string>*> lists = {
      &host_.Ui().Problems(), &host_.Scene().Problems(), &host_.Graphs().Problems()};
  // Sound problems are collected when the game's audio is a SoundCheck; with any other audio the
  // cast gives null and the audit goes on without them.
  if (const auto* sounds = dynamic_cast<const SoundCheck*>(&game_.host.audio))
    lists.push_back(&sounds->Problems());
  for (const auto* list : lists) {
    for (const std::string& problem : *list) tell(problem);
  }
  // The measure of text is optional, and without it the audit leaves out clipped texts and still
  // does the rest.
  if (text_fits_) {
    for (const engine::ui::DrawItem& item : drawn) {
      const auto* text = std::get_if<engine::ui::TextDraw>(&item.what);
      // A text scrolled wholly out of its list is not shown.
      if (text == nullptr || engine::ui::Intersect(text->box, item.clip).Empty()) continue;
      if (!text_fits_(*text)) tell("clipped text " + text->text);
    }
  }
  const platform::Vec2 screen = host_.Ui().ScreenSize();
  constexpr double kSlack = 1e-6;  // screen units
  for (engine::ui::Widget* widget : OpenControls(host_.Ui())) {
    // Only shown buttons are judged; other controls may reach past the screen without being
    // reported.
    if (dynamic_cast<game::ButtonCore*>(widget->Script()) == nullptr || !ShownAll(*widget))
      continue;
    // A button scrolled out of its list is hidden by the list, not off the screen.
    const engine::ui::ScreenRect clipped = ClippedRect(*widget);
    if (clipped.Empty()) continue;
    // Being partly outside is enough to be reported. The slack forgives rounding: an edge 1e-7
    // past the border passes, one 0.01 past it does not.
    if (clipped.Left() < -kSlack || clipped.Bottom() < -kSlack ||
        clipped.Right() > screen.x + kSlack || clipped.Top() > screen.y + kSlack)
      tell("button off the screen " + NameOf(*widget));
  }
  json out = Ok();
  out["problems"] = problems;
  return out;
}

json Driver::Shot(const std::string& file) {
  if (!take_picture_) return Error("shot: this driver was given no way to take pictures");
  // The picture function answers with an error text, empty when it succeeded.
  if (const std::string error = take_picture_(file); !error.empty()) return Error("shot: " + error);
  return Ok();
}

}  // namespace apps
