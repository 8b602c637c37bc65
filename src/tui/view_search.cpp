#include "tui/view_search.hpp"

namespace dyx::tui {

void ViewSearch::open() { prompt_.emplace("/", last_query_); }

ViewSearch::Outcome ViewSearch::on_prompt_key(const KeyEvent& key, const platform::LineText& text, size_t top) {
  if (!prompt_) return Outcome::Closed;
  switch (prompt_->on_key(key)) {
    case PromptLine::Outcome::Editing: return Outcome::Editing;
    case PromptLine::Outcome::Cancelled: prompt_.reset(); return Outcome::Closed;
    case PromptLine::Outcome::Submitted: break;
  }
  last_query_ = prompt_->text();
  prompt_.reset();
  search_ = TextSearch(SearchPattern(last_query_), text, top);
  searched_ = text.identity();
  return last_query_.empty() ? Outcome::Closed : Outcome::Searched;
}

bool ViewSearch::follow(const platform::LineText& text, size_t dropped) {
  if (text.identity() == searched_) return true;
  const std::optional<SearchHit> was = search_.current();
  const bool kept = was && was->line >= dropped;
  const SearchHit from = kept ? SearchHit{was->line - dropped, was->begin} : SearchHit{};
  search_ = TextSearch(search_.pattern(), text, from.line, from.begin);
  searched_ = text.identity();
  return kept && search_.current() == from;
}

// Searched again without the old match, the search already stands on the one after it.
void ViewSearch::next(const platform::LineText& text, size_t dropped) {
  if (follow(text, dropped)) search_.next(text);
}

void ViewSearch::previous(const platform::LineText& text, size_t dropped) {
  follow(text, dropped);
  search_.previous(text);
}

std::optional<std::string> ViewSearch::status() const {
  if (search_.pattern().empty()) return std::nullopt;
  return search_.status();
}

void ViewSearch::render_prompt(Rect area, Buffer& buffer) const {
  if (prompt_) prompt_->render(area, buffer);
}

}  // namespace dyx::tui
