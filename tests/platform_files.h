// Small picture and sound files that the platform tests write for
// themselves, into a fresh temporary folder.
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <vorbis/vorbisenc.h>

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

inline void WriteJpeg(const std::string& path, const Pixels& p) {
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

// Mono Ogg Vorbis of the given samples (-1..1).
inline void WriteOgg(const std::string& path, const std::vector<float>& samples, int rate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, 1, rate, 0.6f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  FILE* f = std::fopen(path.c_str(), "wb");
  ogg_page page;
  auto writePages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
      std::fwrite(page.header, 1, page.header_len, f);
      std::fwrite(page.body, 1, page.body_len, f);
    }
  };
  ogg_packet header, comments, codes;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codes);
  writePages(true);
  float** buffer = vorbis_analysis_buffer(&vd, int(samples.size()));
  for (size_t i = 0; i < samples.size(); ++i) buffer[0][i] = samples[i];
  vorbis_analysis_wrote(&vd, int(samples.size()));
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      writePages(false);
    }
  }
  writePages(true);
  std::fclose(f);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

}  // namespace platform_files
