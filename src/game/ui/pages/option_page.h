#pragma once
// The settings page "option": the player's options, which act at once and are saved once when
// the page closes, and, when the main menu opened it, the launchers of the three lessons.

#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/scripts/records/user_data.h"
#include "game/ui/page_script.h"

namespace game {

class Game;

class OptionPage final : public ScriptedPage<OptionPage>, public LessonSettings {
 public:
  explicit OptionPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { ShowTab(); }
  int EventKeyUp(int key) override;
  // Opened over the main menu as a window, the page keeps every touch from the menu beneath.
  int EventTouchBegin(int, double, double) override { return 1; }
  int EventTouchMove(int, double, double) override { return 1; }
  int EventTouchEnd(int, double, double) override { return 1; }

  void SetShowTut(bool shown) override { m_bShowTut = shown; }

  bool m_bsave = false;     // an option changed since the page opened
  bool m_bShowTut = false;  // the next opening shows the lesson launchers

 private:
  using Handler = int (OptionPage::*)(std::string_view, const platform::Value&,
                                      const platform::Value&);
  // One radio of an option: the value it stands for and the record field it sets.
  struct Choice {
    std::string_view control;
    int id;
    int UserData::*field;
    Handler handler;
  };
  static const std::vector<Choice>& Choices();

  int Event_Sound(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Cue(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Virate(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Line(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Camera(std::string_view, const platform::Value&, const platform::Value&);
  int Event_tut_basic(std::string_view, const platform::Value&, const platform::Value&);
  int Event_tut_topspin(std::string_view, const platform::Value&, const platform::Value&);
  int Event_tut_backspin(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  // Takes a radio's click for a field; false when the message is no click of a known value.
  bool Take(std::string_view message, const platform::Value& id, int UserData::*field);
  void ShowChoices();
  void ShowTab();
  void Close();
  // The menu and this page make way for a lesson's match.
  void LeaveForLesson();

  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
