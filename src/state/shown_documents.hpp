#pragma once
// The files whose text is on screen, which are read again when they change on disk.
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace dyx::state {

struct ShownDocument {
  enum class Kind : uint8_t {
    // A pane definition document, or any YAML a pane shows.
    Pane,
    Markdown,
    // The banner's logo.
    Logo,
  };
  Kind kind = Kind::Pane;
  // As configured: a relative path is taken from the configuration's directory.
  std::string path;
  friend auto operator<=>(const ShownDocument&, const ShownDocument&) = default;
};

// Where in the panel a document shows: pane B, or a sub-pane of the nested panel that pane B shows.
enum class DocumentPlace : uint8_t { PaneB, SubPaneA, SubPaneB };

struct PlacedDocument {
  DocumentPlace place = DocumentPlace::PaneB;
  ShownDocument document;
  // A Markdown document's title.
  std::string title;
};

// What pane B's content was read from, for the panes of `pane_serial` only: pane B's documents in the order they
// were loaded (each naming the next), then the sub-panes' of a nested panel.
struct ShownDocuments {
  uint64_t pane_serial = 0;
  std::vector<PlacedDocument> placed;
};

}  // namespace dyx::state
