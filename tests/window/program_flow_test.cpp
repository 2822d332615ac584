// The real program driven by keys, as a player would: from start-up to the
// title, to character select and through the versus screen into a fight.
// The window is read with the test's own X connection; the screens it went
// through are kept under the build directory (test_artifacts/) to look at.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <functional>
#include <string>
#include <thread>

#include "tests/window/child_process.h"
#include "tests/window/graphics_window.h"
#include "tests/window/picture_file.h"

namespace {

using graphics_window::Rgb;
using picture_file::Frame;
using Clock = std::chrono::steady_clock;

constexpr int width = 512;
constexpr int height = 384;

// What the screens of the generated content look like, told apart by their
// colours: the title's gold, select's blue, the versus screen's purple, and
// the fight's two green life gauges at the top.
struct Colour_Means {
    double r = 0, g = 0, b = 0;
};
Colour_Means Means(const Frame& frame) {
    Colour_Means m;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = frame.At(x, y);
            m.r += c.r, m.g += c.g, m.b += c.b;
        }
    }
    const double n = width * height;
    return {m.r / n, m.g / n, m.b / n};
}
bool Is_Title(const Frame& f) {
    const Colour_Means m = Means(f);
    return m.r > 2.5 * m.b && m.g > 2.0 * m.b && m.r > 60;
}
bool Is_Select(const Frame& f) {
    const Colour_Means m = Means(f);
    return m.b > m.r + 30 && m.b > m.g + 20;
}
bool Is_Versus(const Frame& f) {
    const Colour_Means m = Means(f);
    return m.b > m.g + 25 && m.r > m.g + 15;
}
// Gauge-green pixels in the band of each life gauge.
int Gauge_Pixels(const Frame& f, int left) {
    int n = 0;
    for (int y = 30; y < 42; ++y) {
        for (int x = left; x < left + 190; ++x) {
            const Rgb c = f.At(x, y);
            n += c.g > 160 && c.r < 120 && c.b < 120 ? 1 : 0;
        }
    }
    return n;
}
bool Is_Fight(const Frame& f) { return Gauge_Pixels(f, 15) > 1000 && Gauge_Pixels(f, 300) > 1000; }

class Program_Flow : public ::testing::Test {
protected:
    Display* display = nullptr;
    Child_Process game;
    std::string window;

    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (game.pid > 0) {
            Press_Key("Escape");
            EXPECT_EQ(game.Wait(10000), 0) << game.Stderr();
        }
        if (display != nullptr) XCloseDisplay(display);
    }

    // The window as shown now, rows bottom first as picture_file keeps them.
    Frame Screen() {
        Frame frame;
        XImage* image = XGetImage(display, std::stoul(window), 0, 0, width, height, AllPlanes, ZPixmap);
        if (image == nullptr) return frame;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + static_cast<std::size_t>(x)) * 4;
                frame.rgba[i] = static_cast<std::uint8_t>(pixel >> 16);
                frame.rgba[i + 1] = static_cast<std::uint8_t>(pixel >> 8);
                frame.rgba[i + 2] = static_cast<std::uint8_t>(pixel);
                frame.rgba[i + 3] = 255;
            }
        }
        XDestroyImage(image);
        return frame;
    }

    void Key(const char* action, const std::string& key) {
        Shell_Output("xdotool " + std::string(action) + " " + key);
    }
    void Press_Key(const std::string& key) {
        Shell_Output("xdotool windowfocus --sync " + window + " 2>/dev/null");
        Key("keydown", key);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Key("keyup", key);
    }

    // Reads the window until `wanted` holds; the last frame read comes back in `frame`.
    bool Wait_For(const std::function<bool(const Frame&)>& wanted, int timeout_ms, Frame& frame) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (Clock::now() < deadline) {
            frame = Screen();
            if (wanted(frame)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    static std::string Save(const Frame& frame, const char* name) {
        const auto path = picture_file::Artifact_Path(name);
        picture_file::Write_Png(path, width, height, frame.rgba);
        return path.string();
    }
};

TEST_F(Program_Flow, FromStartUpACoinStartAndAChoiceLeadThroughTheVersusScreenIntoTheFight) {
    game = Child_Process::Start(BRAWLER_WINDOWED, CONTENT_DIR);
    window = Wait_For_Window("Steel_Quarrels", 10000);
    ASSERT_FALSE(window.empty()) << "status " << game.Wait(100) << " out: " << game.Stdout();
    Frame frame;

    // A coin during the start-up notices goes to the title.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Press_Key("F1");
    const bool title = Wait_For(Is_Title, 5000, frame);
    const std::string title_picture = Save(frame, "program_title.png");
    ASSERT_TRUE(title) << "see " << title_picture;

    // Player 1's start (its fourth button) begins a game on character select.
    Press_Key("a");
    const bool select = Wait_For(Is_Select, 5000, frame);
    const std::string select_picture = Save(frame, "program_select.png");
    ASSERT_TRUE(select) << "see " << select_picture;

    // A button decides; the versus screen is shown for about a third of a
    // second, so the window is read without pause from the press on.
    Shell_Output("xdotool windowfocus --sync " + window + " 2>/dev/null");
    Key("keydown", "Tab");
    const auto released_at = Clock::now() + std::chrono::milliseconds(150);
    bool released = false;
    bool versus = false;
    bool fight = false;
    Frame versus_frame;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!fight && Clock::now() < deadline) {
        if (!released && Clock::now() > released_at) {
            Key("keyup", "Tab");
            released = true;
        }
        frame = Screen();
        // The last versus picture read is the finished one, after its slides.
        if (Is_Versus(frame)) {
            versus = true;
            versus_frame = frame;
        }
        fight = Is_Fight(frame);
    }
    if (!released) Key("keyup", "Tab");
    const std::string versus_picture = Save(versus ? versus_frame : frame, "program_versus.png");
    EXPECT_TRUE(versus) << "see " << versus_picture;
    const std::string fight_picture = Save(frame, "program_fight.png");
    EXPECT_TRUE(fight) << "see " << fight_picture;
    RecordProperty("pictures", title_picture + " " + select_picture + " " + versus_picture + " " + fight_picture);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Read_Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options as a player sets them: F2, one step right on the first row
// (the CPU strength), up to the exit row and a button. The file the screen
// saves is read by the next start, whose own save keeps the change.
TEST_F(Program_Flow, OptionsChangedAndLeftByTheExitRowAreReadByTheNextStart) {
    const fs::path scratch = fs::temp_directory_path() / ("program_options_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const fs::directory_entry& entry : fs::directory_iterator(CONTENT_DIR)) {
        if (entry.path().filename() != "OPTION.CFG") fs::create_symlink(entry.path(), scratch / entry.path().filename());
    }
    const fs::path option_file = scratch / "OPTION.CFG";
    const auto run = [&](bool change) {
        game = Child_Process::Start(BRAWLER_WINDOWED, scratch.string());
        window = Wait_For_Window("Steel_Quarrels", 10000);
        ASSERT_FALSE(window.empty()) << game.Stderr();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        fs::remove(option_file);
        Press_Key("F2");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (change) Press_Key("g");
        Press_Key("r");
        Press_Key("Tab");
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!fs::exists(option_file) && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Press_Key("Escape");
        EXPECT_EQ(game.Wait(10000), 0) << game.Stderr();
        game.pid = -1;
    };
    run(true);
    std::vector<std::uint8_t> saved = Read_Bytes(option_file);
    ASSERT_EQ(saved.size(), 26u);
    EXPECT_EQ(saved[1], 3) << "the CPU strength one step up from 2";
    run(false);
    saved = Read_Bytes(option_file);
    ASSERT_EQ(saved.size(), 26u);
    EXPECT_EQ(saved[1], 3) << "the second start read the saved options";
    fs::remove_all(scratch);
}

}  // namespace
