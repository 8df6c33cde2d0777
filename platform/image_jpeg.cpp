#include "platform/picture.h"

namespace platform {
bool DecodeJpeg(const Bytes&, Picture&) { return false; }
}  // namespace platform
