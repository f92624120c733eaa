#pragma once
// The VIP page "vipbox": the player's VIP level, the points to the next one, whether the benefits
// run, and the benefits of every level; and the dialog "vipup" that announces a new VIP level.

#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"

namespace game {

class Game;
struct VipRow;

class VipPage final : public ScriptedPage<VipPage>, public Redrawable {
 public:
  static constexpr int kTopLevel = 6;

  explicit VipPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void UpdateInfo() override;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_UpVip(std::string_view, const platform::Value&, const platform::Value&);
  int Event_vip_info(std::string_view, const platform::Value&, const platform::Value&);
  platform::Control* Find(std::string_view name);
  void DrawProgress(int level);
  void DrawBenefits();

  Game& game_;
  platform::Page* page_ = nullptr;
  // One row per benefit, made once, in the table's order.
  std::vector<platform::Control*> m_rows;
};

class VipUpDialog final : public ScriptedPage<VipUpDialog> {
 public:
  explicit VipUpDialog(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Draw(); }
  int EventKeyUp(int key) override;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  void Draw();

  Game& game_;
  platform::Page* page_ = nullptr;
};

// A benefit share of a VIP row as the pages write it: 0.15 gives "15%".
std::string VipPercentText(double share);

}  // namespace game
