#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/child_list.hpp"
#include "platform/json.hpp"
#include "platform/text_list.hpp"

namespace dyx::state {

enum class LoadTarget : uint8_t {
  MenuChildren = 0,
  ValueChildren = 1,
  PaneACmd = 2,
  PaneBCmd = 3,
  // A sub-pane of the nested panel that pane B shows.
  SubPaneA = 4,
  SubPaneB = 5,
  Submit = 6,
  Options = 7,
  // The children list of an entry chosen inside the panel, for pane B.
  PaneChildren = 8,
  // A Markdown file's text, for pane B.
  Markdown = 9,
  // The schema answer a form document waits for, for pane B.
  FormSchema = 10,
};

// A single answer, or a children list picked out of one.
struct LoadValue {
  Json value;
};
struct LoadChildren {
  model::ChildList children;
};
using LoadOutcome = std::variant<LoadValue, LoadChildren>;

// The choices of an option command, in order: labels shown, values submitted. Compact, and shared by copies.
struct LoadChoices {
  platform::TextList labels;
  platform::TextList values;
  friend bool operator==(const LoadChoices&, const LoadChoices&) = default;
};

// Why a load has no answer, in the words shown for it.
struct LoadError {
  enum class Kind : uint8_t {
    // The command could not run, failed, or did not answer the JSON asked for.
    Command,
    // A file could not be read or was not a document.
    File,
    // No worker could run the load, or it failed.
    Worker,
  };
  Kind kind = Kind::Command;
  std::string text;
  // File errors: the file, resolved as it was read.
  std::string path;
  friend bool operator==(const LoadError&, const LoadError&) = default;
};

// What a worker produced: an outcome, an error, or (option loads only) choices.
using LoadResult = std::variant<LoadOutcome, LoadError, LoadChoices>;

struct LoadMsg {
  std::string key;
  LoadResult result;
  LoadTarget target;
  // Children loads: the state's output_serial when the load was requested.
  uint64_t requested_at = 0;
  // Pane loads: the state's pane_serial when the load was requested.
  uint64_t pane_serial = 0;
  // What the request hands back with its answer: a Markdown document's title, the form document a schema is for.
  Json request = nullptr;
};

}  // namespace dyx::state
