#include "tui/sgr.hpp"

#include <algorithm>
#include <optional>

#include "tui/strip_controls.hpp"

namespace dyx::tui {
namespace {

// Larger values mean nothing to SGR; capping them keeps the arithmetic from overflowing.
constexpr uint32_t kValueCap = 1u << 16;

// One parameter and the sub-parameters joined to it by ":"; an empty one counts as 0.
struct Param {
  uint32_t value = 0;
  std::vector<uint32_t> subs;
};

// Only digits, ";" and ":" make an SGR list; anything else (a private marker such as "?" or ">") is not SGR.
std::optional<std::vector<Param>> sgr_params(std::string_view sequence) {
  if (sequence.starts_with("\x1b[")) {
    sequence.remove_prefix(2);
  } else if (sequence.starts_with("\xC2\x9B")) {
    sequence.remove_prefix(2);
  } else {
    return std::nullopt;
  }
  if (!sequence.ends_with('m')) return std::nullopt;
  sequence.remove_suffix(1);
  std::vector<Param> params(1);
  uint32_t* value = &params.back().value;
  for (const char c : sequence) {
    if (c >= '0' && c <= '9') {
      *value = std::min(*value * 10 + uint32_t(c - '0'), kValueCap);
    } else if (c == ';') {
      params.emplace_back();
      value = &params.back().value;
    } else if (c == ':') {
      value = &params.back().subs.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  return params;
}

std::optional<Color> indexed(uint32_t index) {
  return index <= 255 ? std::optional(Color::indexed(uint8_t(index))) : std::nullopt;
}

std::optional<Color> rgb(uint32_t r, uint32_t g, uint32_t b) {
  if (r > 255 || g > 255 || b > 255) return std::nullopt;
  return Color::rgb(uint8_t(r), uint8_t(g), uint8_t(b));
}

// The colour of an extended colour parameter (38, 48, 58) and what follows it: "5;n", "2;r;g;b", or their ":"
// forms, the RGB one with or without its colour space. Moves `next` past the parameters it takes; nothing for a
// colour that is cut short or out of range.
std::optional<Color> extended_color(const std::vector<Param>& params, size_t& next) {
  const Param& head = params[next - 1];
  if (!head.subs.empty()) {
    const std::vector<uint32_t>& subs = head.subs;
    if (subs[0] == 5 && subs.size() >= 2) return indexed(subs[1]);
    if (subs[0] == 2 && subs.size() >= 4) return rgb(subs[subs.size() - 3], subs[subs.size() - 2], subs.back());
    return std::nullopt;
  }
  const auto take = [&](size_t count) {
    const bool there = next + count <= params.size();
    next = there ? next + count : params.size();
    return there;
  };
  if (next >= params.size()) return std::nullopt;
  const uint32_t kind = params[next].value;
  if (kind == 5 && take(2)) return indexed(params[next - 1].value);
  if (kind == 2 && take(4)) return rgb(params[next - 3].value, params[next - 2].value, params[next - 1].value);
  next = params.size();  // cut short or unknown: the rest of the list is not to be trusted
  return std::nullopt;
}

void turn_off(Style& style, Modifier modifier) { style.add &= ~modifier; }

// `style` after the SGR list.
Style applied(Style style, const std::vector<Param>& params) {
  for (size_t i = 0; i < params.size();) {
    const uint32_t p = params[i++].value;
    if (p == 0) {
      style = Style{};
    } else if (p == 1) {
      style.add |= Modifier::Bold;
    } else if (p == 2) {
      style.add |= Modifier::Dim;
    } else if (p == 3) {
      style.add |= Modifier::Italic;
    } else if (p == 4) {
      // "4:0" is no underline; "4:3" and the like are kinds of underline.
      const auto& subs = params[i - 1].subs;
      if (!subs.empty() && subs[0] == 0) {
        turn_off(style, Modifier::Underlined);
      } else {
        style.add |= Modifier::Underlined;
      }
    } else if (p == 7) {
      style.add |= Modifier::Reversed;
    } else if (p == 22) {
      turn_off(style, Modifier::Bold | Modifier::Dim);
    } else if (p == 23) {
      turn_off(style, Modifier::Italic);
    } else if (p == 24) {
      turn_off(style, Modifier::Underlined);
    } else if (p == 27) {
      turn_off(style, Modifier::Reversed);
    } else if (p >= 30 && p <= 37) {
      style.fg = Color::indexed(uint8_t(p - 30));
    } else if (p >= 90 && p <= 97) {
      style.fg = Color::indexed(uint8_t(p - 90 + 8));
    } else if (p >= 40 && p <= 47) {
      style.bg = Color::indexed(uint8_t(p - 40));
    } else if (p >= 100 && p <= 107) {
      style.bg = Color::indexed(uint8_t(p - 100 + 8));
    } else if (p == 39) {
      style.fg.reset();
    } else if (p == 49) {
      style.bg.reset();
    } else if (p == 38 || p == 48 || p == 58) {
      const std::optional<Color> color = extended_color(params, i);
      if (color && p != 58) (p == 38 ? style.fg : style.bg) = color;
    }
  }
  return style;
}

// Printable ASCII, the common case, needs no parsing.
bool plain(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

StyledText parse_sgr(std::string_view text) {
  StyledText out;
  if (plain(text)) {
    out.text = text;
    return out;
  }
  Style current;
  // A run begins where the style changes; sequences back to back leave one run, and a change undone adds none.
  const auto restyle = [&out](size_t at, Style style) {
    if (!out.runs.empty() && out.runs.back().begin == at) out.runs.pop_back();
    const Style before = out.runs.empty() ? Style{} : out.runs.back().style;
    if (style != before) out.runs.push_back({uint32_t(at), style});
  };
  out.text = strip_controls(text, [&](std::string_view sequence, size_t at) {
    if (auto params = sgr_params(sequence)) {
      current = applied(current, *params);
      restyle(at, current);
    }
  });
  while (!out.runs.empty() && out.runs.back().begin >= out.text.size()) out.runs.pop_back();
  return out;
}

Line styled_line(std::string_view text, std::span<const StyleRun> runs) {
  if (runs.empty()) return Line(std::string(text));
  std::vector<Span> spans;
  spans.reserve(runs.size() + 1);
  size_t from = 0;
  Style style;
  for (const StyleRun& run : runs) {
    const size_t to = std::min<size_t>(run.begin, text.size());
    if (to > from) spans.emplace_back(std::string(text.substr(from, to - from)), style);
    from = std::max(from, to);
    style = run.style;
  }
  if (from < text.size()) spans.emplace_back(std::string(text.substr(from)), style);
  return Line(std::move(spans));
}

}  // namespace dyx::tui
