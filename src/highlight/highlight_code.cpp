/*
 * Turns a code block into styled terminal lines: the text is cut at line feeds, the pieces go to a
 * highlighter module opened at run time, and add_line builds one tui::Line per piece from the
 * module's callbacks. The module's block function is resolved once and cached. When the module is
 * missing, lacks a symbol or reports failure, each piece becomes an unstyled line.
 */
#include "highlight/highlight_code.hpp"

#include <dlfcn.h>

#include <string>

#include "highlight/module_api.hpp"
#include "platform/files.hpp"
#include "platform/install_dirs.hpp"

namespace dyx::highlight {
namespace {

// Returns null when the file cannot be opened or either versioned symbol is absent; the data
// folder is passed to the module before the block function is returned.
DyxHighlightBlock load_module() {
  const platform::InstallDirs& dirs = platform::install_dirs();
  const std::string path = platform::join_path(dirs.modules, DYX_HIGHLIGHT_MODULE_FILE);
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  void* set_data_dir = ::dlsym(handle, kSetDataDirSymbol);
  void* highlight_block = ::dlsym(handle, kHighlightBlockSymbol);
  if (!set_data_dir || !highlight_block) {
    ::dlclose(handle);
    return nullptr;
  }
  reinterpret_cast<DyxHighlightSetDataDir>(set_data_dir)(DyxText{dirs.data.data(), dirs.data.size()});
  return reinterpret_cast<DyxHighlightBlock>(highlight_block);
}

// Loaded by the first code block and kept until the process ends; concurrent first calls load it once.
DyxHighlightBlock module() {
  static const DyxHighlightBlock highlight_block = load_module();
  return highlight_block;
}

tui::Style style_of(const DyxPiece& piece) {
  tui::Style style;
  if (piece.has_color) {
    // rgb is 0xRRGGBB, so shifts of 16 and 8 with truncation to uint8_t split 0x336699 into 0x33,
    // 0x66 and 0x99.
    style = style.with_fg(tui::Color::rgb(uint8_t(piece.rgb >> 16), uint8_t(piece.rgb >> 8), uint8_t(piece.rgb)));
  }
  if (piece.bold) style = style.bold();
  if (piece.italic) style = style.italic();
  return style;
}

void add_line(void* context, const DyxPiece* pieces, size_t count) {
  // context is the &lines given by highlight_code; a call with no pieces still appends one empty
  // line, keeping one line per piece.
  auto& lines = *static_cast<std::vector<tui::Line>*>(context);
  std::vector<tui::Span> spans;
  spans.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    spans.emplace_back(std::string(pieces[i].text.data, pieces[i].text.size), style_of(pieces[i]));
  }
  lines.emplace_back(std::move(spans));
}

}  // namespace

std::vector<std::string_view> code_lines(std::string_view code) {
  std::vector<std::string_view> pieces;
  for (;;) {
    // "a\nb\n" gives a, b and a final empty piece; text without a line feed gives a single piece.
    const size_t end = code.find('\n');
    pieces.push_back(code.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    code.remove_prefix(end + 1);
  }
}

std::vector<tui::Line> highlight_code(std::string_view code, std::optional<std::string_view> language) {
  const std::vector<std::string_view> pieces = code_lines(code);
  std::vector<tui::Line> lines;
  lines.reserve(pieces.size());
  if (DyxHighlightBlock highlight_block = module()) {
    std::vector<DyxText> texts;
    texts.reserve(pieces.size());
    for (std::string_view piece : pieces) texts.push_back({piece.data(), piece.size()});
    const DyxText word = language && !language->empty() ? DyxText{language->data(), language->size()}
                                                         : DyxText{nullptr, 0};
    if (highlight_block(texts.data(), texts.size(), word, add_line, &lines)) return lines;
    // Lines the sink appended before the failure are dropped, so the plain fallback still yields
    // exactly one line per piece.
    lines.clear();
  }
  // Without the highlighter, code is still shown, unstyled.
  for (std::string_view piece : pieces) lines.emplace_back(std::string(piece));
  return lines;
}

}  // namespace dyx::highlight
