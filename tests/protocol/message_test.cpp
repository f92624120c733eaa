#include "protocol/message.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/catalogue.h"

namespace protocol {
namespace {

using nlohmann::json;

TEST(Messages, APlayCommandTravelsWithItsFieldsAndWithoutUnknownOnes) {
  const Message sent{"play", {{"id", 8}, {"number", 3.5}, {"text", "cue"}}};
  const std::optional<std::string> body = Encode(sent);
  ASSERT_TRUE(body);
  const std::optional<Message> got = Decode(*body);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, "play");
  EXPECT_EQ(got->fields, sent.fields);

  const auto newer = Decode(R"({"kind":"play","id":1,"number":9,"text":"","colour":"red"})");
  ASSERT_TRUE(newer) << "a newer peer may add fields";
  EXPECT_FALSE(newer->fields.contains("colour"));
}

TEST(Messages, ABodyThatBreaksItsDeclarationIsRefusedWholeWithTheReason) {
  const std::string long_text(513, 'a');
  struct Case {
    std::string body;
    const char* problem;
  };
  const Case cases[] = {
      {"{", "the body is not JSON"},
      {"[1,2]", "the body is not an object"},
      {R"({"id":1})", "the body names no kind"},
      {R"({"kind":7})", "the body names no kind"},
      {R"({"kind":"teleport"})", "no message is of kind teleport"},
      {R"({"kind":"play","id":1,"text":""})", "number is missing"},
      {R"({"kind":"play","id":"1","number":0,"text":""})", "id is not a number"},
      {R"({"kind":"play","id":64,"number":0,"text":""})", "id is out of bounds"},
      {R"({"kind":"play","id":0,"number":0,"text":""})", "id is out of bounds"},
      {R"({"kind":"play","id":1.5,"number":0,"text":""})", "id is not whole"},
      {R"({"kind":"play","id":1,"number":1e13,"text":""})", "number is out of bounds"},
      {R"({"kind":"play","id":1,"number":0,"text":")" + long_text + R"("})", "text is too long"},
      {R"({"kind":"play","id":1,"number":0,"text":null})", "text is not a text"},
      {"{\"kind\":\"play\",\"id\":1,\"number\":0,\"text\":\"\xff\"}", "the body is not JSON"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(Decode(c.body, &problem)) << c.body;
    EXPECT_EQ(problem, c.problem) << c.body;
  }
}

TEST(Messages, NothingIsSentThatTheOtherSideWouldRefuse) {
  std::string problem;
  EXPECT_FALSE(Encode({"play", {{"id", 0}, {"number", 0}, {"text", ""}}}, &problem));
  EXPECT_EQ(problem, "id is out of bounds");
  EXPECT_FALSE(Encode({"play", json::array()}, &problem));
  EXPECT_EQ(problem, "the fields are not an object");

  // What goes is the declared fields and the kind, as one JSON object in the order of its names,
  // whatever the texts hold.
  const Message tricky{"play",
                       {{"text", "a \"quoted\" \\ line\n\x01"},
                        {"number", -2.25},
                        {"id", 63},
                        {"extra", "not declared"}}};
  const auto written = Encode(tricky);
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, json::parse(*written).dump());
  EXPECT_EQ(
      json::parse(*written),
      (json{{"kind", "play"}, {"id", 63}, {"number", -2.25}, {"text", tricky.fields["text"]}}));

  // A text that is not UTF-8 is mended on the way out, so the other side can read it.
  const auto body = Encode({"play", {{"id", 9}, {"number", 0}, {"text", "caf\xe9"}}});
  ASSERT_TRUE(body);
  const auto got = Decode(*body);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->fields["text"], "caf\xef\xbf\xbd");
}

}  // namespace
}  // namespace protocol

namespace protocol {
namespace {

// Kinds are declared by area in files of their own; a name taken twice would make one of them
// unreachable, and a field named twice would be checked by its first rule only.
TEST(Messages, EveryKindAndEveryFieldIsDeclaredOnce) {
  std::set<std::string_view> kinds;
  for (const std::span<const KindRule> area : Catalogue()) {
    for (const KindRule& rule : area) {
      EXPECT_TRUE(kinds.insert(rule.kind).second) << rule.kind << " is declared twice";
      EXPECT_EQ(FindKind(rule.kind), &rule);
      std::set<std::string_view> fields;
      for (const FieldRule& field : rule.fields) {
        EXPECT_TRUE(fields.insert(field.name).second) << rule.kind << "." << field.name;
        EXPECT_NE(field.name, "kind") << rule.kind << " names a field after the kind itself";
      }
    }
  }
  EXPECT_GT(kinds.size(), 3u);
}

}  // namespace
}  // namespace protocol
