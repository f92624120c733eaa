#pragma once
// What a chat line and an emoticon look like on their way between the two players, and how a
// received one is read. Everything read here may come from a peer: a reading never fails loudly,
// it gives nothing to show or plain text that is valid UTF-8, free of control characters and
// short, never a text id the tables do not hold.
//
// A chat line travels as its text with every "_" removed, then "_" and its kind: 1 typed text,
// 2 a ready phrase, whose text is the phrase's number ("7_2" is phrase 7, shown as "talk_7").
// An emoticon travels as a number and a text: a static one as its number n with an empty text,
// an animated one as -1 with "prefix/n/set" ("ani_mao/3/1"); the HUD is handed the number's
// digits or that text.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Control;
}

namespace game {

enum ChatKind { CHAT_TYPED = 1, CHAT_PHRASE = 2 };

inline constexpr int kChatPhrases = 13;  // text ids "talk_1" to "talk_13"
inline constexpr std::string_view kPhraseTextPrefix = "talk_";
// Columns of a chat line shown in a bubble or the history (a wide character, as in Chinese, takes
// two); a longer line is cut with "…".
inline constexpr std::size_t kChatLineColumns = 48;

// Builds the payload of an own line.
std::string MakeChatPayload(std::string_view text, int kind);
std::string PhrasePayload(int phrase);

// A line as it is to be shown: nothing, plain text, or a phrase's text id.
struct ChatText {
  enum class Show { kNothing, kPlain, kTextId };
  Show show = Show::kNothing;
  std::string text;  // the plain text or the text id

  bool Empty() const { return show == Show::kNothing; }
  friend bool operator==(const ChatText&, const ChatText&) = default;
};

// Reads a payload. A payload without a kind is typed text; a kind other than typed text names a
// phrase, and a phrase number outside 1 to 13 shows nothing.
ChatText ReadChatPayload(std::string_view payload);
// Puts a read line on a label; false, and the label blank, when there is nothing to show.
bool ShowChatLine(platform::Control& label, const ChatText& line);

// Text from elsewhere made safe to show as plain text: malformed UTF-8 becomes U+FFFD, control
// characters go, runs of spaces become one, the ends are trimmed and a text wider than
// `max_columns` is cut to fit with "…" (a wide character takes two columns, "…" one).
std::string SafePlainText(std::string_view text, std::size_t max_columns);

// Emoticons: the static set and the two animated sets, which are bought with crystals.
enum EmoticonSet { EMOTICON_STATIC = 0, EMOTICON_ANIMATED_1 = 1, EMOTICON_ANIMATED_2 = 2 };
inline constexpr int kStaticEmoticons = 12;
// g_emtion: the sizes of the two animated sets.
inline constexpr std::array<int, 2> g_emtion = {8, 8};
inline constexpr std::array<std::string_view, 2> kAnimatedPrefixes = {"ani_mao", "ani_girl"};

// The play command that carries an emoticon.
struct EmoticonPayload {
  double number = 0;
  std::string text;
  friend bool operator==(const EmoticonPayload&, const EmoticonPayload&) = default;
};
EmoticonPayload MakeEmoticonPayload(int set, int index);
// The argument of the HUD's Emoticon for a payload: the number's digits, or the text.
std::string EmoticonText(const EmoticonPayload& payload);

// An emoticon as the HUD shows it: the set, the index from 1 within the set, and for an animated
// one the animation to play (prefix and index, "ani_mao3").
struct EmoticonPick {
  int set = EMOTICON_STATIC;
  int index = 0;
  std::string animation;
  friend bool operator==(const EmoticonPick&, const EmoticonPick&) = default;
};
// Reads the HUD's argument; nothing for anything that names no emoticon of the sets.
std::optional<EmoticonPick> ReadEmoticon(std::string_view emoticon);

}  // namespace game
