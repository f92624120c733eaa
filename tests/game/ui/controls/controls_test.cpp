/*
 * Registers the widgets with a recorder in place of the page system, then makes each one and
 * initialises it on a bare control.
 */
#include "game/ui/controls/controls.h"

#include <gtest/gtest.h>

#include <map>

#include "widget_fixture.h"

namespace {

class ScriptNames final : public platform::UiScripts {
 public:
  void RegisterPageScript(std::string,
                          std::function<std::unique_ptr<platform::PageScript>()>) override {}
  void RegisterControlScript(
      std::string name, std::function<std::unique_ptr<platform::ControlScript>()> make) override {
    // A name registered twice would replace its first maker and count once, so the size compared
    // below is that of distinct names.
    makers[name] = std::move(make);
  }
  std::map<std::string, std::function<std::unique_ptr<platform::ControlScript>()>> makers;
};

TEST(ControlRegistry, EveryWidgetIsRegisteredUnderItsLayoutName) {
  test::WidgetFixture fx;
  ScriptNames scripts;
  game::RegisterControls(scripts, fx.services);
  const char* names[] = {"button",        "steerbutton",  "listbutton",  "radiobutton",
                         "mradiobutton",  "groupbox",     "checkbox",    "listboxh",
                         "listboxv",      "listboxv_",    "scrollbarh",  "scrollbarv",
                         "listcircular",  "circularspin", "static",      "localizedstring",
                         "typesetstatic", "slider",       "treecontrol", "treeitem"};
  // Together with the lookup of each name, the equal count rules out a widget registered under a
  // name that is not listed.
  EXPECT_EQ(scripts.makers.size(), std::size(names));
  for (const char* name : names) {
    ASSERT_TRUE(scripts.makers.contains(name)) << name;
    test::FakeUiControl control(name);
    std::unique_ptr<platform::ControlScript> script = scripts.makers[name]();
    ASSERT_NE(script, nullptr) << name;
    // Init comes first with the control, and EventInit must then return 1 although the control has
    // no children or properties set up.
    script->Init(control);
    EXPECT_EQ(script->EventInit(control), 1) << name;
  }
}

}  // namespace
