/*
 * Result stores either a value, at variant index 0, or an error, at index 1; fail wraps an error
 * in Unexpected, which converts into any Result whose error type it can build.
 */
#pragma once
// A value or an error, for operations whose failure is an ordinary outcome.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace dyx {

template <class E>
struct Unexpected {
  E error;
};

template <class E>
Unexpected<std::decay_t<E>> fail(E&& error) {
  return {std::forward<E>(error)};
}
// Chosen over the template for string literals, so the error is held as std::string.
inline Unexpected<std::string> fail(const char* error) { return {std::string(error)}; }

struct Ok {};

template <class T, class E = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
  template <class U>
  Result(Unexpected<U> error) : data_(std::in_place_index<1>, E(std::move(error.error))) {}

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // std::get throws std::bad_variant_access when the other alternative is held, so check ok()
  // before value() or error().
  T& value() & { return std::get<0>(data_); }
  const T& value() const& { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  E& error() & { return std::get<1>(data_); }
  const E& error() const& { return std::get<1>(data_); }
  E&& error() && { return std::get<1>(std::move(data_)); }

 private:
  std::variant<T, E> data_;
};

// Result<void>: success carries nothing.
template <class E = std::string>
using Status = Result<Ok, E>;

}  // namespace dyx
