#pragma once
// Labels: `static` applies an outline and a vertical colour gradient to its font;
// `localizedstring` also takes its text id from the property named after the build's channel;
// `typesetstatic` also takes its font size from the property named after the language and the
// layout size ("en_800_480").

#include <map>
#include <string>

#include "game/ui/controls/widget_services.h"
#include "platform/control_script.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

// The outline and gradient of a label's font, as the layout gives them.
struct FontLook {
  double outline = 0;
  std::string top = "ffffffff";
  std::string bottom = "ffffffff";

  // Reads the keys `prefix` + "outline", "topcolor" and "bottomcolor".
  static FontLook Read(const platform::Tree& properties, const std::string& prefix);
  void ApplyTo(platform::Control& control) const;
};

class Static final : public platform::ControlScript {
 public:
  explicit Static(const platform::Tree& properties = {}) : m_look(FontLook::Read(properties, "")) {}

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  // The layout editor's hook: shows the look again.
  void OnPropertyChange();

 private:
  FontLook m_look;
  platform::Control* m_object = nullptr;
};

class LocalizedString final : public platform::ControlScript {
 public:
  explicit LocalizedString(WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  // On a channel that names a property, shows that property's text id, even an empty one.
  int EventActive(platform::Control& control) override;
  void OnPropertyChange();

 private:
  void Configure(const platform::Tree& properties);

  WidgetServices services_;
  FontLook m_look;
  std::map<std::string, std::string, std::less<>> m_textByChannel;
  platform::Control* m_object = nullptr;
};

class TypesetStatic final : public platform::ControlScript {
 public:
  explicit TypesetStatic(WidgetServices services, const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& control) override;
  // At a language and layout size that no property names, the font size stays.
  int EventActive(platform::Control& control) override;

 private:
  void Configure(const platform::Tree& properties);

  WidgetServices services_;
  FontLook m_look;
  std::map<std::string, double, std::less<>> m_sizes;
  platform::Control* m_object = nullptr;
};

}  // namespace game
