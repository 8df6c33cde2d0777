#include "game/fastpaths.h"

#include "game/shipgrid.h"

namespace {

bool referenceScans = false;
bool updateOpen = false;
unsigned updateNumber = 0;

}  // namespace

void set_reference_scans(bool on) { referenceScans = on; }
bool reference_scans() { return referenceScans; }

// The index is built by the first search that needs it, so an update in
// which no pilot searches costs nothing.
void begin_ship_update() {
  shipgrid::drop();
  updateOpen = !referenceScans;
  updateNumber++;
}

void ship_moved(int s) {
  if (updateOpen) shipgrid::moved(s);
}

void end_ship_update() {
  updateOpen = false;
  shipgrid::drop();
}

bool in_ship_update() { return updateOpen; }
unsigned ship_update_number() { return updateNumber; }
