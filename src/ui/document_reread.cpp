/*
 * Reads a shown document again according to its kind and turns the outcome into a LoadResult. A
 * text or a list of lines is wrapped as a JSON value, and a failed read becomes a file error that
 * names the document's path.
 */
#include "ui/document_reread.hpp"

#include <string>
#include <utility>
#include <vector>

#include "services/loader.hpp"
#include "ui/startup.hpp"

namespace dyx::ui {
namespace {

using Kind = state::ShownDocument::Kind;

state::LoadResult value(Json value) { return state::LoadOutcome{state::LoadValue{std::move(value)}}; }

state::LoadError file_error(std::string text, const std::string& path) {
  return {state::LoadError::Kind::File, std::move(text), path};
}

}  // namespace

state::LoadResult reread_document(const state::ShownDocument& document) {
  switch (document.kind) {
    // The pane reader already yields a LoadResult, so it is returned as it stands.
    case Kind::Pane: return services::pane_file(document.path);
    case Kind::Markdown: {
      auto text = services::markdown_file(document.path);
      if (!text) return file_error(std::move(text).error(), document.path);
      return value(Json(std::move(text).value()));
    }
    case Kind::Logo: {
      auto lines = read_logo(document.path);
      if (!lines) return file_error(std::move(lines).error(), document.path);
      return value(Json(std::move(lines).value()));
    }
  }
  // Reached only for a kind other than the three handled above.
  return file_error("unknown document", document.path);
}

}  // namespace dyx::ui
