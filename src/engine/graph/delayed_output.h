#pragma once
// The one output a node may hold back: it fires once, in the first update by which the frame
// time gathered since it was set is strictly greater than its wait. Setting it again replaces
// it. Time counts from the first update that begins after it was set, so an output set during
// an update does not count that update's frame, wherever its node stands in the order.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/value.h"

namespace engine::graph {

class DelayedOutput {
 public:
  // `update` is the number of the update under way, or of the last one when none is.
  void Start(double wait, std::string output, platform::Value value, std::uint64_t update) {
    pending_ = true;
    elapsed_ = 0;
    wait_ = wait;
    since_ = update;
    output_ = std::move(output);
    value_ = std::move(value);
  }
  void Cancel() { pending_ = false; }
  bool Pending() const { return pending_; }

  // Adds the frame time in seconds of update number `update`; true when the output is due.
  bool Advance(double dt, std::uint64_t update) {
    if (!pending_ || update <= since_) return false;
    elapsed_ += dt;
    if (!(elapsed_ > wait_)) return false;
    pending_ = false;
    return true;
  }

  const std::string& Output() const { return output_; }
  const platform::Value& Carried() const { return value_; }

 private:
  bool pending_ = false;
  double elapsed_ = 0;  // seconds
  double wait_ = 0;     // seconds
  std::uint64_t since_ = 0;
  std::string output_;
  platform::Value value_;
};

}  // namespace engine::graph
