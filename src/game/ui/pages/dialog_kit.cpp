/*
 * Scripts the info, two-choice, message and rules dialogs, whose texts are set from outside and
 * whose buttons close the page by name. The info and two-choice dialogs keep a follow-up as a
 * name: activation clears it, so an opener has to store it after opening, and a press takes it out
 * before using it. The message box works the other way round: its message arrives through SetType
 * and is drawn on activation, so it has to be there first.
 */
#include "game/ui/pages/dialog_kit.h"

#include <memory>
#include <utility>

#include "game/scripts/game.h"
#include "game/ui/pages/pages.h"

namespace game {
namespace {

constexpr const char* kInfoPage = "info";
constexpr const char* kDualChoicePage = "dual_choice";
constexpr const char* kPromptPage = "prompt_box";
constexpr const char* kRulesPage = "rulesdialog";
constexpr const char* kOpenAnimation = "ani_active";
constexpr const char* kCloseAnimation = "ani_deactive";

// A text id on a control; the empty id leaves it blank rather than asking the tables for "".
void ShowTextId(platform::Control* control, std::string_view text_id) {
  // A control the layout does not have arrives here as null, so callers pass on what FindChild
  // returned without a test of their own.
  if (control == nullptr) return;
  if (text_id.empty()) {
    control->SetText("");
  } else {
    control->SetTextId(text_id);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

InfoBoxPage::InfoBoxPage(Game& game) : game_(game) {
  Bind("btn_info", &InfoBoxPage::Event_Btn);
  Bind("btn_close_info", &InfoBoxPage::Event_Close);
}

int InfoBoxPage::EventActive(platform::Page& page) {
  platform::Control& root = page.Root();
  m_dt_title = root.FindChild("dt_info_title");
  m_dt_content = root.FindChild("dt_info_content");
  m_dt_btn = root.FindChild("dt_info_btn");
  // Hidden again on each activation, so an opener that wants the close button has to show it after
  // opening; one shown for an earlier opener does not carry over.
  if (platform::Control* close = root.FindChild("btn_close_info")) close->SetVisible(false);
  // A follow-up left by a showing that ended without either button must not ride on this one:
  // openers that want one store it after opening.
  m_func.reset();
  root.PlayAnimation(kOpenAnimation, false);
  return 1;
}

int InfoBoxPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

void InfoBoxPage::SetText(std::string_view title, std::string_view content,
                          std::string_view button) {
  ShowTextId(m_dt_title, title);
  ShowTextId(m_dt_content, content);
  ShowTextId(m_dt_btn, button);
}

// Keeps a copy, so the caller's string may go away. The name is not checked here: an unknown or
// empty one still counts as a callback and ends as a log line in Run.
void InfoBoxPage::SetFunc(std::string_view callback) {
  m_func = std::string(callback);
}

int InfoBoxPage::Event_Btn(std::string_view, const platform::Value&, const platform::Value&) {
  // Closed before the callback runs, so a callback that opens this dialog again is not shut by the
  // press that started it.
  game_.ui.Close(kInfoPage);
  // Taken out before it runs, so that a callback that shows the dialog again keeps its own.
  std::optional<std::string> callback = std::exchange(m_func, std::nullopt);
  // With "QuitArena" stored, m_func is empty by now and Run looks that name up; with nothing
  // stored the press only closes the dialog.
  if (callback) Run(*callback);
  return 1;
}

int InfoBoxPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kInfoPage);
  m_func.reset();
  return 1;
}

// The names that SetFunc can be given, each tied to a method. The table is built on the first call
// and shared by all instances; std::less<> lets Run search with a string_view without building a
// std::string. func_go_to_areana has an empty body, so that name closes the dialog without a log
// line.
const std::map<std::string, InfoBoxPage::Callback, std::less<>>& InfoBoxPage::Callbacks() {
  static const std::map<std::string, Callback, std::less<>> callbacks = {
      {"tutorial_over", &InfoBoxPage::tutorial_over},
      {"training_over", &InfoBoxPage::training_over},
      {"func_topspin_to_backspin", &InfoBoxPage::func_topspin_to_backspin},
      {"func_lose_to_tut", &InfoBoxPage::func_lose_to_tut},
      {"QuitArena", &InfoBoxPage::QuitArena},
      {"UpdateGame", &InfoBoxPage::UpdateGame},
      {"func_go_to_areana", &InfoBoxPage::func_go_to_areana},
  };
  return callbacks;
}

void InfoBoxPage::Run(std::string_view callback) {
  const auto found = Callbacks().find(callback);
  if (found == Callbacks().end()) {
    game_.host.log.Print("info: no callback named " + std::string(callback));
    return;
  }
  (this->*(found->second))();
}

// ---------------------------------------------------------------------------------------------

DualChoicePage::DualChoicePage(Game& game) : game_(game) {
  Bind("btn_dual_1", &DualChoicePage::Event_Choice1);
  Bind("btn_dual_2", &DualChoicePage::Event_Choice2);
  Bind("btn_dual_close", &DualChoicePage::Event_Close);
}

int DualChoicePage::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_dt_text = root.FindChild("dt_dual_text");
  m_dt_choice_1 = root.FindChild("dt_dual_1");
  m_dt_choice_2 = root.FindChild("dt_dual_2");
  m_btn_close = root.FindChild("btn_dual_close");
  return 1;
}

// Both names go, since an answer takes out only its own: after a press on the first answer, one
// stored for the second is still there until this reset.
int DualChoicePage::EventActive(platform::Page& page) {
  m_func1.reset();
  m_func2.reset();
  page.Root().PlayAnimation(kOpenAnimation, false);
  return 1;
}

int DualChoicePage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

void DualChoicePage::SetContent(std::string_view text, std::string_view choice1,
                                std::string_view choice2, bool show_close) {
  ShowTextId(m_dt_text, text);
  ShowTextId(m_dt_choice_1, choice1);
  ShowTextId(m_dt_choice_2, choice2);
  if (m_btn_close != nullptr) m_btn_close->SetVisible(show_close);
}

int DualChoicePage::Event_Choice1(std::string_view, const platform::Value&,
                                  const platform::Value&) {
  return Choose(m_func1);
}

int DualChoicePage::Event_Choice2(std::string_view, const platform::Value&,
                                  const platform::Value&) {
  return Choose(m_func2);
}

// Serves both answers through a reference to the stored name: the exchange empties the member, so
// a stored name is used at most once. FuncCloseEndTrial is the single name known here; another is
// logged, and with none stored the answer just closes the question.
int DualChoicePage::Choose(std::optional<std::string>& callback) {
  if (const std::optional<std::string> name = std::exchange(callback, std::nullopt)) {
    if (*name == "FuncCloseEndTrial") {
      FuncCloseEndTrial();
    } else {
      game_.host.log.Print("dual_choice: no callback named " + *name);
    }
  }
  game_.ui.Close(kDualChoicePage);
  return 1;
}

// Leaves both stored names unrun; EventActive clears them at the next showing.
int DualChoicePage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kDualChoicePage);
  return 1;
}

void DualChoicePage::FuncCloseEndTrial() {
  game_.ui.Close("endtrial");
}

// ---------------------------------------------------------------------------------------------

PromptBoxPage::PromptBoxPage(Game& game) : game_(game) {
  Bind("btn_close_tip", &PromptBoxPage::Event_Close);
}

// Only stores the value and redraws nothing; ShowMessage reads it on activation and on a size
// change. The second parameter is ignored.
void PromptBoxPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = first;
}

int PromptBoxPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kOpenAnimation, false);
  ShowMessage();
  return 1;
}

int PromptBoxPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

int PromptBoxPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  return Event_Close({}, {}, {});
}

int PromptBoxPage::Event_Close(std::string_view, const platform::Value&, const platform::Value&) {
  game_.ui.Close(kPromptPage);
  return 1;
}

void PromptBoxPage::ShowMessage() {
  if (page_ == nullptr) return;
  platform::Control* message = page_->Root().FindChild("tips_name");
  if (message == nullptr) return;
  // The type of the value picks the case: text is taken as a text id, anything else is shown as a
  // whole number, so the initial 1.0 appears as "1" and not as "1.000000".
  if (const std::string* text_id = std::get_if<std::string>(&m_type)) {
    ShowTextId(message, *text_id);
  } else {
    // No opener has given a message yet: the box shows the number it starts with.
    message->SetText(std::to_string(static_cast<long long>(platform::AsNumber(m_type))));
  }
}

// ---------------------------------------------------------------------------------------------

RulesDialogPage::RulesDialogPage(Game& game) : game_(game) {
  Bind("btn_close_ruler", &RulesDialogPage::Event_CloseRuler);
}

int RulesDialogPage::EventInit(platform::Page& page) {
  m_dt_rules = page.Root().FindChild("st_ruler");
  return 1;
}

int RulesDialogPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation(kOpenAnimation, false);
  return 1;
}

int RulesDialogPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation(kCloseAnimation, false);
  return 1;
}

void RulesDialogPage::SetRuleText(std::string_view text_id) {
  ShowTextId(m_dt_rules, text_id);
}

int RulesDialogPage::Event_CloseRuler(std::string_view, const platform::Value&,
                                      const platform::Value&) {
  game_.ui.Close(kRulesPage);
  return 1;
}

// ---------------------------------------------------------------------------------------------

void RegisterDialogKit(platform::UiScripts& scripts, Game& game) {
  // The factories hold game by reference, so it must outlive the registrations. The info dialog's
  // script is registered as "infobox", while the page its buttons close is "info"; the other three
  // use one string for both.
  scripts.RegisterPageScript("infobox", [&game] { return std::make_unique<InfoBoxPage>(game); });
  scripts.RegisterPageScript(kDualChoicePage,
                             [&game] { return std::make_unique<DualChoicePage>(game); });
  scripts.RegisterPageScript(kPromptPage,
                             [&game] { return std::make_unique<PromptBoxPage>(game); });
  scripts.RegisterPageScript(kRulesPage,
                             [&game] { return std::make_unique<RulesDialogPage>(game); });
}

}  // namespace game
