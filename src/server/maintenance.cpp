/*
 * Lets an operator switch maintenance on: the sender's id is looked up in the configured
 * operators, the flag is set, and the signed-in sessions are told.
 */
#include "server/maintenance.h"

namespace server {

Maintenance::Maintenance(Server& server) : server_(server) {
  server_.On("maintenance", Server::Access::signed_in,
             [this](Session& s, const protocol::Message&) { Command(s); });
}

void Maintenance::Command(Session& session) {
  const std::set<std::int64_t>& operators = server_.Config().operators;
  if (operators.count(*session.Player()) == 0) return;
  // The flag is set and not toggled, so a repeated command only sends the notice again.
  server_.MutableConfig().maintenance = true;
  server_.ForEachSession([](Session& each) {
    if (each.Player()) each.Send("maintenance_notice");
  });
}

}  // namespace server
