// The world step's fast paths: the ship index of shipgrid.h for the pilots'
// search and the bullets' hit test, and a free-slot hint for particles.
// Each gives exactly what its plain scan gives. The plain scans stay as the
// reference, and tests switch to them to compare the two.
#pragma once

// On: every search is the plain scan. Off (the default): the fast paths.
void set_reference_scans(bool on);
bool reference_scans();

// Bracket the ship update (shipsdo). Within the bracket ships move only in
// their own update, which reports each move through ship_moved; no ship is
// created and no particle is freed. The fast paths of the pilots' search and
// of the particle hint are used only within it, so a test that calls one
// procedure on a world it has just written gets the plain scan.
void begin_ship_update();
void ship_moved(int s);
void end_ship_update();

// Whether the fast paths of the ship update apply now, and which bracket this
// is (a number that changes with every bracket, for state kept per update).
bool in_ship_update();
unsigned ship_update_number();
