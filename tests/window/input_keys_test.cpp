// The real keyboard poll in a real window: keys sent through the X test
// extension (xdotool) reach the input record and the system keys, and count
// only while the game window has the keyboard focus.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/flow_state.h"
#include "fight/fight.h"
#include "game/game.h"
#include "graphics/gl_layer.h"
#include "platform/platform.h"
#include "tests/window/child_process.h"

namespace {

struct Exit_Attempt {
    int status;
};

// The leak checker of the sanitizer build, when it is linked in.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

// This process's own game window (the toolkit allows one start-up per process).
// The software GL driver keeps the window's buffers until the process ends and
// is unloaded before the leak check could name it, so they are not counted.
std::string Open_Game_Window() {
    static std::string id;
    if (!id.empty()) return id;
    if (__lsan_disable != nullptr) __lsan_disable();
    game_window = gl::create_window("STEELWIN", "Input_Test_Window", 0, 0, 512, 384, [] { std::abort(); });
    game_native_window = gl::native_window();
    gl::swap_buffers();
    if (__lsan_enable != nullptr) __lsan_enable();
    if (game_window == 0) return "";
    id = Wait_For_Window("Input_Test_Window", 10000);
    return id;
}

void Focus(const std::string& window) { Shell_Output("xdotool windowfocus --sync " + window + " 2>/dev/null"); }

// Reads both players until `done` holds or about two seconds have passed.
template <typename Done>
bool Read_Until(Done done) {
    for (int i = 0; i < 200; ++i) {
        Read_Player_Input(0);
        Read_Player_Input(1);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class Input_Keys : public ::testing::Test {
protected:
    std::string window;

    void SetUp() override {
        window = Open_Game_Window();
        ASSERT_FALSE(window.empty());
        player_input = {};
        input_source = {};
        Init_Input();
        input_source[0].device = input_device_keyboard_only;
        input_source[1].device = input_device_keyboard_only;
        game_mode = 6;  // a mode that only counts and polls
        Focus(window);
    }
};

TEST_F(Input_Keys, TheToolkitNamesTheGameWindow) {
    EXPECT_EQ(std::to_string(game_native_window), window);
}

TEST_F(Input_Keys, HeldKeysReachTheInputRecord) {
    struct Case {
        const char* key;
        int player;
        std::int16_t Player_Input::*field;
        std::size_t button;  // for button_held, else unused
    };
    const Case cases[] = {
        {"Caps_Lock", 0, nullptr, 2}, {"Tab", 0, nullptr, 0}, {"q", 0, nullptr, 1}, {"a", 0, nullptr, 3},
        {"d", 0, &Player_Input::left_held, 0}, {"g", 0, &Player_Input::right_held, 0},
        {"Up", 1, &Player_Input::up_held, 0}, {"Down", 1, &Player_Input::down_held, 0},
        {"j", 1, nullptr, 2}, {"k", 1, &Player_Input::start_held, 0},
    };
    for (const Case& c : cases) {
        const auto held = [&c] {
            const Player_Input& in = player_input[static_cast<std::size_t>(c.player)];
            return c.field != nullptr ? in.*c.field == 1 : in.button_held[c.button] == 1;
        };
        Shell_Output(std::string("xdotool keydown ") + c.key);
        EXPECT_TRUE(Read_Until(held)) << c.key;
        Shell_Output(std::string("xdotool keyup ") + c.key);
        EXPECT_TRUE(Read_Until([&] { return !held(); })) << c.key;
    }
    // Caps Lock was toggled on by the press; put it back.
    Shell_Output("xdotool key Caps_Lock");
}

TEST_F(Input_Keys, F1CountsACoin) {
    coins_inserted = 0;
    coin_latch = 0;
    Shell_Output("xdotool keydown F1");
    for (int i = 0; i < 200 && coins_inserted == 0; ++i) {
        Idle_Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < 5; ++i) Idle_Frame();
    Shell_Output("xdotool keyup F1");
    EXPECT_EQ(coins_inserted, 1);
}

TEST_F(Input_Keys, AWindowThatIsGoneWhenAskedAboutDoesNotEndTheGame) {
    // Another program may close the focused window between two questions of
    // the focus test; the window system then answers with an error. A window
    // id that names no window asks the same unanswerable question every read.
    const unsigned long own_window = game_native_window;
    game_native_window = 0x7ffffff0ul;
    Shell_Output("xdotool keydown d");
    const bool moved = Read_Until([] { return player_input[0].left_held == 1; });
    game_native_window = own_window;
    EXPECT_FALSE(moved);
    // The game is still here, and with its own window known again its keys count.
    EXPECT_TRUE(Read_Until([] { return player_input[0].left_held == 1; }));
    Shell_Output("xdotool keyup d");
}

TEST_F(Input_Keys, KeysTypedIntoAnotherWindowAreNotTheGames) {
    // Another program's window takes the focus; its ESC must not end us.
    Child_Process other = Child_Process::Start(BRAWLER_WINDOWED, CONTENT_DIR);
    const std::string other_window = Wait_For_Window("Steel_Quarrels", 10000);
    ASSERT_FALSE(other_window.empty()) << other.Stderr();
    Focus(other_window);
    platform_seams.exit_process = [](int status) { throw Exit_Attempt{status}; };

    Shell_Output("xdotool keydown d");
    bool moved = Read_Until([] { return player_input[0].left_held == 1; });
    Shell_Output("xdotool keyup d");
    EXPECT_FALSE(moved);

    Shell_Output("xdotool keydown Escape");
    bool exited = false;
    for (int i = 0; i < 20; ++i) {
        try {
            Idle_Frame();
        } catch (const Exit_Attempt&) {
            exited = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Shell_Output("xdotool keyup Escape");
    EXPECT_FALSE(exited);
    EXPECT_EQ(other.Wait(10000), 0) << "the focused program took the ESC";
    platform_seams = Real_Platform_Seams();

    // With the focus back, our own keys count again.
    Focus(window);
    Shell_Output("xdotool keydown d");
    EXPECT_TRUE(Read_Until([] { return player_input[0].left_held == 1; }));
    Shell_Output("xdotool keyup d");
}

}  // namespace
