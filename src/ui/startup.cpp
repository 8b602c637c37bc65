#include "ui/startup.hpp"

#include "platform/environment.hpp"
#include "platform/files.hpp"
#include "platform/line_text.hpp"
#include "platform/saturating.hpp"
#include "state/config_error_toast.hpp"

namespace dyx::ui {
std::vector<std::string> default_logo_lines() { return {"", "dyx-tui", ""}; }

std::vector<std::string> load_logo_lines(const model::AppConfig& config) {
  std::vector<std::string> lines;
  if (config.logo) {
    std::string path = *config.logo;
    if (!path.starts_with('/')) {
      const auto base = platform::env_var("DYX_TUI_CONFIG_DIR");
      path = platform::join_path(base ? *base : platform::current_dir_or_dot(), path);
    }
    if (auto text = platform::read_text_file(path, platform::kLogoFileMaxBytes)) {
      for (std::string_view line : platform::split_lines(*text)) lines.emplace_back(line);
      // A last line without a line feed still loses one trailing carriage return.
      if (!text->ends_with('\n') && !lines.empty() && lines.back().ends_with('\r')) lines.back().pop_back();
    }
  }
  if (lines.empty()) lines = default_logo_lines();
  return lines;
}

state::AppState build_initial_state(model::AppConfig config, std::optional<std::string> config_error) {
  state::AppState app;
  app.logo_lines = load_logo_lines(config);
  app.banner_height = sat::add<uint16_t>(sat::u16(app.logo_lines.size()), 1);
  app.config = std::move(config);
  if (config_error) {
    app.toast_text = *config_error;
    app.toast_until = state::kConfigErrorToastSeconds * 5;  // five ticks a second, from tick 0
    app.toast_level = state::ToastLevel::Error;
    app.config_error = std::move(config_error);
  }
  return app;
}

}  // namespace dyx::ui
