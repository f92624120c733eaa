/*
 * Makes the start and delay nodes and registers them by kind name. The nodes keep no clock: they
 * hand waits to their handle, which holds one pending output per node, so a new wait displaces the
 * old one. Init must come before Update or Input, since the handle is null until then.
 */
#include "engine/graph/builtin_nodes.h"

#include <memory>

namespace engine::graph {
namespace {

using platform::PortType;

class StartNode final : public platform::GraphNode {
 public:
  platform::PortList Ports() const override { return {{}, {{"Out", PortType::kAny}}}; }
  void Init(platform::NodeHandle& handle) override { handle_ = &handle; }
  void Update(double /*dt*/) override {
    if (fired_) return;
    // Set before firing, so the flag already holds while whatever is wired to "Out" runs.
    fired_ = true;
    handle_->Fire("Out");
  }

 private:
  platform::NodeHandle* handle_ = nullptr;
  bool fired_ = false;
};

class DelayNode final : public platform::GraphNode {
 public:
  platform::PortList Ports() const override {
    return {{{"In", PortType::kAny}, {"Wait", PortType::kFloat}, {"Cancel", PortType::kAny}},
            {{"Out", PortType::kAny}}};
  }
  void Init(platform::NodeHandle& handle) override {
    handle_ = &handle;
    if (const platform::Tree* wait = handle.Properties().Find("wait")) wait_ = wait->AsNumber();
  }
  void Input(std::string_view port, const platform::Value& value) override {
    // With a wait of 0.5 and frames of 0.25 seconds, "Out" fires in the third update: 0.5 is not
    // strictly greater than the wait, 0.75 is.
    if (port == "In") handle_->FireAfter(wait_, "Out");
    // The number on the wire counts for this wait only; wait_ stays as it is for the next "In".
    if (port == "Wait") handle_->FireAfter(platform::AsNumber(value), "Out");
    if (port == "Cancel") handle_->CancelPending();
  }

 private:
  platform::NodeHandle* handle_ = nullptr;
  double wait_ = 0;  // seconds
};

// As the delay, for an input that takes a number: "Wait" holds the number back that many seconds,
// then "Out" fires it.
class NumberDelayNode final : public platform::GraphNode {
 public:
  platform::PortList Ports() const override {
    return {{{"Wait", PortType::kFloat}, {"Cancel", PortType::kAny}}, {{"Out", PortType::kFloat}}};
  }
  void Init(platform::NodeHandle& handle) override { handle_ = &handle; }
  void Input(std::string_view port, const platform::Value& value) override {
    if (port == "Wait") {
      const double wait = platform::AsNumber(value);
      // The same number is both the wait and the value sent: 2 arrives at "Out" as 2 after its two
      // seconds.
      handle_->FireAfter(wait, "Out", wait);
    }
    if (port == "Cancel") handle_->CancelPending();
  }

 private:
  platform::NodeHandle* handle_ = nullptr;
};

}  // namespace

void RegisterBuiltinKinds(platform::GraphService& graphs) {
  graphs.RegisterKind("start",
                      {platform::Tree::Object{}, [] { return std::make_unique<StartNode>(); }});
  platform::Tree delay_properties = platform::Tree::Object{};
  // The default for a node whose file gives no wait; even 0 holds "Out" back until a later update.
  delay_properties["wait"] = 0.0;
  graphs.RegisterKind("delay",
                      {std::move(delay_properties), [] { return std::make_unique<DelayNode>(); }});
  graphs.RegisterKind("delay_number", {platform::Tree::Object{},
                                       [] { return std::make_unique<NumberDelayNode>(); }});
}

}  // namespace engine::graph
