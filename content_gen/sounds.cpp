// The 178 sound effects, by the families the game plays them for: character
// voices (shouts and pain cries), the announcer, hits, guards, swings,
// impacts, and the menu cursor and confirmation.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/file_names.h"
#include "content_gen/audio.h"
#include "fight/fight_names.h"

namespace {

constexpr float two_pi = 6.2831853f;


// A buffer of silent samples, seconds × audio_rate long with the fraction dropped. The generators
// below add into it rather than overwrite, so calling several on one Synth mixes them, and Time(i)
// turns a sample index into seconds.
struct Synth {
    std::vector<float> out;
    explicit Synth(float seconds) : out(static_cast<std::size_t>(seconds * audio_rate), 0.0f) {}
    float Time(std::size_t i) const { return static_cast<float>(i) / audio_rate; }
    float Length() const { return static_cast<float>(out.size()) / audio_rate; }
};

// A voiced syllable: a buzzing source through two vowel formants, with a
// pitch glide; `pitch` sets the speaker.
void Voice(Synth& s, float start, float length, float pitch, float glide, float f1, float f2, float loudness) {
    // The phase and both resonators' states carry from sample to sample, so each call must start
    // them at zero for its own syllable.
    float phase = 0, r1 = 0, r2 = 0, v1 = 0, v2 = 0;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = s.Time(i) - start;
        // Only samples inside [start, start + length] are touched; the buffer may be longer, and
        // later layers can start in it.
        if (t < 0 || t > length) continue;
        // A 20 ms rise and a 60 ms fall: with length 0.32, the gain is 0.5 at t = 0.01 and again
        // at t = 0.29.
        const float envelope = std::min(1.0f, t / 0.02f) * std::min(1.0f, (length - t) / 0.06f);
        // The pitch moves linearly to pitch × (1 + glide) at the end: 130 Hz with glide −0.3 ends
        // at 91 Hz.
        phase += (pitch * (1.0f + glide * t / length)) / audio_rate;
        const float source = 2.0f * (phase - std::floor(phase)) - 1.0f;
        // Two resonators tuned to the formants.
        auto resonate = [](float in, float f, float& y, float& v) {
            const float w = two_pi * f / audio_rate;
            // Each call is a damped two-state resonator; w sets the tuned frequency per sample and
            // the 0.08 loss keeps its ringing from building without bound.
            v += w * (in - y) - 0.08f * v;
            y += w * v;
            return y;
        };
        const float a = resonate(source, f1, r1, v1), b = resonate(source, f2, r2, v2);
        s.out[i] += loudness * envelope * 0.5f * (a + 0.6f * b);
    }
}

// White noise through a one-pole low-pass whose coefficient is brightness (higher lets more high
// noise through), fading by e^-5 over the length.
void Noise_Burst(Synth& s, float start, float length, float brightness, float loudness, Fixed_Random& random) {
    float low = 0;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = s.Time(i) - start;
        if (t < 0 || t > length) continue;
        const float white = random.Unit() * 2.0f - 1.0f;
        low += brightness * (white - low);
        s.out[i] += loudness * low * std::exp(-5.0f * t / length);
    }
}

// A sine sweeping linearly from f0 to f1, decaying by e^-decay over its length, with a 5 ms ramp
// in so it starts without a click.
void Tone(Synth& s, float start, float length, float f0, float f1, float loudness, float decay = 4.0f) {
    float phase = 0;
    for (std::size_t i = 0; i < s.out.size(); ++i) {
        const float t = s.Time(i) - start;
        if (t < 0 || t > length) continue;
        const float f = f0 + (f1 - f0) * t / length;
        phase += f / audio_rate;
        s.out[i] += loudness * std::sin(two_pi * phase) * std::exp(-decay * t / length) * std::min(1.0f, t / 0.005f);
    }
}

std::vector<float> Effect(int id) {
    // The seed follows from the id alone: id 3 gives 3 × 7919 + 11 = 23768.
    Fixed_Random random(static_cast<std::uint32_t>(id * 7919 + 11));
    switch (id) {
        case sound_menu_confirm: {  // confirmation / credit: a rising chime
            Synth s(0.35f);
            Tone(s, 0.0f, 0.15f, 880, 880, 0.5f);
            Tone(s, 0.12f, 0.23f, 1320, 1320, 0.5f);
            return s.out;
        }
        case sound_menu_cursor: {  // cursor: a short blip
            Synth s(0.08f);
            Tone(s, 0.0f, 0.08f, 1200, 1000, 0.45f, 3.0f);
            return s.out;
        }
        case sound_guarded_hit: {  // guard: a hard clank
            Synth s(0.25f);
            Noise_Burst(s, 0, 0.08f, 0.8f, 0.5f, random);
            Tone(s, 0, 0.25f, 1800, 1700, 0.3f, 6.0f);
            Tone(s, 0, 0.25f, 2630, 2500, 0.2f, 6.0f);
            return s.out;
        }
        case sound_light_hit: case sound_heavy_hit: case 154: case 155: {  // hits, light to heavy
            // The weight rises 0.4 per id above sound_light_hit. At 1.8 the sound lasts 0.324 s,
            // the noise is darker and the thump starts at 88.9 Hz.
            const float weight = 1.0f + 0.4f * static_cast<float>(id - sound_light_hit);
            Synth s(0.18f * weight);
            Noise_Burst(s, 0, 0.12f * weight, 0.35f / weight, 0.8f, random);
            Tone(s, 0, 0.15f * weight, 160 / weight, 60, 0.6f);
            return s.out;
        }
        case 156: {  // a body meets the floor
            Synth s(0.5f);
            Noise_Burst(s, 0, 0.4f, 0.05f, 1.2f, random);
            Tone(s, 0, 0.45f, 70, 40, 0.7f);
            return s.out;
        }
        case sound_heavy_button: case sound_light_button: case sound_jump: {  // swings and the jump
            Synth s(id == sound_jump ? 0.2f : 0.22f);
            float low = 0;
            for (std::size_t i = 0; i < s.out.size(); ++i) {
                const float t = s.Time(i) / s.Length();
                const float white = random.Unit() * 2.0f - 1.0f;
                // The low-pass coefficient opens over the sound, from 0.05 up to 0.45 (0.29 for
                // the heavy swing), and the half sine on the next line swells and fades it.
                low += (0.05f + 0.4f * t * (id == sound_heavy_button ? 0.6f : 1.0f)) * (white - low);
                s.out[i] = 0.6f * low * std::sin(3.14159f * t);
            }
            return s.out;
        }
        default: break;
    }
    // Reached only by ids no case above caught; odd ids get three syllables and even ids two.
    if ((id >= 140 && id <= 150) || id >= 161) {
        // The announcer: two or three deep, slow syllables.
        const int syllables = 2 + id % 2;
        // Syllable k starts at 0.35k and lasts 0.32 s, so three syllables end at 1.02 s inside
        // 1.25 s.
        Synth s(0.35f * static_cast<float>(syllables) + 0.2f);
        for (int k = 0; k < syllables; ++k) {
            const float f1 = 400.0f + static_cast<float>(random.Below(500));
            const float f2 = 900.0f + static_cast<float>(random.Below(1400));
            Voice(s, 0.35f * static_cast<float>(k), 0.32f, 95.0f + static_cast<float>(random.Below(20)), -0.1f, f1, f2, 0.9f);
        }
        return s.out;
    }
    if (id >= 130) {
        // Fire, explosions and other effects.
        Synth s(0.6f);
        // The brightness cycles through 0.1 to 0.3 as id % 5 goes from 0 to 4.
        Noise_Burst(s, 0, 0.6f, 0.1f + 0.05f * static_cast<float>(id % 5), 0.9f, random);
        return s.out;
    }
    // Character voices: shouts glide down, pain cries glide up and break.
    const int speaker = id / 8;
    // Eight consecutive ids share a speaker: speaker 3 gets 130 + 159 = 289 Hz, speaker 4 gets 130
    // + 32 = 162 Hz.
    const float pitch = 130.0f + static_cast<float>((speaker * 53) % 180);
    const bool cry = id % 3 == 1;
    Synth s(cry ? 0.45f : 0.35f);
    const float f1 = 500.0f + static_cast<float>(random.Below(400));
    const float f2 = 1100.0f + static_cast<float>(random.Below(900));
    // Ending 0.02 s early lets the 60 ms release finish inside the buffer.
    Voice(s, 0.0f, s.Length() - 0.02f, pitch * (cry ? 1.3f : 1.0f), cry ? 0.4f : -0.3f, f1, f2, 1.0f);
    return s.out;
}

}  // namespace

Bytes Wav_File(const std::vector<float>& samples) {
    Bytes out;
    // Two bytes per 16-bit mono sample; the 36 added below is the rest of the 44-byte header after
    // the first 8.
    const auto data_size = static_cast<std::int32_t>(samples.size() * 2);
    for (char c : std::string("RIFF")) out.U8(static_cast<std::uint8_t>(c));
    out.I32(36 + data_size);
    for (char c : std::string("WAVEfmt ")) out.U8(static_cast<std::uint8_t>(c));
    out.I32(16);
    out.I16(1);                 // PCM
    out.I16(1);                 // mono
    out.I32(audio_rate);
    out.I32(audio_rate * 2);    // byte rate
    out.I16(2);                 // block alignment
    out.I16(16);                // bits per sample
    for (char c : std::string("data")) out.U8(static_cast<std::uint8_t>(c));
    out.I32(data_size);
    // Normalised so every effect plays at a similar loudness.
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // The loudest sample becomes 0.7, or 22400 after the 32000 scaling. An all-zero buffer gets
    // gain 0 and stays silent.
    const float gain = peak > 0.0f ? 0.7f / peak : 0.0f;
    for (float v : samples) out.I16(static_cast<int>(std::lround(std::clamp(v * gain, -1.0f, 1.0f) * 32000.0f)));
    return out;
}

void Write_Sound_Effects(Pack& pack) {
    for (int id = 0; id < sound_effect_count; ++id) {
        char name[16];
        // Ids below 100 use one name format and the rest another; snprintf cuts any name at 15
        // characters.
        std::snprintf(name, sizeof name, id < 100 ? sound_file_format_low : sound_file_format_high, id);
        pack.Write(name, Wav_File(Effect(id)));
    }
}
