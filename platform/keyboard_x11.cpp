// The held-key poll: X's whole-keyboard state on a connection of our own, so
// every key counts (Caps Lock and Tab too, which the toolkit's callbacks do
// not report), and only while the game window has the keyboard focus, so
// typing into another window neither moves a fighter nor quits the game.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <ctime>

#include "platform/platform.h"

unsigned long game_native_window = 0;

namespace {

Display* key_display = nullptr;
bool key_display_failed = false;
std::array<KeyCode, 256> key_codes{};  // X key code by virtual-key code, 0 = not on this keyboard

// One sample of the keyboard, shared by all the key tests of the same moment.
struct Key_Sample {
    long long taken_us = -1;
    bool focused = false;
    std::array<char, 32> keys{};
};
Key_Sample sample;

KeySym Keysym_Of(int virtual_key) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') return static_cast<KeySym>(XK_a + (virtual_key - 'A'));
    if (virtual_key >= '0' && virtual_key <= '9') return static_cast<KeySym>(XK_0 + (virtual_key - '0'));
    switch (virtual_key) {
        case VK_TAB: return XK_Tab;
        case VK_CAPITAL: return XK_Caps_Lock;
        case VK_ESCAPE: return XK_Escape;
        case VK_LEFT: return XK_Left;
        case VK_UP: return XK_Up;
        case VK_RIGHT: return XK_Right;
        case VK_DOWN: return XK_Down;
        case VK_F1: return XK_F1;
        case VK_F2: return XK_F2;
        default: return NoSymbol;
    }
}

XErrorHandler previous_error_handler = nullptr;

// Another program may close a window between two of our questions about it
// (the focus test walks windows that are not ours); the answer is then an
// error, which on this connection only means "not our window". Errors of
// every other connection go on to the handler that was there before.
int Forgive_Key_Display_Errors(Display* display, XErrorEvent* error) {
    if (display == key_display) return 0;
    return previous_error_handler != nullptr ? previous_error_handler(display, error) : 0;
}

bool Open_Key_Display() {
    if (key_display != nullptr) return true;
    if (key_display_failed) return false;
    key_display = XOpenDisplay(nullptr);
    if (key_display == nullptr) {
        key_display_failed = true;
        return false;
    }
    previous_error_handler = XSetErrorHandler(Forgive_Key_Display_Errors);
    for (int vk = 0; vk < 256; ++vk) {
        const KeySym sym = Keysym_Of(vk);
        key_codes[static_cast<std::size_t>(vk)] = sym == NoSymbol ? 0 : XKeysymToKeycode(key_display, sym);
    }
    return true;
}

long long Now_Us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

Window Parent_Of(Window window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(key_display, window, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    return parent == root ? 0 : parent;
}

// True when `inner` is `outer` or lies inside it (below the root).
bool Is_Within(Window inner, Window outer) {
    for (int depth = 0; inner != 0 && depth < 32; ++depth) {
        if (inner == outer) return true;
        inner = Parent_Of(inner);
    }
    return false;
}

bool Game_Window_Has_Focus() {
    // Before the window is known (or where the toolkit cannot tell us) the
    // keyboard counts as ours, as it did before any window existed.
    if (game_native_window == 0) return true;
    const Window game = game_native_window;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(key_display, &focus, &revert);
    if (focus == game) return true;
    if (focus == None) return false;
    if (focus == PointerRoot || focus == DefaultRootWindow(key_display)) {
        // Keys go to the window under the pointer.
        Window root = 0;
        Window child = 0;
        int root_x = 0, root_y = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer(key_display, DefaultRootWindow(key_display), &root, &child, &root_x, &root_y, &x, &y, &mask);
        if (child == 0) return false;
        focus = child;
    }
    // The focus may sit on the window manager's frame around our window, or
    // on a window inside ours.
    return Is_Within(game, focus) || Is_Within(focus, game);
}

bool Real_Key_Held(int virtual_key) {
    if (virtual_key < 0 || virtual_key > 255 || !Open_Key_Display()) return false;
    const KeyCode code = key_codes[static_cast<std::size_t>(virtual_key)];
    if (code == 0) return false;
    // A read asks for a dozen keys at once; one sample serves them all.
    const long long now = Now_Us();
    if (sample.taken_us < 0 || now - sample.taken_us > 1000) {
        sample.taken_us = now;
        sample.focused = Game_Window_Has_Focus();
        if (sample.focused) XQueryKeymap(key_display, sample.keys.data());
    }
    if (!sample.focused) return false;
    return (static_cast<unsigned char>(sample.keys[code / 8]) >> (code % 8) & 1u) != 0;
}

}  // namespace

void Fill_Real_Keyboard_Seams(Platform_Seams* seams) { seams->key_held = Real_Key_Held; }
