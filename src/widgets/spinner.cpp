/*
 * Maps each tick to one of six frames in a cycle; tick 7 gives the second frame.
 */
#include "widgets/spinner.hpp"

#include <array>

namespace dyx::widgets {
namespace {

constexpr std::array<std::string_view, 6> kFrames{"⠋", "⠙", "⠸", "⠴", "⠦", "⠇"};

}  // namespace

std::string_view spinner_frame(uint64_t tick) { return kFrames[tick % kFrames.size()]; }

}  // namespace dyx::widgets
