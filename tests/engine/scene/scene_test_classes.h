#pragma once
// Entity classes for the scene tests that write down every call the runtime makes on them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graph/graph_runtime.h"
#include "engine/scene/scene_runtime.h"
#include "platform/scene.h"

namespace engine::scene {

class QuietLog final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// What the scripts saw, in order: "name:init", "name:update", "name:post", "name:EVENT" or
// "name:EVENT:first value", "name:input PORT".
struct Journal {
  std::vector<std::string> calls;
  std::map<std::string, platform::Entity*, std::less<>> entities;
  int destroyed = 0;
  // Run inside one script's Update, to reach the runtime from within a frame.
  std::function<void(platform::Entity&)> on_update;

  bool Has(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }
  std::vector<std::string> Matching(const std::string& part) const {
    std::vector<std::string> found;
    for (const auto& c : calls) {
      if (c.find(part) != std::string::npos) found.push_back(c);
    }
    return found;
  }
};

class RecordingScript : public platform::EntityScript {
 public:
  explicit RecordingScript(Journal& journal) : journal_(journal) {}
  ~RecordingScript() override { ++journal_.destroyed; }

  void Init(platform::Entity& entity) override {
    entity_ = &entity;
    journal_.entities[std::string(entity.Name())] = &entity;
    Note("init");
  }
  void Update(double /*dt*/) override {
    Note("update");
    if (journal_.on_update) journal_.on_update(*entity_);
  }
  void PostUpdate(double /*dt*/) override { Note("post"); }
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value&,
                  const platform::Value&) override {
    std::string line(event);
    if (std::holds_alternative<double>(a)) {
      line += ":" + std::to_string(static_cast<int>(platform::AsNumber(a)));
    }
    Note(line);
    return 1;
  }

 protected:
  void Note(const std::string& what) {
    journal_.calls.push_back(std::string(entity_->Name()) + ":" + what);
  }
  Journal& journal_;
  platform::Entity* entity_ = nullptr;
};

// A camera trigger with an input port and an output port, as graphs reach it.
class PortedScript final : public RecordingScript {
 public:
  using RecordingScript::RecordingScript;
  platform::PortList Ports() const override {
    return {{{"Activate", platform::PortType::kAny}}, {{"Spotted", platform::PortType::kFloat}}};
  }
  void Input(std::string_view port, const platform::Value&) override {
    Note("input " + std::string(port));
  }
};

inline platform::Tree Vec(double x, double y, double z) {
  return platform::Tree::Array{platform::Tree(x), platform::Tree(y), platform::Tree(z)};
}

// "spot" {index 1, level 1}; "camera" a trigger with ports, {camera_type "", camera_lerptime 0,
// fixed {pos, focus}}; "pocket" {index 1}; "ball" {kind "placed"}.
inline void RegisterTestClasses(platform::SceneService& scene, Journal& journal) {
  auto recording = [&journal] { return std::make_unique<RecordingScript>(journal); };
  platform::Tree spot = platform::Tree::Object{};
  spot["index"] = 1;
  spot["level"] = 1;
  scene.RegisterClass("spot", {spot, false, recording});

  platform::Tree camera = platform::Tree::Object{};
  camera["camera_type"] = "";
  camera["camera_lerptime"] = 0;
  camera["fixed"]["pos"] = Vec(0, 0, 0);
  camera["fixed"]["focus"] = Vec(0, 0, 0);
  scene.RegisterClass(
      "camera", {camera, true, [&journal] { return std::make_unique<PortedScript>(journal); }});

  platform::Tree pocket = platform::Tree::Object{};
  pocket["index"] = 1;
  scene.RegisterClass("pocket", {pocket, false, recording});

  platform::Tree ball = platform::Tree::Object{};
  ball["kind"] = "placed";
  scene.RegisterClass("ball", {ball, false, recording});
}

// A scene runtime over the scene fixtures, with a graph runtime over the graph fixtures.
struct SceneWorld {
  SceneWorld()
      : graphs(std::string(BAIZE_FIXTURES) + "/graph", log),
        scene(std::string(BAIZE_FIXTURES) + "/scene", log, graphs) {
    RegisterTestClasses(scene, journal);
  }

  // Every problem of both runtimes, one a line.
  std::string AllProblems() const {
    std::string all;
    for (const auto& p : scene.Problems()) all += p + "\n";
    for (const auto& p : graphs.Problems()) all += p + "\n";
    return all;
  }

  QuietLog log;
  Journal journal;
  graph::GraphRuntime graphs;
  SceneRuntime scene;
};

}  // namespace engine::scene
