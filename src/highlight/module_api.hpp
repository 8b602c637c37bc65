#pragma once
// The boundary between the program and the highlighter module. The module links the syntax library and its Qt
// dependencies and is loaded with dlopen on the first code block, so start-up does not pay for them. Plain C
// types only; the version in the symbol name keeps a stale installed module from being used.
#include <cstddef>
#include <cstdint>

extern "C" {

// UTF-8 text, not terminated. A null `data` means absent.
struct DyxText {
  const char* data;
  size_t size;
};

struct DyxPiece {
  DyxText text;
  uint32_t rgb;  // 0xRRGGBB, meaningful when has_color is set
  uint8_t has_color;
  uint8_t bold;
  uint8_t italic;
};

// Receives the pieces of one code line, in order; none for an empty line or one that could not be highlighted.
// The pieces are valid during the call only.
typedef void (*DyxLineSink)(void* context, const DyxPiece* pieces, size_t count);

// Highlights the lines of one block in order, with state carried from line to line, calling `sink` once per
// line. Returns 0 on failure, and the caller then drops whatever the sink received.
typedef int (*DyxHighlightBlock)(const DyxText* lines, size_t line_count, DyxText language, DyxLineSink sink,
                                 void* context);

// Called once after loading, before the first block: the folder that holds the program's own themes, which the
// program finds relative to itself.
typedef void (*DyxHighlightSetDataDir)(DyxText dir);

}  // extern "C"

namespace dyx::highlight {
inline constexpr const char* kHighlightBlockSymbol = "dyx_highlight_block_v1";
inline constexpr const char* kSetDataDirSymbol = "dyx_highlight_set_data_dir_v1";
}
