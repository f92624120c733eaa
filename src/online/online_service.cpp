/*
 * Builds the links and their shared context, and drives them from a single call per frame.
 */
#include "online/online_service.h"

namespace online {

OnlineService::OnlineService(platform::Log& log)
    : ProfilesClient(context_),
      MatchClient(context_),
      server_(io_, log),
      context_{log, server_, nullptr} {}

void OnlineService::Update() {
  io_.poll();
  // A poll that runs out of work stops the io_context; without the restart later polls would do
  // nothing.
  io_.restart();
  server_.Dispatch();
}

}  // namespace online
