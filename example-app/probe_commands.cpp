// Answers that push the interface's limits; big ones are written piecewise instead of built in memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands.hpp"

namespace dyx::example_app {
namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;

void write(std::string_view text, std::FILE* stream) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace

// {"ok":true,"data":{"items":["xxx…", …]}} of about N megabytes, in strings of one kilobyte.
int big(const Args& args) {
  auto mb = uint_option(args, "--mb", 1);
  if (!mb) return usage_error("big --mb N");
  const std::string item = "\"" + std::string(1021, 'x') + "\"";
  write("{\"ok\":true,\"data\":{\"items\":[", stdout);
  for (uint64_t i = 0; i < *mb * 1024; ++i) {
    if (i != 0) write(",", stdout);
    write(item, stdout);
  }
  write("]}}\n", stdout);
  return 0;
}

int noisy(const Args& args) {
  auto mb = uint_option(args, "--stderr-mb", 1);
  if (!mb) return usage_error("noisy --stderr-mb N");
  const std::string chunk = std::string(1023, 'n') + "\n";
  for (uint64_t i = 0; i < *mb * 1024; ++i) write(chunk, stderr);
  print_answer(ok_answer({{"stderr_bytes", *mb * kMegabyte}}));
  return 0;
}

// N nested arrays: [[[…]]].
int deep(const Args& args) {
  auto levels = uint_option(args, "--levels", 1000);
  if (!levels || *levels == 0) return usage_error("deep --levels N (N >= 1)");
  write(std::string(*levels, '[') + std::string(*levels, ']') + "\n", stdout);
  return 0;
}

int env(const Args& args) {
  if (args.size() != 1) return usage_error("env NAME");
  std::string name(args[0]);
  const char* value = std::getenv(name.c_str());
  print_answer(ok_answer({{"name", name}, {"value", value ? Json(value) : Json(nullptr)}}));
  return 0;
}

// The answer is the argument list itself, one string per argument (invalid UTF-8 replaced).
int args(const Args& words) {
  print_answer(Json(words));
  return 0;
}

}  // namespace dyx::example_app
