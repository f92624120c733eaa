#pragma once
// Waits a random time between a minimum and a maximum, then fires "Out". It keeps counting in
// every turn; a new "In" restarts the wait.

#include "platform/graph.h"
#include "platform/random.h"

namespace game {

class ent_random_delay final : public platform::GraphNode {
 public:
  explicit ent_random_delay(platform::Random& random) : random_(random) {}

  platform::PortList Ports() const override;
  void Init(platform::NodeHandle& handle) override { m_object = &handle; }
  void Update(double dt) override;
  void Input(std::string_view port, const platform::Value& value) override;

  platform::NodeHandle* m_object = nullptr;
  bool m_bBegin = false;
  double m_timer = 0;      // seconds elapsed in the wait
  double m_randomDur = 0;  // this wait's length, seconds
  double m_min = 0.5;
  double m_max = 1.5;

 private:
  void Event_In();

  platform::Random& random_;
};

}  // namespace game
