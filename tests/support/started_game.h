#pragma once
// A test fixture holding a game that has run its start-up.

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace test {

class StartedGame : public ::testing::Test {
 protected:
  void SetUp() override { host.Start(); }
  game::RecordUserdata& record() { return host.game.record_userdata; }

  TestHost host;
};

}  // namespace test
