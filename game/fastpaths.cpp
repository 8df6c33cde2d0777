#include "game/fastpaths.h"

#include "game/shipgrid.h"

namespace {

bool use_reference_scans = false;
bool update_open = false;
unsigned update_number = 0;

}  // namespace

void set_reference_scans(bool on) { use_reference_scans = on; }
bool reference_scans() { return use_reference_scans; }

// The index is built by the first search that needs it, so an update in
// which no pilot searches costs nothing.
void begin_ship_update() {
  shipgrid::drop();
  update_open = !use_reference_scans;
  update_number++;
}

void ship_moved(int s) {
  if (update_open) shipgrid::moved(s);
}

void end_ship_update() {
  update_open = false;
  shipgrid::drop();
}

bool in_ship_update() { return update_open; }
unsigned ship_update_number() { return update_number; }
