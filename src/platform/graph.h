#pragma once
// Flow graphs as the game sees them: small nodes with typed ports, wired together in data files
// and run by the host. The game writes the node kinds; the host makes one node for each place a
// graph file puts one, and runs every input wired to an output when that output fires.
//
// One thread: node handlers, Update calls and the game run in turn inside the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tree.h"
#include "platform/value.h"

namespace platform {

// "any" is a trigger (the flag true), "float" a number, "string" a text.
enum class PortType { kAny, kFloat, kString };

struct Port {
  std::string name;
  PortType type = PortType::kAny;
};

struct PortList {
  std::vector<Port> inputs;
  std::vector<Port> outputs;
};

// What a node (or a scene entity with ports) fires its outputs through. It stays valid as long
// as the node lives.
class NodeHandle {
 public:
  virtual ~NodeHandle() = default;

  // The node's id in its graph file, or the entity's name.
  virtual std::string_view Name() const = 0;
  // The kind's typed defaults, overridden by the graph file (or the scene) for this one node.
  virtual const Tree& Properties() const = 0;

  // Runs every input wired to the output, in wire order, before it returns. The value must fit
  // the port's declared type; a mismatch or an undeclared port is recorded and fires nothing.
  void Fire(std::string_view output) { FireValue(output, Value{true}); }
  void Fire(std::string_view output, double number) { FireValue(output, Value{number}); }
  void Fire(std::string_view output, std::string_view text) {
    FireValue(output, Value{std::string(text)});
  }

  // Fires once, in the first frame by which the frame time gathered since this call is strictly
  // greater than `wait` seconds. A node holds one pending output: a new one replaces it, whatever
  // its port.
  void FireAfter(double wait, std::string_view output) {
    FireValueAfter(wait, output, Value{true});
  }
  void FireAfter(double wait, std::string_view output, double number) {
    FireValueAfter(wait, output, Value{number});
  }
  void FireAfter(double wait, std::string_view output, std::string_view text) {
    FireValueAfter(wait, output, Value{std::string(text)});
  }
  // Drops the pending output, if any.
  virtual void CancelPending() = 0;
  virtual bool HasPending() const = 0;

  virtual void FireValue(std::string_view output, const Value& value) = 0;
  virtual void FireValueAfter(double wait, std::string_view output, const Value& value) = 0;
};

// The protocol of a node kind.
class GraphNode {
 public:
  virtual ~GraphNode() = default;

  // The ports, asked once when the node is made; wires are checked against them.
  virtual PortList Ports() const = 0;
  // Once, after every node of its graph has been made. Outputs fired here reach their inputs
  // once every node of the graph has had its Init.
  virtual void Init(NodeHandle& /*handle*/) {}
  // Every frame while its graph runs; frame time in seconds.
  virtual void Update(double /*dt*/) {}
  // An output wired to one of its inputs fired. The value is true on an "any" input, a number on
  // a "float" input and a text on a "string" input.
  virtual void Input(std::string_view /*port*/, const Value& /*value*/) {}
};

struct NodeKind {
  // An object: each member is a property with its typed default.
  Tree properties = Tree::Object{};
  std::function<std::unique_ptr<GraphNode>()> make;
};

class GraphService {
 public:
  virtual ~GraphService() = default;

  // Makes a node kind known; a later registration of the same kind replaces it.
  virtual void RegisterKind(std::string kind, NodeKind node_kind) = 0;

  // Starts the graph in the data file at that path (as "graph/game_timer.xml"). False when the
  // file is missing or malformed, or the graph already runs; the reason is recorded and logged.
  // Nodes of an unknown kind and wrong wires are recorded too, and the rest of the graph runs.
  virtual bool Start(std::string_view path) = 0;
  // Removes a running graph and its nodes; false when none runs under that path. Safe from
  // inside the graph's own handlers: the nodes go once the firing under way has ended.
  virtual bool Remove(std::string_view path) = 0;
  virtual bool IsRunning(std::string_view path) const = 0;
};

}  // namespace platform
