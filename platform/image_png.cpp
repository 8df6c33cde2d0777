#include "platform/picture.h"

namespace platform {
bool DecodePng(const Bytes&, Picture&) { return false; }
}  // namespace platform
