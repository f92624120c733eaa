#pragma once
// What a runtime was asked for and did not find, or read and did not understand, in order. Each
// entry is logged as it comes; the driver's audit reads the list.

#include <string>
#include <vector>

#include "platform/log.h"

namespace engine::scene {

class ProblemList {
 public:
  explicit ProblemList(platform::Log& log) : log_(log) {}

  void Add(std::string problem) {
    log_.Print(problem);
    problems_.push_back(std::move(problem));
  }
  const std::vector<std::string>& All() const { return problems_; }

 private:
  platform::Log& log_;
  std::vector<std::string> problems_;
};

}  // namespace engine::scene
