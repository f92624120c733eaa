/*
 * Supplies the room form with a fixed list of cities, a starting car and click sounds from this
 * game's own audio.
 */
#include "game/ui/pages/createlan_source.h"

#include "game/scripts/audio.h"

namespace game {

const std::vector<std::string_view>& RaceFormCityNames() {
  static const std::vector<std::string_view> names = {
      "Harbour", "Canyon", "Alpine", "Metro", "Desert", "Coast", "Forest", "Airport", "Summit"};
  return names;
}

RaceFormStandIn::RaceFormStandIn(Audio& audio) : audio_(audio) {
  int track = 1;
  for (std::string_view name : RaceFormCityNames()) {
    // Tracks are numbered from 1 in list order and open up to kStandInOpenCities: "Alpine", track
    // 3, is open and "Metro", track 4, is locked.
    cities.push_back({std::string(name), track, track <= kStandInOpenCities});
    ++track;
  }
  car.carname = "car_1";
}

void RaceFormStandIn::PlaySound(FormSound sound) {
  played.push_back(sound);
  switch (sound) {
    case FormSound::tag:
      audio_.PlaySound("click_1");
      break;
    case FormSound::start:
      audio_.PlaySound("success");
      break;
    case FormSound::back:
      audio_.PlaySound("click_2");
      break;
  }
}

}  // namespace game
