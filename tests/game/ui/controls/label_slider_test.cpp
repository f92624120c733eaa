/*
 * Runs the slider and the text controls as scripts bound to fake controls, then checks what lands
 * on the control or in the page's journal. The slider tests share a fixture: touches enter through
 * the page, the script answers with SLD_CHANGE messages, and Values reads them back in order. The
 * label tests bind a script to a lone control and call EventActive, the step after which the text
 * id, font size or outline is expected to be set.
 */
#include <gtest/gtest.h>

#include "game/ui/controls/label.h"
#include "game/ui/controls/slider.h"
#include "widget_fixture.h"

namespace {

using game::LocalizedString;
using game::Slider;
using game::Static;
using game::TypesetStatic;
using test::FakeTouches;
using test::FakeUiControl;
using test::Number;

// A slider 200 by 40 centred at (500, 300).
class ControlSliderTest : public ::testing::Test {
 protected:
  // Centring the page here puts the slider's edges at x 400 and 600, which the touch coordinates
  // of the tests count on.
  ControlSliderTest() : touches(page) { page.screen_position = {500, 300}; }

  Slider& Make(platform::Tree properties) {
    return control.Bind<Slider>([&] { return std::make_unique<Slider>(properties); });
  }
  std::vector<double> Values() {
    std::vector<double> out;
    for (const auto& m : page.Journal().Raised("SLD_CHANGE")) out.push_back(Number(m.p1));
    return out;
  }

  FakeUiControl page{"page"};
  FakeUiControl& control = page.Add("sld", 8, {200, 40});
  FakeTouches touches;
};

// With the left edge at 400 and a width of 200, x 475 gives 75 / 200 = 0.375, reported as 375 on
// the default range of 1000. Both 620 and 700 lie past the right edge and are held at 1000. The
// release reports too, hence four values, and it must leave no touch captured.
TEST_F(ControlSliderTest, ADragReportsTheValueUnderTheFingerAtEachStep) {
  Make(platform::Tree::Object{{"animation", "fill"}});
  touches.Begin(control, 1, 400, 300);
  touches.Move(1, 475, 300);
  touches.Move(1, 620, 300);
  touches.End(1, 700, 300);
  EXPECT_EQ(Values(), (std::vector<double>{0, 375, 1000, 1000}));
  EXPECT_EQ(Number(page.Journal().raised[0].p0), 8);
  EXPECT_EQ(control.animation_time, 1);
  EXPECT_TRUE(control.captures.empty());
}

// The size is swapped before the script is bound, so the slider spans y 200 to 400. Screen y grows
// upwards, which makes 200 the bottom edge and the value 0.
TEST_F(ControlSliderTest, AVerticalSliderRunsFromItsBottomEdgeToItsTop) {
  control.client_size = {40, 200};
  Make(platform::Tree::Object{{"horizon", false}});
  touches.Begin(control, 1, 500, 200);
  touches.End(1, 500, 400);
  EXPECT_EQ(Values(), (std::vector<double>{0, 1000}));
}

TEST_F(ControlSliderTest, TheAnimationRestsAtTheInitialValueAndSetRatioClampsSilently) {
  Slider& slider = Make(platform::Tree::Object{{"animation", "fill"}});
  EXPECT_EQ(slider.GetRatio(), 0.8);
  EXPECT_EQ(control.animation, "fill");
  EXPECT_EQ(control.animation_time, 0.8);
  EXPECT_TRUE(control.animation_paused);
  slider.SetRatio(1.5);
  EXPECT_EQ(slider.GetRatio(), 1);
  slider.SetRatio(-0.2);
  EXPECT_EQ(slider.GetRatio(), 0);
  EXPECT_TRUE(page.Journal().raised.empty());
}

// The return value tells whether the event was consumed: 0 for a release without a drag, 1 for a
// second finger during one. That second finger is swallowed without a report, so the single value
// is the first touch, halfway along a range of 100.
TEST_F(ControlSliderTest, OneDragAtATimeAndAStrayEndPassesOn) {
  Slider& slider = Make({});
  slider.SetRange(100);
  EXPECT_EQ(control.Script()->EventTouchEnd(1, 500, 300), 0);
  touches.Begin(control, 1, 500, 300);
  EXPECT_EQ(control.Script()->EventTouchBegin(2, 400, 300), 1);
  EXPECT_EQ(Values(), std::vector<double>{50});
}

TEST(ControlLabel, LocalizedTextFollowsTheChannelThatNamesAProperty) {
  struct Case {
    std::string channel;
    platform::Tree properties;
    std::string text_id;
  };
  const Case cases[] = {
      {"ios", platform::Tree::Object{{"ios", "txt_ios"}}, "txt_ios"},
      {"ios", platform::Tree::Object{{"wp8", "txt_wp8"}}, ""},
      {"android_gp", platform::Tree::Object{{"ios", "txt_ios"}}, "layout_text"},
  };
  // A new fixture per case keeps the channel of one case out of the next; it is set before
  // EventActive because the script reads it from the services.
  for (const Case& c : cases) {
    test::WidgetFixture fx;
    fx.ui.channel = c.channel;
    FakeUiControl label("lbl");
    label.text_id = "layout_text";
    label.Bind<LocalizedString>(
        [&] { return std::make_unique<LocalizedString>(fx.services, c.properties); });
    label.Script()->EventActive(label);
    EXPECT_EQ(label.text_id, c.text_id) << c.channel;
  }
}

TEST(ControlLabel, TypesetSizeFollowsTheLanguageAndLayoutSize) {
  struct Case {
    std::string language;
    platform::Vec2 layout;
    double size;
  };
  // The layout 999 by 333 has no size of its own, so the label keeps the 17 it was given before
  // binding.
  const Case cases[] = {{"en", {800, 480}, 30}, {"chs", {800, 480}, 24}, {"en", {999, 333}, 17}};
  for (const Case& c : cases) {
    test::WidgetFixture fx;
    fx.ui.language = c.language;
    fx.ui.layout = c.layout;
    FakeUiControl label("lbl");
    label.font_size = 17;
    label.Bind<TypesetStatic>([&] { return std::make_unique<TypesetStatic>(fx.services); });
    label.Script()->EventActive(label);
    EXPECT_EQ(label.font_size, c.size) << c.language;
  }
}

TEST(ControlLabel, OutlineAndGradientAreAppliedAtEachShowing) {
  FakeUiControl label("lbl");
  label.Bind<Static>([] {
    return std::make_unique<Static>(platform::Tree::Object{
        {"outline", 2}, {"topcolor", "ff000080"}, {"bottomcolor", "00ff00ff"}});
  });
  label.Script()->EventActive(label);
  EXPECT_EQ(label.outline.width, 2);
  // Colours are written as red, green, blue and alpha in hex pairs, so the last pair 80 is 128 of
  // 255.
  EXPECT_EQ(label.gradient.top, (platform::Rgba{1, 0, 0, 128 / 255.0}));
  EXPECT_EQ(label.gradient.bottom, (platform::Rgba{0, 1, 0, 1}));
}

}  // namespace
