// Every picture and sound file the game reads, in the order it loads them.
//
// This is the one list of the files: the game loads from it, the asset
// generator writes what it lists, and the tests build their folders of
// stand-ins from it. It holds no platform types, so the generator can use it
// without the rest of the game.
//
// Handles are issued in load order, so the order of the rows is the game's
// own: the main routine loads the title picture and the music, then the dock
// screen's files, then perem the battle's, and after the initial world the
// two star layers and the cursor.
#pragma once

#include <span>

enum class AssetKind {
  Picture,  // one whole picture
  Strip,    // a picture cut into square cells
  Sound,
};

// Where the game keeps a file; the row's slot is the index in that table.
enum class AssetUse {
  Title,       // the title picture, kept by the main routine
  Music,       // kept by the main routine
  Dock,        // slots 1 to 9: GFXpan1, GFXkesa, GFXkor, GFXi, GFXout, GFXprod, GFXshop,
               // buttons, press
  Animation,   // animate
  Radar,       // radars
  BaseImage,   // baseimage, by base kind
  Particle,    // t_fire
  Ship,        // shipim, by ship type
  TurretBase,  // botom, by ship type
  FarLayer,    // downspace, by layer
  Blip,        // pag, by faction
  Bullet,      // Bulletim, by gun
  ShotSound,   // bulletsound, by gun
  StarLayer,   // the two tiled star layers, kept by the main routine
  Cursor,      // kept by the main routine
};

struct AssetFile {
  const char* path;  // relative to the program's folder
  AssetKind kind;
  AssetUse use;
  int slot;
  int cell = 0;   // strips: the side of each square cell, in pixels
  int cells = 0;  // strips: the number of cells the game cuts
  int loop = 0;   // sounds: 1 when the sound plays on for ever
};

// All of them, in load order.
std::span<const AssetFile> asset_files();

// The file kept in a slot; a row with an empty path, which loads as a
// missing file, when the table has none there.
const AssetFile& asset_file(AssetUse use, int slot = 1);
bool has_asset(AssetUse use, int slot);
