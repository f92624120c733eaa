#pragma once
// The node kinds every graph may use, whatever the game registers:
//
//   start   output "Out" (any) fires once, in the graph's first update.
//   delay   inputs "In" (any: wait the property `wait`, in seconds), "Wait" (float: wait that
//           many seconds) and "Cancel" (any); output "Out" (any) fires once when the wait has
//           passed. A new wait replaces one that has not yet ended.
//   delay_number  input "Wait" (float) and "Cancel" (any); output "Out" (float) fires the number
//           it got once that many seconds have passed.

#include "platform/graph.h"

namespace engine::graph {

void RegisterBuiltinKinds(platform::GraphService& graphs);

}  // namespace engine::graph
