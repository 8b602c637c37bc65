/*
 * Each call counts as one look, so due needs the same stamp twice in a row, a stamp unlike the
 * held one, and no read already started at that stamp.
 */
#include "ui/config_watch.hpp"

namespace dyx::ui {

bool ConfigWatch::due(const Stamp& now, const Stamp& known) {
  const bool settled = last_look_ && *last_look_ == now;
  last_look_ = now;
  const bool asked = reading_ && *reading_ == now;
  return settled && now != known && !asked;
}

}  // namespace dyx::ui
