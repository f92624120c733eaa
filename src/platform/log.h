#pragma once
// Free-form log lines; nothing reads them back.

#include <string_view>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void Print(std::string_view line) = 0;
};

}  // namespace platform
