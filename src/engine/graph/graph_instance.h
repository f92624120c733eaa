#pragma once
// A running graph: its nodes in file order, and for each output the inputs wired to it, in wire
// order. Nothing of it changes after the start but the flags; it is destroyed only when no
// firing or update is under way, so references into it hold for the length of a firing.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graph/delayed_output.h"
#include "platform/graph.h"

namespace engine::graph {

class GraphRuntime;
struct GraphInstance;

// The handle of one node; it fires through the runtime.
class NodeSlotHandle final : public platform::NodeHandle {
 public:
  NodeSlotHandle(GraphRuntime& runtime, GraphInstance& graph, std::size_t slot)
      : runtime_(runtime), graph_(graph), slot_(slot) {}

  std::string_view Name() const override;
  const platform::Tree& Properties() const override;
  void CancelPending() override;
  bool HasPending() const override;
  void FireValue(std::string_view output, const platform::Value& value) override;
  void FireValueAfter(double wait, std::string_view output, const platform::Value& value) override;

 private:
  GraphRuntime& runtime_;
  GraphInstance& graph_;
  std::size_t slot_;
};

struct NodeSlot {
  std::string id;
  std::string kind;  // empty for a scene entity
  int line = 0;
  platform::PortList ports;
  platform::Tree properties = platform::Tree::Object{};
  std::unique_ptr<platform::GraphNode> node;  // null for a scene entity
  int entity = 0;                             // the scene entity's id
  std::unique_ptr<NodeSlotHandle> handle;  // null for a scene entity, which fires through its own
  DelayedOutput pending;
};

struct WireTarget {
  std::size_t slot;
  std::string port;
  platform::PortType type;
};

struct HeldFiring {
  std::size_t slot;
  std::string output;
  platform::Value value;
};

struct GraphInstance {
  std::string path;
  std::vector<std::unique_ptr<NodeSlot>> slots;
  std::map<std::pair<std::size_t, std::string>, std::vector<WireTarget>> wires;
  bool removed = false;
  // While its nodes get their Init; what they fire meanwhile is held and delivered after.
  bool starting = true;
  std::vector<HeldFiring> held;
};

}  // namespace engine::graph
