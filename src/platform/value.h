#pragma once
// A loosely typed value where the host and the game meet: open parameters of a page, the two
// values of a control message, a console command's value, an analytics event's value.

#include <string>
#include <variant>

namespace platform {

// std::monostate is "absent"; false is a value.
using Value = std::variant<std::monostate, bool, double, std::string>;

inline bool IsAbsent(const Value& v) {
  return std::holds_alternative<std::monostate>(v);
}

// The number a value holds; 0 when it holds none.
inline double AsNumber(const Value& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  return 0.0;
}

// The text a value holds; "" when it holds none.
inline std::string AsText(const Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

}  // namespace platform
