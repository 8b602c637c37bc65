/*
 * Checks a menu config and every document it leads to, and gathers findings with their places into
 * a report. check_menu_file reads the menu with the model reader, parses the YAML again to place
 * findings, warns of unset placeholders and walks the menu entries. Each pane file an entry names
 * is read, parsed, checked for placeholders, turned into JSON and then classified as the program
 * would classify it: widget load, widget or document plan, or menu. A file is followed once per
 * resolved path and at most kMaxDocumentDepth levels deep. take() orders findings by the file's
 * first appearance, then line and column, and counts errors and warnings.
 */
#include "ui/config_check.hpp"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "forms/form_document.hpp"
#include "model/app_config_reader.hpp"
#include "nav/node.hpp"
#include "panes/documents.hpp"
#include "panes/registry.hpp"
#include "panes/watchdog_settings.hpp"
#include "platform/files.hpp"
#include "platform/placeholders.hpp"
#include "platform/yaml.hpp"
#include "platform/yaml_finding.hpp"

namespace dyx::ui {
namespace {

using platform::Finding;
using platform::Severity;
using platform::YamlNode;

// Pane documents naming pane documents: deeper than this is a loop the visited set missed or a mistake.
constexpr int kMaxDocumentDepth = 8;

// One parsed document: its shown name and tree, for placing findings.
struct Document {
  std::string file;
  // Held by reference: the tree must outlive the Document, which lives only within the call that
  // parsed that tree.
  const YamlNode& tree;
};

class Checker {
 public:
  // Files in the order first met, each one's findings in the order of their places.
  CheckReport take() && {
    // file is the first-met index, so files keep the order they were first met in rather than
    // their names' order; the sort is stable, so findings at the same place keep the order they
    // were added in.
    std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
      return std::tie(a.file, a.finding.line, a.finding.column) < std::tie(b.file, b.finding.line, b.finding.column);
    });
    CheckReport report;
    for (const Found& found : found_) {
      report.lines.push_back(platform::finding_line(files_[found.file], found.finding));
      // Every severity other than Error counts as a warning.
      ++(found.finding.severity == Severity::Error ? report.errors : report.warnings);
    }
    return report;
  }

  void check_menu_file(const ConfigFile& file) {
    const std::string shown = shown_path(file.path);
    // Registering the menu file before reading it gives it index 0, so its findings lead the
    // report even when reading fails.
    file_index(shown);
    if (!file.text) {
      // An unreadable menu gives one Error at line and column 0, and nothing more is checked.
      add(shown, {Severity::Error, "reading " + platform::quoted(file.path) + ": " + file.text.error(), 0, 0, {}});
      return;
    }
    // check_pane_file skips any path already in visited_, so a pane file whose resolved path
    // equals this string is not checked again.
    visited_.insert(file.path);
    std::vector<Finding> findings;
    auto config = model::app_config_from_yaml(*file.text, findings);
    for (const Finding& finding : findings) add(shown, finding);
    // The reader gave its tree away; this one places what the entries lead to.
    auto tree = platform::parse_yaml(*file.text);
    if (!tree) return;
    const Document document{shown, *tree};
    check_placeholders(document);
    // Entries are walked only when the reader built a config, starting at depth 0.
    if (config) check_entries(document, config->menu, 0);
  }

 private:
  // Appends a name not seen before, so indices follow the order of first appearance; a name seen
  // before keeps its index.
  size_t file_index(const std::string& file) {
    const auto known = std::find(files_.begin(), files_.end(), file);
    if (known != files_.end()) return size_t(known - files_.begin());
    files_.push_back(file);
    return files_.size() - 1;
  }

  void add(const std::string& file, Finding finding) { found_.push_back(Found{file_index(file), std::move(finding)}); }

  void add_at(const Document& document, Severity severity, std::string text, const YamlNode& node) {
    Finding finding{severity, std::move(text), 0, 0, {}};
    finding.place_at(node);
    add(document.file, finding);
  }

  // Tree findings come without a place: they are placed by their pointer.
  void add_placed(const Document& document, Finding finding) {
    finding.place_at(platform::yaml_node_at(document.tree, finding.pointer));
    add(document.file, finding);
  }

  void check_placeholders(const Document& document) { check_placeholders(document, document.tree); }
  // Recurses into sequence items and mapping values; mapping keys themselves are not scanned.
  void check_placeholders(const Document& document, const YamlNode& node) {
    if (node.is_scalar()) {
      for (const std::string& name : platform::unset_placeholders(node.text)) {
        add_at(document, Severity::Warning, "${" + name + "} is not set: it stands for nothing", node);
      }
    }
    for (const YamlNode& item : node.items) check_placeholders(document, item);
    for (const auto& entry : node.entries) check_placeholders(document, entry.second);
  }

  // The value naming a file, or the document itself when it cannot be found.
  static const YamlNode& referrer(const Document& document, const std::string& path) {
    const YamlNode* node = platform::find_yaml_scalar(document.tree, path);
    return node ? *node : document.tree;
  }

  // at is the pointer of the i-th entry, for example "/menu/2" for the third, and each named key's
  // node is found below it.
  void check_entries(const Document& document, const std::vector<model::MenuItem>& menu, int depth) {
    for (size_t i = 0; i < menu.size(); ++i) {
      const model::MenuItem& item = menu[i];
      const std::string at = "/menu/" + std::to_string(i);
      // Both pane paths share one loop; each file named is checked one level deeper than the menu
      // that names it.
      for (const auto& [key, path] : {std::pair{"pane_a_yaml", &item.pane_a_yaml}, {"pane_b_yaml", &item.pane_b_yaml}}) {
        if (*path) check_pane_file(document, platform::yaml_node_at(document.tree, at + "/" + key), **path, depth + 1);
      }
      // The stderr name is taken from the entry's tree node, so the warning points at the value as
      // written.
      if (item.stderr_lines) check_stderr_lines(document, member(platform::yaml_node_at(document.tree, at), "stderr"));
      if (item.widget_is(nav::kMarkdown) && item.path) {
        check_readable(document, platform::yaml_node_at(document.tree, at + "/path"), *item.path,
                       platform::kMarkdownFileMaxBytes);
      }
    }
  }

  // The file is read only to learn whether it can be, up to max_bytes; its text is discarded.
  void check_readable(const Document& document, const YamlNode& at, const std::string& path, size_t max_bytes) {
    const std::string resolved = platform::resolve_config_relative(path);
    if (auto text = platform::read_text_file(resolved, max_bytes); !text) {
      add_at(document, Severity::Error, "reading " + platform::quoted(path) + ": " + text.error(), at);
    }
  }

  void check_pane_file(const Document& from, const YamlNode& at, const std::string& path, int depth) {
    const std::string resolved = platform::resolve_config_relative(path);
    // The depth test comes first, so a file that is too deep is skipped without being marked
    // visited; a file already visited is skipped without a finding, which ends loops between
    // documents.
    if (depth > kMaxDocumentDepth || !visited_.insert(resolved).second) return;
    auto text = platform::read_text_file(resolved, platform::kPaneFileMaxBytes);
    if (!text) {
      // The failure is placed on the referring document's node, since the file has no tree of its
      // own.
      add_at(from, Severity::Error, "reading " + platform::quoted(path) + ": " + text.error(), at);
      return;
    }
    const std::string shown = shown_path(resolved);
    // Registered only once it has been read, so an unreadable file is reported under the document
    // that refers to it.
    file_index(shown);
    auto tree = platform::parse_yaml(*text);
    if (!tree) {
      // A parse error is reported in the file itself.
      add(shown, platform::yaml_error_finding(tree.error()));
      return;
    }
    const Document document{shown, *tree};
    check_placeholders(document);
    Json value;
    // A failed conversion becomes an Error without a place, and the document is not classified.
    try {
      value = platform::yaml_tree_to_json(*tree);
    } catch (const std::exception& e) {
      add(shown, Finding{Severity::Error, e.what(), 0, 0, {}});
      return;
    }
    check_pane_document(document, value, depth);
  }

  // The kinds in the order the program tries them when the document arrives in pane B.
  void check_pane_document(const Document& document, const Json& value, int depth) {
    // A widget load is tried first; when it loads another YAML file, that file is followed one
    // level deeper, placed at the scalar that names it.
    if (auto load = panes::widget_load(true, value)) {
      check_keys(document, value);
      if (const auto* file = std::get_if<state::effects::LoadPaneYaml>(&*load)) {
        check_pane_file(document, referrer(document, file->path), file->path, depth + 1);
      }
      return;
    }
    // One supervisions_ is handed to every widget_plan call made during the check.
    std::optional<panes::Plan> plan = panes::widget_plan(true, value, supervisions_);
    if (!plan) plan = panes::document_plan(true, value);
    if (!plan) {
      // Not a pane document, so it would be shown as it is; one that names a menu meant to be a menu.
      if (json_member(value, "menu")) check_menu_value(document, value, depth);
      return;
    }
    // The form problem is reported only when the plan also carries an error, and it is placed by
    // its pointer.
    if (auto problem = forms::form_document_problem(value); problem && plan->error) {
      add_placed(document, Finding{Severity::Error, problem->text, 0, 0, problem->pointer});
    }
    check_keys(document, value);
    // Only effects that name files are followed: pane YAML files are checked in turn, and markdown
    // files are only read.
    for (const state::Effect& effect : plan->effects) {
      if (const auto* file = std::get_if<state::effects::LoadPaneYaml>(&effect)) {
        check_pane_file(document, referrer(document, file->path), file->path, depth + 1);
      } else if (const auto* markdown = std::get_if<state::effects::ReadMarkdown>(&effect)) {
        check_readable(document, referrer(document, markdown->path), markdown->path, platform::kMarkdownFileMaxBytes);
      }
    }
    // A plan's document may also hold a menu, whose entries are checked at this same depth.
    check_menu_value(document, value, depth);
  }

  // Warnings for the keys of a panel, form or widget document that its reader does not know.
  void check_keys(const Document& document, const Json& value) {
    const YamlNode& root = document.tree;
    // A form document checks its top level, submit, each field and each override against their own
    // key lists; members that are absent give null and are skipped.
    if (forms::is_form_document(value)) {
      const forms::FormDocumentKeys& keys = forms::form_document_keys();
      check_keys(document, &root, keys.document);
      check_keys(document, member(root, "submit"), keys.submit);
      if (const YamlNode* fields = member(root, "fields")) {
        for (const YamlNode& field : fields->items) check_keys(document, &field, keys.field);
      }
      if (const YamlNode* overrides = member(root, "overrides")) {
        for (const auto& entry : overrides->entries) check_keys(document, &entry.second, keys.override);
      }
    } else if (panes::spec_type_normalized(value) == "panel") {
      check_keys(document, &root, panes::panel_document_keys());
      for (const char* pane : {"a", "b"}) check_keys(document, member(root, pane), panes::sub_pane_keys());
    } else if (auto type = panes::spec_type_normalized(value); type && !panes::widget_spec_keys(*type).empty()) {
      check_keys(document, &root, panes::widget_spec_keys(*type));
      check_stderr_lines(document, member(root, "stderr"));
    }
  }

  // A name of what to do with standard error that the program does not know: the lines are discarded then.
  void check_stderr_lines(const Document& document, const YamlNode* value) {
    // An absent, non-scalar or known name gives no finding.
    if (value == nullptr || !value->is_scalar() || panes::names_stderr_lines(value->text)) return;
    add(document.file, platform::unknown_value_finding(*value, "stderr", panes::stderr_lines_names()));
  }

  void check_keys(const Document& document, const YamlNode* mapping, std::span<const std::string_view> known) {
    if (mapping == nullptr) return;
    for (const auto& [key, value] : mapping->entries) {
      // Keys that are not scalars are not judged.
      if (key.is_scalar() && std::find(known.begin(), known.end(), key.text) == known.end()) {
        add(document.file, platform::unknown_key_finding(key, known));
      }
    }
  }

  // The value of a mapping's key; of a key given twice the last, as in the value tree.
  static const YamlNode* member(const YamlNode& mapping, std::string_view key) {
    const YamlNode* found = nullptr;
    // The scan goes on past a match, so a later duplicate replaces an earlier one.
    for (const auto& entry : mapping.entries) {
      if (entry.first.is_scalar() && entry.first.text == key) found = &entry.second;
    }
    return found;
  }

  // A menu document's entries name documents of their own.
  void check_menu_value(const Document& document, const Json& value, int depth) {
    // The reader's findings are kept only when the document has a menu key but could not be read
    // as a config; a document without that key is simply not a menu.
    std::vector<Finding> findings;
    auto config = model::app_config_from_json(value, findings);
    if (config) {
      check_entries(document, config->menu, depth);
    } else if (json_member(value, "menu")) {
      for (Finding& finding : findings) add_placed(document, std::move(finding));
    }
  }

  struct Found {
    size_t file;  // index in files_
    Finding finding;
  };

  std::vector<std::string> files_;
  std::vector<Found> found_;
  std::set<std::string> visited_;
  state::Supervisions supervisions_;
};

// For example, counted(1, "error") gives "1 error" and counted(0, "error") gives "0 errors".
std::string counted(size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

CheckReport check_config(const ConfigFile& file) {
  Checker checker;
  checker.check_menu_file(file);
  return std::move(checker).take();
}

// For example, "app.yaml: 0 errors, 2 warnings".
std::string check_summary(const std::string& file, const CheckReport& report) {
  return file + ": " + counted(report.errors, "error") + ", " + counted(report.warnings, "warning");
}

int run_check(const std::optional<std::string>& path, bool strict) {
  const ConfigFile file = locate_config(path);
  std::string out;
  // The header names the file only when no path was given, since locate_config then chose the
  // file, possibly the bundled fallback.
  if (!path) out += "Checking " + shown_path(file.path) + (file.fallback ? " (the bundled fallback)" : "") + "\n";
  const CheckReport report = check_config(file);
  for (const std::string& line : report.lines) out += line + "\n";
  out += check_summary(shown_path(file.path), report) + "\n";
  // The whole report is built in one string, then written to standard output and flushed at once.
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
  // Exits with 1 on any error, or on any warning under strict, and with 0 otherwise.
  return report.errors > 0 || (strict && report.warnings > 0) ? 1 : 0;
}

}  // namespace dyx::ui
