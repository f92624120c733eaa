#pragma once

#include <string>

namespace platform {

// Who plays on this device.
class UserIdentity {
 public:
  virtual ~UserIdentity() = default;
  virtual std::string DisplayName() const = 0;
  virtual std::string CountryCode() const = 0;  // two letters
};

}  // namespace platform
