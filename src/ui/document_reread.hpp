#pragma once
#include "state/load_msg.hpp"
#include "state/shown_documents.hpp"

namespace dyx::ui {

// A document on screen read again, on a worker: a pane document's value, a Markdown text as a JSON string, the
// logo's lines as a list; or why it cannot be used, naming the file ("reading PATH: reason", or for YAML
// "PATH:LINE:COLUMN: reason").
state::LoadResult reread_document(const state::ShownDocument& document);

}  // namespace dyx::ui
