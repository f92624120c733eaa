#pragma once
// Numbers that the operator of the game can change without a new build.

#include <optional>
#include <string_view>

namespace platform {

class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  // The number under (section, key); nothing when the settings do not hold it.
  virtual std::optional<double> Number(std::string_view section, std::string_view key) const = 0;
};

}  // namespace platform
