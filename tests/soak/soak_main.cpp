// A long headless run of the whole game: the real start-up, then the real
// per-frame routine stepped frame after frame under the fake platform and the
// recording GL backend, driven by a seeded script of key presses. The CPU
// plays every side, people only put in coins, press start, join, visit the
// options and decide at the select and continue screens. Every frame the
// fight and flow invariants are checked and the state hashed; the run ends
// with a summary. The same seed gives the same run, frame for frame.
//
//   soak [--frames N] [--seed S] [--hashes FILE] [--content DIR] [--quiet]
//
// Exit status: 0 when every invariant held, 1 when one broke, 2 on a usage
// or set-up error, the game's own status when it ended the process.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "ai/cpu_internal.h"
#include "assets/assets.h"
#include "core/flow_state.h"
#include "core/test_hooks.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_recording.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "tests/soak/soak_checks.h"
#include "tests/soak/soak_script.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fight_state_hash.h"

namespace fs = std::filesystem;

namespace {

struct Run_Options {
    long frames = 1000000;
    std::uint64_t seed = 1;
    std::string hashes_file;
    fs::path content = CONTENT_DIR;
    bool quiet = false;
};

bool Parse(int argc, char** argv, Run_Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--frames" && has_value) {
            options.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && has_value) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--hashes" && has_value) {
            options.hashes_file = argv[++i];
        } else if (arg == "--content" && has_value) {
            options.content = argv[++i];
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            return false;
        }
    }
    return options.frames > 0;
}

// The pack seen through a scratch directory of links, so the options file
// the options screen saves lands there and every run starts from the
// defaults, whatever an earlier run saved.
class Scratch_Pack {
public:
    explicit Scratch_Pack(const fs::path& pack)
        : path_(fs::temp_directory_path() / ("soak_pack_" + std::to_string(::getpid()))), old_(fs::current_path()) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
            const std::string name = entry.path().filename().string();
            if (name == "OPTION.CFG") continue;
            fs::create_symlink(fs::absolute(entry.path()), path_ / name);
        }
        fs::current_path(path_);
    }
    ~Scratch_Pack() {
        fs::current_path(old_);
        fs::remove_all(path_);
    }
    Scratch_Pack(const Scratch_Pack&) = delete;
    Scratch_Pack& operator=(const Scratch_Pack&) = delete;

private:
    fs::path path_;
    fs::path old_;
};

// The real start-up. The recording backend's main loop returns at once, so
// start-up ends in Exit_Game, which the fake platform turns into a throw;
// only the music it stopped on the way out is undone by the first frames.
int Start_Game() {
    try {
        const int status = Game_Main();
        return status;
    } catch (const Exit_Requested& exit) {
        return exit.status;
    }
}

long Resident_Kilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The recording keeps deleted textures' pixels for the tests that ask about
// them; a long run lets them go so its memory reflects the game's own.
void Drop_Deleted_Textures() {
    auto& textures = gl::recording().textures;
    for (auto it = textures.begin(); it != textures.end();) {
        it = it->second.deleted ? textures.erase(it) : std::next(it);
    }
}

// The fake platform keeps every voice and track it started, for tests
// that ask; a long run forgets them.
void Forget_Records() {
    Drop_Deleted_Textures();
    fake_platform().played_voices.clear();
    fake_platform().stopped_voices.clear();
    fake_platform().cd_plays.clear();
    fake_platform().debug_output.clear();
}

// Sounds are short: a voice started this frame has ended by the next, as
// far as the game can tell (the fake would play it for ever).
void End_Voices() {
    for (Fake_Platform::Voice& voice : fake_platform().voices) {
        if (!voice.loop) voice.playing = false;
    }
}

std::uint64_t Combine(std::uint64_t a, std::uint64_t b) {
    return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
}

}  // namespace

int main(int argc, char** argv) {
    Run_Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak [--frames N] [--seed S] [--hashes FILE] [--content DIR] [--quiet]\n");
        return 2;
    }
    if (!fs::is_directory(options.content)) {
        std::fprintf(stderr, "soak: no content pack at %s\n", options.content.c_str());
        return 2;
    }
    std::FILE* hashes = nullptr;
    if (!options.hashes_file.empty()) {
        hashes = std::fopen(options.hashes_file.c_str(), "w");
        if (hashes == nullptr) {
            std::fprintf(stderr, "soak: cannot write %s\n", options.hashes_file.c_str());
            return 2;
        }
    }

    Scratch_Pack pack(options.content);
    Install_Fake_Platform();
    const int startup_status = Start_Game();
    if (startup_status != 0 || game_mode != MODE_OPENING) {
        std::fprintf(stderr, "soak: start-up ended with status %d in mode %d\n%s", startup_status, game_mode,
                     fake_platform().debug_output.c_str());
        return 2;
    }
    test_hooks.cpu_plays_human_sides = 1;

    soak::Script script(options.seed);
    soak::Checker checker(options.seed, options.quiet);
    std::uint64_t final_hash = 14695981039346656037ull;
    std::vector<long> memory_by_tenth;
    int exit_status = -1;
    long frame = 0;
    const auto started = std::chrono::steady_clock::now();

    for (; frame < options.frames; ++frame) {
        const soak::Frame_Keys keys = script.Keys_For_Frame(frame);
        fake_platform().held_keys = keys.held;
        if (keys.end_music) fake_platform().cd_playing_track = 0;

        const soak::Before before = soak::Before::Take();
        exit_status = Step_Frame();
        if (exit_status != -1) {
            checker.Report(frame, "the game ended the process with status " + std::to_string(exit_status) + " " +
                                      fake_platform().debug_output);
            break;
        }
        End_Voices();
        checker.Check_Frame(frame, before, keys);

        const std::uint64_t hash = Combine(Fight_State_Hash(), Flow_State_Hash());
        final_hash = (final_hash ^ hash) * 1099511628211ull;
        if (hashes != nullptr) std::fprintf(hashes, "%016llx\n", static_cast<unsigned long long>(hash));

        if ((frame & 255) == 255) Forget_Records();
        if (options.frames >= 10 && (frame + 1) % (options.frames / 10) == 0) {
            memory_by_tenth.push_back(Resident_Kilobytes());
        }
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (hashes != nullptr) std::fclose(hashes);
    checker.Print_Summary(frame, seconds, script);
    std::printf("memory:     resident kB after each tenth of the run:");
    for (const long kb : memory_by_tenth) std::printf(" %ld", kb);
    std::printf("\n");
    std::printf("final hash: %016llx\n", static_cast<unsigned long long>(final_hash));
    std::fflush(stdout);
    Restore_Real_Platform();
    if (exit_status != -1) return exit_status == 0 ? 1 : exit_status;
    return checker.Broken() == 0 ? 0 : 1;
}
