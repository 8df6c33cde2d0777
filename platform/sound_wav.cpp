#include <SDL.h>

#include <cstring>
#include <string_view>

#include "platform/sounds.h"

namespace platform {

namespace {

// SDL says why only in words; these are the words of its WAV reader.
LoadResult Why(std::string_view message) {
  const auto says = [&](std::string_view words) { return message.find(words) != message.npos; };
  if (says("not a Waveform")) return LoadResult::NotASound;
  if (says("Unknown WAVE format") || says("not supported") || says("Unsupported"))
    return LoadResult::SoundVariant;
  if (says("runcat") || says("Unexpected end") || says("Could not read"))
    return LoadResult::Truncated;
  return LoadResult::Damaged;
}

// SDL reserves what a chunk's header claims before it finds the file too
// short for it; a lying length must not get that far. SDL reads no further
// than the format and data chunks, so what follows them may be cut short:
// the sound is whole.
bool ChunksFitTheFile(const Bytes& file) {
  constexpr size_t kFirstChunk = 12;  // after "RIFF", the size, "WAVE"
  bool format = false, data = false;
  for (size_t at = kFirstChunk; at + 8 <= file.size() && !(format && data);) {
    const size_t length = LittleEndian(file, at + 4, 4);
    if (length > file.size() - at - 8) return false;
    format = format || std::memcmp(&file[at], "fmt ", 4) == 0;
    data = data || std::memcmp(&file[at], "data", 4) == 0;
    at += 8 + length + (length & 1);
  }
  return true;
}

}  // namespace

LoadResult DecodeWav(const Bytes& file, Sound& out) {
  if (!ChunksFitTheFile(file)) return LoadResult::Truncated;
  // A file cut short is refused, as a cut-short picture is.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &bytes)) return Why(SDL_GetError());
  const LoadResult result =
      ConvertToMix(spec.format, spec.channels, spec.freq, data, bytes, out.samples);
  SDL_FreeWAV(data);
  return result;
}

}  // namespace platform
