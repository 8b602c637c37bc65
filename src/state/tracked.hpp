#pragma once
// A container that takes a fresh version number at every change, so a view derived from it (the flattened
// navigation rows) knows when it is stale without anyone having to say so. Reads go through const members;
// every member that can change the contents, or hand out a way to change them, renews the version.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace dyx::state {

namespace detail {
// Process-wide, so no two versions of any two containers are ever equal.
inline uint64_t next_version() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace detail

template <class Container>
class Tracked {
 public:
  Tracked() = default;
  Tracked(Container items) : items_(std::move(items)) {}
  // A copy or a move holds other elements than the original held: views of either must be rebuilt.
  Tracked(const Tracked& other) : items_(other.items_) {}
  Tracked(Tracked&& other) noexcept : items_(std::move(other.items_)) { other.touch(); }
  Tracked& operator=(const Tracked& other) { return assign(other.items_); }
  Tracked& operator=(Tracked&& other) noexcept {
    items_ = std::move(other.items_);
    other.touch();
    touch();
    return *this;
  }
  Tracked& operator=(Container items) { return assign(std::move(items)); }

  uint64_t version() const { return version_; }
  const Container& get() const { return items_; }
  operator const Container&() const { return items_; }

  template <class Key>
  bool contains(const Key& key) const {
    return items_.contains(key);
  }
  template <class Key>
  auto find(const Key& key) const {
    return items_.find(key);
  }
  template <class Key>
  const auto& at(const Key& key) const {
    return items_.at(key);
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  auto insert(typename Container::value_type value) {
    touch();
    return items_.insert(std::move(value));
  }
  template <class Key>
  size_t erase(const Key& key) {
    touch();
    return items_.erase(key);
  }
  template <class Key>
  auto& operator[](Key&& key) {
    touch();
    return items_[std::forward<Key>(key)];
  }
  void clear() {
    touch();
    items_.clear();
  }

 private:
  template <class C>
  Tracked& assign(C&& items) {
    items_ = std::forward<C>(items);
    touch();
    return *this;
  }
  void touch() { version_ = detail::next_version(); }

  Container items_;
  uint64_t version_ = detail::next_version();
};

}  // namespace dyx::state
