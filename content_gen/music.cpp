// One short synthesized loop per CD track number the game plays: a bass
// line, a melody and drums, each track in its own key, tempo and mode.
#include <array>
#include <cmath>
#include <cstdio>

#include "core/file_names.h"
#include "content_gen/audio.h"

namespace {

// Equal temperament: each semitone multiplies the frequency by the twelfth root of two, so 12
// gives 880 Hz and -24 gives 110 Hz.
float Note_Frequency(int semitones_from_a) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a) / 12.0f); }

// The generator is seeded from the track number, so each track comes out the same on every run.
// For example, track 3 gets tempo 96 + 111 % 64 = 143 beats per minute and key 15 % 12 - 12 = -9,
// and uses the major scale because 3 % 3 == 0. Random draws are taken in a fixed order (chord
// roots, then melody, then snare), so adding a draw changes every later note of that track.
std::vector<float> Track(int track) {
    Fixed_Random random(static_cast<std::uint32_t>(track * 104729 + 7));
    const float tempo = 96.0f + static_cast<float>((track * 37) % 64);  // beats per minute
    const int beats = 16;                                              // four bars
    const float beat = 60.0f / tempo;
    const auto total = static_cast<std::size_t>(static_cast<float>(beats) * beat * audio_rate);
    std::vector<float> out(total, 0.0f);
    const int key = (track * 5) % 12 - 12;
    static constexpr std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> minor = {0, 2, 3, 5, 7, 8, 10};
    const auto& scale = track % 3 == 0 ? major : minor;
    // Scale degree to semitones from A: d wraps into the seven scale steps and every full seven
    // adds an octave, so d = 9 in major gives key + 4 + 12.
    auto degree = [&](int d) { return key + scale[static_cast<std::size_t>(((d % 7) + 7) % 7)] + 12 * (d / 7); };

    // Chord roots, one per bar.
    std::array<int, 4> roots = {0, random.Below(6) + 1, random.Below(6) + 1, 4};
    // Mixes one note into the buffer and stops at its end. Phase counts cycles, so frequency /
    // audio_rate is cycles per sample. Shape 0 is a sine, 1 a square of ±0.6, and any other value
    // a sawtooth. The envelope rises over 10 ms and then decays to e^-3 by the note's length.
    auto add_note = [&](float start, float length, float frequency, float loudness, int shape) {
        const auto begin = static_cast<std::size_t>(start * audio_rate);
        const auto count = static_cast<std::size_t>(length * audio_rate);
        float phase = 0;
        for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / audio_rate;
            phase += frequency / audio_rate;
            const float p = phase - std::floor(phase);
            const float wave = shape == 0 ? std::sin(6.2831853f * p) : shape == 1 ? (p < 0.5f ? 0.6f : -0.6f)
                                                                                  : 2.0f * p - 1.0f;
            const float envelope = std::min(1.0f, t / 0.01f) * std::exp(-3.0f * t / length);
            out[begin + i] += loudness * wave * envelope;
        }
    };
    // Each beat gets a bass note two octaves down on the beat and another four scale steps up on
    // the off-beat. It then gets up to two melody notes, each half-beat skipped one time in four,
    // with the melody's wave shape set by the track's parity.
    for (int b = 0; b < beats; ++b) {
        // b / 4 picks the bar, so beats 0..3 use roots[0] and beats 12..15 use roots[3].
        const int root = roots[static_cast<std::size_t>(b / 4)];
        const float at = static_cast<float>(b) * beat;
        add_note(at, beat * 0.9f, Note_Frequency(degree(root) - 24), 0.35f, 2);           // bass
        add_note(at + beat * 0.5f, beat * 0.4f, Note_Frequency(degree(root + 4) - 24), 0.2f, 2);
        for (int half = 0; half < 2; ++half) {                                            // melody
            if (random.Below(4) == 0) continue;
            const int step = root + random.Below(8);
            add_note(at + beat * 0.5f * static_cast<float>(half), beat * 0.45f, Note_Frequency(degree(step)), 0.18f,
                     track % 2);
        }
        // Drums: a kick on the beat, a noise snare on two and four.
        const auto kick = static_cast<std::size_t>(at * audio_rate);
        // A 0.12 s kick on every beat, with noise added on odd b, which are the second and fourth
        // beats of each bar counting from one.
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.12f * audio_rate) && kick + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / audio_rate;
            out[kick + i] += 0.5f * std::sin(6.2831853f * (60.0f * t + 200.0f * t * t * -1.0f + 90.0f * t)) *
                             std::exp(-25.0f * t);
            if (b % 2 == 1) out[kick + i] += 0.25f * (random.Unit() * 2.0f - 1.0f) * std::exp(-30.0f * t);
        }
    }
    return out;
}

}  // namespace

// Writes one file per track from first_music_track to last_music_track inclusive. snprintf cuts a
// name longer than 15 characters, and Pack::Write ends the run if two tracks produce the same
// name.
void Write_Music(Pack& pack) {
    for (int track = first_music_track; track <= last_music_track; ++track) {
        char name[16];
        std::snprintf(name, sizeof name, music_track_file_format, track);
        pack.Write(name, Wav_File(Track(track)));
    }
}
