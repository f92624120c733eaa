#pragma once
// The log of a player's game: one line each, with the time, on standard error.

#include <memory>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace spdlog {
class logger;
}

namespace engine {

class SpdlogLog final : public platform::Log {
 public:
  // `name` tags every line, so that two games in one process can be told apart.
  explicit SpdlogLog(const std::string& name = "baize");

  void Print(std::string_view line) override;

 private:
  // Not in spdlog's global registry: each log is its own.
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace engine
