#pragma once
// The match loading page "loading": the logo and a tip while the match's scene loads, then the
// start. In a network match it also carries the start of both sides together: the host draws
// and posts the rack order, each side reports its end of loading, the service's "RaceStart"
// gives the word, and the match starts once the whole rack order is in. A peer lost on the way
// turns the match into one against the computer.

#include <string_view>

#include "game/ui/page_script.h"

namespace game {

class Game;

class LoadingPage final : public ScriptedPage<LoadingPage> {
 public:
  explicit LoadingPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void PostUpdate(double dt) override;

  // Starts a network match once the start signal and the whole rack order are there.
  void StartWIFIGame();
  void Close();

  int Event_OnDesktop(std::string_view event, const platform::Value& p0, const platform::Value& p1);

  static constexpr int kFullProgress = 100;

  int m_progress = 0;         // shown progress, at most one step a frame
  bool m_bLoadOver = false;   // the match may start
  bool m_bstartgame = false;  // this page has started the match's scene
  bool m_bSendLoadOver = false;
  bool m_bOpen = false;  // makes the clearing of the screen on closing run once per opening

 private:
  bool IsNetworkMatch() const;
  void PostRackOrder();
  void ShowProgress();
  void Fallback();
  // The match's scene running and unpaused; false when there is none to run.
  bool StartGame();
  // Every other page goes but the notice strip and the HUD of the match that starts.
  void ClearScreen();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* m_logo = nullptr;
  platform::Control* m_tips = nullptr;
  platform::Control* m_bar = nullptr;
  platform::Control* m_fill = nullptr;
};

}  // namespace game
