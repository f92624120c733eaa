#pragma once
// The whole game without a window: one command a line in, one JSON object a line out. Frames of
// 1/60 s pass only inside a command, on the host's virtual clock.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "apps/baize/desktop_host.h"
#include "game/scripts/game.h"

namespace apps {

class Driver {
 public:
  Driver(DesktopHost& host, game::Game& game) : host_(host), game_(game) {}

  // Runs one command line; an empty line or a comment answers nothing (null).
  nlohmann::json Run(std::string_view line);

  // One frame of 1/60 s, as the window runs it.
  void Frame();

 private:
  nlohmann::json Wait(double seconds);
  nlohmann::json Until(const std::string& page, double seconds);
  nlohmann::json Pages() const;
  nlohmann::json Console(const std::string& command, const std::string& value);
  nlohmann::json Record() const;
  nlohmann::json Match() const;
  nlohmann::json Place(int ball, double x, double z);
  nlohmann::json Remove(int ball);
  nlohmann::json Aim(double x, double z);
  nlohmann::json Simulate(const std::string& request) const;
  nlohmann::json Audit() const;

  DesktopHost& host_;
  game::Game& game_;
};

}  // namespace apps
