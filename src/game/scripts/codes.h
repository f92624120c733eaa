#pragma once
// The constants that every part of the game shares.

namespace game {

// The mode the player chose in the menus (there is no mode 3).
enum MenuMode : int { G_MODE_LOCAL = 1, G_MODE_PK = 2, G_MODE_WIFI = 4, G_MODE_ARENA = 5 };

// Where a daily task's button sends the player.
enum GoTo : int {
  GO_TO_PK = 1,
  GO_TO_ARENA = 2,
  GO_TO_CUESTORE = 3,
  GO_TO_SPIN = 4,
  GO_TO_UPGRADE = 5,
  GO_TO_CHEST = 6,
  GO_TO_PK_CITY = 7,
};

// The mode of a running match.
enum MatchMode : int {
  MODE_LOCAL = 1,
  MODE_PK = 2,
  MODE_CHANMPIN = 3,
  MODE_TUTORIAL = 4,
  MODE_WIFI = 5,
  MODE_TRAINING = 6,
};

// Ball groups.
enum Side : int { SIDE_NONE = 1, SIDE_BIG = 2, SIDE_SMALL = 3, SIDE_EIGHT = 4 };

// Called-pocket modes of a city.
enum CallMode : int { CALL_NONE = 1, CALL_8 = 2, CALL_ALL = 3 };

// Who plays a side.
enum PlayerType : int { TYPE_LOCAL = 0, TYPE_ROBOT = 1, TYPE_HUMAN = 2 };

}  // namespace game
