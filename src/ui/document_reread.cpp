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

}  // namespace

state::LoadResult reread_document(const state::ShownDocument& document) {
  switch (document.kind) {
    case Kind::Pane: return services::pane_file(document.path);
    case Kind::Markdown: {
      auto text = services::markdown_file(document.path);
      if (!text) return std::move(text).error();
      return value(Json(std::move(text).value()));
    }
    case Kind::Logo: {
      auto lines = read_logo(document.path);
      if (!lines) return std::move(lines).error();
      return value(Json(std::move(lines).value()));
    }
  }
  return std::string("unknown document");
}

}  // namespace dyx::ui
