#pragma once
// A tree of plain values: what record storage keeps and settings files hold. It knows nothing of
// any encoding; the storage service turns it into bytes and back.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Tree {
 public:
  using Array = std::vector<Tree>;
  using Object = std::map<std::string, Tree, std::less<>>;

  Tree() = default;  // null
  Tree(std::nullptr_t) {}
  Tree(bool b) : value_(b) {}
  Tree(double d) : value_(d) {}
  Tree(int i) : value_(static_cast<double>(i)) {}
  Tree(std::string s) : value_(std::move(s)) {}
  Tree(const char* s) : value_(std::string(s)) {}
  Tree(Array a) : value_(std::move(a)) {}
  Tree(Object o) : value_(std::move(o)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsNumber() const { return std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsObject() const { return std::holds_alternative<Object>(value_); }

  // Each accessor expects the kind it names; ask with Is... first.
  bool AsBool() const { return std::get<bool>(value_); }
  double AsNumber() const { return std::get<double>(value_); }
  const std::string& AsString() const { return std::get<std::string>(value_); }
  const Array& AsArray() const { return std::get<Array>(value_); }
  Array& AsArray() { return std::get<Array>(value_); }
  const Object& AsObject() const { return std::get<Object>(value_); }
  Object& AsObject() { return std::get<Object>(value_); }

  // The member of an object, or nullptr when this is no object or lacks the key.
  const Tree* Find(std::string_view key) const {
    const Object* o = std::get_if<Object>(&value_);
    if (o == nullptr) return nullptr;
    auto it = o->find(key);
    return it == o->end() ? nullptr : &it->second;
  }

  // Makes this an object when it is null, then gives the member, created null when new.
  Tree& operator[](std::string_view key) {
    if (IsNull()) value_ = Object{};
    Object& o = std::get<Object>(value_);
    auto it = o.find(key);
    if (it == o.end()) it = o.emplace(std::string(key), Tree{}).first;
    return it->second;
  }

  friend bool operator==(const Tree&, const Tree&) = default;

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

}  // namespace platform
