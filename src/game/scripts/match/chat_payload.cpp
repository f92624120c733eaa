/*
 * Turns chat lines and emoticons into the texts that travel between players, and reads received
 * ones back. The building functions join fields with a separator; the reading ones split them with
 * Field and accept numbers only through SmallNumber. A received line goes through ReadChatPayload,
 * which cleans typed text with SafePlainText, and ShowChatLine then puts the result on a label. No
 * state is kept between calls, and unusable input comes back as an empty result.
 */
#include "game/scripts/match/chat_payload.h"

#include <algorithm>
#include <vector>

#include "platform/ui.h"
#include "platform/utf8.h"

namespace game {
namespace {

constexpr char kFieldSeparator = '_';
constexpr char kEmoticonSeparator = '/';
using platform::utf8::AppendUtf8;
using platform::utf8::kReplacement;
using platform::utf8::NextCodePoint;
constexpr std::string_view kEllipsis = "…";

// A small whole number written only in digits, from 1 to `most`; nothing otherwise.
std::optional<int> SmallNumber(std::string_view text, int most) {
  // Three digits at most keep the value below 1000, so the sum cannot overflow. Leading zeros
  // pass: "007" reads as 7.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > most) return std::nullopt;
  return value;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000;
}

// Characters that would steer the drawing rather than be drawn: controls, line and paragraph
// separators, and the direction overrides that can make a line read backwards.
bool IsSteering(char32_t c) {
  // Tab and line breaks fall in the first range too, so SafePlainText has to test IsSpace before
  // this; otherwise "a", a line break and "b" would run together as "ab".
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Columns a character takes on screen: two for the wide characters of East Asian scripts and
// for emoji, one for the rest.
std::size_t Columns(char32_t c) {
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                    (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

// Field `n` from 0 of a text split at a separator; empty past the last.
std::string_view Field(std::string_view text, int n, char separator) {
  // Each pass drops one field with its separator: for field 1 of "7_2" the text left is "2".
  for (int i = 0; i < n; ++i) {
    const std::size_t cut = text.find(separator);
    if (cut == std::string_view::npos) return {};
    text.remove_prefix(cut + 1);
  }
  return text.substr(0, text.find(separator));
}

}  // namespace

std::string MakeChatPayload(std::string_view text, int kind) {
  std::string payload(text);
  // With the separators gone from the text, the first one in the payload is the one before the
  // kind: "a_b" of kind 1 travels as "ab_1".
  payload.erase(std::remove(payload.begin(), payload.end(), kFieldSeparator), payload.end());
  payload += kFieldSeparator;
  payload += std::to_string(kind);
  return payload;
}

std::string PhrasePayload(int phrase) {
  return MakeChatPayload(std::to_string(phrase), CHAT_PHRASE);
}

ChatText ReadChatPayload(std::string_view payload) {
  const std::string_view text = Field(payload, 0, kFieldSeparator);
  const bool has_kind = payload.find(kFieldSeparator) != std::string_view::npos;
  const std::string_view kind = Field(payload, 1, kFieldSeparator);
  // "hello" and "hello_" both count as typed text. Any kind but "1" takes the phrase path, so
  // "7_9" still reads as phrase 7.
  if (!has_kind || kind.empty() || kind == "1") {
    std::string plain = SafePlainText(text, kChatLineColumns);
    if (plain.empty()) return {};
    return {ChatText::Show::kPlain, std::move(plain)};
  }
  const std::optional<int> phrase = SmallNumber(text, kChatPhrases);
  if (!phrase) return {};
  // The id is built from the parsed number, not from the received digits, so "07_2" gives
  // "talk_7".
  return {ChatText::Show::kTextId, std::string(kPhraseTextPrefix) + std::to_string(*phrase)};
}

bool ShowChatLine(platform::Control& label, const ChatText& line) {
  switch (line.show) {
    case ChatText::Show::kPlain:
      label.SetText(line.text);
      return true;
    case ChatText::Show::kTextId:
      label.SetTextId(line.text);
      return true;
    case ChatText::Show::kNothing:
      break;
  }
  // Blanking matters on a label that is used again, which would otherwise go on showing its
  // earlier line.
  label.SetText("");
  return false;
}

std::string SafePlainText(std::string_view text, std::size_t max_columns) {
  std::vector<char32_t> kept;
  std::size_t columns = 0;
  bool space_pending = false;
  // Reading stops once the text is known to be too wide; the rest is never looked at.
  for (std::size_t at = 0; at < text.size() && columns <= max_columns;) {
    const char32_t c = NextCodePoint(text, at);
    if (IsSpace(c)) {
      // A space is only noted here and written once another character follows, which trims both
      // ends and folds runs. A steering character in between leaves the note standing.
      space_pending = !kept.empty();
      continue;
    }
    if (IsSteering(c)) continue;
    if (space_pending) {
      kept.push_back(' ');
      ++columns;
    }
    space_pending = false;
    kept.push_back(c);
    columns += Columns(c);
  }
  const bool cut = columns > max_columns;
  if (cut) {
    const std::size_t room = max_columns > 0 ? max_columns - 1 : 0;  // the ellipsis takes one
    // With room for 4 columns, "ab cd" measures 5: "d" and "c" go to reach 3, then the bare space
    // goes too, giving "ab…".
    while (!kept.empty() && (columns > room || kept.back() == ' ')) {
      columns -= Columns(kept.back());
      kept.pop_back();
    }
  }
  std::string out;
  out.reserve(kept.size() * 3 + kEllipsis.size());
  for (const char32_t c : kept) AppendUtf8(out, c);
  // A limit of 0 gives an empty text, as even the ellipsis would not fit.
  if (cut && max_columns > 0) out += kEllipsis;
  return out;
}

EmoticonPayload MakeEmoticonPayload(int set, int index) {
  // Any other set must be 1 or 2, because it indexes the prefix table directly. Set 2 with index 3
  // becomes -1 and "ani_girl/3/2".
  if (set == EMOTICON_STATIC) return {static_cast<double>(index), ""};
  const std::string prefix(kAnimatedPrefixes[static_cast<std::size_t>(set - 1)]);
  return {-1, prefix + kEmoticonSeparator + std::to_string(index) + kEmoticonSeparator +
                  std::to_string(set)};
}

std::string EmoticonText(const EmoticonPayload& payload) {
  if (payload.number > 0) return std::to_string(static_cast<long long>(payload.number));
  return payload.text;
}

std::optional<EmoticonPick> ReadEmoticon(std::string_view emoticon) {
  // An animated text holds slashes and so cannot pass as a number. "13" fails here as too large
  // and then fails the separator count.
  if (const std::optional<int> n = SmallNumber(emoticon, kStaticEmoticons)) {
    return EmoticonPick{EMOTICON_STATIC, *n, ""};
  }
  if (std::count(emoticon.begin(), emoticon.end(), kEmoticonSeparator) != 2) return std::nullopt;
  // The last field is read first because the set decides both the expected prefix and the highest
  // index.
  const std::optional<int> set =
      SmallNumber(Field(emoticon, 2, kEmoticonSeparator), static_cast<int>(g_emtion.size()));
  if (!set) return std::nullopt;
  const std::size_t slot = static_cast<std::size_t>(*set - 1);
  const std::string_view prefix = Field(emoticon, 0, kEmoticonSeparator);
  // Prefix and set must agree: "ani_mao/3/2" names nothing, while "ani_mao/3/1" plays "ani_mao3".
  if (prefix != kAnimatedPrefixes[slot]) return std::nullopt;
  const std::optional<int> index =
      SmallNumber(Field(emoticon, 1, kEmoticonSeparator), g_emtion[slot]);
  if (!index) return std::nullopt;
  return EmoticonPick{*set, *index, std::string(prefix) + std::to_string(*index)};
}

}  // namespace game
