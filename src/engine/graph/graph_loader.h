#pragma once
// Reads a graph file into a graph ready to start:
//
//   <graph>
//     <node id="wait" kind="delay" wait="0.5"/>      a node, with property overrides
//     <entity id="ai" name="ai_player"/>             a scene entity with ports, by its name
//     <wire from="wait.Out" to="ai.Start"/>          an output to an input
//   </graph>

#include <memory>
#include <string_view>

#include "engine/graph/graph_instance.h"

namespace engine::graph {

class GraphRuntime;

class GraphLoader {
 public:
  explicit GraphLoader(GraphRuntime& runtime) : runtime_(runtime) {}
  // nullptr when the file is missing or malformed; every other fault is recorded with its line
  // and leaves out the node or wire at fault.
  std::unique_ptr<GraphInstance> Load(std::string_view path);

 private:
  GraphRuntime& runtime_;
};

}  // namespace engine::graph
