#pragma once
// When to read a document on screen again: the configuration file's rule (ConfigWatch) for each document, whose
// stamp is kept here. A document's stamp is taken as its load starts, before the file is read, so a change made
// after that is seen; a document looked at before any load (the logo) takes its stamp at the first look.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "state/shown_documents.hpp"
#include "ui/config_watch.hpp"

namespace dyx::ui {

class DocumentWatch {
 public:
  using Stamp = ConfigWatch::Stamp;

  // The file the document is read from, resolved when the document was first met or last resolved.
  const std::string& path_of(const state::ShownDocument& document);
  // The same, resolved again: a load of the document starts.
  const std::string& resolve(const state::ShownDocument& document);
  // Records the look at the document; whether to read it now.
  bool due(const state::ShownDocument& document, const Stamp& now);
  // A read of the document as it is at `stamp` starts (its load, or a read again): what the screen will show.
  void reading(const state::ShownDocument& document, const Stamp& stamp);

 private:
  struct Watched {
    std::string path;
    std::optional<Stamp> known;
    ConfigWatch looks;
  };
  Watched& watched(const state::ShownDocument& document);

  // Every document met in the run, a handful: the files a configuration names.
  std::map<std::pair<state::ShownDocument::Kind, std::string>, Watched> documents_;
};

// The file a document is read from: the logo's rule, or that of every other file the configuration names.
std::string document_file(const state::ShownDocument& document);

}  // namespace dyx::ui
