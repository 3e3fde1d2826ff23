/*
 * Turns interleaved stereo float audio into a complete Ogg Vorbis byte stream held in memory,
 * using libvorbis VBR encoding and libogg paging. It writes the three header packets first and
 * flushes them onto their own page. It then feeds frames in blocks, drains the analysed blocks
 * into packets and pages, and signals end of stream. A loop point on the audio becomes LOOPSTART
 * and LOOPLENGTH comments.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace mml {
namespace {

// The most frames handed to the analysis buffer per iteration, which also sets how often the
// progress callback fires.
constexpr int kBlockFrames = 4096;

// libogg keeps a page's header and body in separate buffers; concatenating both gives the page
// exactly as it appears in the file.
void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggEncoder::encode(const Audio& audio, const Options& options, const Progress& progress) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Two channels at kSampleRate. On refusal only the info exists yet, so it alone is cleared
  // before throwing.
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, options.quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refused quality " + std::to_string(options.quality));
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  if (!options.title.empty()) vorbis_comment_add_tag(&comment, "TITLE", options.title.c_str());
  if (audio.loopStart) {
    vorbis_comment_add_tag(&comment, "LOOPSTART", std::to_string(*audio.loopStart).c_str());
    // The length runs from the loop start to the end of the audio: 441000 frames with a loop start
    // of 88200 give 352800.
    vorbis_comment_add_tag(&comment, "LOOPLENGTH", std::to_string(audio.frames() - *audio.loopStart).c_str());
  }

  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  std::vector<uint8_t> out;
  ogg_page page;
  {
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The headers end a page of their own, as the format asks.
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
  }

  const int64_t frames = audio.frames();
  int64_t done = 0;
  bool eos = false;
  bool ended = false;
  // While frames remain, they are fed. Once they run out, a single zero-frame write marks the end
  // of stream. The loop stops when a page flagged end-of-stream comes out, or on the pass after
  // the end was marked.
  while (!eos) {
    int64_t count = std::min<int64_t>(kBlockFrames, frames - done);
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (int64_t i = 0; i < count; ++i) {
        buffer[0][i] = audio.samples[2 * (done + i)];
        buffer[1][i] = audio.samples[2 * (done + i) + 1];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
      // Reached only when count is positive, so an empty track never divides by zero frames.
      if (progress) progress(static_cast<double>(done) / static_cast<double>(frames));
    } else if (!ended) {
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
      ended = true;
    } else {
      break;
    }
    // Each ready block is analysed and passed through bitrate management, and every packet it
    // yields goes into the stream. pageout returns only full pages; the remainder is flushed after
    // the loop.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }

  while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

  // Teardown runs in the reverse order of setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace mml
