#pragma once
// Forward declarations of the audio stand-ins.

namespace platform {
class AudioMixer;
class AudioSource;
struct AudioClip;
struct AudioMixerGroup;
}  // namespace platform
