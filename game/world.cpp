// The storage of the world state, defined and cleared from the one list of
// its fields.
#include "game/world.h"

#include <cstring>

#include "game/world_list.h"

#define DEFINE_INT_ARRAY(name, cap) int name[cap];
#define DEFINE_FLOAT_ARRAY(name, cap) float name[cap];
#define DEFINE_INT(name) int name;
#define DEFINE_FLOAT(name) float name;
INT_ARRAYS(DEFINE_INT_ARRAY)
FLOAT_ARRAYS(DEFINE_FLOAT_ARRAY)
INT_SCALARS(DEFINE_INT)
FLOAT_SCALARS(DEFINE_FLOAT)
ImageObject t_fire[EFFECT_IMAGE_SLOTS];

void allocate_world() {
#define ZERO_ARRAY(name, cap) std::memset(name, 0, sizeof name);
#define ZERO(name) name = 0;
  INT_ARRAYS(ZERO_ARRAY)
  FLOAT_ARRAYS(ZERO_ARRAY)
  INT_SCALARS(ZERO)
  FLOAT_SCALARS(ZERO)
  for (ImageObject& image : t_fire) image = nullptr;
}
