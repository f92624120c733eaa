#pragma once
// The device's secrets for the servers it has met, by address: the account token, drawn at the
// first contact (32 random bytes in hexadecimal), and the certificate pinned then. They live in a
// file of their own in the data folder that only its owner may read, written aside and renamed;
// a token is never logged or shown. Without a folder they live as long as the object.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/server_link.h"
#include "platform/log.h"

namespace online {

// A token as the device draws it, from the system's random source.
std::string DrawToken();

class Credentials final : public PinBook {
 public:
  static constexpr const char* kFileName = "server_accounts.json";

  Credentials(std::filesystem::path folder, platform::Log& log);

  // The device's token for the server; drawn and kept at the first call for an address.
  std::string TokenFor(const std::string& address);
  std::string Pinned(const std::string& address) const override;
  void Pin(const std::string& address, const std::string& fingerprint) override;

 private:
  void Load();
  void Save();

  std::filesystem::path file_;
  platform::Log& log_;
  nlohmann::json servers_ = nlohmann::json::object();
};

}  // namespace online
