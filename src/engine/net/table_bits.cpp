/*
 * Captures where the balls of a live table lie, carries that through the JSON fields of a stroke,
 * and compares two captures bit for bit. Write and Read share one layout, an integer mask under
 * "on" plus an x and a z number for each ball, so a change to one needs the same change to the
 * other. Same is built on Difference, so the verdict and the log text cannot disagree.
 */
#include "engine/net/table_bits.h"

#include <bit>
#include <cstdint>

namespace online {
namespace {

std::string Key(char axis, int ball) {
  return std::string(1, axis) + std::to_string(ball);
}

// With == instead, 0.0 would equal -0.0 and a NaN would differ from itself.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string Where(const std::optional<TableBits::Spot>& spot) {
  if (!spot) return "off the cloth";
  // dump writes enough digits to restore the double, so even a last-bit difference shows in the
  // text.
  return "at " + nlohmann::json(spot->x).dump() + ", " + nlohmann::json(spot->z).dump();
}

}  // namespace

TableBits TableBits::Of(platform::Table& table) {
  TableBits bits;
  platform::CueBall& cue = table.Cue();
  for (int ball = 0; ball < kBallsOnTable; ++ball) {
    if (!cue.IsOnTable(ball)) continue;
    const platform::Position at =
        ball == 0 ? cue.GetPosition() : table.ObjectBall(ball).GetPosition();
    bits.balls[ball] = Spot{at[0], at[2]};
  }
  return bits;
}

std::optional<TableBits> TableBits::Read(const nlohmann::json& fields) {
  const auto on = fields.find("on");
  if (on == fields.end() || !on->is_number_integer()) return std::nullopt;
  const auto mask = on->get<std::int64_t>();
  TableBits bits;
  for (int ball = 0; ball < kBallsOnTable; ++ball) {
    // A mask of 5 has bits 0 and 2 set: balls 0 and 2 must have both coordinates, and fields for
    // other balls are ignored.
    if ((mask & (std::int64_t{1} << ball)) == 0) continue;
    const auto x = fields.find(Key('x', ball));
    const auto z = fields.find(Key('z', ball));
    if (x == fields.end() || z == fields.end() || !x->is_number() || !z->is_number())
      return std::nullopt;
    bits.balls[ball] = Spot{x->get<double>(), z->get<double>()};
  }
  return bits;
}

void TableBits::Write(nlohmann::json& fields) const {
  std::int64_t mask = 0;
  for (int ball = 0; ball < kBallsOnTable; ++ball) {
    // A ball off the cloth is written as 0, 0, so only its clear mask bit tells it from one lying
    // at the origin.
    const Spot spot = balls[ball].value_or(Spot{});
    if (balls[ball]) mask |= std::int64_t{1} << ball;
    fields[Key('x', ball)] = spot.x;
    fields[Key('z', ball)] = spot.z;
  }
  fields["on"] = mask;
}

bool TableBits::Same(const TableBits& other) const {
  return Difference(other).empty();
}

std::string TableBits::Difference(const TableBits& other) const {
  for (int ball = 0; ball < kBallsOnTable; ++ball) {
    const auto& mine = balls[ball];
    const auto& theirs = other.balls[ball];
    const bool same = mine.has_value() == theirs.has_value() &&
                      (!mine || (SameBits(mine->x, theirs->x) && SameBits(mine->z, theirs->z)));
    if (!same)
      return "ball " + std::to_string(ball) + " " + Where(mine) + " here, " + Where(theirs);
  }
  return {};
}

}  // namespace online
