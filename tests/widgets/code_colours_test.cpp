/*
 * Checks the order in which CodeColours hands back coloured code blocks. Each colour_next call
 * colours one block: first the block at or after the line given to show_from, then those after it,
 * then it wraps round to those before. take hands over what is ready and empties it. The helpers
 * build five two-line blocks and drain the worker on the test thread. One test runs colour_next on
 * its own thread while the test thread keeps moving the view and taking, and another checks that
 * abandon makes colour_next return false.
 */
#include "widgets/code_colours.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace dyx::widgets {
namespace {

// Five blocks of two code lines each: their code starts on lines 1, 5, 9, 13 and 17.
std::vector<CodeBlock> five_blocks() {
  std::string text;
  for (int i = 0; i < 5; ++i) text += "```\ncode " + std::to_string(i) + "\nmore\n```\n";
  return prepare_markdown(text).blocks;
}

// The first lines of the blocks in the order the worker colours them.
std::vector<size_t> order(CodeColours& colours) {
  std::vector<size_t> firsts;
  // Taking after every step keeps the blocks in the order they were coloured; the loop ends when
  // colour_next reports nothing left.
  while (colours.colour_next()) {
    for (const CodeColours::Coloured& block : colours.take()) firsts.push_back(block.first_line);
  }
  return firsts;
}

TEST(CodeColours, TheBlocksInViewComeFirstThenThoseAfterThenThoseBefore) {
  struct Case {
    size_t top_line;
    std::vector<size_t> order;
  };
  const Case cases[] = {
      {0, {1, 5, 9, 13, 17}},
      {6, {5, 9, 13, 17, 1}},   // inside a block
      {7, {9, 13, 17, 1, 5}},   // on the fence after one
      {40, {1, 5, 9, 13, 17}},  // beyond the last
  };
  for (const Case& c : cases) {
    CodeColours colours(five_blocks());
    colours.show_from(c.top_line);
    EXPECT_EQ(order(colours), c.order) << "top line " << c.top_line;
  }
}

TEST(CodeColours, TheViewMovingRedirectsTheWorker) {
  CodeColours colours(five_blocks());
  ASSERT_TRUE(colours.colour_next());
  // The first step coloured block 1 with the view at 0. Moving to 13 makes the next step colour
  // 13, and moving back to 0 makes the third pick 5, since 1 is already done.
  colours.show_from(13);
  ASSERT_TRUE(colours.colour_next());
  colours.show_from(0);
  ASSERT_TRUE(colours.colour_next());
  std::vector<size_t> firsts;
  for (const CodeColours::Coloured& block : colours.take()) firsts.push_back(block.first_line);
  EXPECT_EQ(firsts, (std::vector<size_t>{1, 13, 5}));
  EXPECT_TRUE(colours.take().empty()) << "each block is handed over once";
}

TEST(CodeColours, EachBlockComesBackWholeInColour) {
  CodeColours colours(five_blocks());
  ASSERT_TRUE(colours.colour_next());
  const std::vector<CodeColours::Coloured> ready = colours.take();
  ASSERT_EQ(ready.size(), 1u);
  ASSERT_EQ(ready[0].lines.size(), 2u);
  // The first span holds only the block's code text, with no fence line.
  EXPECT_EQ(ready[0].lines[0].spans.at(0).content, "code 0");
  EXPECT_TRUE(ready[0].lines[0].spans.at(0).style.fg.has_value()) << "the theme's plain colour";
}

// The worker on its thread, the widget drawing meanwhile: every block arrives once.
TEST(CodeColours, TheWorkerAndTheWidgetShareIt) {
  CodeColours colours(five_blocks());
  std::thread worker([&colours] {
    while (colours.colour_next()) {
    }
  });
  std::vector<size_t> firsts;
  for (size_t line = 0; firsts.size() < 5; line = (line + 3) % 20) {
    colours.show_from(line);
    for (const CodeColours::Coloured& block : colours.take()) firsts.push_back(block.first_line);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  // The arrival order depends on how the two threads interleave, so only the set of blocks is
  // compared.
  std::sort(firsts.begin(), firsts.end());
  EXPECT_EQ(firsts, (std::vector<size_t>{1, 5, 9, 13, 17}));
}

TEST(CodeColours, AnAbandonedDocumentStopsTheWorker) {
  CodeColours colours(five_blocks());
  ASSERT_TRUE(colours.colour_next());
  colours.abandon();
  EXPECT_FALSE(colours.colour_next());
  // With no blocks at all there is nothing to colour from the start.
  EXPECT_FALSE(CodeColours({}).colour_next());
}

}  // namespace
}  // namespace dyx::widgets
