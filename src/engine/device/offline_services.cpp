/*
 * Stands in for analytics, the server, the peer and the store by writing one log line per request,
 * so a caller gets no answer back. The log is held by reference and must outlive these objects.
 */
#include "engine/device/offline_services.h"

namespace engine {
namespace {

// Numbers come out with six decimals, so 1.5 reads "1.500000"; a value that is no number, bool or
// string gives "".
std::string Text(const platform::Value& value) {
  if (const double* d = std::get_if<double>(&value)) return std::to_string(*d);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

}  // namespace

void LogAnalytics::Event(std::string_view name, const platform::Value& value) {
  std::string line = "analytics: " + std::string(name);
  // An absent value adds nothing, not even the blank, so the line ends with the event's name.
  if (!platform::IsAbsent(value)) line += " " + Text(value);
  log_.Print(line);
}

void Offline::RequestProfiles(std::string_view cue, bool own) {
  log_.Print("offline: no server for the profile request (" + std::string(cue) +
             (own ? ", own)" : ", others)"));
}

void Offline::ReportCueObtained(std::string_view cue) {
  log_.Print("offline: no arena to tell of " + std::string(cue));
}

void Offline::SendPlayCommand(int id, double number, std::string_view text) {
  log_.Print("offline: no peer for play command " + std::to_string(id) + " " +
             std::to_string(number) + " " + std::string(text));
}

void Offline::SendTableChat(std::string_view text) {
  log_.Print("offline: no arena table for the chat line " + std::string(text));
}

void Offline::StartPeerMessages() {
  log_.Print("offline: no peer messages to handle");
}

void Offline::Shutdown() {
  log_.Print("offline: no peer link to close");
}

void Offline::RequestPurchase(int product_id) {
  log_.Print("offline: no store for product " + std::to_string(product_id));
}

}  // namespace engine
