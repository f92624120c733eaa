#pragma once
// The form "createlan" that makes a LAN room of a driving game: a track from the cities the
// driver has opened, the game mode, the class of the driver's car and the traffic. No page of
// this game opens it; its data and sounds come from a RaceFormSource, and the room goes to the
// network match service's race rooms.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ui/page_script.h"
#include "game/ui/pages/createlan_source.h"
#include "platform/ui.h"

namespace game {

class Game;

class CreateLanPage final : public ScriptedPage<CreateLanPage> {
 public:
  explicit CreateLanPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventKeyUp(int key) override;

  // The source of the cities, the car and the sounds; nullptr gives the form its stand-in back.
  void SetSource(RaceFormSource* source) { source_ = source != nullptr ? source : &stand_in_; }
  RaceFormStandIn& StandIn() { return stand_in_; }

  const RaceRoomRequest& Room() const { return m_room_info; }
  const RacerInfo& Racer() const { return m_racerinfo; }

 private:
  int Event_Track(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Mode(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Class(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Trafic(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Create(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);

  // A choice among radio buttons, each with its value.
  using Choices = std::vector<std::pair<std::string_view, int>>;
  // The button of `value` checked and its label lit; the others plain.
  void Check(const Choices& choices, int value);
  // A click on a choice's button: the value it carries, when it is one of the choice's.
  void Choose(const Choices& choices, int& field, const platform::Value& p0);
  void ShowCities();
  void ShowTrackChoice();
  void CreateRoom();
  void Close();
  void OpenIfInstalled(std::string_view page);
  platform::Control* Find(std::string_view name);

  Game& game_;
  platform::Page* page_ = nullptr;
  RaceFormStandIn stand_in_;
  RaceFormSource* source_ = &stand_in_;
  std::vector<RaceCity> cities_;  // as the source gave them at the opening
  platform::Control* m_list = nullptr;
  platform::Control* m_scrollbar = nullptr;
  RaceRoomRequest m_room_info;
  RacerInfo m_racerinfo;
};

}  // namespace game
