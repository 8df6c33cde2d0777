/*
 * Reads an asset and picks a decoder by the file's leading bytes; the TGA header check runs only
 * after the BMP, JPEG and PNG signatures have all failed to match, and a read failure is handed
 * back unchanged.
 */
#include "platform/picture.h"

namespace platform {

namespace {

LoadResult Decode(const Bytes& file, Picture& out) {
  if (BeginsWith(file, "BM")) return DecodeBmp(file, out);
  if (BeginsWith(file, "\xFF\xD8")) return DecodeJpeg(file, out);
  if (BeginsWith(file, "\x89PNG")) return DecodePng(file, out);
  if (LooksLikeTga(file)) return DecodeTga(file, out);
  return LoadResult::NotAPicture;
}

}  // namespace

// One pixel with any alpha bits keeps the picture as it is; an empty picture passes the scan and
// is marked opaque.
void DropUnusedAlpha(Picture& picture) {
  for (uint32_t px : picture.argb)
    if (px >> 24) return;
  for (uint32_t& px : picture.argb) px |= 0xFF000000u;
  picture.hasAlpha = false;
}

LoadResult LoadPicture(const std::string& path, Picture& out) {
  Bytes file;
  const LoadResult read = ReadAsset(path, file);
  return read == LoadResult::Loaded ? Decode(file, out) : read;
}

}  // namespace platform
