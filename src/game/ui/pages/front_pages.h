#pragma once
// The pages from the start of the run to the menus: the timed splash, the connecting page with its
// network test, the main menu and the exit question.

#include <string>
#include <vector>

#include "game/scripts/match/server_callbacks.h"
#include "game/ui/page_script.h"

namespace game {

class Game;

// The first window of the run: shows the logo for a while, then opens the window its layout
// names (the property "nextwindow").
class SplashPage final : public ScriptedPage<SplashPage> {
 public:
  explicit SplashPage(Game& game) : game_(game) {}
  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  void Update(double dt) override;

  static constexpr double kShowSeconds = 3;

  std::string m_nextwindow;
  double m_time = 0;  // seconds shown so far in the run; never reset
  bool m_flag = true;

 private:
  Game& game_;
  platform::Page* page_ = nullptr;
};

// Sends the start-up requests, waits a random while with the connecting animation, then tests the
// network and opens the main menu, or offers a retry and an offline start.
class LinkScreen final : public ScriptedPage<LinkScreen>, public LinkPage {
 public:
  explicit LinkScreen(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void Update(double dt) override;
  int EventKeyUp(int key) override;
  void linksuccese(bool success) override;

  static constexpr double kWaitMin = 3, kWaitMax = 6;  // seconds

  double m_time = 0;  // seconds left of the wait; 0 when none runs

 private:
  int Event_TryAgain(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Offline(std::string_view message, const platform::Value&, const platform::Value&);
  void StartWait();
  void ShowFailure(bool shown);
  void EnterMenu();
  void PlayLinkAnimation();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* linkfail_ = nullptr;
};

// The main menu: the start button and the channel's offers.
class MainMenu final : public ScriptedPage<MainMenu> {
 public:
  explicit MainMenu(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override;
  void Update(double dt) override;
  int EventKeyUp(int key) override;

  static constexpr int kKeyTutorialDone = 115;

  double m_time = 1;  // seconds before the one-time promotion popup
  bool m_bShowMoreGame = true;

 private:
  using Handler = int (MainMenu::*)(std::string_view, const platform::Value&,
                                    const platform::Value&);
  int Event_StartGame(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Option(std::string_view, const platform::Value&, const platform::Value&);
  int Event_MoreGame(std::string_view, const platform::Value&, const platform::Value&);
  int Event_IClound(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Comment(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Exchange(std::string_view, const platform::Value&, const platform::Value&);
  int Event_BackIap(std::string_view, const platform::Value&, const platform::Value&);
  int Event_PublicMsg(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void Quit();
  void StartGame();
  void ApplyChannel();
  void ApplyShape();
  void Show(std::string_view control, bool shown);
  void Enable(std::string_view control, bool enabled);
  bool HasAnnouncement() const;
  void PackOffers();

  // A caption or badge that moves with its offer, at its distance from it.
  struct Companion {
    std::string button;
    platform::Control* control;
    platform::Vec2 offset;
  };

  Game& game_;
  platform::Page* page_ = nullptr;
  std::vector<Companion> companions_;
};

// Asks before the game is left.
class ExitDialog final : public ScriptedPage<ExitDialog> {
 public:
  explicit ExitDialog(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  int EventKeyUp(int key) override;

 private:
  int Event_Exit(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  Game& game_;
  platform::Page* page_ = nullptr;
};

// A control's click, the one message the front pages' buttons act on.
inline bool IsClick(std::string_view message) {
  return message == "BN_CLICK";
}

}  // namespace game
