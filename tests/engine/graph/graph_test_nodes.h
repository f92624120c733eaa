#pragma once
// Node kinds for the graph tests that write down every input they get.
//
//   source  outputs Flag (any), Number (float), Text (string); the test fires them
//   sink    inputs Any (any), Num (float), Str (string)
//   actor   input Do (any) runs the test's action for its id; output Next (any)
//   timer   input Go (float) holds back Done (any) that long; input Other (any) holds back
//           Late (any) for 1 s
//   tuned   no ports; properties m_min 0.5, m_max 1.5, label "slow", flag false, spot [0 0 0],
//           group {a 1}

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graph/graph_runtime.h"
#include "platform/graph.h"

namespace engine::graph {

class QuietGraphLog final : public platform::Log {
 public:
  void Print(std::string_view) override {}
};

struct NodeJournal {
  std::vector<std::string> inputs;  // "id.Port=value"
  std::map<std::string, platform::NodeHandle*, std::less<>> handles;
  std::map<std::string, std::function<void(platform::NodeHandle&)>, std::less<>> actions;
  int destroyed = 0;

  std::vector<std::string> Matching(const std::string& part) const {
    std::vector<std::string> found;
    for (const auto& input : inputs) {
      if (input.find(part) != std::string::npos) found.push_back(input);
    }
    return found;
  }
};

inline std::string Show(const platform::Value& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const double* number = std::get_if<double>(&value)) {
    std::string text = std::to_string(*number);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
  }
  if (const std::string* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  return "nothing";
}

class JournalNode : public platform::GraphNode {
 public:
  JournalNode(NodeJournal& journal, platform::PortList ports)
      : journal_(journal), ports_(std::move(ports)) {}
  ~JournalNode() override { ++journal_.destroyed; }

  platform::PortList Ports() const override { return ports_; }
  void Init(platform::NodeHandle& handle) override {
    handle_ = &handle;
    journal_.handles[std::string(handle.Name())] = &handle;
  }
  void Input(std::string_view port, const platform::Value& value) override {
    journal_.inputs.push_back(std::string(handle_->Name()) + "." + std::string(port) + "=" +
                              Show(value));
    if (port == "Do") {
      const auto action = journal_.actions.find(handle_->Name());
      if (action != journal_.actions.end()) action->second(*handle_);
    }
    if (port == "Go") handle_->FireAfter(platform::AsNumber(value), "Done");
    if (port == "Other") handle_->FireAfter(1.0, "Late");
  }

 private:
  NodeJournal& journal_;
  platform::PortList ports_;
  platform::NodeHandle* handle_ = nullptr;
};

inline void RegisterTestKinds(platform::GraphService& graphs, NodeJournal& journal) {
  using platform::PortType;
  auto kind = [&](const char* name, platform::PortList ports, platform::Tree properties) {
    graphs.RegisterKind(name, {std::move(properties), [&journal, ports] {
                                 return std::make_unique<JournalNode>(journal, ports);
                               }});
  };
  const platform::Tree none = platform::Tree::Object{};
  kind("source",
       {{}, {{"Flag", PortType::kAny}, {"Number", PortType::kFloat}, {"Text", PortType::kString}}},
       none);
  kind("sink",
       {{{"Any", PortType::kAny}, {"Num", PortType::kFloat}, {"Str", PortType::kString}}, {}},
       none);
  kind("actor", {{{"Do", PortType::kAny}}, {{"Next", PortType::kAny}}}, none);
  kind("timer",
       {{{"Go", PortType::kFloat}, {"Other", PortType::kAny}},
        {{"Done", PortType::kAny}, {"Late", PortType::kAny}}},
       none);
  platform::Tree tuned = platform::Tree::Object{};
  tuned["m_min"] = 0.5;
  tuned["m_max"] = 1.5;
  tuned["label"] = "slow";
  tuned["flag"] = false;
  tuned["spot"] = platform::Tree::Array{platform::Tree(0), platform::Tree(0), platform::Tree(0)};
  tuned["group"]["a"] = 1;
  kind("tuned", {}, tuned);
}

// A graph runtime over the graph fixtures with the test kinds.
struct GraphWorld {
  GraphWorld() : graphs(std::string(BAIZE_FIXTURES) + "/graph", log) {
    RegisterTestKinds(graphs, journal);
  }
  std::string AllProblems() const {
    std::string all;
    for (const auto& p : graphs.Problems()) all += p + "\n";
    return all;
  }
  platform::NodeHandle& Node(const std::string& id) { return *journal.handles.at(id); }

  QuietGraphLog log;
  NodeJournal journal;
  GraphRuntime graphs;
};

}  // namespace engine::graph
