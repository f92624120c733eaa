#pragma once
// The table as it stands, exactly: which balls are on the cloth and the bits of where each lies.
// Both sides of a match simulate every stroke, and the physics gives the same bits from the same
// bits, so two tables that agree here agree in everything a stroke depends on.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/table.h"

namespace online {

inline constexpr int kBallsOnTable = 16;  // the cue ball 0 and the object balls 1 to 15

struct TableBits {
  struct Spot {
    double x = 0;
    double z = 0;
  };
  std::array<std::optional<Spot>, kBallsOnTable> balls{};

  // The table of the running match, at this moment.
  static TableBits Of(platform::Table& table);
  // From the fields of a stroke; nothing when a ball marked on the cloth lies nowhere.
  static std::optional<TableBits> Read(const nlohmann::json& fields);
  void Write(nlohmann::json& fields) const;

  // Equal to the last bit; 0.0 and -0.0 differ.
  bool Same(const TableBits& other) const;
  // The first ball where two tables differ, for the log; empty when they are the same.
  std::string Difference(const TableBits& other) const;
};

}  // namespace online
