// The real windowed program on a pack with a file left out: a file the
// start-up or the opening needs ends the program with its code; a
// character's file is not touched until that character's match loads.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/window/child_process.h"

namespace {

namespace fs = std::filesystem;

// The generated pack without one file: links to every other file.
class Pack_Without_File {
public:
    explicit Pack_Without_File(const std::string& omitted)
        : path_(fs::temp_directory_path() / ("hostile_program_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        bool found = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(CONTENT_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == omitted) {
                found = true;
                continue;
            }
            fs::create_symlink(entry.path(), path_ / name);
        }
        EXPECT_TRUE(found) << omitted << " is no file of the pack";
    }
    ~Pack_Without_File() { fs::remove_all(path_); }
    Pack_Without_File(const Pack_Without_File&) = delete;
    Pack_Without_File& operator=(const Pack_Without_File&) = delete;
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

// True while the child runs; looks without collecting its status.
bool Still_Running(const Child_Process& game) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(game.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    return info.si_pid == 0;
}

void Sleep_Ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Holds a key long enough for a polled frame to see it.
void Press_Key(const std::string& window, const std::string& key) {
    Shell_Output("xdotool windowfocus --sync " + window + " 2>/dev/null");
    Shell_Output("xdotool keydown " + key);
    Sleep_Ms(300);
    Shell_Output("xdotool keyup " + key);
}

// Coin, start, then the first player's cursor `rights` steps to the right
// and a punch to decide: the match of that character loads.
void Choose_Character(const std::string& window, int rights) {
    Press_Key(window, "F1");
    Sleep_Ms(700);
    Press_Key(window, "a");
    Sleep_Ms(1500);
    for (int i = 0; i < rights; ++i) {
        Press_Key(window, "g");
        Sleep_Ms(300);
    }
    Press_Key(window, "Tab");
}

TEST(Hostile_Program, AMissingStartUpFileEndsWithItsCode) {
    struct Case {
        const char* omitted;
        int status;
        const char* printed;
    };
    const Case cases[] = {
        {"PRELOAD.FA", 1, "Preload FX3 Error \n"},
        // The opening is the first screen; its logo pictures are loaded at once.
        {"flogo.bmp", 51, "Demo Raster Error, file not found"},
    };
    for (const Case& c : cases) {
        Pack_Without_File pack(c.omitted);
        Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, pack.Path());
        EXPECT_EQ(game.Wait(15000), c.status) << c.omitted << " err: " << game.Stderr();
        EXPECT_NE(game.Stdout().find(c.printed), std::string::npos) << c.omitted << " out: " << game.Stdout();
    }
}

// Hana's model is loaded by her match only: the opening, the title and the
// select screen run without it, and her match load ends with the model's code.
TEST(Hostile_Program, AMissingCharacterModelEndsTheGameAtThatCharactersMatch) {
    Pack_Without_File pack("hana.3dm");
    Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, pack.Path());
    const std::string window = Wait_For_Window("Steel_Quarrels", 10000);
    ASSERT_FALSE(window.empty()) << "status " << game.Wait(100) << " out: " << game.Stdout();
    Sleep_Ms(1000);
    ASSERT_TRUE(Still_Running(game)) << "ended before the match: " << game.Wait(100) << game.Stdout();
    Choose_Character(window, 1);
    EXPECT_EQ(game.Wait(20000), 11) << " out: " << game.Stdout() << " err: " << game.Stderr();
    EXPECT_NE(game.Stdout().find("open error hana.3dm"), std::string::npos) << game.Stdout();
}

// A character's motion file missing is no reason to stop: the match loads,
// says which file it missed, and is fought with what the arrays hold.
TEST(Hostile_Program, AMissingCharacterMotionIsSurvivedThroughTheMatch) {
    Pack_Without_File pack("hana.fa");
    Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, pack.Path());
    const std::string window = Wait_For_Window("Steel_Quarrels", 10000);
    ASSERT_FALSE(window.empty()) << "status " << game.Wait(100) << " out: " << game.Stdout();
    Sleep_Ms(1000);
    Choose_Character(window, 1);
    // Time for the versus screen, the match load and some of the fight.
    Sleep_Ms(6000);
    ASSERT_TRUE(Still_Running(game)) << "ended: " << game.Wait(100) << game.Stdout() << game.Stderr();
    Press_Key(window, "Escape");
    EXPECT_EQ(game.Wait(10000), 0) << game.Stderr();
    // The output reaches its file at the exit.
    EXPECT_NE(game.Stdout().find("file open error hana.fa"), std::string::npos) << game.Stdout();
}

}  // namespace
