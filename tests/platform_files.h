// Small picture and sound files that the platform tests write for
// themselves, into a fresh temporary folder.
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace platform_files {

// Pixels as 0xAARRGGBB, row by row.
struct Pixels {
  int width, height;
  std::vector<uint32_t> argb;
  uint32_t at(int x, int y) const { return argb[size_t(y) * width + x]; }
};

// The test process's own temporary folder, removed when the process ends.
inline std::string TempFolder() { return TestTempFolder(); }
inline std::string TempPath(const std::string& name) { return TestTempPath(name); }

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

inline void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// The CRC-32 of PNG chunks.
inline uint32_t Crc32(const uint8_t* data, size_t n) {
  uint32_t c = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = c >> 1 ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// 24 bits: a plain 40-byte header. 32 bits: the same header with BI_RGB,
// where the fourth byte of each pixel is its alpha.
inline void WriteBmp(const std::string& path, const Pixels& p, int bits) {
  const uint32_t row = (uint32_t(p.width) * bits / 8 + 3) & ~3u;
  std::vector<uint8_t> b = {'B', 'M'};
  Put(b, 54 + row * p.height, 4);
  Put(b, 0, 4);
  Put(b, 54, 4);
  Put(b, 40, 4);
  Put(b, p.width, 4);
  Put(b, p.height, 4);
  Put(b, 1, 2);
  Put(b, bits, 2);
  for (int i = 0; i < 6; ++i) Put(b, 0, 4);
  for (int y = p.height - 1; y >= 0; --y) {
    const size_t start = b.size();
    for (int x = 0; x < p.width; ++x) Put(b, p.at(x, y), bits / 8);
    while (b.size() - start < row) b.push_back(0);
  }
  WriteBytes(path, b);
}

// The bitmaps that paint programs write besides plain 24 and 32 bits.
// `values` holds palette indices, or the raw pixels of 16, 24 and 32 bits.
struct BmpVariant {
  int bits;
  uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  bool os2 = false;          // the 12-byte header of OS/2 1.x, with 3-byte palette entries
  std::vector<uint32_t> palette = {};  // 0x00RRGGBB
  std::vector<uint32_t> masks = {};    // red, green, blue, for bit fields
};

// Packs a row of values, the first in the highest bits of a byte.
inline void PutPackedRow(std::vector<uint8_t>& b, const std::vector<uint32_t>& row, int bits) {
  const size_t start = b.size();
  if (bits >= 8) {
    for (uint32_t v : row) Put(b, v, bits / 8);
  } else {
    const int perByte = 8 / bits;
    for (size_t x = 0; x < row.size(); x += perByte) {
      uint8_t byte = 0;
      for (int k = 0; k < perByte; ++k)
        if (x + k < row.size()) byte |= uint8_t(row[x + k] << (8 - bits * (k + 1)));
      b.push_back(byte);
    }
  }
  while ((b.size() - start) % 4) b.push_back(0);
}

// Run-length codes as paint programs write them: a run for repeated
// pixels, absolute mode for three or more that differ, each row closed by
// an end of line and the last by the end of the bitmap.
inline void PutRleRow(std::vector<uint8_t>& b, const std::vector<uint32_t>& row, int bits) {
  for (size_t i = 0; i < row.size();) {
    size_t run = 1;
    while (i + run < row.size() && run < 255 && row[i + run] == row[i]) ++run;
    size_t literal = 0;
    while (run == 1 && i + literal < row.size() && literal < 255 &&
           (i + literal + 1 == row.size() || row[i + literal] != row[i + literal + 1]))
      ++literal;
    if (literal >= 3) {
      b.push_back(0);
      b.push_back(uint8_t(literal));
      const size_t start = b.size();
      std::vector<uint32_t> part(row.begin() + i, row.begin() + i + literal);
      if (bits == 8)
        for (uint32_t v : part) b.push_back(uint8_t(v));
      else
        for (size_t k = 0; k < part.size(); k += 2)
          b.push_back(uint8_t(part[k] << 4 | (k + 1 < part.size() ? part[k + 1] : 0)));
      if ((b.size() - start) % 2) b.push_back(0);
      i += literal;
      continue;
    }
    b.push_back(uint8_t(run));
    b.push_back(uint8_t(bits == 8 ? row[i] : row[i] << 4 | row[i]));
    i += run;
  }
}

inline std::vector<uint8_t> BmpVariantBytes(const Pixels& values, const BmpVariant& v) {
  const uint32_t headerBytes = v.os2 ? 12 : 40;
  const uint32_t entryBytes = v.os2 ? 3 : 4;
  const uint32_t offset =
      14 + headerBytes + 4 * uint32_t(v.masks.size()) + entryBytes * uint32_t(v.palette.size());
  std::vector<uint8_t> b = {'B', 'M'};
  Put(b, 0, 4);  // the file size, set below
  Put(b, 0, 4);
  Put(b, offset, 4);
  Put(b, headerBytes, 4);
  Put(b, values.width, v.os2 ? 2 : 4);
  Put(b, values.height, v.os2 ? 2 : 4);
  Put(b, 1, 2);
  Put(b, v.bits, 2);
  if (!v.os2) {
    Put(b, v.compression, 4);
    for (uint32_t field : {0u, 2835u, 2835u, uint32_t(v.palette.size()), 0u}) Put(b, field, 4);
  }
  for (uint32_t mask : v.masks) Put(b, mask, 4);
  for (uint32_t colour : v.palette) Put(b, colour, entryBytes);
  for (int y = values.height - 1; y >= 0; --y) {
    const std::vector<uint32_t> row(values.argb.begin() + size_t(y) * values.width,
                                    values.argb.begin() + size_t(y + 1) * values.width);
    if (v.compression == 1 || v.compression == 2) {
      PutRleRow(b, row, v.bits);
      b.push_back(0);
      b.push_back(y == 0 ? 1 : 0);
    } else {
      PutPackedRow(b, row, v.bits);
    }
  }
  for (int i = 0; i < 4; ++i) b[2 + i] = uint8_t(b.size() >> (8 * i));
  return b;
}

// True-colour TGA, 24 or 32 bits (32 with 8 alpha bits unless told
// otherwise), run-length encoded or not. `origin` holds the descriptor's
// order bits: 0 bottom-left, 0x20 top-left, 0x10 and 0x30 from the right.
struct TgaOptions {
  int bits = 24;
  bool rle = false;
  uint8_t origin = 0;
  int alphaBits = 8;
};

// The pixels in the order the file stores them.
inline std::vector<uint32_t> TgaOrder(const Pixels& p, uint8_t origin) {
  std::vector<uint32_t> out;
  for (int row = 0; row < p.height; ++row)
    for (int col = 0; col < p.width; ++col)
      out.push_back(
          p.at(origin & 0x10 ? p.width - 1 - col : col, origin & 0x20 ? row : p.height - 1 - row));
  return out;
}

// Runs of equal pixels become run packets, anything else raw packets, with
// packets running on across rows.
inline void PutTgaRle(std::vector<uint8_t>& b, const std::vector<uint32_t>& px, int bytes) {
  for (size_t i = 0; i < px.size();) {
    size_t run = 1;
    while (i + run < px.size() && run < 128 && px[i + run] == px[i]) ++run;
    if (run > 1) {
      b.push_back(uint8_t(0x80 | (run - 1)));
      Put(b, px[i], bytes);
      i += run;
      continue;
    }
    size_t raw = 1;
    while (i + raw < px.size() && raw < 128 &&
           (i + raw + 1 >= px.size() || px[i + raw] != px[i + raw + 1]))
      ++raw;
    b.push_back(uint8_t(raw - 1));
    for (size_t k = 0; k < raw; ++k) Put(b, px[i + k], bytes);
    i += raw;
  }
}

inline std::vector<uint8_t> TgaBytes(const Pixels& p, const TgaOptions& o) {
  std::vector<uint8_t> b = {0, 0, uint8_t(o.rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put(b, p.width, 2);
  Put(b, p.height, 2);
  b.push_back(uint8_t(o.bits));
  b.push_back(uint8_t(o.origin | (o.bits == 32 ? o.alphaBits : 0)));
  const std::vector<uint32_t> px = TgaOrder(p, o.origin);
  if (o.rle)
    PutTgaRle(b, px, o.bits / 8);
  else
    for (uint32_t v : px) Put(b, v, o.bits / 8);
  return b;
}

inline void WriteTga(const std::string& path, const Pixels& p, const TgaOptions& o) {
  WriteBytes(path, TgaBytes(p, o));
}

inline void WriteJpeg(const std::string& path, const Pixels& p, bool arithmetic = false) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&info, f);
  info.image_width = p.width;
  info.image_height = p.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  info.arith_code = arithmetic;
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(p.width) * 3);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x)
      for (int c = 0; c < 3; ++c) row[3 * x + c] = uint8_t(p.at(x, y) >> (16 - 8 * c));
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
}

// With alpha: RGBA; without: RGB.
inline void WritePng(const std::string& path, const Pixels& p, bool alpha) {
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, p.width, p.height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  std::vector<uint8_t> row(size_t(p.width) * channels);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const uint32_t v = p.at(x, y);
      const uint8_t rgba[4] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
      for (int c = 0; c < channels; ++c) row[channels * x + c] = rgba[c];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// 16-bit PCM WAV.
inline void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels,
                     int rate) {
  const uint32_t data = uint32_t(samples.size()) * 2;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  Put(b, 36 + data, 4);
  for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * 2, 4);
  Put(b, channels * 2, 2);
  Put(b, 16, 2);
  for (char c : std::string("data")) b.push_back(uint8_t(c));
  Put(b, data, 4);
  for (int16_t s : samples) Put(b, uint16_t(s), 2);
  WriteBytes(path, b);
}

// A mono Vorbis encoder writing Ogg pages to a file, its headers already
// written; the two writers below feed it packets.
class OggWriter {
 public:
  OggWriter(const std::string& path, int rate, float quality) {
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 1, rate, quality);
    vorbis_comment_init(&vc);
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_init(&os, 1);
    f_ = std::fopen(path.c_str(), "wb");
    ogg_packet headers[3];
    vorbis_analysis_headerout(&vd, &vc, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& h : headers) ogg_stream_packetin(&os, &h);
    WritePages(true);
  }
  ~OggWriter() {
    WritePages(true);
    std::fclose(f_);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
  OggWriter(const OggWriter&) = delete;
  OggWriter& operator=(const OggWriter&) = delete;

  // Encodes the samples to the end of the stream; each packet goes to `take`.
  template <typename Take>
  void Encode(const float* samples, int count, Take take) {
    float** buffer = vorbis_analysis_buffer(&vd, count);
    std::copy(samples, samples + count, buffer[0]);
    vorbis_analysis_wrote(&vd, count);
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) take(packet);
    }
  }
  void Put(ogg_packet& packet) {
    ogg_stream_packetin(&os, &packet);
    WritePages(false);
  }

  vorbis_info vi;

 private:
  void WritePages(bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
      std::fwrite(page.header, 1, page.header_len, f_);
      std::fwrite(page.body, 1, page.body_len, f_);
    }
  }
  vorbis_comment vc;
  vorbis_dsp_state vd;
  vorbis_block vb;
  ogg_stream_state os;
  FILE* f_ = nullptr;
};

// Mono Ogg Vorbis of the given samples (-1..1).
inline void WriteOgg(const std::string& path, const std::vector<float>& samples, int rate) {
  OggWriter ogg(path, rate, 0.6f);
  ogg.Encode(samples.data(), int(samples.size()), [&](ogg_packet& p) { ogg.Put(p); });
}

// Mono Ogg Vorbis of `seconds` of silence, made by repeating one encoded
// packet of silence, so that even an hour takes a moment to write. The
// pages state no more than `statedSeconds`: a lying file states less.
inline void WriteSilentOgg(const std::string& path, double seconds, int rate,
                           double statedSeconds) {
  OggWriter ogg(path, rate, 0.0f);
  // Two seconds of silence, of which one steady packet from the middle.
  std::vector<std::vector<uint8_t>> packets;
  const std::vector<float> silence(2 * rate, 0.0f);
  ogg.Encode(silence.data(), int(silence.size()),
             [&](const ogg_packet& p) { packets.emplace_back(p.packet, p.packet + p.bytes); });
  std::vector<uint8_t> steady = packets[packets.size() / 2];
  ogg_packet packet = {steady.data(), long(steady.size()), 0, 0, 0, 0};
  const int64_t step = vorbis_packet_blocksize(&ogg.vi, &packet) / 2;
  const int64_t count = int64_t(seconds * rate) / step + 1;
  for (int64_t n = 0; n < count; ++n) {
    packet.e_o_s = n + 1 == count;
    packet.granulepos = std::min<int64_t>(n * step, int64_t(statedSeconds * rate));
    packet.packetno = 3 + n;
    ogg.Put(packet);
  }
}

}  // namespace platform_files
