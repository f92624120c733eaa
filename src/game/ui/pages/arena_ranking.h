#pragma once
// The arena's ranking period: the panel that slides in over the hall and the table room with the
// ranked players, each place's reward and the time left of the period, and the dialog "rewards"
// that pays a ranking reward the server hands the player.
//
// The panel is the control "bg_arenarank_list" of the page "arena_ranking", run by its own control
// script; the page that embeds "arena_ranking" reaches it through the control, and the page's own
// script hands redraws and slides on to it.

#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/control_script.h"

namespace game {

class Game;

// What the server calls a reward, and the pictures of each kind; a kind it does not name shows
// its own text and is paid outside the game, as phone credit is.
struct ArenaRewardKind {
  std::string_view panel_icon;   // on the panel's rows; empty for a kind shown as text
  std::string_view dialog_icon;  // in the reward dialog
};
std::optional<ArenaRewardKind> FindArenaRewardKind(std::string_view kind);

// The reward of a place from 1 as the period's lists give it: the place's "_"-separated field of
// the kinds and of the amounts; nothing where a list has no such field or the field is empty.
struct PlaceReward {
  std::optional<std::string> kind;
  std::optional<std::string> amount;
};
PlaceReward RewardOfPlace(std::string_view kinds, std::string_view amounts, int place);

// An amount as a reward shows it: a number in groups of three, anything else as plain text.
std::string RewardAmountText(std::string_view amount);

class ArenaRankingList final : public platform::ControlScript,
                               public Redrawable,
                               public ArenaRankingPanel {
 public:
  explicit ArenaRankingList(Game& game) : game_(game) {}

  void Init(platform::Control& control) override { control_ = &control; }
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  void EventSizeChanged() override { UpdateInfo(); }
  void Update(double dt) override;
  // A touch that begins on the panel itself slides it out; the rest of the touch stays here.
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int, double, double) override { return 1; }
  int EventTouchEnd(int, double, double) override { return 1; }
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override;

  void UpdateInfo() override;
  void SetOpen(bool open) override;

  bool m_bopen = true;  // slid in; the panel starts in

 private:
  void ShowRow(platform::Control& row, int place);

  Game& game_;
  platform::Control* control_ = nullptr;
  platform::Control* list_ = nullptr;
  platform::Control* time_ = nullptr;
  RowCache m_item;
};

// The page "arena_ranking" that carries the panel into its hosts.
class ArenaRankingPage final : public ScriptedPage<ArenaRankingPage>,
                               public Redrawable,
                               public ArenaRankingPanel {
 public:
  void Init(platform::Page& page) override { page_ = &page; }
  int EventKeyUp(int) override { return 1; }
  void UpdateInfo() override;
  void SetOpen(bool open) override;

 private:
  ArenaRankingList* Panel() const;

  platform::Page* page_ = nullptr;
};

// The reward dialog "rewards": the place reached, the reward and the button that collects it.
class ArenaRewardPage final : public ScriptedPage<ArenaRewardPage>, public ArenaReward {
 public:
  explicit ArenaRewardPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { Draw(); }
  int EventKeyUp(int key) override;

  void SetData(int place, std::string_view kind, std::string_view amount) override;

  int m_pos = 1;
  std::string m_reward_name;
  std::string m_reward_count = "1";

 private:
  int Event_Collect(std::string_view message, const platform::Value&, const platform::Value&);
  void Draw();
  void Collect();
  // Pays the reward shown, once; the reward box only when the player collected it.
  void Deliver(bool with_box);
  void Pay(bool with_box);

  Game& game_;
  platform::Page* page_ = nullptr;
  bool collected_ = true;  // the reward shown was paid, or none was given; only a new one pays
};

}  // namespace game
