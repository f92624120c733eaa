// What a player types reaches the screen as harmless plain text: valid UTF-8 on one line, markup
// characters shown as they stand, and a name too long for its box shortened.

#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_fit.h"
#include "engine/render/text_sanitise.h"

namespace engine::render {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(TextPlain, BadBytesAreReplacedControlsDroppedAndLengthBounded) {
  struct Case {
    std::string typed;
    std::size_t max_chars;
    std::string shown;
    bool cut;
  };
  const Case cases[] = {
      {"Ann\xFF"
       "e",
       40, "Ann" + kReplacement + "e", false},               // a stray byte
      {"\xC0\xAF", 40, kReplacement + kReplacement, false},  // an overlong slash
      {"\xED\xA0\x80!", 40, kReplacement + kReplacement + kReplacement + "!", false},  // surrogate
      {"\xE4\xB8", 40, kReplacement + kReplacement, false},             // cut off mid-character
      {"two\nlines\tand\x1B[31mred", 40, "twolinesand[31mred", false},  // no line or escape
      {"\xE2\x80\xA8sep", 40, "sep", false},                            // the line separator too
      {"\xE5\x8F\xB0\xE7\x90\x83\xE6\x89\x8B", 2, "\xE5\x8F\xB0\xE7\x90\x83", true},  // whole chars
      {"exact", 5, "exact", false},
  };
  for (const Case& c : cases) {
    bool cut = !c.cut;
    EXPECT_EQ(PlainText(c.typed, c.max_chars, cut), c.shown) << c.typed;
    EXPECT_EQ(cut, c.cut) << c.typed;
  }
}

ui::TextDraw Name(std::string text, double width, bool plain = true) {
  ui::TextDraw draw;
  draw.box = {{200, 100}, {width, 40}};
  draw.text = std::move(text);
  draw.plain = plain;
  draw.size = 24;
  return draw;
}

std::string Shown(const LaidOutText& laid) {
  return pango_layout_get_text(laid.layout.get());
}

// Digits are set in the text's own face, as narrow as its letters, while an emoji still finds its
// coloured face.
TEST(TextLayout, NumbersTakeTheTextFaceAndEmojiTheirOwn) {
  const GObjectPtr<PangoContext> context = NewTextContext();
  const auto width = [&](const std::string& text) {
    return LayOutText(context.get(), Name(text, 1000), 1).logical.width;
  };
  EXPECT_LT(width("8888"), width("nnnn") * 1.3);
  EXPECT_LT(width("Prize 180"), width("Prize abc") * 1.2);
  const LaidOutText face = LayOutText(context.get(), Name("\xF0\x9F\x98\x80", 400), 1);
  EXPECT_GT(face.ink.width, 10) << "the emoji is drawn";
}

TEST(TextLayout, MarkupInANameIsShownAsItsCharacters) {
  const GObjectPtr<PangoContext> context = NewTextContext();
  const LaidOutText laid = LayOutText(context.get(), Name("<b>Bo</b> &amp; <span", 400), 1);
  EXPECT_EQ(Shown(laid), "<b>Bo</b> &amp; <span");
  EXPECT_EQ(pango_layout_get_attributes(laid.layout.get()), nullptr) << "no bold, no entity";
  EXPECT_FALSE(laid.overflows);
}

TEST(TextLayout, BrokenRichTextIsShownPlainWithItsLineBreaks) {
  const GObjectPtr<PangoContext> context = NewTextContext();
  ui::TextDraw rich = Name("Pot the <b>8\nlast\x01", 400, false);
  rich.box.size.y = 200;
  const LaidOutText laid = LayOutText(context.get(), rich, 1);
  EXPECT_EQ(Shown(laid), "Pot the <b>8\nlast");
}

TEST(TextLayout, ALongNameIsShortenedToItsBoxAndSaysSo) {
  const GObjectPtr<PangoContext> context = NewTextContext();
  const std::string endless(5000, 'W');
  const LaidOutText laid = LayOutText(context.get(), Name(endless, 200), 2);
  EXPECT_TRUE(laid.overflows);
  EXPECT_TRUE(pango_layout_is_ellipsized(laid.layout.get()));
  EXPECT_LE(laid.logical.width, 400) << "two pixels a unit";
  EXPECT_LE(Shown(laid).size(), 1024u) << "the rest is never laid out";

  EXPECT_FALSE(TextFitsBox(Name(endless, 200)));
  EXPECT_TRUE(TextFitsBox(Name("Wu", 200)));
}

}  // namespace
}  // namespace engine::render
