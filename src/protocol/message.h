#pragma once
// Messages: a kind and its fields, carried as one JSON object in a frame's body. Every kind is
// declared once in the catalogue (message.cpp) with the type and the bounds of each field, and
// nothing else passes: a body that is not an object, names no known kind, lacks a field, or holds
// one of another type or out of its bounds is refused whole. Fields the catalogue does not name
// are dropped, so that a newer peer may add some.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace protocol {

enum class FieldType { integer, number, text, boolean };

struct FieldRule {
  std::string_view name;
  FieldType type;
  double min = 0;             // integer and number: the least value
  double max = 0;             // integer and number: the greatest value
  std::size_t max_bytes = 0;  // text: the most bytes of UTF-8
};

struct KindRule {
  std::string_view kind;
  std::span<const FieldRule> fields;
};

struct Message {
  std::string kind;
  nlohmann::json fields = nlohmann::json::object();
};

// The declaration of a kind; nullptr for a kind the catalogue lacks.
const KindRule* FindKind(std::string_view kind);

// The message a body holds, checked against its kind's declaration; nothing, with the reason in
// `problem`, when it does not pass.
std::optional<Message> Decode(std::string_view body, std::string* problem = nullptr);

// The body of a message; nothing, with the reason, when the message would not pass Decode.
std::optional<std::string> Encode(const Message& message, std::string* problem = nullptr);

}  // namespace protocol
