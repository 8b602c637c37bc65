/*
 * Tests TextTail, which keeps only the most recent bytes appended, up to its bound, and moves the
 * cut forward past a partial UTF-8 character.
 */
#include "platform/text_tail.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dyx::platform {
namespace {

TEST(TextTail, KeepsTheLastBytesWithinItsBound) {
  TextTail tail(8);
  tail.append("abc");
  EXPECT_EQ(tail.text(), "abc");
  for (char c = 'd'; c <= 'z'; ++c) tail.append(std::string(1, c));
  // With 26 letters appended and a bound of 8, only s through z remain.
  EXPECT_EQ(tail.text(), "stuvwxyz");
  tail.append("0123456789");
  EXPECT_EQ(tail.text(), "23456789");
}

TEST(TextTail, ACutNeverLeavesHalfACharacter) {
  TextTail tail(4);
  tail.append("xé€");  // 1 + 2 + 3 bytes: the last four bytes begin inside "é"
  EXPECT_EQ(tail.text(), "€");
}

TEST(TextTail, TheDefaultBoundHoldsTheEndOfAFloodOfStandardError) {
  TextTail tail;
  const std::string block(1000, 'x');
  for (int i = 0; i < 1000; ++i) tail.append(block);
  tail.append("\nlast words\n");
  const std::string kept = tail.text();
  // A million bytes of x overflow the default bound, so exactly kStderrTailBytes remain and the
  // final line sits at the end.
  EXPECT_EQ(kept.size(), kStderrTailBytes);
  EXPECT_TRUE(kept.ends_with("x\nlast words\n"));
}

}  // namespace
}  // namespace dyx::platform
