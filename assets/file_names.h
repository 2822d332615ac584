// Every file name the game can open, in one place. The content generator
// reads these same tables, so no name is spelled twice.
#pragma once

// Sound effects: ids 0..99 are "%02d.wav", ids 100..177 "%d.wav".
inline constexpr const char* sound_file_format_low = "%02d.wav";
inline constexpr const char* sound_file_format_high = "%d.wav";
inline constexpr int sound_effect_count = 178;

// Music: one file per CD-audio track number (there is no disc drive).
inline constexpr const char* music_track_file_format = "TRACK%02d.WAV";

inline constexpr const char* option_file_name = "OPTION.CFG";
inline constexpr const char* preload_motion_file_name = "PRELOAD.FA";
inline constexpr const char* preload_table_file_name = "PRELOAD.TBL";
inline constexpr const char* opening_camera_eye_file_name = "OPEN_POS.CAM";
inline constexpr const char* opening_camera_target_file_name = "OPEN_POI.CAM";
inline constexpr const char* prop_file_names[3] = {"FAR.3DM", "CARDFIRE.3DM", "AXE.3DM"};
