/*
 * Checks how a server's settings are read, from a JSON file and from a listen address. The file
 * tests write their text to a temporary file and read it back through one helper, where an empty
 * result means success and a string names the problem. Refused input must come with a message that
 * helps the operator find the setting at fault.
 */
#include "server/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

class ConfigFile : public ::testing::Test {
 protected:
  ~ConfigFile() override {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  std::optional<std::string> Read(const std::string& text, server::ServerConfig& config) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. Opening it also empties it, so a later text replaces an earlier one.
    std::ofstream(file_) << text;
    return server::ReadConfigFile(file_, config);
  }
  std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                ("baize-config-" + std::to_string(std::random_device{}()));
};

TEST_F(ConfigFile, EverySettingIsReadAndWhatItDoesNotNameKeepsItsDefault) {
  server::ServerConfig config;
  ASSERT_FALSE(Read(R"({"operators": [4, 17], "maintenance": true, "least_version": 2,
                        "sign_in_seconds": 2.5, "relay_grace_seconds": 4,
                        "messages_per_second": 80, "link_threads": 0})",
                    config));
  EXPECT_EQ(config.operators, (std::set<std::int64_t>{4, 17}));
  EXPECT_TRUE(config.maintenance);
  EXPECT_EQ(config.least_version, 2);
  EXPECT_EQ(config.sign_in_within, std::chrono::milliseconds(2500));
  EXPECT_EQ(config.relay_grace, std::chrono::milliseconds(4000));
  EXPECT_EQ(config.messages_per_second, 80);
  // Compared with a fresh ServerConfig instead of a number, so the test still holds when the
  // default changes.
  EXPECT_EQ(config.message_burst, server::ServerConfig{}.message_burst);
  EXPECT_EQ(config.link_threads, 0u);
}

TEST_F(ConfigFile, ASettingOfTheWrongKindStopsTheStartWithItsName) {
  // Wrong types stand beside right types with impossible values. 1e300 seconds, for one, is a
  // valid JSON number but far more milliseconds than a 64-bit count can hold.
  for (const auto& [text, named] : std::vector<std::pair<std::string, std::string>>{
           {R"({"operators": "all"})", "operators"},
           {R"({"operators": [1, "root"]})", "operators"},
           {R"({"maintenance": 1})", "maintenance"},
           {R"({"least_version": 1.5})", "least_version"},
           {R"({"sign_in_seconds": 0})", "sign_in_seconds"},
           {R"({"relay_grace_seconds": 1e300})", "relay_grace_seconds"},
           {R"({"message_burst": 0.5})", "message_burst"},
           {R"({"link_threads": -1})", "link_threads"},
           {R"({"link_threads": 65})", "link_threads"},
           {R"([1, 2])", "JSON object"},
           {"not json", "JSON object"}}) {
    SCOPED_TRACE(text);
    server::ServerConfig config;
    const auto problem = Read(text, config);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(named), std::string::npos) << *problem;
  }
}

TEST(Listen, HostAndPortAreReadAndAnythingElseIsRefused) {
  server::ServerConfig config;
  // The brackets keep the colons of an IPv6 address apart from the one before the port, and are
  // not part of the host.
  ASSERT_TRUE(server::ParseListen("[::1]:0", config, nullptr));
  EXPECT_EQ(config.host, "::1");
  EXPECT_EQ(config.port, 0);
  // In order: no colon, no host, no port, a port above 65535, and a port with letters after its
  // digits.
  for (const char* bad : {"28555", ":28555", "host:", "host:70000", "host:12x"}) {
    std::string problem;
    EXPECT_FALSE(server::ParseListen(bad, config, &problem)) << bad;
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
