// An index of the live ships by where they stand, so that the pilots' search
// for the nearest enemy and the bullets' hit test look only at the ships
// near a point instead of at every slot.
//
// The index only narrows down the candidates: every caller applies its own
// exact test to each candidate, so the results are those of the plain scans.
// It holds the ships where they stood when it was built, each one that
// moves since then told through moved(); it is valid from build() until
// drop(), and callers build it only where nothing else moves ships.
//
// The plane is unbounded, so the cells wrap round: ships far apart may share
// a cell, which costs a little time and no exactness. Ships with positions
// too large or not finite for a cell sit in a list that every query visits.
#pragma once

#include <cmath>

#include "game/world.h"

namespace shipgrid {

constexpr int kCellSize = 128;  // pixels; a power of two, so cell numbers are exact
constexpr int kSide = 128;      // cells along each axis before they wrap
constexpr int kCells = kSide * kSide;
constexpr int kOverflow = kCells;  // the list of ships outside the cells
constexpr int kNone = -1;

// Largest coordinate that gets a cell: below it a float's spacing is at most
// one pixel, so a margin of two pixels about a query covers every rounding.
constexpr double kLargest = 16777216.0;  // 2^24

struct State {
  bool valid = false;
  int head[kCells + 1];  // first ship of each cell's list; 0 when empty
  int next[SHIP_SLOTS];
  int prev[SHIP_SLOTS];
  int cell_of[SHIP_SLOTS];  // kNone while not indexed
  int live[SHIP_SLOTS];     // every indexed ship: ascending from the build, moved-in ones after
  int live_count = 0;
};
extern State grid;

// Whether a point can be placed in a cell and queried around.
inline bool placeable(double px, double py) {
  return std::fabs(px) < kLargest && std::fabs(py) < kLargest;  // false for NaN too
}

inline int cell_number(double v) { return static_cast<int>(std::floor(v / kCellSize)); }
inline int wrap(int c) { return c & (kSide - 1); }
inline int cell_index(int cx, int cy) { return wrap(cy) * kSide + wrap(cx); }

// Indexes every live ship of slots 1 to 2999 where it stands now.
void build();
// Ship s has moved (or come to life) since the build; nothing while no index is built.
void moved(int s);
// Forgets the index; the next user builds it again.
void drop();

// Calls visit(slot) for every ship in the cell list `cell`.
template <class Visit>
inline void visit_cell(int cell, Visit&& visit) {
  for (int s = grid.head[cell]; s != 0; s = grid.next[s]) visit(s);
}

// Calls visit(slot) for every indexed ship that may stand within the box
// [x0, x1] x [y0, y1] (a box narrower than the wrap), and for every ship
// outside the cells. Each ship is visited once, in no particular order.
template <class Visit>
inline void visit_box(double x0, double y0, double x1, double y1, Visit&& visit) {
  const int cx0 = cell_number(x0), cx1 = cell_number(x1);
  const int cy0 = cell_number(y0), cy1 = cell_number(y1);
  for (int cy = cy0; cy <= cy1; cy++)
    for (int cx = cx0; cx <= cx1; cx++) visit_cell(cell_index(cx, cy), visit);
  visit_cell(kOverflow, visit);
}

// Calls visit(slot) for the ships outside the cells, then for the ships of
// the cells about (px, py) ring by ring: ring r holds the cells r steps away
// from the point's cell, whose ships stand more than (r - 1) cell sizes away
// on one axis. Before each ring from 1 on, far_enough((r - 1) * kCellSize)
// may end the walk; it is never walked past `max_ring`.
template <class Visit, class FarEnough>
inline void visit_rings(double px, double py, int max_ring, Visit&& visit, FarEnough&& far_enough) {
  visit_cell(kOverflow, visit);
  const int pcx = cell_number(px), pcy = cell_number(py);
  visit_cell(cell_index(pcx, pcy), visit);
  for (int r = 1; r <= max_ring; r++) {
    if (far_enough(static_cast<double>(r - 1) * kCellSize)) return;
    for (int d = -r; d <= r; d++) {
      visit_cell(cell_index(pcx + d, pcy - r), visit);
      visit_cell(cell_index(pcx + d, pcy + r), visit);
    }
    for (int d = -r + 1; d <= r - 1; d++) {
      visit_cell(cell_index(pcx - r, pcy + d), visit);
      visit_cell(cell_index(pcx + r, pcy + d), visit);
    }
  }
}

}  // namespace shipgrid
