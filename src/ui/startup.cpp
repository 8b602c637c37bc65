/*
 * Builds the run's starting state. The configured logo file is resolved against the configuration
 * directory, read and split into lines, and the default lines replace it on any read error or when
 * it is empty. The configuration then moves into the state, and a discovery error becomes a timed
 * error toast.
 */
#include "ui/startup.hpp"

#include <utility>

#include "platform/environment.hpp"
#include "platform/files.hpp"
#include "platform/line_text.hpp"
#include "state/config_error_toast.hpp"

namespace dyx::ui {
std::vector<std::string> default_logo_lines() { return {"", "dyx-tui", ""}; }

std::string logo_path(const std::string& logo) {
  // A path starting with "/" is absolute and is used as it is.
  if (logo.starts_with('/')) return logo;
  const auto base = platform::env_var("DYX_TUI_CONFIG_DIR");
  // DYX_TUI_CONFIG_DIR is used even when set to an empty string.
  return platform::join_path(base ? *base : platform::current_dir_or_dot(), logo);
}

Result<std::vector<std::string>> read_logo(const std::string& logo) {
  // The read is capped at kLogoFileMaxBytes. The error quotes the configured name, not the
  // resolved path.
  auto text = platform::read_text_file(logo_path(logo), platform::kLogoFileMaxBytes);
  if (!text) return fail("reading " + platform::quoted(logo) + ": " + text.error());
  std::vector<std::string> lines;
  for (std::string_view line : platform::split_lines(*text)) lines.emplace_back(line);
  // A last line without a line feed still loses one trailing carriage return.
  if (!text->ends_with('\n') && !lines.empty() && lines.back().ends_with('\r')) lines.back().pop_back();
  if (lines.empty()) return default_logo_lines();
  return lines;
}

std::vector<std::string> load_logo_lines(const model::AppConfig& config) {
  if (!config.logo) return default_logo_lines();
  auto lines = read_logo(*config.logo);
  // Any read error is dropped here, and read_logo's message with it.
  return lines ? std::move(lines).value() : default_logo_lines();
}

state::AppState build_initial_state(model::AppConfig config, std::optional<std::string> config_error) {
  state::AppState app;
  // The logo is loaded before the configuration is moved out of `config`.
  app.set_logo(load_logo_lines(config));
  app.config = std::move(config);
  if (config_error) {
    app.toast_text = *config_error;
    // An absolute tick number rather than a length: 8 seconds, for example, would end the toast at
    // tick 40.
    app.toast_until = state::kConfigErrorToastSeconds * 5;  // five ticks a second, from tick 0
    app.toast_level = state::ToastLevel::Error;
    app.config_error = std::move(config_error);
  }
  return app;
}

}  // namespace dyx::ui
