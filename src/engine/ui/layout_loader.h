#pragma once
// Builds pages from layout files: the shared theme, animations and components in the ui folder,
// then one page per file in a package's folder. Anything unknown is recorded and left out.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/layout_xml.h"
#include "engine/ui/theme.h"

namespace engine::ui {

class Desktop;
class Widget;

class LayoutLoader {
 public:
  LayoutLoader(Desktop& desktop, Theme& theme) : desktop_(desktop), theme_(theme) {}

  // theme.xml, animations.xml and components.xml of the ui folder.
  void LoadShared(const std::filesystem::path& ui_folder);
  // Every page file of a package folder, in name order; false when the folder is missing.
  bool LoadPackage(const std::filesystem::path& folder);

 private:
  using Attributes = std::map<std::string, std::string, std::less<>>;
  struct Component {
    const XmlFile* file;
    pugi::xml_node node;
  };

  void LoadPage(const XmlFile& file);
  // A control for `node` under `parent`; `slot` is what a component's <slot/> stands for.
  void Build(const XmlFile& file, const pugi::xml_node& node, Widget& parent,
             const Attributes& params, const XmlFile* slot_file, pugi::xml_node slot);
  void BuildChildren(const XmlFile& file, const pugi::xml_node& node, Widget& parent,
                     const Attributes& params, const XmlFile* slot_file, pugi::xml_node slot);
  Attributes Resolve(const XmlFile& file, const pugi::xml_node& node, const Component* component,
                     const Attributes& params);
  void Apply(const XmlFile& file, const pugi::xml_node& node, const Attributes& attributes,
             Widget& widget, bool strict);
  void Problem(const XmlFile& file, const pugi::xml_node& node, const std::string& what);

  Desktop& desktop_;
  Theme& theme_;
  std::vector<std::unique_ptr<XmlFile>> files_;  // components point into them
  std::map<std::string, Component, std::less<>> components_;
  int next_id_ = 1;
};

}  // namespace engine::ui
