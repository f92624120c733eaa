// A stroke carries its table as numbers in a message; both sides must read back the very bits.

#include "engine/net/table_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "protocol/message.h"

namespace online {
namespace {

TEST(TableBits, AStrokesTableCrossesTheWireToTheLastBit) {
  TableBits sent;
  // Doubles that a decimal text of too few digits, or a sloppy parse, would change.
  sent.balls[0] = TableBits::Spot{0.1 + 0.2, -1.0 / 3};
  // Negative zero compares equal to 0.0, so only a check of the bits shows whether its sign
  // survived the trip. The second value is the double just below 50, which a rounded text would
  // turn into 50.
  sent.balls[1] = TableBits::Spot{-0.0, std::nextafter(50.0, 0.0)};
  // The smallest positive double there is: a writer or parser that flushes subnormal values would
  // bring it back as zero.
  sent.balls[8] = TableBits::Spot{std::numeric_limits<double>::denorm_min(), 97.5};
  sent.balls[15] = TableBits::Spot{-47.49999999999999, 1e-300};
  nlohmann::json fields = {
      {"shot", 3}, {"angle", 1.5}, {"force", 120.25}, {"spin_x", 0.0}, {"spin_y", -0.25}};
  // The table's keys go in beside the stroke's own, so one message carries both.
  sent.Write(fields);

  const auto body = protocol::Encode({"stroke", fields});
  ASSERT_TRUE(body.has_value());
  const auto arrived = protocol::Decode(*body);
  ASSERT_TRUE(arrived.has_value());
  const auto read = TableBits::Read(arrived->fields);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Difference(sent), "");
  EXPECT_FALSE(read->balls[2].has_value()) << "a ball off the cloth stays off";
}

TEST(TableBits, TablesThatDifferInOneBitOrOneBallDiffer) {
  TableBits a;
  a.balls[0] = TableBits::Spot{0.0, -50.0};
  a.balls[3] = TableBits::Spot{10.0, 60.0};
  TableBits nudged = a, signed_zero = a, potted = a;
  // One step up from 60 is about 7e-15, far below any tolerance a comparison of positions would
  // allow.
  nudged.balls[3]->z = std::nextafter(60.0, 100.0);
  // With == on doubles this table would equal the first one; it differs in the sign bit alone.
  signed_zero.balls[0]->x = -0.0;
  potted.balls[3].reset();
  EXPECT_TRUE(a.Same(a));
  for (const TableBits* other : {&nudged, &signed_zero, &potted}) {
    EXPECT_FALSE(a.Same(*other));
    EXPECT_FALSE(a.Difference(*other).empty());
  }
  EXPECT_NE(a.Difference(potted).find("ball 3"), std::string::npos);
}

TEST(TableBits, AStrokeWhoseTableLacksABallMarkedOnTheClothIsNoTable) {
  // Bit 4 marks ball 4 as on the cloth, yet no coordinates come with it. Reading must fail rather
  // than put the ball at some default place.
  nlohmann::json fields = {{"on", 1 << 4}};
  EXPECT_FALSE(TableBits::Read(fields).has_value());
  EXPECT_FALSE(TableBits::Read(nlohmann::json::object()).has_value());
}

TEST(MatchKinds, FieldsOutOfTheirBoundsAreRefusedWhole) {
  nlohmann::json stroke = {
      {"shot", 1}, {"angle", 1.0}, {"force", 10.0}, {"spin_x", 0.0}, {"spin_y", 0.0}};
  TableBits table;
  table.balls[0] = TableBits::Spot{0, -50};
  table.Write(stroke);
  // The unchanged stroke has to pass first; otherwise the stroke cases below could be refused for
  // a reason other than the field they alter.
  ASSERT_TRUE(protocol::Encode({"stroke", stroke}).has_value());
  struct Case {
    const char* kind;
    nlohmann::json fields;
  };
  // The fields are taken by value, so each case alters its own copy and the shared stroke and aim
  // stay as they are.
  const auto with = [](nlohmann::json fields, const char* key, nlohmann::json value) {
    fields[key] = std::move(value);
    return fields;
  };
  const nlohmann::json aim = {
      {"shot", 1}, {"angle", 1.0}, {"in_hand", false}, {"x", 0.0}, {"z", 0.0}};
  // Each bad value stands alone in its message. 65536 is 1 << 16, one bit past ball 15, the last
  // one; in_hand gets a number where the aim above holds a boolean.
  const Case refused[] = {
      {"stroke", with(stroke, "shot", 0)},
      {"stroke", with(stroke, "angle", -1.0)},
      {"stroke", with(stroke, "force", -1.0)},
      {"stroke", with(stroke, "spin_x", 2.0)},
      {"stroke", with(stroke, "x7", 1e6)},
      {"stroke", with(stroke, "on", 65536)},
      {"aim", with(aim, "in_hand", 1)},
      {"aim", with(aim, "angle", 8.0)},
      {"rack", {{"ball1", 16}}},
      {"seat_ask",
       {{"name", std::string(65, 'n')}, {"head", 1}, {"info", ""}, {"match", 0}, {"shots", 0}}},
      {"replayed", {{"shot", -1}}},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(protocol::Encode({c.kind, c.fields}).has_value()) << c.kind << " " << c.fields;
  }
}

}  // namespace
}  // namespace online
