// The highlighter module: the one place that sees Qt and the syntax library. Built as a loadable module.
#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/State>
#include <KSyntaxHighlighting/Theme>
#include <QByteArray>
#include <QColor>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "highlight/module_api.hpp"

namespace {

namespace ksh = KSyntaxHighlighting;

constexpr const char* kThemeName = "base16-ocean.dark";
constexpr const char* kThemeFile = "/themes/base16-ocean-dark.theme";

// Set by the program before the first block.
QString& data_dir() {
  static QString& dir = *new QString();
  return dir;
}

// Qt writes its warnings to standard error, which is the user's screen.
void drop_qt_message(QtMsgType, const QMessageLogContext&, const QString&) {}

QString from_utf8(DyxText text) { return QString::fromUtf8(text.data, static_cast<int>(text.size)); }

ksh::Theme choose_theme(const ksh::Repository& repository) {
  ksh::Theme theme = repository.theme(QString::fromLatin1(kThemeName));
  if (theme.isValid()) return theme;
  const QVector<ksh::Theme> themes = repository.themes();
  const auto first = std::min_element(themes.begin(), themes.end(),
                                      [](const ksh::Theme& a, const ksh::Theme& b) { return a.name() < b.name(); });
  return first == themes.end() ? ksh::Theme() : *first;
}

// "*.json" gives "json"; patterns with wildcards elsewhere name no plain extension.
QString plain_extension(const QString& pattern) {
  if (!pattern.startsWith(QLatin1String("*."))) return {};
  const QString extension = pattern.mid(2);
  for (QChar c : extension) {
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')) return {};
  }
  return extension.toLower();
}

// Built-in definitions and themes, loaded once for the whole process. The library is not thread-safe
// (definitions load their rules lazily), so every use holds the mutex.
class Library {
 public:
  Library() {
    if (QFileInfo::exists(data_dir() + QLatin1String(kThemeFile))) repository_.addCustomSearchPath(data_dir());
    theme_ = choose_theme(repository_);
    for (const ksh::Definition& definition : repository_.definitions()) {
      by_name_.emplace(definition.name().toLower(), definition);
      for (const QString& pattern : definition.extensions()) {
        const QString extension = plain_extension(pattern);
        if (extension.isEmpty()) continue;
        auto [it, added] = by_extension_.emplace(extension, definition);
        if (!added && definition.priority() > it->second.priority()) it->second = definition;
      }
    }
  }

  std::mutex& mutex() { return mutex_; }
  const ksh::Theme& theme() const { return theme_; }

  // By definition name, then by file extension, ignoring letter case; invalid (plain text) when neither fits.
  ksh::Definition definition_for(const QString& word) const {
    const QString key = word.toLower();
    if (auto it = by_name_.find(key); it != by_name_.end()) return it->second;
    if (auto it = by_extension_.find(key); it != by_extension_.end()) return it->second;
    return {};
  }

 private:
  ksh::Repository repository_;
  ksh::Theme theme_;
  std::map<QString, ksh::Definition> by_name_;
  std::map<QString, ksh::Definition> by_extension_;
  std::mutex mutex_;
};

Library& library() {
  // Never destroyed: worker threads may still highlight while the program exits.
  static Library& instance = [] () -> Library& {
    qInstallMessageHandler(drop_qt_message);
    return *new Library();
  }();
  return instance;
}

// Collects the formatted ranges of one line as pieces of UTF-8 text.
class LineHighlighter final : public ksh::AbstractHighlighter {
 public:
  LineHighlighter(const ksh::Definition& definition, const ksh::Theme& theme) {
    setDefinition(definition);
    setTheme(theme);
  }

  // Highlights the next line of the block; the pieces stay valid until the next call.
  const std::vector<DyxPiece>& highlight(const QString& line) {
    line_ = &line;
    bytes_.clear();
    pieces_.clear();
    done_ = 0;
    state_ = highlightLine(line, state_);
    // Text the library left without a format is plain text, not lost.
    if (done_ < line.size()) add(done_, line.size() - done_, ksh::Format());
    // Pieces point into bytes_, which no longer grows.
    size_t offset = 0;
    for (DyxPiece& piece : pieces_) {
      piece.text.data = bytes_.constData() + offset;
      offset += piece.text.size;
    }
    return pieces_;
  }

 protected:
  void applyFormat(int offset, int length, const ksh::Format& format) override {
    if (offset > done_) add(done_, offset - done_, ksh::Format());
    if (length > 0) add(offset, length, format);
  }

 private:
  void add(int offset, int length, const ksh::Format& format) {
    const QByteArray utf8 = line_->mid(offset, length).toUtf8();
    bytes_.append(utf8);
    const ksh::Theme current = theme();
    const QColor color = format.textColor(current);
    DyxPiece piece{};
    piece.text.size = static_cast<size_t>(utf8.size());
    piece.has_color = current.isValid() && color.isValid();
    piece.rgb = static_cast<uint32_t>(color.rgb()) & 0xFFFFFFu;
    piece.bold = format.isBold(current);
    piece.italic = format.isItalic(current);
    pieces_.push_back(piece);
    done_ = offset + length;
  }

  const QString* line_ = nullptr;
  QByteArray bytes_;
  std::vector<DyxPiece> pieces_;
  int done_ = 0;
  ksh::State state_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void dyx_highlight_set_data_dir_v1(DyxText dir) {
  data_dir() = from_utf8(dir);
}

extern "C" __attribute__((visibility("default"))) int dyx_highlight_block_v1(const DyxText* lines,
                                                                              size_t line_count,
                                                                              DyxText language, DyxLineSink sink,
                                                                              void* context) {
  try {
    Library& lib = library();
    const std::lock_guard lock(lib.mutex());
    const ksh::Definition definition = language.data ? lib.definition_for(from_utf8(language)) : ksh::Definition();
    LineHighlighter highlighter(definition, lib.theme());
    for (size_t i = 0; i < line_count; ++i) {
      const std::vector<DyxPiece>* pieces = nullptr;
      try {
        pieces = &highlighter.highlight(from_utf8(lines[i]));
      } catch (...) {
        // The line shows empty; the next one goes on with the state of the line before.
      }
      if (pieces) {
        sink(context, pieces->data(), pieces->size());
      } else {
        sink(context, nullptr, 0);
      }
    }
    return 1;
  } catch (...) {
    return 0;
  }
}
