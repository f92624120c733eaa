#pragma once
// The older cue list "changecue": every cue offered in the shop or owned, bought or equipped by a
// tap on its card. Nothing in the game opens it now. Equipping here keeps a rented cue in use.

#include <string_view>
#include <vector>

#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/ui.h"

namespace game {

class Game;
struct CueRow;

class ChangeCuePage final : public ScriptedPage<ChangeCuePage> {
 public:
  explicit ChangeCuePage(Game& game);
  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  void EventSizeChanged() override { Draw(); }
  int EventKeyUp(int key) override;

 private:
  int Event_ClickCue(std::string_view message, const platform::Value& p0, const platform::Value&);
  int Event_Close(std::string_view message, const platform::Value&, const platform::Value&);
  int Event_Frame(std::string_view message, const platform::Value&, const platform::Value&);
  void Draw();
  void DrawCard(platform::Control& card, const CueRow& row);
  bool Buy(const CueRow& row);
  void Equip(const CueRow& row);

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* m_frame = nullptr;
  platform::Control* m_scroll = nullptr;
  RowCache m_items;
  std::vector<const CueRow*> m_cues;   // every cue listed, in `index` order
  std::vector<const CueRow*> m_shown;  // the cue of each card, owned cues first
};

}  // namespace game
