// The built-in 8x16 font, generated at build time from the Spleen console
// font (BSD-2-Clause). Row bytes, most significant bit leftmost, indexed by
// Latin-1 code; codes the font lacks show its '?'.
#pragma once

namespace platform {

extern const unsigned char kFontGlyphs[256][16];

}  // namespace platform
