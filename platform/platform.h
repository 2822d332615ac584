// Platform layer: the operating system only. Frame pacing, the raw reads of
// keys and joysticks into the input records, sound effects, CD music, the
// options file and the ways the process ends. Nothing here knows the game's
// modes, screens or fighters.
//
// Everything the game needs from the operating system (held keys, joysticks,
// the millisecond clock, sound, CD audio, debugger output, process exit)
// goes through `platform_seams`, so tests can replace any of it. Only files
// under platform/ include X11, joystick or audio headers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

// ---------------------------------------------------------------------------
// Build constants. `windowed_build` is defined by each program (0 full-screen,
// 1 windowed); the rest are the same in both.
extern const int windowed_build;
inline constexpr int free_play = 1;
inline constexpr int cd_music_enabled = 1;

// ---------------------------------------------------------------------------
// Operating-system seams.
struct Joystick_Reading {
    std::uint32_t x = 32767;  // 0..65535, centre 32767
    std::uint32_t y = 32767;
    std::uint32_t buttons = 0;  // bit 0 = button 1 .. bit 3 = button 4
};

// The sample format of a PCM WAV file (see Parse_Wav_Header).
struct Wav_Format {
    int channels = 0;         // 1 or 2
    int sample_rate = 0;      // samples per second
    int bits_per_sample = 0;  // 8 or 16
    int block_align = 0;      // bytes per sample frame
    std::uint32_t data_size = 0;  // bytes of sample data after the header
};

struct Platform_Seams {
    std::uint32_t (*tick_ms)();                 // monotonic milliseconds
    void (*wait_ms)(std::uint32_t ms);          // sleeps about that long
    void (*debug_output)(const char* text);     // the debugger stream
    void (*exit_process)(int status);           // ends the process
    bool (*key_held)(int virtual_key);          // the key is down now, in the game's window
    bool (*joystick_read)(int index, Joystick_Reading* out);  // false: no pad
    bool (*display_available)();                // an X display can be opened

    // Sound output. A voice is one playable copy of an effect's samples.
    bool (*audio_open)();                       // false: no device, the game stays silent
    void (*audio_close)();                      // balances one successful audio_open
    int (*voice_create)(const Wav_Format& format, const std::uint8_t* samples);  // 0: none
    void (*voice_release)(int voice);
    bool (*voice_playing)(int voice);
    bool (*voice_play)(int voice, int pan, bool loop);  // pan in hundredths of a decibel
    bool (*voice_stop)(int voice);              // stops and rewinds to the start
    bool (*voice_set_volume)(int voice, int volume);  // hundredths of a decibel, 0 = full

    // The CD drive: audio tracks by number, each played once to its end.
    int (*cd_read_tracks)(std::array<std::uint16_t, 101>* seconds);  // track count; seconds[1..count]
    bool (*cd_open)();
    void (*cd_close)();
    int (*cd_play)(int track);                  // 0 when the track started, else an error number
    void (*cd_stop)();
    bool (*cd_playing)();
};

extern Platform_Seams platform_seams;
// The real implementations, for tests that swap a seam and want it back.
Platform_Seams Real_Platform_Seams();
// Each real service fills its own seams (system.cpp bundles them).
void Fill_Real_Keyboard_Seams(Platform_Seams* seams);
void Fill_Real_Joystick_Seams(Platform_Seams* seams);
void Fill_Real_Audio_Seams(Platform_Seams* seams);

// Ends the process through the exit seam.
[[noreturn]] void End_Process(int status);
// The player's way out: stops the music and ends the process with status 0,
// leaving the options file as it was.
[[noreturn]] void Exit_Game();
// ESC held ends the game. Every frame that can show a picture calls this:
// the main loop once a frame, and the screens that run many frames within
// one (the versus screen), so a tap of ESC is never missed.
void Exit_If_Escape_Held();
// Writes a fatal three-digit code to the debugger output and ends the process
// with the code's number as its status.
[[noreturn]] void Fatal_Exit(const char* code);
// The same, with a line of text on the standard output after the code (the
// screens whose pictures are missing say which set failed).
[[noreturn]] void Fatal_Exit_With_Message(const char* code, const char* message);
void Debug_Output(const char* text);

// Virtual-key codes the game polls (the numbering its key tables are written in).
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
// Letters use their capital ASCII code ('A' = 0x41 ...).

// ---------------------------------------------------------------------------
// Display mode. This platform never switches the display: the full-screen
// build covers the screen with its window and letterboxes the 4:3 picture.
struct Display_Mode {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;
};
// Reads the current mode of the default screen; 0 when there is no display.
int Read_Current_Display_Mode(Display_Mode* mode);

// ---------------------------------------------------------------------------
// The game window, as the operating system knows it.
extern int game_window;
// The window system's id of the game window (0 while unknown); keys count
// only while it has the keyboard focus.
extern unsigned long game_native_window;
// The empty routine called before every fatal exit and by Exit_Game.
void Before_Exit_Hook();

// ---------------------------------------------------------------------------
// Frame pacing.
extern int frames_per_second;
extern int frame_period_ms;
extern int pace_balance;
extern int last_tick;
extern int pace_now;
int Get_Ticks();
// Restarts the schedule; a rate of 0 or below is refused.
void Set_Frame_Rate(int fps);
// Paced screens: 1 to draw this frame, 0 to update without drawing.
int Pace_Frame();
// Screens that draw every frame (title, select, options, staff roll, the
// versus intro) call this once per frame after their swap: it waits out the
// rest of the frame's period at the current rate and never asks for a skip.
void Pace_Unpaced_Screen();
// Set by both pacers; Idle_Frame clears it and paces a frame that ended
// without it (at the unpaced screens' terms), so no mode can spin.
extern bool frame_paced;

// ---------------------------------------------------------------------------
// Player input.
struct Player_Input {
    std::int16_t left_held, right_held, up_held, down_held;
    std::array<std::int16_t, 4> button_held;
    std::int16_t left_run_count, left_tap_count;
    std::int16_t right_run_count, right_tap_count;
    std::int16_t up_tap_count, down_tap_count;
    std::array<std::int16_t, 4> button_pressed;
    std::int16_t start_held, start_pressed;
    std::array<std::int16_t, 8> key_code;
    std::array<std::int16_t, 2> extra_held;
    std::array<std::int16_t, 2> extra_key_code;
    std::array<std::int16_t, 2> extra_pressed;
};
static_assert(sizeof(Player_Input) == 34 * 2);

extern std::array<Player_Input, 2> player_input;
// Logical button i keeps its pressed flag in this slot of button_pressed.
inline constexpr std::array<std::size_t, 4> pressed_slot{0, 2, 1, 3};

inline constexpr int input_device_keyboard_only = 998;
inline constexpr int input_device_none = 999;
struct Input_Source {
    int device;  // joystick number, or one of the two values above
    std::int16_t left_was_held, right_was_held, up_was_held, down_was_held;
    std::array<std::int16_t, 4> button_was_held;  // logical buttons 0, 2, 1, 3
    std::int16_t start_was_held;
    std::int16_t spare;
};
extern std::array<Input_Source, 2> input_source;
extern std::array<std::uint16_t, 2> raw_pad;
inline constexpr std::uint16_t start_mask = 0x800;
// Tap and run counters count down to this floor and stay there.
inline constexpr std::int16_t input_counter_floor = -100;

void Init_Input();
// The raw read of one side's keys and pad into its input record.
void Read_Player_Input(int player);
// The read of one frame: a side with no input device keeps what its record
// holds (Read_No_Device), any other reads its keys and pad. True when a
// device was read.
bool Read_Input_Of(int player);
// A screen's read: the record cleared first, then read as above.
bool Read_Screen_Input(int player);
// Releases every direction and button of the record (the key codes stay).
void Clear_Player_Input(int player);
void Read_No_Device(int player);

// ---------------------------------------------------------------------------
// Sound effects.
class Sound_Device {
public:
    Sound_Device();
    ~Sound_Device();
    Sound_Device(const Sound_Device&) = delete;
    Sound_Device& operator=(const Sound_Device&) = delete;
    void Sound_Device_Release();
    int Sound_Device_Create(int window);
    int Sound_Device_Get_Caps();

    bool output_open = false;  // the audio output is ours to play on
};

class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    void Sound_Release();
    int Sound_Create_Buffer(const Wav_Format& format, const std::uint8_t* samples);
    int Sound_Fill_Buffer(std::FILE* file, const Wav_Format& format, long offset);
    int Sound_Pick_Voice();  // the voice to play, 0 when none
    int Sound_Load_Wav();
    int Sound_Init(Sound_Device* device, const char* file_name, int voice_count);
    int Sound_Play(int pan, int flags);
    int Sound_Stop();
    void Sound_Set_Volume(int volume);

    static constexpr int max_voices = 1;
    int voice_count = 0;
    int next_voice = 0;
    const char* file_name = nullptr;
    Sound_Device* device = nullptr;
    std::array<int, max_voices> voices{};  // voice ids of the audio seams, 0 = none
};

inline constexpr int sound_slot_count = 200;
extern std::array<Sound, sound_slot_count> sounds;
extern Sound_Device* sound_device;

// Checks the canonical 44-byte header of a PCM WAV file against the file's
// real size: PCM with 1 or 2 channels, 8 or 16 bits, a sane rate, and sample
// data that fits the file in whole frames. False when anything is off.
inline constexpr std::size_t wav_header_size = 44;
bool Parse_Wav_Header(std::span<const std::uint8_t> header, std::uint64_t file_size, Wav_Format* format);
// The same over a whole file's bytes; `samples` gets the sample data.
bool Parse_Wav(std::span<const std::uint8_t> file, Wav_Format* format, std::span<const std::uint8_t>* samples);

int Sound_Startup();
void Sound_Shutdown();

// ---------------------------------------------------------------------------
// Music (CD-audio tracks by number).
class Cd_Audio {
public:
    Cd_Audio();
    ~Cd_Audio();
    Cd_Audio(const Cd_Audio&) = delete;
    Cd_Audio& operator=(const Cd_Audio&) = delete;
    int Cd_Read_Track_Table();
    int Cd_Get_Track_Length(int track);
    int Cd_Set_Track_Length(int track, int seconds);
    int Cd_Total_Length();
    void Cd_Open(int window);
    void Cd_Close();
    int Cd_Play_Track(int track);
    void Cd_Stop();
    int Cd_Is_Playing();

    static constexpr int max_tracks = 100;
    std::int16_t track_count = 0;
    std::array<std::uint16_t, max_tracks + 1> track_length{};  // seconds, by track number
    int notify_window = 0;
    int open_flag = 0;
    int playing = 0;  // a play was started and has not been seen to end
};
extern Cd_Audio cd_audio;
extern std::uint16_t cd_track;
void Play_Cd_Track(int track);
void Play_Cd_Track_2(int track);
void Stop_Cd_Music();
void Stop_Music_For_Exit();

// ---------------------------------------------------------------------------
// Options ("OPTION.CFG").
extern int game_level;
extern int game_time;
extern int damage_level;
extern int rounds_to_win;
extern int special_roster;
extern int sound_on;
extern int coins_per_credit;
extern int game_fps;
extern std::array<std::array<std::uint16_t, 4>, 2> button_masks;

inline constexpr std::uint8_t option_version = 13;
inline constexpr std::size_t option_file_size = 26;
struct Option_Values {
    int game_level = 2;
    int game_time = 6000;
    int damage_level = 2;
    int rounds_to_win = 2;
    int special_roster = 0;
    int sound_on = 1;
    int coins_per_credit = 1;
    int game_fps = 65;
    std::array<std::array<std::uint16_t, 4>, 2> button_masks{{{0x10, 0x20, 0x40, 0x80}, {0x10, 0x20, 0x40, 0x80}}};
};
using Option_Image = std::array<std::uint8_t, option_file_size>;
extern Option_Image option_image;

// The option globals as one record, and back.
Option_Values Current_Options();
void Apply_Options(const Option_Values& values);
Option_Image Pack_Option_Image(const Option_Values& values);
// Reads an image of "OPTION.CFG". False (and `values` untouched) unless it is
// a whole image of this version; a field outside the range the options screen
// can produce keeps its default, and so does a button row that is not a
// permutation of the four button bits. A round time or frame rate between the
// screen's steps is taken at the nearest step.
bool Unpack_Option_Image(std::span<const std::uint8_t> image, Option_Values* values);

void Load_Options();
// 1 when the settings reached the file; a failure leaves the old file whole.
int Save_Options();
int Save_Option_File(const std::uint8_t* buffer, std::size_t size);
int Load_Option_File(std::uint8_t* buffer, std::size_t size);
