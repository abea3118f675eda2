#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float lengthSeconds,
                     std::shared_ptr<const StreamedSamples> streamed)
    : name_(std::move(name)), chunk_(chunk), length_(lengthSeconds), streamed_(std::move(streamed)) {}

// Safe after the device closed too: the mixer only locks the device while it is open.
AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

}  // namespace engine
