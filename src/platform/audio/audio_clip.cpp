/*
 * Reads and writes 16-bit PCM WAV files and keeps loaded clips in memory by name. AudioClips::Get
 * looks in the cache first and calls ReadWav only for a name it has not met, storing the result
 * even when loading failed. The small helpers convert between numbers and the little-endian bytes
 * of the format.
 */
#include "platform/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "platform/content/content.h"
#include "platform/core/log.h"

namespace snake {
namespace {

// Built byte by byte, so the result does not depend on the machine's byte order. The top byte is
// made unsigned first to keep the shift out of an int's sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

}  // namespace

// On false, `error` says why and `clip` may already hold a format without samples.
bool ReadWav(const std::string& path, AudioClip& clip, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) { error = "cannot open the file"; return false; }
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    uint32_t size = U32(&d[at + 4]);
    const unsigned char* body = &d[at + 8];
    if (at + 8 + size > d.size()) { error = "chunk runs past the end of the file"; return false; }
    // A format chunk under 16 bytes is skipped like an unknown one, so samples after it are
    // reported as coming before their format.
    if (std::memcmp(&d[at], "fmt ", 4) == 0 && size >= 16) {
      if (U16(body) != 1) { error = "only PCM samples are supported"; return false; }
      clip.channels = U16(body + 2);
      clip.sampleRate = static_cast<int>(U32(body + 4));
      if (U16(body + 14) != 16) { error = "only 16-bit samples are supported"; return false; }
      if (clip.channels < 1 || clip.channels > 2) { error = "only mono or stereo is supported"; return false; }
      haveFormat = true;
    } else if (std::memcmp(&d[at], "data", 4) == 0) {
      if (!haveFormat) { error = "samples come before their format"; return false; }
      clip.samples.resize(size / 2);
      for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>(U16(body + 2 * i));
      return true;
    }
    // Chunks are padded to an even length. A 5-byte chunk at 12 takes 8 + 5 + 1 bytes, so the next
    // starts at 26.
    at += 8 + size + (size & 1);
  }
  error = "no sample data";
  return false;
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
  std::string out = "RIFF";
  uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(clip.channels));
  Put32(out, static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second: 44100 Hz in stereo gives 176400.
  Put32(out, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
  Put16(out, static_cast<uint16_t>(clip.channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

namespace {
std::map<std::string, std::unique_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::unique_ptr<AudioClip>> cache;
  return cache;
}
}  // namespace

const AudioClip* AudioClips::Get(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second.get();
  auto clip = std::make_unique<AudioClip>();
  std::string path = Content::Root() + "/" + name, error;
  if (!ReadWav(path, *clip, error)) {
    Log::Error(path + ": cannot load the sound: " + error);
    // The null is cached too, so a bad file is logged once and later calls return null without
    // reading it.
    clip.reset();
  }
  return (Cache()[name] = std::move(clip)).get();
}

// Frees the clips, so pointers obtained from Get must not be used afterwards. A failed clip is
// tried again at its next Get.
void AudioClips::Clear() { Cache().clear(); }

}  // namespace snake
