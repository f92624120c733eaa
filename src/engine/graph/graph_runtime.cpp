/*
 * Runs loaded graphs by passing a fired output along its wires to node inputs and scene entities.
 * Node handles come in through FireFromNode or FireFromNodeAfter, entities through FireFromEntity
 * and delayed outputs through Update; they meet in Deliver, which calls the wired inputs at once,
 * so one firing can nest inside another. depth_ counts that nesting, and while it is above zero
 * Collect leaves the graph list alone. Removal therefore just sets a flag, which the loops test
 * between calls into nodes, and the graph is destroyed once the outermost call has finished.
 */
#include "engine/graph/graph_runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/graph/builtin_nodes.h"
#include "engine/graph/graph_loader.h"
#include "engine/graph/port_types.h"

namespace engine::graph {
namespace {

// Firings nested deeper than this are a wire loop that would never end within the frame.
constexpr int kMaxDepth = 64;

std::string NodeName(const GraphInstance& graph, const NodeSlot& slot) {
  return graph.path + ": node \"" + slot.id + "\" (" + slot.kind + ")";
}

}  // namespace

GraphRuntime::GraphRuntime(std::filesystem::path assets_root, platform::Log& log)
    : root_(std::move(assets_root)), problems_(log) {
  RegisterBuiltinKinds(*this);
}

GraphRuntime::~GraphRuntime() = default;

void GraphRuntime::RegisterKind(std::string kind, platform::NodeKind node_kind) {
  // Assignment, not insertion: a kind registered twice keeps the later definition, so a game can
  // replace a built-in one.
  kinds_[std::move(kind)] = std::move(node_kind);
}

bool GraphRuntime::Start(std::string_view path) {
  // A removed graph that still waits for Collect does not count as running, so its path can be
  // started again in the same frame.
  if (IsRunning(path)) {
    problems_.Add(std::string(path) + ": the graph runs already");
    return false;
  }
  std::unique_ptr<GraphInstance> graph = GraphLoader(*this).Load(path);
  if (!graph) return false;
  // The reference outlives the move: the list holds pointers, so the graph itself stays put even
  // if an Init starts another graph and the list grows.
  GraphInstance& started = *graph;
  graphs_.push_back(std::move(graph));
  // Held above zero so that a graph removed by one of its own Init calls is not destroyed while
  // InitNodes still walks it.
  ++depth_;
  InitNodes(started);
  --depth_;
  Collect();
  return true;
}

void GraphRuntime::InitNodes(GraphInstance& graph) {
  for (const auto& slot : graph.slots) {
    if (graph.removed) return;
    if (slot->node) slot->node->Init(*slot->handle);
  }
  // From here on firings go straight through. Those made during Init were held until the whole
  // graph was initialised, so no input runs on a node that has not had its Init.
  graph.starting = false;
  std::vector<HeldFiring> held = std::move(graph.held);
  for (const HeldFiring& firing : held) {
    if (graph.removed) return;
    Deliver(graph, firing.slot, firing.output, firing.value);
  }
}

bool GraphRuntime::Remove(std::string_view path) {
  for (const auto& graph : graphs_) {
    if (!graph->removed && graph->path == path) {
      graph->removed = true;
      Collect();
      return true;
    }
  }
  return false;
}

bool GraphRuntime::IsRunning(std::string_view path) const {
  return std::any_of(graphs_.begin(), graphs_.end(),
                     [&](const auto& graph) { return !graph->removed && graph->path == path; });
}

void GraphRuntime::RemoveAll() {
  for (const auto& graph : graphs_) graph->removed = true;
  Collect();
}

void GraphRuntime::Update(double dt) {
  ++depth_;
  ++updates_;
  // Counted once, so graphs started during the loop wait for the next frame; indexing rather than
  // iterating keeps the loop valid when the list grows.
  const std::size_t count = graphs_.size();
  for (std::size_t g = 0; g < count; ++g) {
    GraphInstance& graph = *graphs_[g];
    for (std::size_t i = 0; i < graph.slots.size() && !graph.removed; ++i) {
      NodeSlot& slot = *graph.slots[i];
      if (!slot.node) continue;
      if (slot.pending.Advance(dt, updates_)) {
        // Copied out: the node may set a new pending output while this one fires.
        const std::string output = slot.pending.Output();
        const platform::Value value = slot.pending.Carried();
        Deliver(graph, i, output, value);
      }
      if (!graph.removed) slot.node->Update(dt);
    }
  }
  --depth_;
  Collect();
}

void GraphRuntime::FireFromNode(GraphInstance& graph, std::size_t slot, std::string_view output,
                                const platform::Value& value) {
  if (graph.removed) return;
  const NodeSlot& from = *graph.slots[slot];
  // Output and value are checked before the firing is held or delivered, so neither InitNodes nor
  // Deliver checks them again.
  const platform::Port* port = FindPort(from.ports.outputs, output);
  if (port == nullptr) {
    problems_.Add(NodeName(graph, from) + " has no output \"" + std::string(output) + "\"");
    return;
  }
  if (!Fits(port->type, value)) {
    problems_.Add(NodeName(graph, from) + " fired \"" + std::string(TypeName(port->type)) +
                  "\" output \"" + std::string(output) + "\" with " + std::string(KindOf(value)));
    return;
  }
  if (graph.starting) {
    graph.held.push_back({slot, std::string(output), value});
    return;
  }
  Deliver(graph, slot, output, value);
  // Does nothing inside an update or another firing; it matters when a node fires from outside
  // both.
  Collect();
}

void GraphRuntime::FireFromNodeAfter(GraphInstance& graph, std::size_t slot, double wait,
                                     std::string_view output, const platform::Value& value) {
  if (graph.removed) return;
  NodeSlot& from = *graph.slots[slot];
  const platform::Port* port = FindPort(from.ports.outputs, output);
  // Checked when the wait begins, because Update delivers the pending output without looking at
  // its type again. The finite test turns away NaN and infinite waits.
  if (port == nullptr || !Fits(port->type, value) || !std::isfinite(wait)) {
    problems_.Add(NodeName(graph, from) + " cannot hold back output \"" + std::string(output) +
                  "\" with " + std::string(KindOf(value)) + " for " + std::to_string(wait) + " s");
    return;
  }
  from.pending.Start(wait, std::string(output), value, updates_);
}

void GraphRuntime::FireFromEntity(int id, std::string_view output, const platform::Value& value) {
  ++depth_;
  const std::size_t count = graphs_.size();
  for (std::size_t g = 0; g < count; ++g) {
    GraphInstance& graph = *graphs_[g];
    // An entity's firing is dropped, not held, for a graph whose nodes are still in Init.
    if (graph.starting) continue;
    for (std::size_t i = 0; i < graph.slots.size() && !graph.removed; ++i) {
      // A slot without a node stands for an entity. The same entity may sit in several slots or
      // graphs, and each of them fires.
      if (!graph.slots[i]->node && graph.slots[i]->entity == id) Deliver(graph, i, output, value);
    }
  }
  --depth_;
  Collect();
}

void GraphRuntime::Deliver(GraphInstance& graph, std::size_t slot, std::string_view output,
                           const platform::Value& value) {
  const auto wired = graph.wires.find({slot, std::string(output)});
  if (wired == graph.wires.end()) return;
  // Begun at depth 0, 64 nested deliveries pass and the 65th is stopped; inside Update, which
  // already holds one level, 63 pass.
  if (depth_ >= kMaxDepth) {
    problems_.Add(NodeName(graph, *graph.slots[slot]) + ": output \"" + std::string(output) +
                  "\" fires itself again without end; stopped");
    return;
  }
  ++depth_;
  for (const WireTarget& target : wired->second) {
    if (graph.removed) break;
    NodeSlot& to = *graph.slots[target.slot];
    // An "any" input gets the flag true whatever was fired: 2.5 from a float output arrives there
    // as true.
    const platform::Value delivered =
        target.type == platform::PortType::kAny ? platform::Value{true} : value;
    if (to.node) {
      to.node->Input(target.port, delivered);
    } else if (links_ != nullptr) {
      links_->DeliverToEntity(to.entity, target.port, delivered);
    }
  }
  --depth_;
}

void GraphRuntime::Collect() {
  if (depth_ > 0) return;
  std::vector<std::unique_ptr<GraphInstance>> gone;
  for (auto& graph : graphs_) {
    // Moving out leaves null entries, which the erase below drops while keeping the start order.
    if (graph->removed) gone.push_back(std::move(graph));
  }
  graphs_.erase(std::remove(graphs_.begin(), graphs_.end(), nullptr), graphs_.end());
  // `gone` is destroyed here, after the list is whole again, in case a node's destructor asks it.
}

std::string_view NodeSlotHandle::Name() const {
  return graph_.slots[slot_]->id;
}

const platform::Tree& NodeSlotHandle::Properties() const {
  return graph_.slots[slot_]->properties;
}

void NodeSlotHandle::CancelPending() {
  graph_.slots[slot_]->pending.Cancel();
}

bool NodeSlotHandle::HasPending() const {
  return graph_.slots[slot_]->pending.Pending();
}

void NodeSlotHandle::FireValue(std::string_view output, const platform::Value& value) {
  runtime_.FireFromNode(graph_, slot_, output, value);
}

void NodeSlotHandle::FireValueAfter(double wait, std::string_view output,
                                    const platform::Value& value) {
  runtime_.FireFromNodeAfter(graph_, slot_, wait, output, value);
}

}  // namespace engine::graph
