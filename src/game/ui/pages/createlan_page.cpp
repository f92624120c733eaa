/*
 * Gathers a track, a mode, a car class and a traffic level into one room request and hands it to
 * the race rooms. The constructor binds the fixed buttons; each opening writes the values into the
 * buttons' IDs, reads the cities and the car from the source and draws the current choices. A
 * click brings the ID back, and its handler changes m_room_info and redraws the marks. While the
 * track is 0 no room is made. Opening does not reset the mode or the traffic, so they show as last
 * left for as long as the page object lives.
 */
#include "game/ui/pages/createlan_page.h"

#include <cctype>

#include "game/scripts/game.h"
#include "game/ui/controls/button.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/pages.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/shop_kit.h"

namespace game {
namespace {

constexpr std::string_view kPage = "createlan";
constexpr std::string_view kRoomPage = "page_room";
constexpr std::string_view kRoomListPage = "page_roomlist";
constexpr std::string_view kCreateButton = "btn_create_lan";
// The city's position is appended to this prefix, so the first city's mark is "btn_lock_11" and
// the ninth's is "btn_lock_19".
constexpr std::string_view kLockMark = "btn_lock_1";
constexpr std::string_view kTrackSelected = "sel_track";
constexpr std::string_view kLitLabel = "_on";
constexpr std::string_view kOpenAnimation = "ani_active";
// A locked city is drawn at 40 % of its brightness.
constexpr double kLockedBrightness = 0.4;

using Choices = std::vector<std::pair<std::string_view, int>>;

// Each choice's buttons carry their values as their IDs.
const Choices& Modes() {
  static const Choices modes = {{"btn_lobby_classic", race::MODE_NORMAL},
                                {"btn_lobby_1vs1", race::MODE_PK},
                                {"btn_lobby_elimination", race::MODE_TAOTAI}};
  return modes;
}
const Choices& Classes() {
  static const Choices classes = {
      {"btn_class_c", 1}, {"btn_class_b", 2}, {"btn_class_a", 3}, {"btn_class_s", 4}};
  return classes;
}
const Choices& Trafics() {
  static const Choices trafics = {{"btn_trafic_busy", race::TRAFIC_BUSY},
                                  {"btn_trafic_normal", race::TRAFIC_NORMAL},
                                  {"btn_trafic_clear", race::TRAFIC_CLEAR}};
  return trafics;
}

// "Harbour" gives "btn_harbour". The cast to unsigned char is needed because tolower is undefined
// for negative values, which a plain char may hold.
std::string CityButton(std::string_view city) {
  std::string name = "btn_";
  for (char c : city) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

CreateLanPage::CreateLanPage(Game& game) : game_(game), stand_in_(game.audio) {
  // The groups are told apart by address. That works because each function returns a reference to
  // its one static table; with copies the comparison would fail.
  for (const auto* choices : {&Modes(), &Classes(), &Trafics()}) {
    for (const auto& [button, value] : *choices) {
      auto handler = choices == &Modes()     ? &CreateLanPage::Event_Mode
                     : choices == &Classes() ? &CreateLanPage::Event_Class
                                             : &CreateLanPage::Event_Trafic;
      Bind(std::string(button), handler);
    }
  }
  Bind(std::string(kCreateButton), &CreateLanPage::Event_Create);
  Bind("btn_create_lan_close", &CreateLanPage::Event_Close);
}

int CreateLanPage::EventInit(platform::Page& page) {
  m_list = page.Root().FindChild("lobby_track_listbox");
  m_scrollbar = page.Root().FindChild("cities_scrollbar");
  return 1;
}

platform::Control* CreateLanPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

int CreateLanPage::EventActive(platform::Page& page) {
  for (const auto* choices : {&Modes(), &Classes(), &Trafics()}) {
    for (const auto& [button, value] : *choices) {
      platform::Control* control = Find(button);
      if (control == nullptr) continue;
      // Choose takes this ID from the click and looks it up in the same table, so it has to be set
      // before the button is of use.
      if (auto* radio = dynamic_cast<RadioButton*>(control->Script())) radio->SetID(value);
      // The class is the car's: it is shown, not chosen.
      if (choices == &Classes()) control->SetInputEnabled(false);
    }
  }
  ShowCities();
  // Elimination stays in the table, so Check still draws its labels, but its button is switched
  // off at each opening.
  if (platform::Control* elimination = Find("btn_lobby_elimination")) {
    if (auto* radio = dynamic_cast<RadioButton*>(elimination->Script()))
      radio->EnableButton(platform::Value(false));
  }
  Check(Modes(), m_room_info.mode);
  // The car may have changed since the last opening, so its class replaces the stored one before
  // Check lights the button.
  m_room_info.level = source_->CurrentCar().car_class;
  Check(Classes(), m_room_info.level);
  Check(Trafics(), m_room_info.trafic);
  if (platform::Control* panel = page.Root().FindChild("win_createlan"))
    panel->PlayAnimation(kOpenAnimation, false);
  return 1;
}

// The cities in the source's order, each on its button of the layout; a city the layout has no
// button for is left out, a button no city names is hidden.
void CreateLanPage::ShowCities() {
  // The copy is kept because Event_Track finds a city by its place in it. first_open below points
  // into it too, so the vector must not change during the loop.
  cities_ = source_->Cities();
  if (m_list == nullptr) return;
  for (int child = 0; child < m_list->ChildCount(); ++child) Show(m_list->Child(child), false);
  const RaceCity* first_open = nullptr;
  bool track_listed = false;
  for (std::size_t place = 0; place < cities_.size(); ++place) {
    const RaceCity& city = cities_[place];
    const std::string name = CityButton(city.name);
    Bind(name, &CreateLanPage::Event_Track);
    platform::Control* button = m_list->DirectChild(name);
    if (button == nullptr) {
      game_.host.log.Print("createlan: no button for the city " + city.name);
      continue;
    }
    // Positions count from 1 in the source's list, and a city without a button still uses up its
    // number. If the second is left out, the third keeps position 3 and Event_Track finds it at
    // index 2.
    const int position = static_cast<int>(place) + 1;
    button->SetVisible(true);
    SetButtonId(button, position, m_list);
    if (auto* list_button = dynamic_cast<ListButton*>(button->Script()))
      list_button->EnableButton(platform::Value(city.unlocked));
    button->SetInputEnabled(city.unlocked);
    const double shade = city.unlocked ? 1 : kLockedBrightness;
    button->SetTint({shade, shade, shade, 1});
    Show(button->FindChild(std::string(kLockMark) + std::to_string(position)), !city.unlocked);
    if (city.unlocked && first_open == nullptr) first_open = &city;
    if (city.unlocked && city.track == m_room_info.track) track_listed = true;
  }
  // A remembered track survives only if its city is open and has a button; otherwise the first
  // open city takes its place. At a first opening with track 0 and tracks 1 to 3 open, the result
  // is 1. With none open it is 0, and the create button is switched off as well.
  if (!track_listed) m_room_info.track = first_open != nullptr ? first_open->track : 0;
  if (platform::Control* create = Find(kCreateButton))
    EnableLink(game_, *create, first_open != nullptr);
  LayOutList(m_list, m_scrollbar);
  ShowTrackChoice();
}

// Redraws just the selection marks, so a click on a city needs no new reading of the source.
void CreateLanPage::ShowTrackChoice() {
  if (m_list == nullptr) return;
  for (const RaceCity& city : cities_) {
    if (platform::Control* button = m_list->DirectChild(CityButton(city.name)))
      Show(button->FindChild(kTrackSelected), city.unlocked && city.track == m_room_info.track);
  }
}

void CreateLanPage::Check(const Choices& choices, int value) {
  for (const auto& [button, choice] : choices) {
    platform::Control* control = Find(button);
    if (control == nullptr) continue;
    if (auto* radio = dynamic_cast<RadioButton*>(control->Script()))
      radio->SetCheck(choice == value, false);
    // The label's name comes from the button's by replacing "btn": "btn_class_c" gives
    // "txt_class_c" for the plain label and "txt_class_c_on" for the lit one. One of the two is
    // shown at a time.
    const std::string label = "txt" + std::string(button.substr(3));
    Show(control->FindChild(label), choice != value);
    Show(control->FindChild(label + std::string(kLitLabel)), choice == value);
  }
}

int CreateLanPage::Event_Track(std::string_view message, const platform::Value& p0,
                               const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int position = IdOf(p0);
  // The position is checked before it becomes an index, 1 standing for cities_[0]. A locked city
  // is refused here as well, although its button takes no input.
  if (position < 1 || position > static_cast<int>(cities_.size())) return 1;
  const RaceCity& city = cities_[static_cast<std::size_t>(position - 1)];
  if (!city.unlocked) return 1;
  m_room_info.track = city.track;
  ShowTrackChoice();
  source_->PlaySound(FormSound::tag);
  return 1;
}

// The field belongs to m_room_info and is changed in place. An ID that the table does not hold
// leaves the field, the marks and the sound alone.
void CreateLanPage::Choose(const Choices& choices, int& field, const platform::Value& p0) {
  const int value = IdOf(p0);
  for (const auto& [button, choice] : choices) {
    if (choice != value) continue;
    field = value;
    Check(choices, value);
    source_->PlaySound(FormSound::tag);
    return;
  }
}

int CreateLanPage::Event_Mode(std::string_view message, const platform::Value& p0,
                              const platform::Value&) {
  if (IsClick(message)) Choose(Modes(), m_room_info.mode, p0);
  return 1;
}

int CreateLanPage::Event_Class(std::string_view message, const platform::Value& p0,
                               const platform::Value&) {
  if (IsClick(message)) Choose(Classes(), m_room_info.level, p0);
  return 1;
}

int CreateLanPage::Event_Trafic(std::string_view message, const platform::Value& p0,
                                const platform::Value&) {
  if (IsClick(message)) Choose(Trafics(), m_room_info.trafic, p0);
  return 1;
}

void CreateLanPage::CreateRoom() {
  // Without a chosen track the form stays open and nothing is sent.
  if (m_room_info.track == 0) return;
  const RaceCar car = source_->CurrentCar();
  // The braces fill RacerInfo by position, so the order must follow its fields. Four neighbours
  // are doubles, and a swap among them would still compile.
  m_racerinfo = {car.carname,
                 car.accal,
                 car.speed,
                 car.nos,
                 car.ctrl,
                 car.paint,
                 game_.record_userdata.GetVipLv()};
  // Only the cast tells at run time whether the network service has race rooms. If it has none, a
  // line is logged and the form still closes and goes on to the room page.
  if (auto* rooms = dynamic_cast<RaceRooms*>(&game_.host.net)) {
    rooms->CreateRaceRoom(m_room_info, m_racerinfo);
  } else {
    game_.host.log.Print("createlan: the network match service has no race rooms");
  }
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  OpenIfInstalled(kRoomPage);
  source_->PlaySound(FormSound::start);
}

void CreateLanPage::Close() {
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  source_->PlaySound(FormSound::back);
  OpenIfInstalled(kRoomListPage);
}

// The race's own pages belong to the game that has the races; this one may lack them.
void CreateLanPage::OpenIfInstalled(std::string_view page) {
  if (!game_.host.ui.HasPage(page)) {
    game_.host.log.Print("createlan: no page " + std::string(page) + " in this game");
    return;
  }
  game_.ui.OpenWindow(page);
}

int CreateLanPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Close();
  return 1;
}

int CreateLanPage::Event_Create(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) CreateRoom();
  return 1;
}

int CreateLanPage::Event_Close(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

// The factory holds the game by reference, so the game must outlive the registered script and the
// pages it makes.
void RegisterCreateLanPages(platform::UiScripts& scripts, Game& game) {
  scripts.RegisterPageScript(std::string(kPage),
                             [&game] { return std::make_unique<CreateLanPage>(game); });
}

}  // namespace game
