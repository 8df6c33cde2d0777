/*
 * Encodes an interleaved float Sound into an Ogg Vorbis file at a given VBR quality through
 * libvorbis and libogg. The three header packets are written first, then the samples go in chunks
 * of 4096 frames, with encoded packets drained into pages after each chunk. A last pass with zero
 * frames ends the stream and the remaining pages are flushed. Any failure sets the message and
 * returns false.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "writers.h"

namespace assetgen {
namespace {

bool put_page(FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
}

}  // namespace

bool write_ogg(const std::string& path, const Sound& s, float quality, std::string& error) {
  // The unique_ptr closes the file on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Only the info struct is set up at this point, so it is the only one cleared when the settings
  // are refused.
  if (vorbis_encode_init_vbr(&vi, s.channels, s.rate, quality) != 0) {
    vorbis_info_clear(&vi);
    error = "vorbis encoder refused the settings for " + path;
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Voidgate");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x56474154);  // a fixed serial keeps the file identical across builds
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  bool ok = true;
  while (ogg_stream_flush(&os, &page)) ok = ok && put_page(f.get(), page);

  const long frames = long(s.samples.size() / size_t(s.channels));
  const long chunk = 4096;
  for (long at = 0; ok; at += chunk) {
    // Past the last samples n becomes 0, giving one extra pass that closes the stream before the
    // loop breaks.
    long n = std::max(0L, std::min(chunk, frames - at));
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      // Splits interleaved samples into the encoder's per-channel buffers.
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < s.channels; ++c)
          buffer[c][i] = s.samples[size_t(at + i) * s.channels + c];
    }
    vorbis_analysis_wrote(&vd, int(n));  // 0 marks the end of the stream
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      // Whole pages are written as soon as they fill; the partial last page waits for the final
      // flush.
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ok && ogg_stream_pageout(&os, &page)) ok = put_page(f.get(), page);
      }
    }
    if (n <= 0) break;
  }
  while (ok && ogg_stream_flush(&os, &page)) ok = put_page(f.get(), page);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!ok) error = "cannot write " + path;
  return ok;
}

}  // namespace assetgen
