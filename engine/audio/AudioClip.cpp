#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds)
    : name_(std::move(name)), chunk_(chunk), length_(lengthSeconds) {}

// Safe after the device closed too: the mixer only locks the device while it is open.
AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

}  // namespace engine
