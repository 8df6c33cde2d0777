// Ogg Vorbis through vorbisfile, read from memory.
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/sounds.h"

namespace platform {

namespace {

struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

size_t Read(void* into, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  const size_t n = size == 0 ? 0 : std::min(count, (m->bytes->size() - m->at) / size);
  std::memcpy(into, m->bytes->data() + m->at, n * size);
  m->at += n * size;
  return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  const int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? int64_t(m->at)
                                            : int64_t(m->bytes->size());
  if (base + offset < 0 || base + offset > int64_t(m->bytes->size())) return -1;
  m->at = static_cast<size_t>(base + offset);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

// vorbisfile plays a file cut short up to its last whole page without a
// word; a whole file ends in a complete page that closes the stream.
bool EndsWithClosingPage(const std::vector<uint8_t>& b) {
  if (b.size() < 27) return false;
  for (size_t p = b.size() - 26; p-- > 0;) {
    if (std::memcmp(&b[p], "OggS", 4) != 0) continue;
    const size_t segments = b[p + 26];
    if (p + 27 + segments > b.size()) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[p + 27 + i];
    return (b[p + 5] & 0x04) && p + 27 + segments + body == b.size();
  }
  return false;
}

// Only Vorbis is read; other codecs in an Ogg stream are another kind of sound.
LoadResult OpenFailure(int error) {
  return error == OV_ENOTVORBIS || error == OV_EVERSION ? LoadResult::SoundVariant
                                                        : LoadResult::Damaged;
}

// Decodes into the mix format as it goes, so that a small file of long
// silence is refused when it reaches the length limit, not after.
LoadResult DecodeToMix(OggVorbis_File& vf, const vorbis_info& first, std::vector<int16_t>& out) {
  MixConverter mix;
  const int rate = static_cast<int>(std::min<long>(first.rate, INT32_MAX));
  if (const LoadResult started = mix.Start(AUDIO_S16SYS, first.channels, rate);
      started != LoadResult::Loaded)
    return started;
  // The length that the last page states, when the stream can be measured.
  const ogg_int64_t stated = ov_pcm_total(&vf, -1);
  if (stated > 0 && mix.WouldOutlast(double(stated))) return LoadResult::TooLarge;
  char buffer[16384];
  int section = 0;
  for (;;) {
    const long n =
        ov_read(&vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
    if (n == 0) return mix.Finish(out);
    if (n < 0) return LoadResult::Damaged;
    if (ov_info(&vf, section)->channels != first.channels) return LoadResult::SoundVariant;
    if (const LoadResult put = mix.Put(buffer, size_t(n)); put != LoadResult::Loaded) return put;
  }
}

}  // namespace

LoadResult DecodeOgg(const Bytes& bytes, Sound& out) {
  if (!EndsWithClosingPage(bytes)) return LoadResult::Truncated;
  Memory memory{&bytes, 0};
  OggVorbis_File vf;
  const int opened = ov_open_callbacks(&memory, &vf, nullptr, 0, {Read, Seek, nullptr, Tell});
  if (opened != 0) return OpenFailure(opened);
  const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&vf, ov_clear);
  const vorbis_info* info = ov_info(&vf, 0);
  return info ? DecodeToMix(vf, *info, out.samples) : LoadResult::Damaged;
}

}  // namespace platform
