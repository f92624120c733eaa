#include "protocol/message.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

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

// The fields of `fields` that `rule` declares, each checked; false, with the reason, at the first
// that fails.
bool FieldsPass(const KindRule& rule, const json& fields, std::string& problem) {
  for (const FieldRule& field : rule.fields) {
    const auto value = fields.find(field.name);
    if (value == fields.end()) {
      problem = std::string(field.name) + " is missing";
      return false;
    }
    if (!FieldPasses(field, *value, problem)) return false;
  }
  return true;
}

// The declaration of the kind an object names; nothing, with the reason, when it names none.
const KindRule* KindOf(const json& object, std::string& problem) {
  if (!object.is_object()) {
    problem = "the body is not an object";
    return nullptr;
  }
  const auto kind = object.find("kind");
  if (kind == object.end() || !kind->is_string()) {
    problem = "the body names no kind";
    return nullptr;
  }
  const KindRule* rule = FindKind(kind->get_ref<const std::string&>());
  if (rule == nullptr)
    problem = "no message is of kind " + kind->get<std::string>().substr(0, kNameBytes);
  return rule;
}

// The declared fields of a message whose fields have passed, and its kind, as one JSON object.
json Declared(const KindRule& rule, const json& fields) {
  json out = json::object();
  for (const FieldRule& field : rule.fields)
    out[std::string(field.name)] = *fields.find(field.name);
  out["kind"] = rule.kind;
  return out;
}

// Declared(rule, fields).dump(), written straight from the fields without copying them first.
// Throws json::type_error on a text that is not UTF-8.
std::string Written(const KindRule& rule, const json& fields) {
  constexpr std::size_t kMostFields = 32;
  if (rule.fields.size() > kMostFields) return Declared(rule, fields).dump();
  std::array<std::string_view, kMostFields + 1> names;
  std::size_t count = 0;
  names[count++] = "kind";
  for (const FieldRule& field : rule.fields) names[count++] = field.name;
  std::sort(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count));
  std::string body = "{";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) body += ',';
    body += json(names[i]).dump();
    body += ':';
    body += names[i] == "kind" ? json(rule.kind).dump() : fields.find(names[i])->dump();
  }
  body += '}';
  return body;
}

}  // namespace

const KindRule* FindKind(std::string_view kind) {
  // Made once, on the first message: the catalogue never changes while the program runs.
  static const std::unordered_map<std::string_view, const KindRule*> kinds = [] {
    std::unordered_map<std::string_view, const KindRule*> made;
    for (const std::span<const KindRule> area : Catalogue()) {
      for (const KindRule& rule : area) made.try_emplace(rule.kind, &rule);
    }
    return made;
  }();
  const auto found = kinds.find(kind);
  return found == kinds.end() ? nullptr : found->second;
}

std::optional<Message> Decode(std::string_view body, std::string* problem) {
  std::string why;
  json object = json::parse(body, nullptr, false);
  std::optional<Message> message;
  const KindRule* rule = nullptr;
  if (object.is_discarded()) {
    why = "the body is not JSON";
  } else if ((rule = KindOf(object, why)) && FieldsPass(*rule, object, why)) {
    message.emplace(Message{std::string(rule->kind)});
    for (const FieldRule& field : rule->fields)
      message->fields[std::string(field.name)] = std::move(object.find(field.name).value());
  }
  if (!message && problem != nullptr) *problem = why;
  return message;
}

std::optional<std::string> Encode(const Message& message, std::string* problem) {
  std::string why;
  std::optional<std::string> body;
  const KindRule* rule = FindKind(message.kind);
  if (!message.fields.is_object()) {
    why = "the fields are not an object";
  } else if (rule == nullptr) {
    why = "no message is of kind " + message.kind.substr(0, kNameBytes);
  } else if (FieldsPass(*rule, message.fields, why)) {
    try {
      // Texts in UTF-8, as nearly all are: what was checked is what goes.
      body = Written(*rule, message.fields);
    } catch (const json::type_error&) {
      // A text that is not UTF-8 is mended on the way out; what the mending makes must pass too.
      body = Declared(*rule, message.fields).dump(-1, ' ', false, json::error_handler_t::replace);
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
