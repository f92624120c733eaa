#pragma once
// What the room form of a driving game ("createlan") needs and this game does not hold: the
// tracks with their cities and which of them are open, the driver's current car, and the form's
// sounds; and the network match service's race rooms. The form takes them through these
// interfaces; until a game that has them hands the form its own source, a stand-in serves.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Audio;

// The race's settings, in a namespace of their own beside the match modes of the pool game.
namespace race {
enum RaceMode : int { MODE_NORMAL = 1, MODE_PK = 2, MODE_TAOTAI = 3 };
enum Traffic : int { TRAFIC_BUSY = 1, TRAFIC_NORMAL = 2, TRAFIC_CLEAR = 3 };
// Car classes C, B, A and S are levels 1 to 4.
inline constexpr int kClassC = 1;
inline constexpr int kClassS = 4;
}  // namespace race

// The room asked for.
struct RaceRoomRequest {
  std::string title = "room";
  int track = 0;  // 0 until a city is chosen
  int mode = race::MODE_NORMAL;
  int level = race::kClassC;  // the car class
  int trafic = race::TRAFIC_NORMAL;
};

// The host's car as the other drivers see it.
struct RacerInfo {
  std::string carname;
  double accal = 0;  // acceleration
  double speed = 0;
  double nos = 0;
  double ctrl = 0;
  std::string paint;
  int vip = 0;  // the VIP level
};

// A city with its track. The form's button of a city is "btn_" and the name in lower case.
struct RaceCity {
  std::string name;
  int track = 0;
  bool unlocked = false;
};

// A car of the garage and its class.
struct RaceCar {
  std::string carname;
  int car_class = race::kClassC;
  double accal = 0, speed = 0, nos = 0, ctrl = 0;
  std::string paint;
};

enum class FormSound { tag, start, back };

class RaceFormSource {
 public:
  virtual ~RaceFormSource() = default;
  // The cities in the order of the form's list.
  virtual std::vector<RaceCity> Cities() const = 0;
  virtual RaceCar CurrentCar() const = 0;
  virtual void PlaySound(FormSound sound) = 0;
};

// The race rooms of a network match service that has them.
class RaceRooms {
 public:
  virtual ~RaceRooms() = default;
  virtual void CreateRaceRoom(const RaceRoomRequest& room, const RacerInfo& racer) = 0;
};

// The stand-in: the garage of a new driver, the first three of the form's nine cities open and
// a class C car, until its fields are filled otherwise. Its sounds are this game's clicks, and it
// keeps which it was asked for.
class RaceFormStandIn final : public RaceFormSource {
 public:
  explicit RaceFormStandIn(Audio& audio);

  std::vector<RaceCity> Cities() const override { return cities; }
  RaceCar CurrentCar() const override { return car; }
  void PlaySound(FormSound sound) override;

  std::vector<RaceCity> cities;
  RaceCar car;
  std::vector<FormSound> played;

 private:
  Audio& audio_;
};

// The names of the form's nine cities, in list order.
const std::vector<std::string_view>& RaceFormCityNames();
inline constexpr int kStandInOpenCities = 3;

}  // namespace game
