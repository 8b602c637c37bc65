#include "panes/watchdog_settings.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace dyx::panes {
namespace {

// Each absent when not given.
struct Settings {
  std::optional<bool> sequential;
  std::optional<bool> auto_restart;
  std::optional<bool> stop_on_failure;
  std::optional<uint64_t> max_retries;
  std::optional<uint64_t> restart_delay_ms;
  std::optional<std::vector<int32_t>> allowed_exit_codes;
  std::optional<std::string> on_panic_exit_cmd;
};

state::WatchdogConfig with_defaults(Settings settings) {
  state::WatchdogConfig config;
  config.sequential = settings.sequential.value_or(false);
  config.auto_restart = settings.auto_restart.value_or(false);
  config.stop_on_failure = settings.stop_on_failure.value_or(false);
  config.max_retries = settings.max_retries.value_or(0);
  config.restart_delay_ms = settings.restart_delay_ms.value_or(1000);
  config.allowed_exit_codes = std::move(settings.allowed_exit_codes).value_or(std::vector<int32_t>{0});
  config.on_panic_exit_cmd = std::move(settings.on_panic_exit_cmd);
  return config;
}

std::optional<uint64_t> unsigned_member(const Json& spec, std::string_view key) {
  const Json* value = json_member(spec, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned()) return value->get<uint64_t>();
  const int64_t signed_value = value->get<int64_t>();
  if (signed_value < 0) return std::nullopt;
  return static_cast<uint64_t>(signed_value);
}

std::optional<std::vector<int32_t>> exit_codes_of(const Json& spec) {
  const Json* value = json_member(spec, "allowed_exit_codes");
  const auto* list = value ? value->get_ptr<const Json::array_t*>() : nullptr;
  if (!list) return std::nullopt;
  std::vector<int32_t> codes;
  for (const Json& element : *list) {
    if (element.is_number_unsigned()) {
      const uint64_t code = element.get<uint64_t>();
      if (code <= uint64_t(std::numeric_limits<int64_t>::max())) codes.push_back(static_cast<int32_t>(code));
    } else if (element.is_number_integer()) {
      codes.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
  }
  return codes;
}

}  // namespace

state::WatchdogConfig watchdog_config(const model::MenuItem& item) {
  return with_defaults({item.sequential, item.auto_restart, item.stop_on_failure, item.max_retries,
                        item.restart_delay_ms, item.allowed_exit_codes, item.on_panic_exit_cmd});
}

state::WatchdogConfig watchdog_config(const Json& spec) {
  const std::string* panic = json_string(spec, "on_panic_exit_cmd");
  return with_defaults({json_bool(spec, "sequential"), json_bool(spec, "auto_restart"),
                        json_bool(spec, "stop_on_failure"), unsigned_member(spec, "max_retries"),
                        unsigned_member(spec, "restart_delay_ms"), exit_codes_of(spec),
                        panic ? std::optional(*panic) : std::nullopt});
}

}  // namespace dyx::panes
