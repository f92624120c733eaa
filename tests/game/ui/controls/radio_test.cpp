/*
 * Tests radio buttons, their material variant, group boxes and check boxes by calling the scripts
 * directly or sending them touches. A checked radio tells its parent, and a GroupBox bound there
 * unchecks the siblings; the tests read the result from the radio's state, the control's symbol
 * and the messages in the page's journal. State and symbol are checked separately because they can
 * differ, as they do for a disabled tab. The check box tests need no group and look at when a
 * change is announced.
 */
#include "game/ui/controls/radio.h"

#include <gtest/gtest.h>

#include "widget_fixture.h"

namespace {

using game::CheckBox;
using game::GroupBox;
using game::MaterialRadioButton;
using game::RadioButton;
using test::FakeUiControl;
using test::Number;

platform::Tree RadioLook() {
  return platform::Tree::Object{{"normal", "tab_n"}, {"selected", "tab_s"}, {"disable", "tab_d"}};
}

// A group box holding three tabs with their own names, on a page.
class ControlRadioTest : public ::testing::Test {
 protected:
  // The tabs get the control ids 50 to 52 and distinct names. The names matter, since the group
  // tells the sender from its siblings by name.
  ControlRadioTest() {
    for (int i = 0; i < 3; ++i) {
      FakeUiControl& tab = group.Add("tab_" + std::to_string(i), 50 + i, {80, 30});
      tabs.push_back(&tab.Bind<RadioButton>(
          [&] { return std::make_unique<RadioButton>(fx.services, RadioLook()); }));
    }
    group.Bind<GroupBox>([] { return std::make_unique<GroupBox>(); });
  }

  FakeUiControl& Tab(int i) { return group.ChildAt(i); }
  std::vector<int> States() {
    std::vector<int> out;
    for (RadioButton* r : tabs) out.push_back(r->GetState());
    return out;
  }

  // The services are declared first so that they outlive the controls whose scripts use them. The
  // pointers in tabs own nothing; they stay valid as long as the controls keep their scripts.
  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeUiControl& group = page.Add("tabs", 49, {300, 40});
  std::vector<RadioButton*> tabs;
};

TEST_F(ControlRadioTest, SelectingATabByCodeUnchecksTheOthersWithoutAClick) {
  tabs[0]->SetCheck(true, false);
  tabs[2]->SetCheck(true, false);
  EXPECT_EQ(States(),
            (std::vector<int>{game::RADIO_NORMAL, game::RADIO_NORMAL, game::RADIO_CHECKED}));
  EXPECT_EQ(Tab(0).symbol, "tab_n");
  EXPECT_EQ(Tab(2).symbol, "tab_s");
  EXPECT_TRUE(page.Journal().Raised("BN_CLICK").empty());
}

// The click carries the id given with SetID, 4, and not the control's own 51. The second touch
// comes from another finger and finds the tab already checked, so it adds no click.
TEST_F(ControlRadioTest, TouchingAnUncheckedTabClicksWithItsIdOnceAndAgainNothing) {
  tabs[1]->SetID(4);
  tabs[0]->SetCheck(true, false);
  Tab(1).Script()->EventTouchBegin(1, 0, 0);
  Tab(1).Script()->EventTouchBegin(2, 0, 0);
  const auto clicks = page.Journal().Raised("BN_CLICK");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Number(clicks[0].p0), 4);
  EXPECT_EQ(tabs[0]->GetState(), game::RADIO_NORMAL);
}

// The journal is cleared first because Enable(false) itself raises a message. Checking a disabled
// tab then changes the picture alone: no state change, nothing raised, nothing sent. A size change
// draws the picture again from the state, which brings tab_n back.
TEST_F(ControlRadioTest, ADisabledTabShowsSelectedButStaysDisabledUntilTheSizeChanges) {
  tabs[1]->Enable(false);
  page.Journal().Clear();
  tabs[1]->SetCheck(true, true);
  EXPECT_EQ(Tab(1).symbol, "tab_s");
  EXPECT_EQ(tabs[1]->GetState(), game::RADIO_DISABLE);
  EXPECT_TRUE(page.Journal().raised.empty());
  EXPECT_TRUE(page.Journal().sent.empty());
  tabs[1]->EventSizeChanged();
  EXPECT_EQ(Tab(1).symbol, "tab_n");
}

// Enabling a tab that is not disabled is silent, while a repeated disable is announced again: four
// calls give three messages. They carry the control's id, 50.
TEST_F(ControlRadioTest, DisablingRaisesEveryTimeAndEnablingOnlyFromDisabled) {
  tabs[0]->Enable(true);
  tabs[0]->Enable(false);
  tabs[0]->Enable(false);
  tabs[0]->Enable(true);
  std::vector<std::string> names;
  for (const auto& m : page.Journal().raised) names.push_back(m.message);
  EXPECT_EQ(names, (std::vector<std::string>{"RADIO_DISABLE", "RADIO_DISABLE", "RADIO_ENABLE"}));
  EXPECT_EQ(Number(page.Journal().raised[0].p0), 50);
}

// The row has no GroupBox script, so nobody passes the check on to the neighbours and both stay
// checked.
TEST_F(ControlRadioTest, ARadioOutsideAGroupChecksWithoutUncheckingItsNeighbours) {
  FakeUiControl& row = page.Add("row", 60, {300, 40});
  std::vector<RadioButton*> loose;
  for (int i = 0; i < 2; ++i) {
    loose.push_back(&row.Add("opt_" + std::to_string(i), 61 + i).Bind<RadioButton>([&] {
      return std::make_unique<RadioButton>(fx.services, RadioLook());
    }));
  }
  loose[0]->SetCheck(true, false);
  loose[1]->SetCheck(true, false);
  EXPECT_EQ(loose[0]->GetState(), game::RADIO_CHECKED);
  EXPECT_EQ(loose[1]->GetState(), game::RADIO_CHECKED);
}

// The group skips children whose name equals the sender's. With both called "twin", checking the
// second leaves the first checked, so radios of one group need different names.
TEST_F(ControlRadioTest, ChildrenSharingTheSendersNameAreNotUnchecked) {
  FakeUiControl& shared = page.Add("shared", 70);
  std::vector<RadioButton*> twins;
  for (int i = 0; i < 2; ++i) {
    twins.push_back(&shared.Add("twin", 71 + i).Bind<RadioButton>([&] {
      return std::make_unique<RadioButton>(fx.services, RadioLook());
    }));
  }
  shared.Bind<GroupBox>([] { return std::make_unique<GroupBox>(); });
  twins[0]->SetCheck(true, false);
  twins[1]->SetCheck(true, false);
  EXPECT_EQ(twins[0]->GetState(), game::RADIO_CHECKED);
}

// Differs from the plain radio in two ways: touching a checked button clicks again, and a second
// disable is silent. Being unchecked by the group also takes a disabled button back to normal, so
// checking b makes a usable again.
TEST_F(ControlRadioTest, MaterialRadioRaisesAtEveryCheckAndAGroupUncheckClearsDisabled) {
  FakeUiControl& box = page.Add("mats", 80);
  auto& a = box.Add("mat_a", 81).Bind<MaterialRadioButton>([&] {
    return std::make_unique<MaterialRadioButton>(fx.services, RadioLook());
  });
  auto& b = box.Add("mat_b", 82).Bind<MaterialRadioButton>([&] {
    return std::make_unique<MaterialRadioButton>(fx.services, RadioLook());
  });
  box.Bind<GroupBox>([] { return std::make_unique<GroupBox>(); });
  box.ChildAt(0).Script()->EventTouchBegin(1, 0, 0);
  box.ChildAt(0).Script()->EventTouchBegin(1, 0, 0);
  EXPECT_EQ(page.Journal().Raised("BN_CLICK").size(), 2u);
  EXPECT_EQ(Number(page.Journal().Raised("BN_CLICK")[1].p0), 81);

  a.Enable(false);
  a.Enable(false);
  EXPECT_EQ(page.Journal().Raised("RADIO_DISABLE").size(), 1u);
  b.SetCheck(true);
  EXPECT_EQ(a.GetState(), game::MATERIAL_RADIO_NORMAL);
  EXPECT_EQ(box.ChildAt(0).symbol, "tab_n");
}

// The first SetCheck(false) raises BN_UNCHECK though the box was never checked; the repeat is
// silent. Then true raises BN_CHECK, its repeat nothing, and the two touches toggle off and on,
// which makes four messages. The sound is heard once in all this. Check, unlike SetCheck, changes
// the picture without raising a message.
TEST(ControlCheckBox, TheFirstSetCheckRaisesEvenWithoutAChangeAndLaterOnlyOnAChange) {
  test::WidgetFixture fx;
  FakeUiControl page{"page"};
  FakeUiControl& c = page.Add("chk", 90);
  auto& box = c.Bind<CheckBox>([&] {
    return std::make_unique<CheckBox>(
        fx.services,
        platform::Tree::Object{{"normal", "off"}, {"checked", "on"}, {"sound", "s.ogg"}});
  });
  box.SetCheck(false);
  box.SetCheck(false);
  box.SetCheck(true);
  box.SetCheck(true);
  c.Script()->EventTouchBegin(1, 0, 0);
  c.Script()->EventTouchBegin(1, 0, 0);
  std::vector<std::string> names;
  for (const auto& m : page.Journal().raised) names.push_back(m.message);
  EXPECT_EQ(names, (std::vector<std::string>{"BN_UNCHECK", "BN_CHECK", "BN_UNCHECK", "BN_CHECK"}));
  EXPECT_TRUE(box.GetCheck());
  EXPECT_EQ(c.symbol, "on");
  EXPECT_EQ(fx.audio.played, std::vector<std::string>{"s.ogg"});
  box.Check(false);
  EXPECT_EQ(c.symbol, "off");
  EXPECT_EQ(page.Journal().raised.size(), 4u);
}

}  // namespace
