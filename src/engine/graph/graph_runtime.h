#pragma once
// The flow-graph runtime: graphs read from data files under the assets root, their nodes made by
// the kinds the game registers, their wires checked against the nodes' typed ports.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graph/entity_links.h"
#include "engine/graph/graph_instance.h"
#include "engine/scene/problem_list.h"
#include "platform/graph.h"
#include "platform/log.h"

namespace engine::graph {

class GraphRuntime final : public platform::GraphService {
 public:
  // Registers the built-in kinds "start" and "delay".
  GraphRuntime(std::filesystem::path assets_root, platform::Log& log);
  GraphRuntime(const GraphRuntime&) = delete;
  GraphRuntime& operator=(const GraphRuntime&) = delete;
  ~GraphRuntime() override;

  void RegisterKind(std::string kind, platform::NodeKind node_kind) override;
  bool Start(std::string_view path) override;
  bool Remove(std::string_view path) override;
  bool IsRunning(std::string_view path) const override;

  // Every node's due delayed output, then its Update, graph by graph in start order; frame time
  // in seconds. Graphs started meanwhile run from the next frame.
  void Update(double dt);
  void RemoveAll();

  // The scene whose entities graphs may wire to; nullptr when there is none.
  void SetEntityLinks(EntityLinks* links) { links_ = links; }
  // An entity fired one of its outputs (already checked against its ports).
  void FireFromEntity(int id, std::string_view output, const platform::Value& value);
  // A firing or an update is under way.
  bool Busy() const { return depth_ > 0; }

  const std::vector<std::string>& Problems() const { return problems_.All(); }

  // Called through the nodes' handles.
  void FireFromNode(GraphInstance& graph, std::size_t slot, std::string_view output,
                    const platform::Value& value);
  void FireFromNodeAfter(GraphInstance& graph, std::size_t slot, double wait,
                         std::string_view output, const platform::Value& value);

 private:
  friend class GraphLoader;

  // Runs every input wired to that output of that slot.
  void Deliver(GraphInstance& graph, std::size_t slot, std::string_view output,
               const platform::Value& value);
  void InitNodes(GraphInstance& graph);
  // Destroys removed graphs once nothing is under way.
  void Collect();

  std::filesystem::path root_;
  scene::ProblemList problems_;
  std::map<std::string, platform::NodeKind, std::less<>> kinds_;
  std::vector<std::unique_ptr<GraphInstance>> graphs_;
  EntityLinks* links_ = nullptr;
  int depth_ = 0;              // firings and updates under way, nested
  std::uint64_t updates_ = 0;  // updates begun
};

}  // namespace engine::graph
