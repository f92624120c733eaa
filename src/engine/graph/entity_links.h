#pragma once
// How graphs reach the scene entities that have ports. The scene implements it; graphs hold an
// entity's id and ask again for each firing, so an entity that is gone is simply not reached.

#include <optional>
#include <string_view>

#include "platform/graph.h"
#include "platform/value.h"

namespace engine::graph {

struct LinkedEntity {
  int id = 0;
  platform::PortList ports;
};

class EntityLinks {
 public:
  virtual ~EntityLinks() = default;
  // The first entity of the running scene with that name.
  virtual std::optional<LinkedEntity> FindLinked(std::string_view name) = 0;
  // Runs the entity's input handler, when it is still there and receives events.
  virtual void DeliverToEntity(int id, std::string_view port, const platform::Value& value) = 0;
};

}  // namespace engine::graph
