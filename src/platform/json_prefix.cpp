#include "platform/json_prefix.hpp"

namespace dyx::platform {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool in_number(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

JsonPrefix::State JsonPrefix::feed(std::string_view text) {
  for (const char c : text) {
    if (state_ == State::Invalid) break;
    step(c);
  }
  return state_;
}

void JsonPrefix::step(char c) {
  switch (token_) {
    case Token::String:
      if (c == '"') {
        token_ = Token::None;
        if (key_) expect_ = Expect::Colon;
        else value_done();
      } else if (c == '\\') {
        token_ = Token::Escape;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        // Raw control characters are not allowed inside a string.
        fail();
      }
      return;
    case Token::Escape:
      if (c == 'u') {
        token_ = Token::Unicode;
        hex_left_ = 4;
      } else if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) {
        token_ = Token::String;
      } else {
        fail();
      }
      return;
    case Token::Unicode:
      if (!is_hex(c)) return fail();
      if (--hex_left_ == 0) token_ = Token::String;
      return;
    case Token::Literal:
      // After 't', literal_ is "rue". Each byte must match its front, so "tru" leaves "e" still
      // due and the state Open.
      if (c != literal_.front()) return fail();
      literal_.remove_prefix(1);
      if (literal_.empty()) {
        token_ = Token::None;
        value_done();
      }
      return;
    case Token::Number:
      // A number ends only at a byte that cannot belong to it, so a top-level "12" stays Open
      // until a following byte, a blank for instance, arrives.
      if (in_number(c)) return;
      token_ = Token::None;
      value_done();
      break;  // the character after the number is read below
    case Token::None: break;
  }
  if (is_blank(c)) return;
  if (expect_ == Expect::Value || expect_ == Expect::ValueOrClose) {
    // ']' may come here only right after '['. After a comma only Value is expected, so "[1,]"
    // fails.
    if (expect_ == Expect::ValueOrClose && c == ']') return close(c);
    return start_value(c);
  }
  punctuation(c);
}

void JsonPrefix::start_value(char c) {
  if (c == '{' || c == '[') {
    open_.push_back(c);
    expect_ = c == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
  } else if (c == '"') {
    token_ = Token::String;
    key_ = false;
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    token_ = Token::Number;
  } else if (c == 't' || c == 'f' || c == 'n') {
    literal_ = c == 't' ? "rue" : c == 'f' ? "alse" : "ull";
    token_ = Token::Literal;
  } else {
    fail();
  }
}

void JsonPrefix::punctuation(char c) {
  switch (expect_) {
    case Expect::KeyOrClose:
      if (c == '}') return close(c);
      [[fallthrough]];
    case Expect::Key:
      if (c != '"') return fail();
      token_ = Token::String;
      key_ = true;
      return;
    case Expect::Colon:
      if (c != ':') return fail();
      expect_ = Expect::Value;
      return;
    case Expect::CommaOrClose:
      if (c == ',') {
        expect_ = open_.back() == '{' ? Expect::Key : Expect::Value;
        return;
      }
      return close(c);
    // Nothing, which is set after a complete document, also lands here, so any non-blank byte
    // after the document makes the text Invalid.
    default: fail();
  }
}

void JsonPrefix::close(char c) {
  if (open_.empty() || (c == '}') != (open_.back() == '{') || (c != '}' && c != ']')) return fail();
  open_.pop_back();
  value_done();
}

void JsonPrefix::value_done() {
  if (!open_.empty()) {
    expect_ = Expect::CommaOrClose;
    return;
  }
  expect_ = Expect::Nothing;
  state_ = State::Complete;
}

}  // namespace dyx::platform
