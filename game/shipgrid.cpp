#include "game/shipgrid.h"

namespace shipgrid {

State grid;

namespace {

bool initialised = false;

int cell_for(int s) {
  if (!placeable(x[s], y[s])) return kOverflow;
  return cell_index(cell_number(x[s]), cell_number(y[s]));
}

void link(int s, int cell) {
  const int first = grid.head[cell];
  grid.prev[s] = 0;
  grid.next[s] = first;
  if (first != 0) grid.prev[first] = s;
  grid.head[cell] = s;
  grid.cell_of[s] = cell;
}

void unlink(int s) {
  const int cell = grid.cell_of[s];
  if (grid.prev[s] != 0)
    grid.next[grid.prev[s]] = grid.next[s];
  else
    grid.head[cell] = grid.next[s];
  if (grid.next[s] != 0) grid.prev[grid.next[s]] = grid.prev[s];
  grid.cell_of[s] = kNone;
}

// Empties the lists of the last build; only the cells that were used are
// touched, so a sparse world pays for its few ships and not for every cell.
void clear_last_build() {
  if (!initialised) {
    for (int& h : grid.head) h = 0;
    for (int& c : grid.cell_of) c = kNone;
    initialised = true;
    return;
  }
  for (int i = 0; i < grid.live_count; i++) {
    const int s = grid.live[i];
    if (grid.cell_of[s] == kNone) continue;
    grid.head[grid.cell_of[s]] = 0;
    grid.cell_of[s] = kNone;
  }
  grid.head[kOverflow] = 0;
}

}  // namespace

// Linked from the highest slot down, so that each fresh list runs in
// ascending slot order.
void build() {
  clear_last_build();
  grid.live_count = 0;
  for (int s = 1; s < SHIP_SLOTS; s++)
    if (exist[s] == 1) grid.live[grid.live_count++] = s;
  for (int i = grid.live_count - 1; i >= 0; i--) link(grid.live[i], cell_for(grid.live[i]));
  grid.valid = true;
}

void moved(int s) {
  if (!grid.valid) return;
  const int cell = cell_for(s);
  if (grid.cell_of[s] == cell) return;
  if (grid.cell_of[s] == kNone) {
    // Not indexed at the build: keep the live list complete, in any order.
    grid.live[grid.live_count++] = s;
  } else {
    unlink(s);
  }
  link(s, cell);
}

void drop() { grid.valid = false; }

}  // namespace shipgrid
