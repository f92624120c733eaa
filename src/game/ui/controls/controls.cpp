/*
 * Binds each layout name to a maker that builds a new script when called. No properties are passed
 * here, so the buttons, lists and carousels start from their defaults and pick up the layout's
 * values in Init.
 */
#include "game/ui/controls/controls.h"

#include <memory>

#include "game/ui/controls/button.h"
#include "game/ui/controls/carousel.h"
#include "game/ui/controls/kinetic_list.h"
#include "game/ui/controls/label.h"
#include "game/ui/controls/radio.h"
#include "game/ui/controls/scrollbar.h"
#include "game/ui/controls/slider.h"
#include "game/ui/controls/tree.h"

namespace game {

void RegisterControls(platform::UiScripts& scripts, const WidgetServices& services) {
  // The makers copy this value, so they do not depend on the caller's reference after this
  // function returns.
  const WidgetServices s = services;
  // Wraps a maker of a concrete type in one returning the base pointer. The stored lambda holds
  // its own copy of make; the reference to scripts is used during this call alone.
  auto add = [&scripts](const char* name, auto make) {
    scripts.RegisterControlScript(
        name, [make]() -> std::unique_ptr<platform::ControlScript> { return make(); });
  };
  add("button", [s] { return std::make_unique<Button>(s); });
  add("steerbutton", [s] { return std::make_unique<SteerButton>(s); });
  add("listbutton", [s] { return std::make_unique<ListButton>(s); });
  add("radiobutton", [s] { return std::make_unique<RadioButton>(s); });
  add("mradiobutton", [s] { return std::make_unique<MaterialRadioButton>(s); });
  add("groupbox", [] { return std::make_unique<GroupBox>(); });
  add("checkbox", [s] { return std::make_unique<CheckBox>(s); });
  // The three list names share one class and differ in the axis constant passed.
  add("listboxh", [s] { return std::make_unique<KineticList>(kListBoxH, s); });
  add("listboxv", [s] { return std::make_unique<KineticList>(kListBoxV, s); });
  add("listboxv_", [s] { return std::make_unique<KineticList>(kListBoxVFixed, s); });
  add("scrollbarh", [] { return std::make_unique<ScrollBar>(true); });
  add("scrollbarv", [] { return std::make_unique<ScrollBar>(false); });
  add("listcircular", [s] { return std::make_unique<ListCircular>(s); });
  add("circularspin", [] { return std::make_unique<CircularSpin>(); });
  add("static", [] { return std::make_unique<Static>(); });
  add("localizedstring", [s] { return std::make_unique<LocalizedString>(s); });
  add("typesetstatic", [s] { return std::make_unique<TypesetStatic>(s); });
  add("slider", [] { return std::make_unique<Slider>(); });
  add("treecontrol", [] { return std::make_unique<TreeControl>(); });
  add("treeitem", [s] { return std::make_unique<TreeItem>(s.log); });
}

}  // namespace game
