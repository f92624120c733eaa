#pragma once
// The stored form of records, derived from each record's Fields: a struct is an object with one
// member a field, a map an object, an absent optional no member at all.
//
// Completing an older record: a missing member of the record's tree or of a profile takes the
// default of a first start; a missing member of any other group reads as its zero value, as the
// group's readers treat absent keys.

#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "game/scripts/records/user_data.h"
#include "platform/tree.h"

namespace game {

template <typename T>
concept Described = requires(T& t) {
  t.Fields([](const std::string&, auto&) {});
};

template <typename T>
inline constexpr bool kCompletesFromDefaults =
    std::same_as<T, SavedRecord> || std::same_as<T, UserData> || std::same_as<T, UserInfo>;

namespace record_tree {

using platform::Tree;

inline Tree Encode(bool b) {
  return Tree(b);
}
inline Tree Encode(int i) {
  return Tree(static_cast<double>(i));
}
inline Tree Encode(double d) {
  return Tree(d);
}
inline Tree Encode(const std::string& s) {
  return Tree(s);
}

inline Tree Encode(const TimeRecord& t) {
  Tree::Object o;
  if (t.year) {
    o.emplace("year", *t.year);
    o.emplace("mon", t.mon);
    o.emplace("day", t.day);
    o.emplace("hour", t.hour);
    o.emplace("min", t.min);
    o.emplace("sec", t.sec);
  }
  return Tree(std::move(o));
}

template <Described T>
Tree Encode(const T& record);

template <typename T>
Tree Encode(const std::map<std::string, T>& map) {
  Tree::Object o;
  for (const auto& [key, value] : map) o.emplace(key, Encode(value));
  return Tree(std::move(o));
}

template <Described T>
Tree Encode(const T& record) {
  Tree::Object o;
  const_cast<T&>(record).Fields([&](const std::string& key, const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (requires {
                    field.has_value();
                    typename F::value_type;
                  }) {
      if (field) o.emplace(key, Encode(*field));
    } else {
      o.emplace(key, Encode(field));
    }
  });
  return Tree(std::move(o));
}

// Decoding: each Decode returns "" or the path of the first member of the wrong kind.

inline std::string Wrong(const std::string& path, const char* kind) {
  return (path.empty() ? "the record" : path) + ": expected " + kind;
}

inline std::string Member(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

inline std::string Decode(const Tree& t, bool& out, const std::string& path) {
  if (!t.IsBool()) return Wrong(path, "true or false");
  out = t.AsBool();
  return {};
}

inline std::string Decode(const Tree& t, double& out, const std::string& path) {
  if (!t.IsNumber() || !std::isfinite(t.AsNumber())) return Wrong(path, "a number");
  out = t.AsNumber();
  return {};
}

inline std::string Decode(const Tree& t, int& out, const std::string& path) {
  if (!t.IsNumber()) return Wrong(path, "a whole number");
  const double d = t.AsNumber();
  if (d != std::floor(d) || std::abs(d) > std::numeric_limits<int>::max()) {
    return Wrong(path, "a whole number");
  }
  out = static_cast<int>(d);
  return {};
}

inline std::string Decode(const Tree& t, std::string& out, const std::string& path) {
  if (!t.IsString()) return Wrong(path, "a text");
  out = t.AsString();
  return {};
}

inline std::string Decode(const Tree& t, TimeRecord& out, const std::string& path) {
  if (!t.IsObject()) return Wrong(path, "a time record");
  out = TimeRecord{};
  if (const Tree* year = t.Find("year")) {
    int y = 0;
    if (auto error = Decode(*year, y, path + ".year"); !error.empty()) return error;
    out.year = y;
  }
  for (auto [key, field] :
       {std::pair{"mon", &out.mon}, std::pair{"day", &out.day}, std::pair{"hour", &out.hour},
        std::pair{"min", &out.min}, std::pair{"sec", &out.sec}}) {
    if (const Tree* member = t.Find(key)) {
      if (auto error = Decode(*member, *field, path + "." + key); !error.empty()) return error;
    }
  }
  return {};
}

template <Described T>
std::string Decode(const Tree& t, T& out, const std::string& path);

template <typename T>
std::string Decode(const Tree& t, std::map<std::string, T>& out, const std::string& path) {
  if (!t.IsObject()) return Wrong(path, "a map");
  out.clear();
  for (const auto& [key, member] : t.AsObject()) {
    T value{};
    if (auto error = Decode(member, value, Member(path, key)); !error.empty()) return error;
    out.emplace(key, std::move(value));
  }
  return {};
}

template <typename T>
std::string Decode(const Tree& t, std::optional<T>& out, const std::string& path) {
  T value{};
  if (auto error = Decode(t, value, path); !error.empty()) return error;
  out = std::move(value);
  return {};
}

template <Described T>
std::string Decode(const Tree& t, T& out, const std::string& path) {
  if (!t.IsObject()) return Wrong(path, "a group");
  std::string error;
  out.Fields([&](const std::string& key, auto& field) {
    if (!error.empty()) return;
    if (const Tree* member = t.Find(key)) {
      error = Decode(*member, field, Member(path, key));
    } else if constexpr (!kCompletesFromDefaults<T>) {
      field = std::remove_cvref_t<decltype(field)>{};
    }
  });
  return error;
}

}  // namespace record_tree

template <typename T>
platform::Tree ToTree(const T& value) {
  return record_tree::Encode(value);
}

// Reads a stored tree into `out`, which holds the defaults to complete from. Returns "" or what
// was wrong; on a failure `out` is half filled and must be thrown away.
template <typename T>
std::string FromTree(const platform::Tree& tree, T& out, const std::string& path = {}) {
  return record_tree::Decode(tree, out, path);
}

}  // namespace game
