/*
 * Writes sample buffers as Ogg Vorbis and decodes such files back into buffers. Writing passes
 * blocks of samples to the Vorbis encoder, collects the finished packets in an Ogg stream and
 * writes the pages that come out. The three header packets go first, and an empty block at the end
 * tells the encoder to finish. Reading appends decoded pieces to one buffer per channel until no
 * more come.
 */
#include "synth/ogg_file.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace synth {
namespace {

constexpr int kBlock = 1024;  // samples handed to the encoder at a time

struct FileClose {
  // Runs only for an open file, since unique_ptr skips its deleter on null.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

// The encoder's state, torn down in the reverse order of its making.
class Encoder {
 public:
  Encoder(int channels, double quality) {
    vorbis_info_init(&info_);
    ok_ = vorbis_encode_init_vbr(&info_, channels, kRate, static_cast<float>(quality)) == 0;
    // Nothing past `info_` has been set up yet, so the destructor clears only that and Write
    // refuses.
    if (!ok_) return;
    vorbis_comment_init(&comment_);
    vorbis_comment_add_tag(&comment_, "ENCODER", "baize-synth");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, 1);  // one stream a file, so any serial number will do
  }
  // The library's structs point at one another, so a copy would refer to the original's state and
  // free it a second time.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  ~Encoder() {
    if (ok_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
      vorbis_comment_clear(&comment_);
    }
    vorbis_info_clear(&info_);
  }

  bool Write(std::FILE* file, const std::vector<Samples>& channels) {
    if (!ok_) return false;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &comments);
    // The flush after this ends the page early, because Vorbis audio must begin on a fresh page.
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) WritePage(file, page);

    // The first channel sets the length for all; a shorter one would be read past its end.
    const std::size_t length = channels.front().size();
    for (std::size_t at = 0; at < length; at += kBlock) {
      // The last block may be short: 2500 samples go as 1024, 1024 and 452.
      const std::size_t count = std::min<std::size_t>(kBlock, length - at);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      for (std::size_t c = 0; c < channels.size(); ++c) {
        std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(at), count, buffer[c]);
      }
      vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
      Drain(file);
    }
    // Zero samples mark the end of the stream, so the encoder releases what it still holds. An
    // encoder therefore writes one file only.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain(file);
    // The error flag stays set once a write fails, so one look here covers every page.
    return std::ferror(file) == 0;
  }

 private:
  void Drain(std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    // A block comes out only once enough samples have gathered, so a call may yield none or
    // several.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) WritePage(file, page);
      }
    }
    while (ogg_stream_flush(&stream_, &page) != 0) WritePage(file, page);
  }

  static void WritePage(std::FILE* file, const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool ok_ = false;
};

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const std::vector<Samples>& channels,
              double quality) {
  if (channels.empty()) return false;
  FilePtr out(std::fopen(file.c_str(), "wb"));
  if (!out) return false;
  Encoder encoder(static_cast<int>(channels.size()), quality);
  return encoder.Write(out.get(), channels);
}

std::optional<std::vector<Samples>> ReadOgg(const std::filesystem::path& file) {
  OggVorbis_File vorbis;
  if (ov_fopen(file.c_str(), &vorbis) != 0) return std::nullopt;
  const int channel_count = ov_info(&vorbis, -1)->channels;
  std::vector<Samples> channels(static_cast<std::size_t>(channel_count));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long count = ov_read_float(&vorbis, &pcm, kBlock, &section);
    if (count <= 0) break;
    // `count` is per channel, and the decoder owns `pcm`, so the samples are copied before the
    // next read.
    for (int c = 0; c < channel_count; ++c)
      channels[c].insert(channels[c].end(), pcm[c], pcm[c] + count);
  }
  ov_clear(&vorbis);
  return channels;
}

}  // namespace synth
