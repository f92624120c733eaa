/*
 * Turns a graph file into a GraphInstance: slots for its nodes and entities, then the wires
 * between them, then the handles through which nodes fire. Loading goes on past a bad element,
 * which is recorded as a problem and left out, so one pass reports as much as it can. Wires are
 * checked against the ports declared by the slots, so those that are kept join an existing output
 * to an existing input of a fitting type. The nodes' Init is not called here.
 */
#include "engine/graph/graph_loader.h"

#include <map>
#include <optional>
#include <string>

#include "engine/graph/graph_runtime.h"
#include "engine/graph/port_types.h"
#include "engine/scene/property_xml.h"
#include "engine/scene/xml_file.h"

namespace engine::graph {
namespace {

using scene::XmlFile;

// A declared id whose node could not be made: wires to it are dropped without further noise.
constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

struct PortRef {
  std::string node;
  std::string port;
};

// Splits at the first dot, which is enough because ids hold none: "a.b.c" is port "b.c" of node
// "a". A text without a dot, or with nothing before or after it, gives nullopt.
std::optional<PortRef> SplitRef(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return std::nullopt;
  return PortRef{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

// Fills one graph from one file. It keeps references to everything it is given and is used for a
// single Read, since ids_ gathers the ids of that file.
class Reader {
 public:
  Reader(const XmlFile& file, GraphRuntime& runtime, scene::ProblemList& problems,
         const std::map<std::string, platform::NodeKind, std::less<>>& kinds, EntityLinks* links,
         GraphInstance& graph)
      : file_(file),
        runtime_(runtime),
        problems_(problems),
        kinds_(kinds),
        links_(links),
        graph_(graph) {}

  void Read() {
    for (const pugi::xml_node child : file_.Root().children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view name = child.name();
      if (name == "node") {
        ReadNode(child);
      } else if (name == "entity") {
        ReadEntity(child);
      } else if (name != "wire") {
        problems_.Add(file_.At(child) + ": a graph holds <node>, <entity> and <wire>, not <" +
                      std::string(name) + ">");
      }
    }
    // Wires wait for a second pass, so a wire may stand in the file before the nodes it joins.
    for (const pugi::xml_node wire : file_.Root().children("wire")) ReadWire(wire);
    for (std::size_t i = 0; i < graph_.slots.size(); ++i) {
      // A handle refers to its node by graph and slot index, so slots must not be reordered after
      // this. Entity slots have no node and get no handle.
      if (graph_.slots[i]->node) {
        graph_.slots[i]->handle = std::make_unique<NodeSlotHandle>(runtime_, graph_, i);
      }
    }
  }

 private:
  // The id, checked and claimed; empty when it cannot be used.
  std::string Claim(pugi::xml_node element) {
    const std::string id = element.attribute("id").value();
    if (id.empty() || id.find('.') != std::string::npos) {
      problems_.Add(file_.At(element) + ": <" + element.name() +
                    "> wants an id without a dot, not \"" + id + "\"");
      return {};
    }
    if (ids_.count(id) != 0) {
      problems_.Add(file_.At(element) + ": id \"" + id + "\" comes twice");
      return {};
    }
    // Claimed as failed until Add puts in the slot's index. If the element is given up in between,
    // its id stays known, and wires to it are dropped without a second problem for the same cause.
    // A repeated id leaves the first holder in place.
    ids_[id] = kFailed;
    return id;
  }

  void Add(std::unique_ptr<NodeSlot> slot) {
    // The index is taken before the push, so the first slot is 0.
    ids_[slot->id] = graph_.slots.size();
    graph_.slots.push_back(std::move(slot));
  }

  void ReadNode(pugi::xml_node element) {
    const std::string id = Claim(element);
    if (id.empty()) return;
    const std::string kind = element.attribute("kind").value();
    const auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
      problems_.Add(file_.At(element) + ": unknown node kind \"" + kind + "\"");
      return;
    }
    auto slot = std::make_unique<NodeSlot>();
    // A kind registered without a maker and a maker that returns null end in the same problem.
    slot->node = found->second.make ? found->second.make() : nullptr;
    if (!slot->node) {
      problems_.Add(file_.At(element) + ": node kind \"" + kind + "\" made no node");
      return;
    }
    slot->id = id;
    slot->kind = kind;
    slot->line = file_.LineOf(element);
    slot->ports = slot->node->Ports();
    // Starts from a copy of the kind's defaults, so values read from the file change this node and
    // not the kind.
    slot->properties = found->second.properties;
    scene::ReadProperties(file_, element, "node kind \"" + kind + "\"", {{"id", "kind"}, {}},
                          slot->properties, problems_);
    Add(std::move(slot));
  }

  void ReadEntity(pugi::xml_node element) {
    const std::string id = Claim(element);
    if (id.empty()) return;
    const std::string name = element.attribute("name").value();
    // Without links no entity can be found, so each reference is recorded as a problem.
    const auto linked = links_ != nullptr ? links_->FindLinked(name) : std::nullopt;
    if (!linked) {
      problems_.Add(file_.At(element) + ": no scene entity named \"" + name + "\"");
      return;
    }
    auto slot = std::make_unique<NodeSlot>();
    slot->id = id;
    slot->line = file_.LineOf(element);
    slot->ports = linked->ports;
    slot->entity = linked->id;
    // An entity reference takes no properties, so the tree is empty and is dropped after the call
    // has checked the element.
    platform::Tree none = platform::Tree::Object{};
    scene::ReadProperties(file_, element, "an entity reference", {{"id", "name"}, {}}, none,
                          problems_);
    Add(std::move(slot));
  }

  // The slot a reference names, kFailed when it names a node that could not be made, and
  // nullopt (recorded) when it names none.
  std::optional<std::size_t> Resolve(pugi::xml_node wire, const PortRef& ref) {
    const auto it = ids_.find(ref.node);
    if (it == ids_.end()) {
      problems_.Add(file_.At(wire) + ": no node \"" + ref.node + "\"");
      return std::nullopt;
    }
    return it->second;
  }

  std::string Describe(const NodeSlot& slot) const {
    return "\"" + slot.id + "\"" +
           (slot.kind.empty() ? " (a scene entity)" : " (" + slot.kind + ")");
  }

  void ReadWire(pugi::xml_node wire) {
    const std::string from_text = wire.attribute("from").value();
    const std::string to_text = wire.attribute("to").value();
    const auto from = SplitRef(from_text);
    const auto to = SplitRef(to_text);
    if (!from || !to) {
      problems_.Add(file_.At(wire) + ": a wire wants from=\"node.port\" and to=\"node.port\"");
      return;
    }
    // Both ends are resolved before either is tested, so a wire with two unknown nodes records
    // both.
    const auto source = Resolve(wire, *from);
    const auto target = Resolve(wire, *to);
    if (!source || !target || *source == kFailed || *target == kFailed) return;
    // These references stay good because no slot is added while wires are read.
    const NodeSlot& out_slot = *graph_.slots[*source];
    const NodeSlot& in_slot = *graph_.slots[*target];
    const platform::Port* output = FindPort(out_slot.ports.outputs, from->port);
    const platform::Port* input = FindPort(in_slot.ports.inputs, to->port);
    if (output == nullptr) {
      problems_.Add(file_.At(wire) + ": node " + Describe(out_slot) + " has no output \"" +
                    from->port + "\"");
    }
    if (input == nullptr) {
      problems_.Add(file_.At(wire) + ": node " + Describe(in_slot) + " has no input \"" + to->port +
                    "\"");
    }
    // Tested only after both ports were looked at, so a wire wrong at each end gets two problems.
    if (output == nullptr || input == nullptr) return;
    if (!Connects(output->type, input->type)) {
      problems_.Add(file_.At(wire) + ": wire from a \"" + std::string(TypeName(output->type)) +
                    "\" output into a \"" + std::string(TypeName(input->type)) + "\" input (" +
                    from_text + " -> " + to_text + ")");
      return;
    }
    // With "a" in slot 0 and "b" in slot 1, the wire a.Out to b.In adds {1, "In"} to the list
    // under {0, "Out"}. Appending keeps the wire order, and a wire written twice is stored twice.
    graph_.wires[{*source, from->port}].push_back({*target, to->port, input->type});
  }

  const XmlFile& file_;
  GraphRuntime& runtime_;
  scene::ProblemList& problems_;
  const std::map<std::string, platform::NodeKind, std::less<>>& kinds_;
  EntityLinks* links_;
  GraphInstance& graph_;
  // Each claimed id with its index in graph_.slots, or kFailed.
  std::map<std::string, std::size_t, std::less<>> ids_;
};

}  // namespace

// Returns null only when the file does not load or its root is not <graph>; problems inside the
// graph still give back the part that could be read.
std::unique_ptr<GraphInstance> GraphLoader::Load(std::string_view path) {
  scene::ProblemList& problems = runtime_.problems_;
  std::string error;
  const std::unique_ptr<XmlFile> file = XmlFile::Load(runtime_.root_, path, error);
  if (!file) {
    problems.Add(error);
    return nullptr;
  }
  if (std::string_view(file->Root().name()) != "graph") {
    problems.Add(file->At(file->Root()) + ": a graph file holds one <graph>");
    return nullptr;
  }
  // Made on the heap because the handles keep a reference to the graph; passing on the pointer
  // leaves its address unchanged.
  auto graph = std::make_unique<GraphInstance>();
  graph->path = std::string(path);
  Reader(*file, runtime_, problems, runtime_.kinds_, runtime_.links_, *graph).Read();
  return graph;
}

}  // namespace engine::graph
