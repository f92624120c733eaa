/*
 * Steps a delay node through small frames and checks when it fires. The bounds go in as text, "In"
 * then draws a wait between them, and Update adds up frame time until that wait has passed. A
 * recording handle collects the outputs the node fires.
 */
#include "game/graph/entities/ent_random_delay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/random_source.h"

namespace game {
namespace {

// FireValueAfter drops its call, so an output counts here only when the node times it in Update
// and fires it directly.
class FiredOutputs final : public platform::NodeHandle {
 public:
  std::string_view Name() const override { return "delay"; }
  const platform::Tree& Properties() const override { return properties_; }
  void CancelPending() override {}
  bool HasPending() const override { return false; }
  void FireValue(std::string_view output, const platform::Value&) override {
    fired.emplace_back(output);
  }
  void FireValueAfter(double, std::string_view, const platform::Value&) override {}
  std::vector<std::string> fired;

 private:
  platform::Tree properties_;
};

TEST(RandomDelay, FiresOnceAfterAWaitBetweenItsBounds) {
  engine::RandomSource random(5);
  for (int i = 0; i < 50; ++i) {
    ent_random_delay node(random);
    FiredOutputs out;
    node.Init(out);
    node.Input("Min", std::string("0.2"));
    node.Input("Max", std::string("0.4"));
    node.Input("In", true);
    ASSERT_GE(node.m_randomDur, 0.2);
    ASSERT_LE(node.m_randomDur, 0.4);
    double waited = 0;
    while (out.fired.empty() && waited < 1) {
      node.Update(0.01);
      waited += 0.01;
    }
    EXPECT_GT(waited, node.m_randomDur - 1e-9);
    // The node can fire only during an Update, so up to one frame of 0.01 comes on top of the
    // wait.
    EXPECT_LE(waited, node.m_randomDur + 0.01 + 1e-9);
    for (int frame = 0; frame < 100; ++frame) node.Update(0.01);
    EXPECT_EQ(out.fired.size(), 1u) << "once per start";
  }
}

TEST(RandomDelay, ARestartReplacesTheWaitAndABadBoundIsIgnored) {
  engine::RandomSource random(6);
  ent_random_delay node(random);
  FiredOutputs out;
  node.Init(out);
  node.Input("Min", std::string("soon"));
  EXPECT_EQ(node.m_min, 0.5);
  node.Input("Min", std::string("1"));
  node.Input("Max", std::string("1"));
  node.Input("In", true);
  node.Update(0.9);
  node.Input("In", true);  // starts again from nothing
  // Without the restart 0.9 + 0.9 would have passed the wait of 1; counted afresh, it takes 0.9 +
  // 0.2.
  node.Update(0.9);
  EXPECT_TRUE(out.fired.empty());
  node.Update(0.2);
  EXPECT_EQ(out.fired.size(), 1u);
}

}  // namespace
}  // namespace game
