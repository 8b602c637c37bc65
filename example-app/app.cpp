/*
 * Turns answers into JSON text and writes it, and reads numeric flags from the argument list. All
 * output goes through write_line, which adds the newline and flushes at once, so a reader on a
 * pipe gets each document as soon as it is written. print_answer prints compact output only when
 * DYX_TUI_JSON is exactly "1".
 */
#include "app.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dyx::example_app {
namespace {

// Indent -1 gives one line. Non-ASCII text stays as UTF-8, and invalid UTF-8 in a string is
// replaced rather than making dump throw.
std::string dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void write_line(const std::string& text, std::FILE* stream) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

// Any other value, such as "true" or "0", keeps the indented form.
bool json_requested() {
  const char* value = std::getenv("DYX_TUI_JSON");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace

Json ok_answer(Json data) { return Json{{"ok", true}, {"data", std::move(data)}}; }

void print_answer(const Json& answer, std::FILE* stream) {
  write_line(dump(answer, json_requested() ? -1 : 2), stream);
}

void print_line(const Json& document) { write_line(dump(document, -1), stdout); }

int usage_error(std::string_view message) {
  std::fprintf(stderr, "example-app: %.*s\n", int(message.size()), message.data());
  return kUsageStatus;
}

// Only the first occurrence of the flag counts. A flag given as the last word has no value and
// gives nothing. from_chars rejects a sign, spaces, trailing text and overflow: "--steps 12x"
// stops at 'x', and "--steps -3" fails at once, so both give nothing.
std::optional<uint64_t> uint_option(const Args& args, std::string_view flag, uint64_t fallback) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != flag) continue;
    if (i + 1 == args.size()) return std::nullopt;
    std::string_view text = args[i + 1];
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  return fallback;
}

}  // namespace dyx::example_app
