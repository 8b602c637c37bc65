// A child for the supervision benchmarks: prints RATE lines a second for SECONDS seconds, each with a write of
// its own, as a logging program does; with "progress" the lines are progress lines and the last one an answer.
// Usage: line-producer RATE SECONDS [progress]
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void write_line(const std::string& line) {
  const char* at = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, at, left);
    if (n <= 0) std::exit(1);
    at += n;
    left -= size_t(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const long rate = std::atol(argv[1]);
  const long seconds = std::atol(argv[2]);
  const bool progress = argc > 3 && std::strcmp(argv[3], "progress") == 0;
  if (rate <= 0 || seconds < 0) return 2;
  const long total = rate * seconds;
  const long step_ns = 1'000'000'000L / rate;
  timespec next{};
  ::clock_gettime(CLOCK_MONOTONIC, &next);
  for (long i = 1; i <= total; ++i) {
    if (progress) {
      write_line(R"({"type":"progress","data":{"stage":"build","message":"step )" + std::to_string(i) +
                 R"(","percent":)" + std::to_string(i * 100 / total) + "}}\n");
    } else {
      write_line("line " + std::to_string(i) + " of an ordinary log, with a little text after the number\n");
    }
    next.tv_nsec += step_ns;
    if (next.tv_nsec >= 1'000'000'000L) {
      next.tv_nsec -= 1'000'000'000L;
      ++next.tv_sec;
    }
    ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
  }
  if (progress) write_line("{\"ok\":true}\n");
  return 0;
}
