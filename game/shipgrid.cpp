#include "game/shipgrid.h"

namespace shipgrid {

State grid;

namespace {

bool initialised = false;

int cellFor(int s) {
  if (!placeable(x[s], y[s])) return kOverflow;
  return cellIndex(cellNumber(x[s]), cellNumber(y[s]));
}

void link(int s, int cell) {
  const int first = grid.head[cell];
  grid.prev[s] = 0;
  grid.next[s] = first;
  if (first != 0) grid.prev[first] = s;
  grid.head[cell] = s;
  grid.cellOf[s] = cell;
}

void unlink(int s) {
  const int cell = grid.cellOf[s];
  if (grid.prev[s] != 0)
    grid.next[grid.prev[s]] = grid.next[s];
  else
    grid.head[cell] = grid.next[s];
  if (grid.next[s] != 0) grid.prev[grid.next[s]] = grid.prev[s];
  grid.cellOf[s] = kNone;
}

// Empties the lists of the last build; only the cells that were used are
// touched, so a sparse world pays for its few ships and not for every cell.
void clearLastBuild() {
  if (!initialised) {
    for (int& h : grid.head) h = 0;
    for (int& c : grid.cellOf) c = kNone;
    initialised = true;
    return;
  }
  for (int i = 0; i < grid.liveCount; i++) {
    const int s = grid.live[i];
    if (grid.cellOf[s] == kNone) continue;
    grid.head[grid.cellOf[s]] = 0;
    grid.cellOf[s] = kNone;
  }
  grid.head[kOverflow] = 0;
}

}  // namespace

// Linked from the highest slot down, so that each fresh list runs in
// ascending slot order.
void build() {
  clearLastBuild();
  grid.liveCount = 0;
  for (int s = 1; s < SHIP_SLOTS; s++)
    if (exist[s] == 1) grid.live[grid.liveCount++] = s;
  for (int i = grid.liveCount - 1; i >= 0; i--) link(grid.live[i], cellFor(grid.live[i]));
  grid.valid = true;
}

void moved(int s) {
  if (!grid.valid) return;
  const int cell = cellFor(s);
  if (grid.cellOf[s] == cell) return;
  if (grid.cellOf[s] == kNone) {
    // Not indexed at the build: keep the live list complete, in any order.
    grid.live[grid.liveCount++] = s;
  } else {
    unlink(s);
  }
  link(s, cell);
}

void drop() { grid.valid = false; }

}  // namespace shipgrid
