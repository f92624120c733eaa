/*
 * Shows the player's options as radio buttons and writes each accepted click straight into the
 * user record. One table ties every option radio to its value, record field and handler: the
 * constructor binds from it, EventInit numbers the radios from it, opening the page checks them
 * from it, and Take tests clicks against it. An accepted click also sets m_bsave, which
 * EventDeactive turns into a single save however many clicks came before. The lesson buttons first
 * close the menu and this page, then set up and start a match.
 */
#include "game/ui/pages/option_page.h"

#include <algorithm>
#include <string>

#include "game/scripts/game.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/dialog_lesson.h"

namespace game {
namespace {

constexpr std::string_view kPage = "option";
constexpr std::string_view kMainMenu = "mainmenu";
constexpr std::string_view kLaunchers = "label_option_tutorial";
// Shown behind the panel only while the page stands over the main menu as a window; on the
// dialog layer the layer's own dimming does this.
constexpr std::string_view kVeil = "option_veil";
// The page's one tab.
constexpr int kTab = 1;
constexpr std::string_view kTabRadio = "rbtn_type_option1";
constexpr std::string_view kTabPane = "win_type_option1";

// The first-play tutorial, played in the lesson room for no prize against a stand-in.
constexpr const char* kTutorialScene = "scene/levels/canguan/canguan.lv";
constexpr const char* kTutorialSphereMap = "scene/levels/canguan/spheremap.pfm";
constexpr int kTutorialLevel = 1;
constexpr int kStandInHead = 1;

bool IsClick(std::string_view message) {
  return message == "BN_CLICK";
}

// Null both for a missing control and for one whose script is not a radio, so a layout without
// that radio is skipped with one test.
RadioButton* RadioOf(platform::Control* control) {
  return control == nullptr ? nullptr : dynamic_cast<RadioButton*>(control->Script());
}

}  // namespace

// An id is unique only within its field: 1 occurs under all five fields, so a look-up must compare
// the field as well as the id. A further value for an option needs just a row here, as binding,
// numbering, checking and validation all walk this table.
const std::vector<OptionPage::Choice>& OptionPage::Choices() {
  static const std::vector<Choice> choices = {
      {"rbtn_sound1", 0, &UserData::sound, &OptionPage::Event_Sound},
      {"rbtn_sound2", 1, &UserData::sound, &OptionPage::Event_Sound},
      {"rbtn_cue1", 1, &UserData::cue_sensibility, &OptionPage::Event_Cue},
      {"rbtn_cue2", 2, &UserData::cue_sensibility, &OptionPage::Event_Cue},
      {"rbtn_cue3", 3, &UserData::cue_sensibility, &OptionPage::Event_Cue},
      {"rbtn_virate1", 1, &UserData::vibrate, &OptionPage::Event_Virate},
      {"rbtn_virate2", 2, &UserData::vibrate, &OptionPage::Event_Virate},
      {"rbtn_line1", 1, &UserData::line, &OptionPage::Event_Line},
      {"rbtn_line2", 2, &UserData::line, &OptionPage::Event_Line},
      {"rbtn_camera1", 1, &UserData::camera, &OptionPage::Event_Camera},
      {"rbtn_camera2", 2, &UserData::camera, &OptionPage::Event_Camera},
  };
  return choices;
}

OptionPage::OptionPage(Game& game) : game_(game) {
  for (const Choice& choice : Choices()) Bind(std::string(choice.control), choice.handler);
  Bind("btn_option_tut_basic", &OptionPage::Event_tut_basic);
  Bind("btn_option_tut_topspin", &OptionPage::Event_tut_topspin);
  Bind("btn_option_tut_backspin", &OptionPage::Event_tut_backspin);
  Bind("btn_close", &OptionPage::Event_Close);
  Bind("btn_return_1", &OptionPage::Event_Close);
}

// Gives each radio its table value as ID. Take later compares a click's first parameter with these
// same values, so the IDs must be set before clicks can be understood.
int OptionPage::EventInit(platform::Page& page) {
  page_ = &page;
  for (const Choice& choice : Choices()) {
    if (RadioButton* radio = RadioOf(page.Root().FindChild(choice.control)))
      radio->SetID(choice.id);
  }
  if (RadioButton* tab = RadioOf(page.Root().FindChild(kTabRadio))) tab->SetID(kTab);
  return 1;
}

int OptionPage::EventActive(platform::Page& page) {
  m_bsave = false;
  page.Root().PlayAnimation("ani_active", false);
  ShowChoices();
  if (platform::Control* launchers = page.Root().FindChild(kLaunchers))
    launchers->SetVisible(m_bShowTut);
  // The request made through SetShowTut holds for one opening. Clearing it here keeps the
  // launchers hidden the next time, unless the opener asks again before the page becomes active.
  m_bShowTut = false;
  if (platform::Control* veil = page.Root().FindChild(kVeil)) {
    const std::vector<platform::Page*> windows = game_.host.ui.OpenPages(platform::Layer::kWindow);
    veil->SetVisible(std::find(windows.begin(), windows.end(), &page) != windows.end());
  }
  ShowTab();
  return 1;
}

// Saves only if Take accepted a click since the page opened. Clearing the flag afterwards keeps a
// repeated call from saving again.
int OptionPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  if (m_bsave) game_.Save();
  m_bsave = false;
  return 1;
}

int OptionPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  Close();
  return 1;
}

// Does not save by itself; that is left to EventDeactive, so the close buttons, the back key and
// the lesson launchers need no saving code of their own.
void OptionPage::Close() {
  game_.ui.Close(kPage);
}

// Each radio shows the record's value, without a click.
void OptionPage::ShowChoices() {
  const UserData& data = game_.record_userdata.data;
  // Unchecks as well as checks: with cue_sensibility at 2, rbtn_cue2 goes on while rbtn_cue1 and
  // rbtn_cue3 go off. A stored value that no row lists leaves that option with no radio checked.
  for (const Choice& choice : Choices()) {
    if (RadioButton* radio = RadioOf(page_->Root().FindChild(choice.control)))
      radio->SetCheck(data.*choice.field == choice.id, false);
  }
}

// Also runs on every size change, which may come before a page is attached, hence the null test.
void OptionPage::ShowTab() {
  if (page_ == nullptr) return;
  if (RadioButton* tab = RadioOf(page_->Root().FindChild(kTabRadio))) tab->SetCheck(true, false);
  if (platform::Control* pane = page_->Root().FindChild(kTabPane)) {
    pane->SetVisible(true);
    pane->SetClientPosition({0, 0});
  }
}

// Accepts a value only if the table lists it for this very field: 3 is taken for cue_sensibility
// but refused for vibrate, which knows 1 and 2. The comparison is made on the unrounded number, so
// 1.5 matches nothing and the cast below never cuts off a fraction. Clicking the value already
// stored is accepted too and marks the record for saving.
bool OptionPage::Take(std::string_view message, const platform::Value& id, int UserData::*field) {
  if (!IsClick(message)) return false;
  const double value = platform::AsNumber(id);
  const bool known = std::any_of(Choices().begin(), Choices().end(), [&](const Choice& c) {
    return c.field == field && c.id == value;
  });
  if (!known) return false;
  game_.record_userdata.data.*field = static_cast<int>(value);
  m_bsave = true;
  return true;
}

int OptionPage::Event_Sound(std::string_view message, const platform::Value& p0,
                            const platform::Value&) {
  if (!Take(message, p0, &UserData::sound)) return 1;
  UserData& data = game_.record_userdata.data;
  // Music has no radio of its own and follows the sound switch. The copy must come before
  // UpdateOption, so that both fields already agree when the options are applied.
  data.music = data.sound;
  game_.record_userdata.UpdateOption();
  return 1;
}

int OptionPage::Event_Cue(std::string_view message, const platform::Value& p0,
                          const platform::Value&) {
  Take(message, p0, &UserData::cue_sensibility);
  return 1;
}

int OptionPage::Event_Virate(std::string_view message, const platform::Value& p0,
                             const platform::Value&) {
  Take(message, p0, &UserData::vibrate);
  return 1;
}

int OptionPage::Event_Line(std::string_view message, const platform::Value& p0,
                           const platform::Value&) {
  if (!Take(message, p0, &UserData::line)) return 1;
  // There may be no cue ball while the page is open; then only the record changes. The line needs
  // both the player's choice and the level's consent: with line at 1 and rule_detail_line false it
  // stays hidden.
  if (platform::CueBall* cue_ball = game_.g_player) {
    cue_ball->ShowGuideLine(game_.record_userdata.data.line == 1 &&
                            game_.game_mgr.m_level_data.rule_detail_line);
  }
  return 1;
}

// The stored value goes to SetCameraType unchanged, so the ids of the camera rows must be camera
// types it understands.
int OptionPage::Event_Camera(std::string_view message, const platform::Value& p0,
                             const platform::Value&) {
  if (!Take(message, p0, &UserData::camera)) return 1;
  if (platform::CueBall* cue_ball = game_.g_player)
    cue_ball->SetCameraType(game_.record_userdata.data.camera);
  return 1;
}

void OptionPage::LeaveForLesson() {
  game_.ui.Close(kMainMenu);
  Close();
}

int OptionPage::Event_tut_basic(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (!IsClick(message)) return 1;
  LeaveForLesson();
  LevelData row;
  row.scene = kTutorialScene;
  row.pfmfile = kTutorialSphereMap;
  row.prize = 0;
  UserInfo stand_in;
  stand_in.name = game_.channel.m_bcheck ? "玩家2" : "Player2";
  stand_in.head = kStandInHead;
  GameMgr& mgr = game_.game_mgr;
  // The opponent, the level row and the mode are all in place before StartLevel, which comes last
  // because it starts the match from them.
  mgr.m_otherinfo = stand_in;
  mgr.SetLevelData(row);
  mgr.SetLevel(MODE_TUTORIAL, kTutorialLevel);
  mgr.StartLevel();
  return 1;
}

int OptionPage::Event_tut_topspin(std::string_view message, const platform::Value&,
                                  const platform::Value&) {
  if (!IsClick(message)) return 1;
  LeaveForLesson();
  StartLesson(game_, kTopspinLesson);
  return 1;
}

int OptionPage::Event_tut_backspin(std::string_view message, const platform::Value&,
                                   const platform::Value&) {
  if (!IsClick(message)) return 1;
  LeaveForLesson();
  StartLesson(game_, kBackspinLesson);
  return 1;
}

int OptionPage::Event_Close(std::string_view message, const platform::Value&,
                            const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

}  // namespace game
