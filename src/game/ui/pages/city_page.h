#pragma once
// The city page "level": the cities, tables of rising stakes, in a carousel, and the start of a
// match in the chosen one. In a duel it checks the player's level, the beginner guard and the
// fee and hands over to the versus page; in LAN play it makes a room for the city. It only checks
// the fee: the versus page or the LAN room pays it.

#include <map>
#include <span>
#include <string_view>

#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/page_script.h"

namespace game {

class Game;
class ListCircular;
struct UserInfo;

class CityPage final : public ScriptedPage<CityPage>, public CityEntry {
 public:
  explicit CityPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  // The rows of the current menu mode: the cities for a duel or LAN play, else the tournaments.
  void InitLevelData() override;
  // Enters a city with no check at all: the end of the tutorial comes this way too.
  void EnterLevel(int city) override;
  // Turns the carousel to a city that the player can afford and may play, the third or later.
  void ScrollToCity();
  // Makes the LAN room of a city and opens its waiting room.
  void CreateRoom(const LevelData& row, const UserInfo& host);
  void UpdateInfo();

  // The beginner guard: cities paying less than this are for beginners, and a purse above these
  // is too heavy for them (the second only from the second ladder tier).
  static constexpr double kBeginnerPrize = 1000;
  static constexpr long long kHeavyPurse = 4000;
  static constexpr long long kRankedPurse = 800;

  std::map<int, LevelData> m_level_data;  // by index, from 1
  platform::Control* m_list = nullptr;
  platform::Control* m_win_clone = nullptr;
  std::map<int, platform::Control*> m_item;  // the row controls, by index
  platform::Page* m_public_bar = nullptr;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_StartGame(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Ruler(std::string_view, const platform::Value&, const platform::Value&);
  int Event_GiftShop(std::string_view, const platform::Value&, const platform::Value&);

  void StartGame(int city);
  void Close();
  void TakeTopBar();
  void ShowRow(platform::Control& row, const LevelData& data);
  platform::Control* RowFor(int index);
  // The city may be played at the player's level, and its fee is more than covered.
  bool Gated(const LevelData& row) const;
  bool Affordable(const LevelData& row) const;
  ListCircular* Carousel() const;

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* own_back_ = nullptr;
  std::span<const LevelData> listed_;  // the table the carousel's rows were made for
};

}  // namespace game
