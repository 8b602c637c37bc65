#include "services/streaming.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/json.hpp"
#include "platform/placeholders.hpp"
#include "platform/pretty_json_text.hpp"
#include "platform/process.hpp"
#include "platform/thread.hpp"
#include "platform/word_split.hpp"
#include "services/answer_lines.hpp"
#include "services/cli_runner.hpp"
#include "services/failure_report.hpp"

namespace dyx::services {
namespace {

using state::ProgressEvent;

ProgressEvent progress_event(const Json& line) {
  const Json absent;
  const Json* found = json_member(line, "data");
  const Json& data = found ? *found : absent;
  std::string message;
  if (const std::string* text = json_string(data, "message")) message = *text;
  if (const std::string* stage = json_string(data, "stage"); stage && !stage->empty()) {
    message = message.empty() ? *stage : *stage + " — " + message;
  }
  ProgressEvent event;
  if (const Json* percent = json_member(data, "percent"); percent && percent->is_number()) {
    event.percent = percent->get<double>();
  }
  // The status line shows a screen's width of it at most.
  if (message.size() > platform::kMaxLineBytes) message = platform::cut_long_line(message);
  if (!message.empty()) event.message = std::move(message);
  return event;
}

ProgressEvent final_error(std::string text) { return {std::nullopt, std::nullopt, std::move(text), std::nullopt, true}; }

ProgressEvent final_answer(std::string text) {
  return {std::nullopt, std::nullopt, std::nullopt, std::move(text), true};
}

// The members of a pretty object are its lines indented by two spaces (strings hold no line feeds), so this
// finds a "type" of "progress" at the top level and nowhere else.
bool says_progress(std::string_view pretty) {
  return pretty.starts_with('{') && pretty.find("\n  \"type\": \"progress\"") != std::string_view::npos;
}

// A progress event, the answer's text, or nothing for a line that is no JSON. Answers can be huge: their text
// is written without a value tree, which only a progress line needs.
std::optional<std::variant<ProgressEvent, std::string>> read_line(std::string_view text) {
  auto pretty = pretty_json_text(text);
  if (!pretty) return std::nullopt;
  if (!says_progress(*pretty)) return std::move(*pretty);
  auto document = parse_json(text);
  if (!document) return std::nullopt;
  return progress_event(*document);
}

}  // namespace

void run_streaming_cmd(const std::string& cmdline, const EmitProgress& emit) {
  auto words = platform::split_words(platform::expand_cmdline_env(cmdline));
  if (!words || words->empty()) return emit(final_error("Failed to parse command line"));
  bool answered = false;
  std::optional<std::variant<ProgressEvent, std::string>> meaning;
  AnswerLines documents([&](std::string_view text) {
    meaning = read_line(text);
    return meaning.has_value();
  });
  // One line of the output: whether reading goes on after it.
  const auto read = [&](std::string_view line) {
    switch (documents.take(line)) {
      case AnswerLines::Outcome::Nothing: return platform::LineFlow::Continue;
      case AnswerLines::Outcome::TooLarge: return platform::LineFlow::TooLarge;
      case AnswerLines::Outcome::Document: break;
    }
    if (auto* progress = std::get_if<ProgressEvent>(&*meaning)) {
      emit(std::move(*progress));
      return platform::LineFlow::Continue;
    }
    // Sent before the child ends: a command may answer and then keep running for a long time.
    emit(final_answer(std::move(std::get<std::string>(*meaning))));
    answered = true;
    return platform::LineFlow::Stop;
  };
  const auto run = platform::run_lines_reporting(
      app_command(std::move(*words), cmdline), platform::LongLines::AnswerBound,
      [&](std::span<const std::string_view> lines) {
        for (const std::string_view line : lines) {
          if (const auto flow = read(line); flow != platform::LineFlow::Continue) return flow;
        }
        return platform::LineFlow::Continue;
      });
  if (answered) return;
  if (!run) return emit(final_error(run.error()));
  if (run->exit == 0) return emit(final_answer(pretty_json(Json(nullptr))));
  emit(final_error(command_failed(cmdline, stderr_tail_lines(run->err_tail), *run)));
}

void run_streaming_guarded(const std::string& cmdline, const EmitProgress& emit) {
  bool finished = false;
  try {
    run_streaming_cmd(cmdline, [&](ProgressEvent event) {
      finished = finished || event.done;
      emit(std::move(event));
    });
  } catch (...) {
    if (!finished) emit(final_error(platform::failed_worker_text()));
  }
}

void spawn_streaming_cmd(std::string cmdline, uint64_t stream, platform::Sender<ProgressEvent> tx,
                         std::shared_ptr<platform::ChildRequest> request) {
  const auto send = [tx, stream](ProgressEvent event) {
    event.stream = stream;
    (void)tx.send(std::move(event));
  };
  const bool started =
      platform::spawn_detached([cmdline = std::move(cmdline), send, request = std::move(request)] {
        const platform::ChildRequestScope scope(request);
        run_streaming_guarded(cmdline, [&send, &request](ProgressEvent event) {
          // A command may answer and then go on working: a newer command no longer ends it.
          if (event.done && request) request->settle();
          send(std::move(event));
        });
      });
  if (!started) send(final_error(std::string(platform::kThreadRefused)));
}

}  // namespace dyx::services
