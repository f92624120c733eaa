// The chat and emoticon payloads: what an own line or emoticon becomes on its way to the peer, and
// what a received one shows, however it was made.

#include "game/scripts/match/chat_payload.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using Show = ChatText::Show;

TEST(ChatPayload, OwnLinesLoseTheirUnderscoresAndCarryTheirKind) {
  EXPECT_EQ(MakeChatPayload("a_b", CHAT_TYPED), "ab_1");
  EXPECT_EQ(MakeChatPayload("__", CHAT_TYPED), "_1");
  EXPECT_EQ(PhrasePayload(7), "7_2");
  EXPECT_EQ(PhrasePayload(13), "13_2");
  // What is built reads back as it was meant.
  EXPECT_EQ(ReadChatPayload(MakeChatPayload("well_played", CHAT_TYPED)),
            (ChatText{Show::kPlain, "wellplayed"}));
  EXPECT_EQ(ReadChatPayload(PhrasePayload(13)), (ChatText{Show::kTextId, "talk_13"}));
}

TEST(ChatPayload, AReceivedPayloadShowsPlainTextAKnownPhraseOrNothing) {
  const struct {
    std::string payload;
    ChatText line;
  } cases[] = {
      {"hello_1", {Show::kPlain, "hello"}},
      {"hello", {Show::kPlain, "hello"}},  // no kind: typed text
      {"hello_", {Show::kPlain, "hello"}},
      {"1_2", {Show::kTextId, "talk_1"}},
      {"13_2", {Show::kTextId, "talk_13"}},
      {"7_9", {Show::kTextId, "talk_7"}},  // another kind still names a phrase
      {"14_2", {}},                        // no such phrase
      {"0_2", {}},
      {"-3_2", {}},
      {"../x_2", {}},
      {"7 _2", {}},
      {"99999999999999999999_2", {}},
      {"abc_2", {}},
      {"_1", {}},
      {"", {}},
      {"   _1", {}},
      {"a_b_1", {}},                                     // "b" is the kind: no phrase
      {"<b>bold</b>_1", {Show::kPlain, "<b>bold</b>"}},  // markup is shown, never read
      {"&amp;_1", {Show::kPlain, "&amp;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    EXPECT_EQ(ReadChatPayload(c.payload), c.line);
  }
}

TEST(ChatPayload, PlainTextIsValidShortAndFreeOfSteering) {
  // Broken UTF-8 becomes the replacement character, whole sequences stay whole.
  EXPECT_EQ(SafePlainText("a\xff"
                          "b",
                          60),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(SafePlainText("\xE4\xBD", 60), "\xEF\xBF\xBD\xEF\xBF\xBD");  // cut sequence
  EXPECT_EQ(SafePlainText("\xC0\xAF", 60), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong "/"
  EXPECT_EQ(SafePlainText("\xED\xA0\x80", 60),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a lone surrogate
  EXPECT_EQ(SafePlainText("好球！🎱", 60), "好球！🎱");
  // Controls and direction overrides go; spaces of any kind become one.
  EXPECT_EQ(SafePlainText("a\x1b[31mb\x7f", 60), "a[31mb");
  EXPECT_EQ(SafePlainText("\u202Eevil\u202C", 60), "evil");
  EXPECT_EQ(SafePlainText("  one\n\ttwo\r\n  ", 60), "one two");
  // A wide text is cut to the columns, the ellipsis included, at a character, never in one; a
  // Chinese character or an emoji takes two columns.
  EXPECT_EQ(SafePlainText(std::string(500, 'x'), 10), std::string(9, 'x') + "…");
  EXPECT_EQ(SafePlainText("一二三四五", 10), "一二三四五");
  EXPECT_EQ(SafePlainText("一二三四五六", 10), "一二三四…");
  EXPECT_EQ(SafePlainText("ab🎱🎱🎱🎱", 10), "ab🎱🎱🎱🎱");
  EXPECT_EQ(SafePlainText("abc🎱🎱🎱🎱", 10), "abc🎱🎱🎱…");
  EXPECT_EQ(SafePlainText("abcd efgh ijkl", 10), "abcd efgh…");
  EXPECT_EQ(SafePlainText("abcd efghi", 10), "abcd efghi");  // exactly the columns
  const ChatText long_line = ReadChatPayload(std::string(5000, 'y') + "_1");
  EXPECT_EQ(long_line.text, std::string(kChatLineColumns - 1, 'y') + "…");
}

TEST(ChatPayload, EmoticonsTravelAsANumberOrANamedAnimation) {
  EXPECT_EQ(MakeEmoticonPayload(EMOTICON_STATIC, 5), (EmoticonPayload{5, ""}));
  EXPECT_EQ(MakeEmoticonPayload(EMOTICON_ANIMATED_1, 3), (EmoticonPayload{-1, "ani_mao/3/1"}));
  EXPECT_EQ(MakeEmoticonPayload(EMOTICON_ANIMATED_2, 8), (EmoticonPayload{-1, "ani_girl/8/2"}));
  EXPECT_EQ(EmoticonText({5, ""}), "5");
  EXPECT_EQ(EmoticonText({-1, "ani_mao/3/1"}), "ani_mao/3/1");

  for (int set : {EMOTICON_STATIC, EMOTICON_ANIMATED_1, EMOTICON_ANIMATED_2}) {
    const int count = set == EMOTICON_STATIC ? kStaticEmoticons : g_emtion[set - 1];
    for (int n = 1; n <= count; ++n) {
      const std::optional<EmoticonPick> pick =
          ReadEmoticon(EmoticonText(MakeEmoticonPayload(set, n)));
      ASSERT_TRUE(pick) << set << " " << n;
      EXPECT_EQ(pick->set, set);
      EXPECT_EQ(pick->index, n);
    }
  }
  EXPECT_EQ(ReadEmoticon("ani_girl/2/2")->animation, "ani_girl2");
  EXPECT_EQ(ReadEmoticon("7")->animation, "");
}

TEST(ChatPayload, AnEmoticonThatNamesNoneOfTheSetsShowsNothing) {
  for (const char* bad : {"", "0", "13", "-1", "1.5", "ani_mao/9/1", "ani_mao/0/1", "ani_mao/3/2",
                          "ani_girl/3/1", "ani_mao/3/3", "ani_mao/3", "ani_mao/3/1/1", "ani_x/3/1",
                          "../ani_mao/3/1", "ani_mao/3/1 ", "ani_mao//1", "<b>5</b>"}) {
    EXPECT_FALSE(ReadEmoticon(bad)) << bad;
  }
}

}  // namespace
}  // namespace game
