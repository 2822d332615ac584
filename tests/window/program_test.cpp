// The real programs in a real X window (run under Xvfb).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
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
    EXPECT_EQ(game.Stdout(), "Preload FX3 Error \n") << game.Stderr();
    fs::remove_all(empty);
}

TEST(Program, NoDisplayEndsWithTheWindowMessageAndStatusOne) {
    Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, CONTENT_DIR, {"DISPLAY=:4711"});
    EXPECT_EQ(game.Wait(10000), 1);
    EXPECT_EQ(game.Stdout(), "Error opening a window.\n");
}

// A virtual X server of the test's own, started without -noreset as a plain
// run on a fresh machine would be: it resets whenever its last client leaves.
class Fresh_Server {
public:
    Fresh_Server() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // The server writes its display number once it takes connections.
        // The server writes its display number and a line end once it takes
        // connections; the pieces may arrive apart.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty() && c == '\n') display = ":" + number;
    }
    ~Fresh_Server() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    Fresh_Server(const Fresh_Server&) = delete;
    Fresh_Server& operator=(const Fresh_Server&) = delete;

    pid_t pid = -1;
    std::string display;
};

bool Still_Running(const Child_Process& game) { return waitpid(game.pid, nullptr, WNOHANG) == 0; }

TEST(Program, StartsEveryTimeOnAFreshServerThatResetsWhenItsLastClientLeaves) {
    // A start that lets go of the display before the window exists loses the
    // server to its reset: about one start in five used to fail this way.
    for (int start = 0; start < 8; ++start) {
        Fresh_Server server;
        ASSERT_FALSE(server.display.empty()) << "no Xvfb";
        const std::string display = "DISPLAY=" + server.display;
        Child_Process game = Child_Process::Start(BRAWLER_WINDOWED, CONTENT_DIR, {display});
        // Nothing else may connect before the game has: our own client leaving
        // would reset the server too.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(Still_Running(game)) << "start " << start << " status " << game.Wait(100)
                                         << " out: " << game.Stdout() << " err: " << game.Stderr() << " on " << server.display;
        const std::string window =
            Shell_Output(display + " xdotool search --sync --onlyvisible --name '^Steel_Quarrels$' | head -n 1");
        ASSERT_FALSE(window.empty()) << "start " << start;
        Shell_Output(display + " xdotool windowfocus --sync " + window + " keydown Escape sleep 0.3 keyup Escape");
        EXPECT_EQ(game.Wait(10000), 0) << "start " << start;
        EXPECT_EQ(game.Stdout(), "") << "start " << start;
    }
}

TEST(Program, TheTerminalShowsNothingFromTheSoundLibrariesWithOrWithoutADevice) {
    // No sound device on any machine: the output asks for a card that is not
    // there. The library's silent output stands in for a card that works,
    // whose closing at exit must not complain either.
    const fs::path no_card = fs::temp_directory_path() / ("brawler_no_card_" + std::to_string(::getpid()) + ".conf");
    std::ofstream(no_card) << "[general]\ndrivers = alsa\n[alsa]\ndevice = hw:CARD=Absent\n";
    const std::string no_device = "ALSOFT_CONF=" + no_card.string();
    struct Run {
        const char* program;
        const char* environment;
    };
    const std::array<Run, 3> runs = {{
        {BRAWLER_WINDOWED, no_device.c_str()},
        {BRAWLER, no_device.c_str()},
        {BRAWLER_WINDOWED, "ALSOFT_DRIVERS=null"},
    }};
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.program) + " " + run.environment);
        Child_Process game = Child_Process::Start(run.program, CONTENT_DIR, {run.environment});
        const std::string window = Wait_For_Window("Steel_Quarrels", 10000);
        // A visible window means start-up, the sound output included, is done.
        ASSERT_FALSE(window.empty()) << "status " << game.Wait(100) << " out: " << game.Stdout();
        Press_Key(window, "Escape");
        EXPECT_EQ(game.Wait(10000), 0);
        EXPECT_EQ(game.Stdout(), "");
        EXPECT_EQ(game.Stderr(), "");
    }
    fs::remove(no_card);
}

}  // namespace
