/*
 * Builds widget trees from XML by walking elements recursively. LoadShared must run first, since
 * it fills the theme and the component table that pages are resolved against. LoadPackage then
 * parses each file and LoadPage adds a page, whose elements go through Build: it resolves the
 * attributes, adds the widget, applies them, builds the children and binds the script last. Two
 * things travel down the recursion: the parameters that placeholders read, and the slot, meaning
 * the file and node whose children replace a component's `slot` element.
 */
#include "engine/ui/layout_loader.h"

#include <algorithm>

#include "engine/ui/desktop.h"
#include "engine/ui/theme_xml.h"

namespace engine::ui {

void LayoutLoader::Problem(const XmlFile& file, const pugi::xml_node& node,
                           const std::string& what) {
  desktop_.Context().Report(file.Where(node) + ": " + what);
}

void LayoutLoader::LoadShared(const std::filesystem::path& ui_folder) {
  std::vector<std::string> problems;
  // Gives a pointer into `files_`, or null after noting the problem. The files are held by
  // unique_ptr, so the pointer stays good when the vector grows.
  const auto read = [&](const char* name) -> const XmlFile* {
    std::string problem;
    auto file = XmlFile::Load(ui_folder / name, problem);
    if (!file) {
      problems.push_back(problem);
      return nullptr;
    }
    files_.push_back(std::make_unique<XmlFile>(std::move(*file)));
    return files_.back().get();
  };
  // The theme goes first because animation tints may name its colours.
  if (const XmlFile* theme = read("theme.xml")) ReadTheme(*theme, theme_, problems);
  if (const XmlFile* animations = read("animations.xml"))
    ReadAnimations(*animations, theme_, desktop_.Context().Animations(), problems);
  if (const XmlFile* components = read("components.xml")) {
    for (const pugi::xml_node& node :
         components->Document().child("components").children("component")) {
      // The node is only a handle into the file's document, which `files_` keeps alive. A later
      // component of the same name replaces the earlier one.
      components_[node.attribute("name").value()] = {components, node};
    }
  }
  for (std::string& problem : problems) desktop_.Context().Report(std::move(problem));
}

bool LayoutLoader::LoadPackage(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  std::vector<std::filesystem::path> pages;
  // A package keeps its pages in folders of its own as it likes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (entry.path().extension() == ".xml") pages.push_back(entry.path());
  }
  // Directory iteration has no fixed order. Sorting makes load order repeatable, and with it the
  // layout ids and which of two pages with the same name is kept: the first by path.
  std::sort(pages.begin(), pages.end());
  for (const auto& path : pages) {
    std::string problem;
    auto file = XmlFile::Load(path, problem);
    if (!file) {
      // A broken page costs only itself: the others still load and the result is still true.
      desktop_.Context().Report(problem);
      continue;
    }
    files_.push_back(std::make_unique<XmlFile>(std::move(*file)));
    LoadPage(*files_.back());
  }
  return true;
}

void LayoutLoader::LoadPage(const XmlFile& file) {
  const pugi::xml_node node = file.Document().child("page");
  if (!node) {
    Problem(file, file.Document().first_child(), "no page");
    return;
  }
  const std::string name = node.attribute("name").value();
  if (name.empty() || desktop_.HasPage(name)) {
    Problem(file, node, name.empty() ? "a page without a name" : "page " + name + " twice");
    return;
  }
  // Without a `script` attribute the page's own name serves as its script name.
  PageHost& page = desktop_.AddPage(name, node.attribute("script").as_string(name.c_str()));
  platform::Tree properties = platform::Tree::Object{};
  for (const pugi::xml_attribute& a : node.child("properties").attributes())
    properties[a.name()] = ParseProperty(a.value());
  page.SetProperties(std::move(properties));

  // All attributes of the page element become parameters, so a frame can show the page's own
  // values: title="shop" on the page fills "{title}" in the frame.
  Attributes params;
  for (const pugi::xml_attribute& a : node.attributes()) params[a.name()] = a.value();
  const std::string frame = node.attribute("use").value();
  if (frame.empty()) {
    BuildChildren(file, node, page.RootWidget(), params, nullptr, {});
    return;
  }
  // `use` names a component that wraps the page. Its definition node is built directly, with tag
  // `component`, so it becomes one widget under the root. An unknown frame is reported and the
  // page's controls are built straight under the root instead.
  const auto it = components_.find(frame);
  if (it == components_.end()) {
    Problem(file, node, "component " + frame);
    BuildChildren(file, node, page.RootWidget(), params, nullptr, {});
    return;
  }
  // The page's own controls go into the frame's slot.
  Build(*it->second.file, it->second.node, page.RootWidget(), params, &file, node);
}

// Builds the element children of `node` in document order. `prop` and `properties` are passed over
// because Apply and LoadPage read those.
void LayoutLoader::BuildChildren(const XmlFile& file, const pugi::xml_node& node, Widget& parent,
                                 const Attributes& params, const XmlFile* slot_file,
                                 pugi::xml_node slot) {
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view tag = child.name();
    if (child.type() != pugi::node_element || tag == "prop" || tag == "properties") continue;
    if (tag == "slot") {
      // The inserted children come from the slot's own file, so their problems name the right
      // line, but they land under the component's widget and read its parameters. No slot is
      // passed on: a `slot` element among them would otherwise insert the same children again
      // without end.
      if (slot_file != nullptr) BuildChildren(*slot_file, slot, parent, params, nullptr, {});
      continue;
    }
    Build(file, child, parent, params, slot_file, slot);
  }
}

// Merges from weakest to strongest, later values overwriting earlier ones: the component's style,
// the component's attributes, the element's style, the element's attributes. If the component says
// size="10 10" and the element size="20 10", the result is "20 10".
LayoutLoader::Attributes LayoutLoader::Resolve(const XmlFile& file, const pugi::xml_node& node,
                                               const Component* component,
                                               const Attributes& params) {
  Attributes out;
  const auto merge_style = [&](const XmlFile& from, const pugi::xml_node& n) {
    const std::string style = n.attribute("style").value();
    if (style.empty()) return;
    const auto it = theme_.styles.find(style);
    if (it == theme_.styles.end()) {
      Problem(from, n, "style " + style);
      return;
    }
    for (const auto& [key, value] : it->second) out[key] = value;
  };
  const auto merge = [&](const pugi::xml_node& n) {
    for (const pugi::xml_attribute& a : n.attributes()) out[a.name()] = a.value();
  };
  if (component != nullptr) {
    merge_style(*component->file, component->node);
    merge(component->node);
  }
  merge_style(file, node);
  merge(node);
  // "{key}" stands for the using element's attribute of that key, "{key|fallback}" for the same
  // with a value of its own when the element gives none.
  for (auto& [key, value] : out) {
    // Only a value that is a placeholder from end to end is replaced; "Level {n}" stays as
    // written. The shortest one is "{k}", three characters.
    if (value.size() < 3 || value.front() != '{' || value.back() != '}') continue;
    const std::string_view inside = std::string_view(value).substr(1, value.size() - 2);
    const std::size_t bar = inside.find('|');
    const auto it = params.find(inside.substr(0, bar));
    // An attribute that was given but is empty still counts as given and beats the fallback.
    if (it != params.end()) {
      value = it->second;
    } else {
      // For "{text|OK}" the key is "text" and the fallback "OK"; without a bar the value becomes
      // empty. `inside` looks into `value`, so the new string is made in full before it is
      // assigned.
      value = bar == std::string_view::npos ? std::string() : std::string(inside.substr(bar + 1));
    }
  }
  return out;
}

void LayoutLoader::Build(const XmlFile& file, const pugi::xml_node& node, Widget& parent,
                         const Attributes& params, const XmlFile* slot_file, pugi::xml_node slot) {
  const std::string tag = node.name();
  const Component* component = nullptr;
  if (tag != "control" && tag != "component") {
    const auto it = components_.find(tag);
    // Returning before AddChild drops the element together with everything inside it.
    if (it == components_.end()) {
      Problem(file, node, "component " + tag);
      return;
    }
    component = &it->second;
  }
  const Attributes attributes = Resolve(file, node, component, params);
  const auto name = attributes.find("name");
  // The name falls back to the tag, so an unnamed control is called "control".
  auto& widget =
      static_cast<Widget&>(parent.AddChild(name != attributes.end() ? name->second : tag));
  Apply(file, node, attributes, widget, component == nullptr && tag == "control");
  if (component != nullptr) {
    // The component's children, with this element's attributes as parameters and its children
    // in the slot.
    Attributes inner;
    for (const pugi::xml_attribute& a : node.attributes()) inner[a.name()] = a.value();
    BuildChildren(*component->file, component->node, widget, inner, &file, node);
  } else {
    BuildChildren(file, node, widget, params, slot_file, slot);
  }
  // Bound last, when the attributes are set and the children exist. A script the context does not
  // have is reported and the control stays without one.
  const auto script = attributes.find("script");
  if (script == attributes.end() || script->second.empty()) return;
  if (!desktop_.Context().HasScript(script->second)) {
    Problem(file, node, "control script " + script->second);
    return;
  }
  widget.BindScript(script->second);
}

}  // namespace engine::ui
