/*
 * A fixed table of the game's asset files, each with its kind (picture, animation strip or sound),
 * the use it serves and its slot within that use; strips also carry two cell numbers and sounds a
 * loop flag. asset_files hands out the whole table, asset_file finds an entry by use and slot, and
 * has_asset tells whether such an entry exists by testing for the empty path of the not-found
 * entry.
 */
#include "game/asset_table.h"

#include <iterator>

namespace {

// The default slot 1 serves uses with a single picture, such as Title, Radar and Cursor.
constexpr AssetFile picture(const char* path, AssetUse use, int slot = 1) {
  return {path, AssetKind::Picture, use, slot};
}

// cell and cells fill the two fields after slot; pictures leave them at their defaults and sounds
// pass 0.
constexpr AssetFile strip(const char* path, AssetUse use, int slot, int cell, int cells) {
  return {path, AssetKind::Strip, use, slot, cell, cells};
}

// Only the music entry passes loop 1.
constexpr AssetFile sound(const char* path, AssetUse use, int slot, int loop = 0) {
  return {path, AssetKind::Sound, use, slot, 0, 0, loop};
}

using U = AssetUse;

// Lookup goes by the pair of use and slot, and the first match wins, so each pair must appear
// once: Ship 6 and TurretBase 6 share a slot number but differ in use.
constexpr AssetFile FILES[] = {
    picture("panels/dznak.jpg", U::Title),
    sound("music/Boy1.ogg", U::Music, 1, 1),

    picture("GFX/kontr.bmp", U::Dock, 1),
    picture("GFX/kesa.bmp", U::Dock, 2),
    picture("GFX/kor.bmp", U::Dock, 3),
    picture("GFX/i.bmp", U::Dock, 4),
    picture("GFX/out.bmp", U::Dock, 5),
    picture("GFX/prod.bmp", U::Dock, 6),
    picture("GFX/shop.bmp", U::Dock, 7),
    sound("sounds/button.wav", U::Dock, 8),
    sound("sounds/buttonpress.wav", U::Dock, 9),

    // perem from here on.
    strip("animate/exp1.bmp", U::Animation, 1, 64, 8),
    strip("animate/exp2.bmp", U::Animation, 2, 64, 8),
    strip("animate/exp3.bmp", U::Animation, 3, 160, 16),
    strip("animate/exp4.bmp", U::Animation, 4, 64, 8),
    strip("animate/exp5.bmp", U::Animation, 5, 64, 6),
    strip("animate/exp6.bmp", U::Animation, 6, 64, 8),
    strip("animate/exp7.bmp", U::Animation, 7, 64, 40),
    picture("radars/1.bmp", U::Radar),
    picture("GFX/base.jpg", U::BaseImage),
    picture("turbins/1.bmp", U::Particle, 1),
    picture("oblom/1.bmp", U::Particle, 2),
    picture("oblom/2.bmp", U::Particle, 3),
    picture("oblom/3.bmp", U::Particle, 4),

    // A turret's picture is its rotating top; its plinth follows it.
    picture("objects/ship1.bmp", U::Ship, 1),
    picture("objects/ship2.bmp", U::Ship, 2),
    picture("objects/ship3.bmp", U::Ship, 3),
    picture("objects/ship4.bmp", U::Ship, 4),
    picture("objects/ship5.bmp", U::Ship, 5),
    picture("objects/ship6push.bmp", U::Ship, 6),
    picture("objects/ship6.bmp", U::TurretBase, 6),
    picture("objects/ship7.bmp", U::Ship, 7),
    picture("objects/ship8.bmp", U::Ship, 8),
    picture("objects/ship9push.bmp", U::Ship, 9),
    picture("objects/ship9.bmp", U::TurretBase, 9),

    // The top layer first: the near planet, then the far one, then the stars.
    picture("galaktik/planet1.png", U::FarLayer, 3),
    picture("galaktik/planet2.png", U::FarLayer, 2),
    picture("galaktik/stars.jpg", U::FarLayer, 1),
    picture("pag/1.bmp", U::Blip, 1),
    picture("pag/2.bmp", U::Blip, 2),
    picture("pag/3.bmp", U::Blip, 3),

    // Gun by gun, its bullet and then its shot sound.
    strip("bullets/1.bmp", U::Bullet, 1, 32, 4),
    sound("sounds/8.wav", U::ShotSound, 1),
    strip("bullets/2.bmp", U::Bullet, 2, 64, 4),
    sound("sounds/5.wav", U::ShotSound, 2),
    strip("bullets/3.bmp", U::Bullet, 3, 32, 4),
    sound("sounds/3.wav", U::ShotSound, 3),
    strip("bullets/4.bmp", U::Bullet, 4, 32, 4),
    sound("sounds/4.wav", U::ShotSound, 4),
    strip("bullets/5.bmp", U::Bullet, 5, 32, 4),
    sound("sounds/7.wav", U::ShotSound, 5),
    strip("bullets/6.bmp", U::Bullet, 6, 32, 4),
    sound("sounds/6.wav", U::ShotSound, 6),
    strip("bullets/7.bmp", U::Bullet, 7, 32, 4),
    sound("sounds/9.wav", U::ShotSound, 7),
    strip("bullets/8.bmp", U::Bullet, 8, 32, 4),
    sound("sounds/1.wav", U::ShotSound, 8),
    strip("bullets/9.bmp", U::Bullet, 9, 32, 4),
    sound("sounds/2.wav", U::ShotSound, 9),

    // The main routine again, once the initial world stands.
    picture("galaktik/starmap.bmp", U::StarLayer, 1),
    picture("galaktik/starmap2.bmp", U::StarLayer, 2),
    picture("GFX/pric.bmp", U::Cursor),
};

// Adding or removing an entry fails the build until this count is changed with it.
static_assert(std::size(FILES) == 62);

// The empty path marks "not found"; every real entry has a non-empty path.
const AssetFile NONE = {"", AssetKind::Picture, U::Title, 0};

}  // namespace

std::span<const AssetFile> asset_files() { return FILES; }

// A linear scan in table order: (Ship, 6) gives objects/ship6push.bmp, (TurretBase, 6) gives
// objects/ship6.bmp, and (Ship, 10) gives NONE.
const AssetFile& asset_file(AssetUse use, int slot) {
  for (const AssetFile& f : FILES)
    if (f.use == use && f.slot == slot) return f;
  return NONE;
}

bool has_asset(AssetUse use, int slot) { return asset_file(use, slot).path[0] != '\0'; }
