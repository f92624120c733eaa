/*
 * Turns the server's start options into a ServerConfig: one function splits a listen address into
 * host and port, the other lays a JSON file over the values already there. ReadConfigFile checks
 * and stores the settings one after another and returns at the first bad one, with a text that
 * says what the setting must be. The settings stored before that point stay changed, so a config
 * that came back with a reason is partly updated.
 */
#include "server/config.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace server {

bool ParseListen(const std::string& text, ServerConfig& config, std::string* problem) {
  // The last colon splits the text, so an IPv6 host keeps its own: "[::1]:80" gives the host
  // "[::1]", then "::1" without its brackets, and port 80.
  const auto colon = text.rfind(':');
  const auto fail = [&](const std::string& why) {
    if (problem != nullptr) *problem = why;
    return false;
  };
  if (colon == std::string::npos || colon == 0) return fail("the address is HOST:PORT");
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  const std::string port_text = text.substr(colon + 1);
  unsigned port = 0;
  const auto [end, error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  // An empty port gives an error, and "80x" stops before the end of the text. The config is
  // written only after this check, so a refused address leaves it untouched.
  if (error != std::errc() || end != port_text.data() + port_text.size() || port > 65535)
    return fail("the port is a number from 0 to 65535");
  config.host = host;
  config.port = static_cast<unsigned short>(port);
  return true;
}

std::optional<std::string> ReadConfigFile(const std::filesystem::path& file, ServerConfig& config) {
  std::ifstream in(file);
  if (!in) return "cannot read " + file.string();
  // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
  // line reports.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return file.string() + " is not a JSON object";
  if (const auto it = j.find("operators"); it != j.end()) {
    if (!it->is_array()) return "operators is a list of player ids";
    // A list in the file replaces the earlier operators and is not added to them.
    config.operators.clear();
    for (const auto& id : *it) {
      if (!id.is_number_integer()) return "operators is a list of player ids";
      config.operators.insert(id.get<std::int64_t>());
    }
  }
  if (const auto it = j.find("maintenance"); it != j.end()) {
    if (!it->is_boolean()) return "maintenance is true or false";
    config.maintenance = it->get<bool>();
  }
  if (const auto it = j.find("least_version"); it != j.end()) {
    if (!it->is_number_integer()) return "least_version is a whole number";
    config.least_version = it->get<int>();
  }
  // Periods in seconds, above 0 and at most an hour.
  for (const auto& [key, period] : {std::pair{"sign_in_seconds", &config.sign_in_within},
                                    std::pair{"relay_grace_seconds", &config.relay_grace}}) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    // Fractions of a second are allowed: 1.5 is stored as 1500 milliseconds.
    if (!it->is_number() || it->get<double>() <= 0 || it->get<double>() > 3600)
      return std::string(key) + " is above 0 and at most 3600";
    *period = std::chrono::milliseconds(static_cast<std::int64_t>(it->get<double>() * 1000));
  }
  for (const auto& [key, value] : {std::pair{"messages_per_second", &config.messages_per_second},
                                   std::pair{"message_burst", &config.message_burst}}) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    if (!it->is_number() || it->get<double>() < 1) return std::string(key) + " is at least 1";
    *value = it->get<double>();
  }
  if (const auto it = j.find("link_threads"); it != j.end()) {
    // The parser marks only whole numbers without a minus sign as unsigned, so -1 and 4.0 are both
    // refused here.
    if (!it->is_number_unsigned() || it->get<std::size_t>() > 64)
      return "link_threads is a whole number from 0 to 64";
    config.link_threads = it->get<std::size_t>();
  }
  if (const auto it = j.find("arena"); it != j.end()) {
    if (auto problem = ReadArenaSettings(*it, config.arena)) return problem;
  }
  return std::nullopt;
}

}  // namespace server
