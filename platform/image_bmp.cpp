#include "platform/picture.h"

namespace platform {
bool DecodeBmp(const Bytes&, Picture&) { return false; }
}  // namespace platform
