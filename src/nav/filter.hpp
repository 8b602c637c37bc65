#pragma once
// The menu filter: only the rows whose title holds the text, each with the rows it hangs under.
#include <cstddef>
#include <vector>

#include "state/app_state.hpp"
#include "state/flat_node.hpp"
#include "tui/text_search.hpp"

namespace dyx::nav {

// Positions in `rows` (the flattened navigation) of the rows whose title (an error row: its error) holds the
// pattern, as a search finds it, and of their ancestors, in order; every row for an empty pattern. One pass.
std::vector<size_t> filter_rows(const state::AppState& state, const std::vector<state::FlatNode>& rows,
                                const tui::SearchPattern& pattern);

}  // namespace dyx::nav
