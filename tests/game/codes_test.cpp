/*
 * Pins G_MODE_WIFI to 4, so the numbering cannot shift unnoticed.
 */
#include "game/scripts/codes.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Codes, MenuModesSkipThree) {
  EXPECT_EQ(G_MODE_WIFI, 4);
}

}  // namespace
}  // namespace game
