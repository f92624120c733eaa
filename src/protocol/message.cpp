#include "protocol/message.h"

#include <cmath>

#include "protocol/catalogue.h"
#include "protocol/frame.h"

namespace protocol {
namespace {

using nlohmann::json;

bool FieldPasses(const FieldRule& rule, const json& value, std::string& problem) {
  const auto fail = [&](std::string_view why) {
    problem = std::string(rule.name) + " " + std::string(why);
    return false;
  };
  switch (rule.type) {
    case FieldType::boolean:
      return value.is_boolean() || fail("is not true or false");
    case FieldType::text:
      if (!value.is_string()) return fail("is not a text");
      return value.get_ref<const std::string&>().size() <= rule.max_bytes || fail("is too long");
    case FieldType::integer:
    case FieldType::number: {
      if (!value.is_number()) return fail("is not a number");
      const double number = value.get<double>();
      if (!std::isfinite(number)) return fail("is not finite");
      if (rule.type == FieldType::integer && !value.is_number_integer() &&
          number != std::floor(number))
        return fail("is not whole");
      return (number >= rule.min && number <= rule.max) || fail("is out of bounds");
    }
  }
  return fail("has no type");
}

std::optional<Message> Checked(const json& object, std::string& problem) {
  if (!object.is_object()) {
    problem = "the body is not an object";
    return std::nullopt;
  }
  const auto kind = object.find("kind");
  if (kind == object.end() || !kind->is_string()) {
    problem = "the body names no kind";
    return std::nullopt;
  }
  const KindRule* rule = FindKind(kind->get_ref<const std::string&>());
  if (rule == nullptr) {
    problem = "no message is of kind " + kind->get<std::string>().substr(0, kNameBytes);
    return std::nullopt;
  }
  Message message{std::string(rule->kind)};
  for (const FieldRule& field : rule->fields) {
    const auto value = object.find(field.name);
    if (value == object.end()) {
      problem = std::string(field.name) + " is missing";
      return std::nullopt;
    }
    if (!FieldPasses(field, *value, problem)) return std::nullopt;
    message.fields[std::string(field.name)] = *value;
  }
  return message;
}

}  // namespace

const KindRule* FindKind(std::string_view kind) {
  for (const std::span<const KindRule> area : Catalogue()) {
    for (const KindRule& rule : area) {
      if (rule.kind == kind) return &rule;
    }
  }
  return nullptr;
}

std::optional<Message> Decode(std::string_view body, std::string* problem) {
  std::string why;
  const json object = json::parse(body, nullptr, false);
  std::optional<Message> message;
  if (object.is_discarded()) {
    why = "the body is not JSON";
  } else {
    message = Checked(object, why);
  }
  if (!message && problem != nullptr) *problem = why;
  return message;
}

std::optional<std::string> Encode(const Message& message, std::string* problem) {
  json object = message.fields.is_object() ? message.fields : json::object();
  object["kind"] = message.kind;
  std::string why;
  std::optional<std::string> body;
  if (!message.fields.is_object()) {
    why = "the fields are not an object";
  } else if (std::optional<Message> checked = Checked(object, why)) {
    json out = std::move(checked->fields);
    out["kind"] = message.kind;
    try {
      // Texts in UTF-8, as nearly all are: what was checked is what goes.
      body = out.dump();
    } catch (const json::type_error&) {
      // A text that is not UTF-8 is mended on the way out; what the mending makes must pass too.
      body = out.dump(-1, ' ', false, json::error_handler_t::replace);
      if (!Decode(*body, &why)) body.reset();
    }
    if (body && body->size() > kMaxBody) {
      why = "the message is too large for a frame";
      body.reset();
    }
  }
  if (!body && problem != nullptr) *problem = why;
  return body;
}

}  // namespace protocol
