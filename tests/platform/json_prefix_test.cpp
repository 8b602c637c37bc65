/*
 * Checks JsonPrefix, which says whether the text fed so far could still begin a JSON document
 * (Open), is one whole document followed only by whitespace (Complete), or can no longer be either
 * (Invalid).
 */
#include "platform/json_prefix.hpp"

#include <gtest/gtest.h>

namespace dyx::platform {
namespace {

using State = JsonPrefix::State;

// Turns a state into text so that a failed EXPECT_STREQ prints a readable name; "?" is returned
// only for values outside the enum.
const char* name(State state) {
  switch (state) {
    case State::Open: return "open";
    case State::Complete: return "complete";
    case State::Invalid: return "invalid";
  }
  return "?";
}

// Every text is fed whole and byte by byte: the answer must not depend on where the pieces end.
TEST(JsonPrefix, TellsBeginningsWholeDocumentsAndAnythingElse) {
  const std::pair<const char*, State> cases[] = {
      {"", State::Open},
      {"  {", State::Open},
      {"{\"a\": [1, -2.5e3, true, false, null, \"x\\\"y\\u00e9\"]", State::Open},
      {"{\"a\": {\"b\": []}}", State::Complete},
      {"[]\n  ", State::Complete},
      {"\"str", State::Open},
      {"[1, 2", State::Open},
      {"{\"k\"", State::Open},
      {"[tr", State::Open},
      {"[1] x", State::Invalid},
      {"[1]]", State::Invalid},
      {"{]", State::Invalid},
      {"[}", State::Invalid},
      {"{1: 2}", State::Invalid},
      {"{\"a\" 1}", State::Invalid},
      {"{\"a\": 1 \"b\": 2}", State::Invalid},
      {"[1,,2]", State::Invalid},
      {"[trux]", State::Invalid},
      {"\"a\nb\"", State::Invalid},
      {"\"\\q\"", State::Invalid},
      {"\"\\u12g4\"", State::Invalid},
      {"INFO {", State::Invalid},
      {"[INFO] done", State::Invalid},
      {"{\"a\": 1,}", State::Invalid},
  };
  for (const auto& [text, want] : cases) {
    JsonPrefix whole;
    // feed returns the state after the whole text, while the byte-by-byte run reads it from
    // state() after the last piece.
    EXPECT_STREQ(name(whole.feed(text)), name(want)) << text;
    JsonPrefix bytes;
    // One-byte pieces split escapes, literals and numbers at every position. The empty text feeds
    // nothing, so a fresh reader must already be Open.
    for (const char* c = text; *c != '\0'; ++c) bytes.feed(std::string_view(c, 1));
    EXPECT_STREQ(name(bytes.state()), name(want)) << text << " byte by byte";
  }
}

}  // namespace
}  // namespace dyx::platform
