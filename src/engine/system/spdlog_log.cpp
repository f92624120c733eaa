#include "engine/system/spdlog_log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

SpdlogLog::SpdlogLog(const std::string& name)
    : logger_(std::make_shared<spdlog::logger>(name,
                                               std::make_shared<spdlog::sinks::stderr_sink_mt>())) {
  logger_->set_pattern("%H:%M:%S.%e [%n] %v");
  // A line must reach the terminal before a crash can swallow it.
  logger_->flush_on(spdlog::level::info);
}

void SpdlogLog::Print(std::string_view line) {
  logger_->info("{}", line);
}

}  // namespace engine
