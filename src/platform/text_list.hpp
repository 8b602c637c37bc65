#pragma once
// A list of texts kept back to back in one block: four bytes per text beside its own bytes, instead of a string
// object and an allocation each. A list never changes once built, so copies share its block: a long list costs
// nothing to hand from a worker to a cache and on to a form.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::platform {

class TextList {
 public:
  // The most bytes a list holds: its offsets are 32 bits.
  static constexpr size_t kMaxBytes = UINT32_MAX;

  class Builder {
   public:
    // False, and the text is left out, when the list would pass kMaxBytes.
    bool add(std::string_view text);
    size_t bytes() const { return block_.bytes.size(); }
    size_t size() const { return block_.ends.size(); }
    TextList finish() &&;

   private:
    friend class TextList;
    struct Block {
      std::string bytes;
      std::vector<uint32_t> ends;
    };
    Block block_;
  };

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const TextList* list, size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    difference_type operator-(const Iterator& other) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    const TextList* list_ = nullptr;
    size_t index_ = 0;
  };

  TextList() = default;
  // Implicit, so that lists can be written as vectors and braced lists.
  TextList(const std::vector<std::string>& texts);
  TextList(std::initializer_list<std::string_view> texts);

  size_t size() const { return block_ ? block_->ends.size() : 0; }
  bool empty() const { return size() == 0; }
  // Precondition: index < size().
  std::string_view operator[](size_t index) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  friend bool operator==(const TextList& a, const TextList& b);

 private:
  std::shared_ptr<const Builder::Block> block_;  // none while empty
};

}  // namespace dyx::platform
