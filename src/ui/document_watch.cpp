/*
 * Keeps one entry for each kind and path, holding its resolved file, the stamp of what is shown
 * and a ConfigWatch of its own looks. Every method creates the entry on first use.
 */
#include "ui/document_watch.hpp"

#include "platform/files.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {

std::string document_file(const state::ShownDocument& document) {
  // The logo follows its own path rule; every other kind is resolved like a file named in the
  // configuration.
  if (document.kind == state::ShownDocument::Kind::Logo) return logo_path(document.path);
  return platform::resolve_config_relative(document.path);
}

DocumentWatch::Watched& DocumentWatch::watched(const state::ShownDocument& document) {
  auto [at, added] = documents_.try_emplace({document.kind, document.path});
  // The file is resolved only for a new entry. path_of keeps that answer until resolve runs.
  if (added) at->second.path = document_file(document);
  return at->second;
}

const std::string& DocumentWatch::path_of(const state::ShownDocument& document) { return watched(document).path; }

const std::string& DocumentWatch::resolve(const state::ShownDocument& document) {
  Watched& entry = watched(document);
  // Unlike path_of, this resolves every time and stores the result.
  entry.path = document_file(document);
  return entry.path;
}

bool DocumentWatch::due(const state::ShownDocument& document, const Stamp& now) {
  Watched& entry = watched(document);
  // A document first looked at before any load takes the current stamp as known, so that first
  // look alone never makes it due.
  if (!entry.known) entry.known = now;
  return entry.looks.due(now, *entry.known);
}

void DocumentWatch::reading(const state::ShownDocument& document, const Stamp& stamp) {
  watched(document).known = stamp;
}

}  // namespace dyx::ui
