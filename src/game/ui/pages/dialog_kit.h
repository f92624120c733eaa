#pragma once
// The four small dialogs that tell the player something or ask a question: the info dialog
// "info", the two-choice dialog "dual_choice", the message box "prompt_box" and the rules dialog
// "rulesdialog". A follow-up step is stored as the name of a method of the dialog's own script
// and run when its button is pressed.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/ui.h"

namespace game {

class Game;

// The info dialog: a title, a message and one button whose named callback runs once; a close
// button only when the opener shows it.
class InfoBoxPage final : public ScriptedPage<InfoBoxPage>, public InfoBox {
 public:
  explicit InfoBoxPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void SetText(std::string_view title, std::string_view content, std::string_view button) override;
  void SetFunc(std::string_view callback) override;

  int Event_Btn(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  // The named callbacks.
  void tutorial_over();
  void training_over();
  void func_topspin_to_backspin();
  void func_lose_to_tut();
  void QuitArena();
  void UpdateGame();
  void func_go_to_areana() {}

 private:
  using Callback = void (InfoBoxPage::*)();
  static const std::map<std::string, Callback, std::less<>>& Callbacks();
  void Run(std::string_view callback);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* m_dt_title = nullptr;
  platform::Control* m_dt_content = nullptr;
  platform::Control* m_dt_btn = nullptr;
  std::optional<std::string> m_func;
};

// The two-choice dialog: a question with two answers, each with an optional named callback.
class DualChoicePage final : public ScriptedPage<DualChoicePage>, public DualChoice {
 public:
  explicit DualChoicePage(Game& game);

  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void SetContent(std::string_view text, std::string_view choice1, std::string_view choice2,
                  bool show_close) override;
  void SetChoice1Func(std::string_view callback) override { m_func1 = callback; }
  void SetChoice2Func(std::string_view callback) override { m_func2 = callback; }

  int Event_Choice1(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Choice2(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  // The named callback of the rented-cue offer's question: the offer goes too.
  void FuncCloseEndTrial();

 private:
  int Choose(std::optional<std::string>& callback);

  Game& game_;
  platform::Control* m_dt_text = nullptr;
  platform::Control* m_dt_choice_1 = nullptr;
  platform::Control* m_dt_choice_2 = nullptr;
  platform::Control* m_btn_close = nullptr;
  std::optional<std::string> m_func1;
  std::optional<std::string> m_func2;
};

// The message box: one message, given as the first open parameter, and a close button; the back
// key closes it too.
class PromptBoxPage final : public ScriptedPage<PromptBoxPage> {
 public:
  explicit PromptBoxPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { ShowMessage(); }
  int EventKeyUp(int key) override;

  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

 private:
  void ShowMessage();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Value m_type = 1.0;  // the message's text id once an opener gives one
};

// The rules dialog: one long text and a close button.
class RulesDialogPage final : public ScriptedPage<RulesDialogPage>, public RulesText {
 public:
  explicit RulesDialogPage(Game& game);

  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void SetRuleText(std::string_view text_id) override;

  int Event_CloseRuler(std::string_view, const platform::Value&, const platform::Value&);

 private:
  Game& game_;
  platform::Control* m_dt_rules = nullptr;
};

}  // namespace game
