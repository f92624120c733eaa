#pragma once
// The two dialogs at the end of a match: the result dialog "winlose" after practice and LAN
// matches, and the leave dialog "quitgame" that abandons a running match.

#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/value.h"

namespace game {

class Game;

// Who won, what it paid, and the way on: back to the modes, or the same match again.
class WinLoseDialog final : public ScriptedPage<WinLoseDialog>, public Redrawable {
 public:
  explicit WinLoseDialog(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  // The back key leaves as the exit button does: closing the dialog alone would leave the
  // player before a finished match with nothing to press.
  int EventKeyUp(int key) override;
  void UpdateInfo() override;

  int Event_Exit(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Again(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Colse(std::string_view message, const platform::Value&, const platform::Value&);

 private:
  void ShowTitle(bool network);
  void Leave();

  Game& game_;
  platform::Page* page_ = nullptr;
};

// Asks before the player walks away from a match, which then pays and records nothing.
class QuitGameDialog final : public ScriptedPage<QuitGameDialog> {
 public:
  explicit QuitGameDialog(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value&) override { m_type = first; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  int EventKeyUp(int key) override;

  int Event_Close(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Leave(std::string_view message, const platform::Value&, const platform::Value&);

  platform::Value m_type;  // the opener's parameter, kept as given

 private:
  Game& game_;
  platform::Page* page_ = nullptr;
};

}  // namespace game
