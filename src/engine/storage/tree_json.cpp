#include "engine/storage/tree_json.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace engine {
namespace {

using platform::Tree;

// Builds a tree straight from the parser's events, so a large record is never held twice.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TreeBuilder(std::size_t text_size) : text_size_(text_size) {}

  Tree& root() { return root_; }
  const std::string& error() const { return error_; }

  bool null() override { return Put(Tree()) != nullptr; }
  bool boolean(bool value) override { return Put(Tree(value)) != nullptr; }
  bool number_integer(number_integer_t value) override {
    return Put(Tree(static_cast<double>(value))) != nullptr;
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Put(Tree(static_cast<double>(value))) != nullptr;
  }
  bool number_float(number_float_t value, const string_t&) override {
    return Put(Tree(value)) != nullptr;
  }
  bool string(string_t& value) override { return Put(Tree(std::move(value))) != nullptr; }
  bool binary(binary_t&) override {
    error_ = "binary data has no place in a tree";
    return false;
  }
  bool start_object(std::size_t) override { return Open(Tree::Object{}); }
  bool key(string_t& value) override {
    key_ = std::move(value);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Tree::Array{}); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    std::string message = ex.what();
    // The library prefixes its own error id in brackets; the reader needs only the sentence.
    if (const auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    // A syntax fault found only at the very end means the text stopped short; an oversized
    // number at the end is a fault of its own kind.
    constexpr int kSyntaxError = 101;
    if (position >= text_size_ && ex.id == kSyntaxError) {
      error_ = "truncated JSON: the text ends before the document does (" + message + ")";
    } else {
      error_ = "not valid JSON: " + message;
    }
    return false;
  }

 private:
  // Places a value under the open container, or as the root; returns where it now lives.
  Tree* Put(Tree value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Tree& parent = *open_.back();
    if (parent.IsArray()) {
      parent.AsArray().push_back(std::move(value));
      return &parent.AsArray().back();
    }
    Tree::Object& members = parent.AsObject();
    auto [it, inserted] = members.insert_or_assign(std::move(key_), std::move(value));
    return &it->second;
  }

  // Only the innermost container ever grows, so the pointers to its ancestors stay valid.
  bool Open(Tree container) {
    if (open_.size() >= static_cast<std::size_t>(kMaxTreeDepth)) {
      error_ = "the JSON nests deeper than " + std::to_string(kMaxTreeDepth) + " levels";
      return false;
    }
    open_.push_back(Put(std::move(container)));
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  std::size_t text_size_;
  Tree root_;
  std::vector<Tree*> open_;
  std::string key_;
  std::string error_;
};

// `depth` counts the containers around `json`.
std::optional<Tree> FromJson(const nlohmann::json& json, int depth) {
  if (json.is_structured() && depth >= kMaxTreeDepth) return std::nullopt;
  switch (json.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return Tree();
    case nlohmann::json::value_t::boolean:
      return Tree(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return Tree(json.get<double>());
    case nlohmann::json::value_t::string:
      return Tree(json.get<std::string>());
    case nlohmann::json::value_t::array: {
      Tree::Array items;
      items.reserve(json.size());
      for (const nlohmann::json& item : json) {
        std::optional<Tree> tree = FromJson(item, depth + 1);
        if (!tree) return std::nullopt;
        items.push_back(std::move(*tree));
      }
      return Tree(std::move(items));
    }
    case nlohmann::json::value_t::object: {
      Tree::Object members;
      for (const auto& [key, value] : json.items()) {
        std::optional<Tree> tree = FromJson(value, depth + 1);
        if (!tree) return std::nullopt;
        members.emplace(key, std::move(*tree));
      }
      return Tree(std::move(members));
    }
    case nlohmann::json::value_t::binary:
      return std::nullopt;
  }
  return std::nullopt;
}

// Whole numbers are written without a fraction ("cash": 500) and read back as the same double;
// doubles are whole numbers exactly up to 2^53. -0 keeps its sign as "-0.0".
nlohmann::json NumberToJson(double value) {
  constexpr double kExactWhole = 9007199254740992.0;  // 2^53
  if (!std::isfinite(value)) return nullptr;
  const bool whole = std::trunc(value) == value && std::fabs(value) <= kExactWhole;
  if (whole && !(value == 0 && std::signbit(value))) return static_cast<std::int64_t>(value);
  return value;
}

}  // namespace

std::optional<Tree> TreeFromJsonText(std::string_view text, std::string& error) {
  TreeBuilder builder(text.size());
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& ex) {
    // Events report every syntax fault; what is left here is running out of memory.
    error = std::string("could not read the JSON: ") + ex.what();
    return std::nullopt;
  }
  if (!parsed) {
    error = builder.error();
    return std::nullopt;
  }
  error.clear();
  return std::move(builder.root());
}

nlohmann::json TreeToJson(const Tree& tree) {
  if (tree.IsBool()) return tree.AsBool();
  if (tree.IsNumber()) return NumberToJson(tree.AsNumber());
  if (tree.IsString()) return tree.AsString();
  if (tree.IsArray()) {
    nlohmann::json items = nlohmann::json::array();
    for (const Tree& item : tree.AsArray()) items.push_back(TreeToJson(item));
    return items;
  }
  if (tree.IsObject()) {
    nlohmann::json members = nlohmann::json::object();
    for (const auto& [key, value] : tree.AsObject()) members[key] = TreeToJson(value);
    return members;
  }
  return nullptr;
}

std::string TreeToJsonText(const Tree& tree, int indent) {
  return TreeToJson(tree).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Tree> TreeFromJson(const nlohmann::json& json) {
  return FromJson(json, 0);
}

}  // namespace engine
