/*
 * Drives a view's search: a prompt opened with "/" collects the query, submit turns it into a
 * TextSearch starting at the top line shown, and next and previous step through its matches. The
 * identity of the searched text is kept, so when the text changes the search is rebuilt before
 * stepping, from the current match moved up by the count of lines dropped from the front.
 */
#include "tui/view_search.hpp"

namespace dyx::tui {

void ViewSearch::open() { prompt_.emplace("/"); }

void ViewSearch::type(const KeyEvent& key) {
  if (prompt_) prompt_->type(key);
}

void ViewSearch::erase() {
  if (prompt_) prompt_->erase();
}

bool ViewSearch::can_recall() const { return prompt_ && prompt_->text().empty() && !last_query_.empty(); }

void ViewSearch::recall() {
  if (prompt_) prompt_.emplace("/", last_query_);
}

bool ViewSearch::submit(const platform::LineText& text, size_t top) {
  if (!prompt_) return false;
  const std::string query = prompt_->text();
  prompt_.reset();
  // An empty query ends the search and leaves the last one to recall.
  if (!query.empty()) last_query_ = query;
  search_ = TextSearch(SearchPattern(query), text, top);
  searched_ = text.identity();
  return !query.empty();
}

bool ViewSearch::follow(const platform::LineText& text, size_t dropped) {
  // Returns true when the search can step from its current match as it stands: the text is
  // unchanged, or the rebuilt search found the same match again.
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
