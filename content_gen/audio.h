// Synthesized audio: the WAV writer shared by sound effects and music.
#pragma once

#include <vector>

#include "content_gen/pack.h"

inline constexpr int audio_rate = 22050;

// A canonical 44-byte-header PCM WAV file: mono, 16 bits, 22050 Hz.
Bytes Wav_File(const std::vector<float>& samples);
