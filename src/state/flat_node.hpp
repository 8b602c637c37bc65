#pragma once
#include <cstddef>
#include <string>
#include <variant>

#include "platform/json.hpp"

namespace dyx::state {

// One visible row of the navigation list.
namespace rows {
struct Header {
  size_t index = 0;
  size_t depth = 0;
};
struct Item {
  size_t index = 0;
  size_t depth = 0;
};
struct Child {
  std::string key;
  Json value;
  size_t depth = 1;
};
}  // namespace rows

using FlatNode = std::variant<rows::Header, rows::Item, rows::Child>;

}  // namespace dyx::state
