#pragma once
// 16- and 64-bit counters on screen never wrap.
#include <cstdint>
#include <limits>

namespace dyx::sat {

template <class T>
constexpr T add(T a, T b) {
  return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : T(a + b);
}
template <class T>
constexpr T sub(T a, T b) {
  return a < b ? T(0) : T(a - b);
}
template <class T>
constexpr T mul(T a, T b) {
  if (a == 0 || b == 0) return 0;
  return a > std::numeric_limits<T>::max() / b ? std::numeric_limits<T>::max() : T(a * b);
}
// A size or count squeezed into 16 bits.
constexpr uint16_t u16(uint64_t v) { return v > 0xFFFF ? uint16_t(0xFFFF) : uint16_t(v); }

}  // namespace dyx::sat
