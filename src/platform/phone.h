#pragma once
// The phone bridge: numbered requests to the device, two of which are queries.

namespace platform {

enum class SystemEvent : int {
  SE_FINISH_GAME = -1,
  SE_EXIT = 0,
  SE_RATE = 1,
  SE_MOREGAME = 2,
  SE_CHARGE = 3,
  SE_UPDATE_USERNAME = 4,
  SE_VIBRATOR = 5,
  SE_LEADERBOARD = 6,
  SE_NET_AVAILABLE = 7,  // query
  SE_TALK = 8,
  SE_UPDATE_GAME = 9,
  SE_GAME_START = 10,
  SE_GAME_PAUSE = 11,
  SE_GAME_RESUME = 12,
  SE_GAME_WIN = 13,
  SE_GAME_LOSE = 14,
  SE_SHOW_INTER = 20,
  SE_SHOW_BANNER = 21,
  SE_HIDE_BANNER = 22,
  SE_VIDEO_AVAILABLE = 23,  // query
  SE_VIDEO = 24,
  SE_GOOGLEPLUS = 30,
  SE_GOOGLEPLUS_AVAILABLE = 31,
  SE_FACEBOOK = 32,
  SE_FACEBOOK_LOGIN = 33,
  SE_FACEBOOK_LOGOUT = 34,
  SE_FACEBOOK_INVITE = 35,
  SE_FACEBOOK_AVAILABLE = 36,
  SE_TWITTER = 37,
  SE_SHOW_NATIVE = 38,
  SE_HIDE_NATIVE = 39,
  SE_CLOUD_SAVE = 40,
  SE_CLOUD_RESTORE = 41,
  SE_GRAPHICS_LEVEL_0 = 50,
  SE_GRAPHICS_LEVEL_1 = 51,
  SE_GRAPHICS_LEVEL_2 = 52,
  SE_INPUT_PHONE = 60,
};

class PhoneBridge {
 public:
  virtual ~PhoneBridge() = default;
  // Carries out one request. The answer matters only for the queries; other requests give false.
  virtual bool Request(SystemEvent event) = 0;
};

}  // namespace platform
