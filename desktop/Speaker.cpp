/*
 * Plays the engine's sounds through SDL_mixer. Effects are loaded on first use and kept by path
 * until the end, while music is streamed, one piece at a time. Only a speaker that opened its
 * device registers with the engine, and only then does the destructor have anything to undo.
 */
#include "desktop/Speaker.h"

#include "engine/core/Log.h"

namespace desktop {

Speaker::Speaker() {
  constexpr int kSampleRate = 44100;
  constexpr int kBufferSamples = 1024;
  constexpr int kVoices = 24;
  open_ = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
  if (!open_) {
    engine::log("no sound: %s", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kVoices);
  engine::audio().setDevice(this);
}

Speaker::~Speaker() {
  if (!open_) return;
  engine::audio().end();
  // The chunks are freed while the mixer is still open.
  effects_.clear();
  Mix_CloseAudio();
}

void Speaker::playEffect(const std::string& path) {
  // Channel -1 means any free one. When all 24 are busy, the effect is not played.
  if (Mix_Chunk* chunk = effect(path)) Mix_PlayChannel(-1, chunk, 0);
}

void Speaker::playMusic(const std::string& path, bool loop) {
  // Opened as a stream, so that the format is told by the content and not by the name.
  music_.reset(Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  if (!music_ || Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) engine::logMissing("sound", path);
}

// A failed load stays in the map as null, so a missing file is logged once and not tried again.
Mix_Chunk* Speaker::effect(const std::string& path) {
  const auto [entry, isNew] = effects_.try_emplace(path, nullptr, Mix_FreeChunk);
  if (isNew) entry->second.reset(Mix_LoadWAV(path.c_str()));
  if (isNew && !entry->second) engine::logMissing("sound", path);
  return entry->second.get();
}

}  // namespace desktop
