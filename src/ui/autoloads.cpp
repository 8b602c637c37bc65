/*
 * Starts a children load for each top-level menu item that autoloads, marking its key as loading
 * and expanded first; without the runtime's load channel nothing starts.
 */
#include "ui/autoloads.hpp"

#include "nav/keys.hpp"
#include "nav/node.hpp"
#include "services/loader.hpp"

namespace dyx::ui {

void trigger_initial_autoloads(state::AppState& app, Runtime& runtime) {
  if (!runtime.load_tx) return;
  for (const model::MenuItem& item : app.config.menu) {
    if (!nav::item_autoloads(item)) continue;
    std::string key = nav::menu_key(item);
    // Keys whose children are already loaded, or still loading, are skipped.
    if (app.children.contains(key) || app.loading.contains(key)) continue;
    app.loading.insert(key);
    app.expanded.insert(key);
    services::spawn_load_for_menu(item, std::move(key), app.output_serial, *runtime.load_tx);
  }
}

}  // namespace dyx::ui
