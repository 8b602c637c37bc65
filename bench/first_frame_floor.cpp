// The floor of the start-up benchmark: a full-screen program that does nothing else. It takes the terminal raw,
// enters the alternate screen, draws one box the size of the terminal and hides the cursor (as the first frame
// of the program ends), then leaves on the first key. Given a file, it first reads the file's lines, as a fuzzy
// finder reads its list, and shows the first of them inside the box.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

void write_all(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

std::string at(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

std::string repeated(const char* piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string read_file(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  ::close(fd);
  return text;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string text = argc > 1 ? read_file(argv[1]) : std::string();
  const std::vector<std::string_view> lines = split_lines(text);
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  ::cfmakeraw(&raw);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  winsize size{};
  ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
  const int width = size.ws_col > 1 ? size.ws_col : 80;
  const int height = size.ws_row > 1 ? size.ws_row : 24;

  std::string frame = "\x1b[?1049h\x1b[2J" + at(1, 1) + "┌" + repeated("─", width - 2) + "┐";
  for (int row = 2; row < height; ++row) {
    frame += at(row, 1) + "│";
    if (size_t(row - 2) < lines.size()) frame += std::string(lines[size_t(row - 2)].substr(0, size_t(width - 2)));
    frame += at(row, width) + "│";
  }
  frame += at(height, 1) + "└" + repeated("─", width - 2) + "┘" + "\x1b[?25l";
  write_all(frame);

  char key = 0;
  (void)::read(STDIN_FILENO, &key, 1);
  write_all("\x1b[?25h\x1b[?1049l");
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return 0;
}
