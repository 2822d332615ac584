// The real programs in a real X window (run under Xvfb).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/window/child_process.h"

namespace {

namespace fs = std::filesystem;

int Geometry_Value(const std::string& window, const std::string& key) {
    const std::string text = Shell_Output("xdotool getwindowgeometry --shell " + window + " | grep '^" + key + "='");
    return text.empty() ? -1 : std::stoi(text.substr(key.size() + 1));
}

// Holds a key long enough for a polled frame to see it.
void Press_Key(const std::string& window, const std::string& key) {
    Shell_Output("xdotool windowfocus --sync " + window + " 2>/dev/null");
    Shell_Output("xdotool keydown " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Shell_Output("xdotool keyup " + key);
}

TEST(Program, WindowedBuildOpensItsWindowAndEscapeExitsCleanly) {
    Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, CONTENT_DIR);
    const std::string window = Wait_For_Window("Steel_Quarrels", 10000);
    ASSERT_FALSE(window.empty()) << "status " << game.Wait(100) << " out: " << game.Stdout() << " err: " << game.Stderr()
                                 << " any: " << Shell_Output("xdotool search --name Steel");
    EXPECT_EQ(Shell_Output("xdotool getwindowname " + window), "Steel_Quarrels");
    EXPECT_EQ(Geometry_Value(window, "WIDTH"), 512);
    EXPECT_EQ(Geometry_Value(window, "HEIGHT"), 384);
    Press_Key(window, "Escape");
    EXPECT_EQ(game.Wait(10000), 0) << game.Stderr();
}

TEST(Program, FullScreenBuildCoversTheScreen) {
    Child_Process game = Child_Process::Start(BRAWLER, CONTENT_DIR);
    const std::string window = Wait_For_Window("Steel_Quarrels", 10000);
    ASSERT_FALSE(window.empty()) << "status " << game.Wait(100) << " out: " << game.Stdout() << " err: " << game.Stderr()
                                 << " any: " << Shell_Output("xdotool search --name Steel");
    const std::string screen = Shell_Output("xdotool getdisplaygeometry");
    const int width = std::stoi(screen.substr(0, screen.find(' ')));
    const int height = std::stoi(screen.substr(screen.find(' ') + 1));
    bool covered = false;
    for (int i = 0; i < 100 && !covered; ++i) {
        covered = Geometry_Value(window, "WIDTH") == width && Geometry_Value(window, "HEIGHT") == height;
        if (!covered) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(covered) << "screen " << screen;
    Press_Key(window, "Escape");
    EXPECT_EQ(game.Wait(10000), 0) << game.Stderr();
}

TEST(Program, MissingPreloadMotionEndsWithStatusOne) {
    const fs::path empty = fs::temp_directory_path() / ("brawler_empty_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, empty.string());
    EXPECT_EQ(game.Wait(10000), 1);
    EXPECT_EQ(game.Stdout(), "Preload FX3 Error ") << game.Stderr();
    fs::remove_all(empty);
}

TEST(Program, NoDisplayEndsWithTheWindowMessageAndStatusOne) {
    Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, CONTENT_DIR, {"DISPLAY=:4711"});
    EXPECT_EQ(game.Wait(10000), 1);
    EXPECT_EQ(game.Stdout(), "Error opening a window.\n");
}

}  // namespace
