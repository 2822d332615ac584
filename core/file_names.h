// Every file name the game can open, in one place. The content generator
// reads these same tables, so no name is spelled twice.
#pragma once

#include <array>
#include <string>
#include <vector>

// Sound effects: ids 0..99 are "%02d.wav", ids 100..177 "%d.wav".
inline constexpr const char* sound_file_format_low = "%02d.wav";
// Used for ids 100 and up, which already have three digits, so no width is given.
// Content_File_Names picks between the two formats by testing id < 100: id 99 gives "99.wav"
// through the low format and id 100 gives "100.wav" through this one.
inline constexpr const char* sound_file_format_high = "%d.wav";
// One past the last id, so the loop runs over ids 0..177. That gives 100 names from the low format
// and 78 from the high one. Because "%d" has no width, any larger count would still format, and
// the 32-byte buffer in Content_File_Names holds any int followed by ".wav".
inline constexpr int sound_effect_count = 178;

// Music: one file per CD-audio track number (there is no disc drive).
inline constexpr const char* music_track_file_format = "TRACK%02d.WAV";
// The CD track numbers the game plays: fight music 2..11 and 17, the screens 12..16.
inline constexpr int first_music_track = 2;
// Inclusive bound: Content_File_Names loops with <=, so tracks 2 through 17 give 16 names,
// "TRACK02.WAV" to "TRACK17.WAV". Track 1 is never listed. "%02d" only sets a minimum width, so a
// track of 100 or more would print three digits.
inline constexpr int last_music_track = 17;

// Content_File_Names pushes neither this name nor option_temp_file_name, so neither options file
// appears in the content list.
inline constexpr const char* option_file_name = "OPTION.CFG";
// The options are written here first and renamed over "OPTION.CFG" when whole.
inline constexpr const char* option_temp_file_name = "OPTION.TMP";
// A single fixed name, pushed once by Content_File_Names right after the music names and before
// the table below; no formatting is applied to it.
inline constexpr const char* preload_motion_file_name = "PRELOAD.FA";
inline constexpr const char* preload_table_file_name = "PRELOAD.TBL";
// The eye and target camera files are pushed as plain names, in that order, ahead of the three
// props; their order does not matter for the result, which is sorted at the end.
inline constexpr const char* opening_camera_eye_file_name = "OPEN_POS.CAM";
inline constexpr const char* opening_camera_target_file_name = "OPEN_POI.CAM";
// Props 0..2 as the match load and the staff roll load them.
inline constexpr const char* prop_file_names[3] = {"FAR.3DM", "CARDFIRE.3DM", "AXE.3DM"};

// ---------------------------------------------------------------------------
// Screen sprite sets: (sprite id, picture file, depth) in load order. Names
// that several sets share are spelled once here.
struct Sprite_Set_Entry {
    // The slot this picture takes, not its array index. Ids skip gaps (fight 350..359) and may run
    // out of order, as 315 before 314 and 413 before 412, because array order is the load order.
    int id;
    // Points at a string literal or at one of the shared name constants. Content_File_Names copies
    // only this field, so a name repeated within or across sets appears once in its result.
    const char* file;
    // Only the whole values 0, 1, 2 and 3 occur in the tables. Content_File_Names ignores this
    // field, as it does id.
    float depth;
};

// The lower-case white picture, used by six sets: fight id 126, versus id 92, staff roll id 100,
// ranking id 149, options id 24 and start-up notice id 2. It is a different name from
// white_upper_file_name, because the content list compares names byte by byte, case included.
inline constexpr const char* white_file_name = "white.bmp";
// The filler picture of reserved ids.
inline constexpr const char* reserved_picture_file_name = "r.bmp";
// Shared by fight id 347 and title id 293, both at depth 0 and 2 respectively. It is named once
// here so both sets point at the same string.
inline constexpr const char* yellow_picture_file_name = "y.bmp";
// The two title logo halves appear in the title set at ids 304 and 305 and in the logo set at ids
// 2 and 3, each time at depth 2. They reach the content list twice and are kept once.
inline constexpr const char* title_logo_left_file_name = "tit1_1.bmp";
inline constexpr const char* title_logo_right_file_name = "tit1_2.bmp";

// Versus portraits and name plates by character (selection % 15); the select
// set loads the first fourteen of each too.
struct Versus_Portrait_Files {
    // The large portrait. The select set loads entries 0..13 at ids 48..61, one id per entry in
    // order, so entry n sits at id 48 + n.
    const char* portrait;
    // The name plate. The select set loads entries 0..13 at ids 32..45, so entry n sits at id 32 +
    // n. Entry 14's pair, "sboss.bmp" and "n_evil.bmp", reaches the content list only through the
    // loop over this whole array.
    const char* name_plate;
};
// Fifteen entries indexed by selection % 15, so both costumes of a character share one entry. For
// example, selection 20, the second costume of character 5, gets entry 5 with "shono.bmp" and
// "n_hono.bmp".
inline constexpr std::array<Versus_Portrait_Files, 15> versus_portrait_files{{
    {"sban.bmp", "n_ban.bmp"},
    {"shana.bmp", "n_hana.bmp"},
    {"skaid.bmp", "n_kaidn.bmp"},
    {"seunyu.bmp", "n_eunny.bmp"},
    {"sdang.bmp", "n_dron.bmp"},
    {"shono.bmp", "n_hono.bmp"},
    {"srabal.bmp", "n_rabal.bmp"},
    {"sreim.bmp", "n_reime.bmp"},
    {"sbash.bmp", "n_vash.bmp"},
    {"sknif.bmp", "n_knif.bmp"},
    {"seunhe.bmp", "n_eunhe.bmp"},
    {"shenly.bmp", "n_henly.bmp"},
    {"senya.bmp", "n_enya.bmp"},
    {"sdrmago.bmp", "n_drmago.bmp"},
    {"sboss.bmp", "n_evil.bmp"},
}};

// Fight set: 436 pictures; ids 350..359, 375, 391 and 441 stay unloaded.
inline constexpr std::array<Sprite_Set_Entry, 436> fight_sprite_set{{
    {0, "t0.bmp", 0.0f}, {1, "t1.bmp", 0.0f}, {2, "t2.bmp", 0.0f}, {3, "t3.bmp", 0.0f}, {4, "t4.bmp", 0.0f},
    {5, "t5.bmp", 0.0f}, {6, "t6.bmp", 0.0f}, {7, "t7.bmp", 0.0f}, {8, "t8.bmp", 0.0f}, {9, "t9.bmp", 0.0f},
    {10, "conti_0.bmp", 0.0f}, {11, "conti_1.bmp", 0.0f}, {12, "conti_2.bmp", 0.0f},
    {13, "conti_3.bmp", 0.0f}, {14, "conti_4.bmp", 0.0f}, {15, "conti_5.bmp", 0.0f},
    {16, "conti_6.bmp", 0.0f}, {17, "conti_7.bmp", 0.0f}, {18, "conti_8.bmp", 0.0f},
    {19, "conti_9.bmp", 0.0f}, {20, "fight.bmp", 1.0f}, {21, "ko.bmp", 1.0f}, {22, "replay.bmp", 1.0f},
    {23, "timeover.bmp", 1.0f}, {24, "continue.bmp", 1.0f}, {25, "gameover.bmp", 1.0f},
    {26, "continu2.bmp", 1.0f}, {27, "chall.bmp", 1.0f}, {28, "t_champ.bmp", 1.0f},
    {29, "t_challe.bmp", 1.0f}, {30, "cham_no0.bmp", 0.0f}, {31, "cham_no1.bmp", 0.0f},
    {32, "cham_no2.bmp", 0.0f}, {33, "cham_no3.bmp", 0.0f}, {34, "cham_no4.bmp", 0.0f},
    {35, "cham_no5.bmp", 0.0f}, {36, "cham_no6.bmp", 0.0f}, {37, "cham_no7.bmp", 0.0f},
    {38, "cham_no8.bmp", 0.0f}, {39, "cham_no9.bmp", 0.0f}, {40, "win_full.bmp", 0.0f},
    {41, "win_empt.bmp", 0.0f}, {42, "ma01.bmp", 2.0f}, {43, "ma01_1.bmp", 2.0f}, {44, "effct.bmp", 0.0f},
    {45, "hit20001.bmp", 3.0f}, {46, "hit20002.bmp", 3.0f}, {47, "hit20003.bmp", 3.0f},
    {48, "hit20004.bmp", 3.0f}, {49, "hit20005.bmp", 3.0f}, {50, "hit20006.bmp", 3.0f},
    {51, "hit20007.bmp", 3.0f}, {52, "hit20008.bmp", 3.0f}, {53, "hit20009.bmp", 3.0f},
    {54, "hit20010.bmp", 3.0f}, {55, "hit20011.bmp", 3.0f}, {56, "hit20012.bmp", 3.0f},
    {57, "hit20013.bmp", 3.0f}, {58, "hit20014.bmp", 3.0f}, {59, "hit20015.bmp", 3.0f},
    {60, "hit20016.bmp", 3.0f}, {61, "gur10001.bmp", 3.0f}, {62, "gur10002.bmp", 3.0f},
    {63, "gur10003.bmp", 3.0f}, {64, "gur10004.bmp", 3.0f}, {65, "gur10005.bmp", 3.0f},
    {66, "gur10006.bmp", 3.0f}, {67, "gur10007.bmp", 3.0f}, {68, "gur10008.bmp", 3.0f},
    {69, "gur10009.bmp", 3.0f}, {70, "gur10010.bmp", 3.0f}, {71, "gur10011.bmp", 3.0f},
    {72, "gur10012.bmp", 3.0f}, {73, "gur10013.bmp", 3.0f}, {74, "gur10014.bmp", 3.0f},
    {75, "gur10015.bmp", 3.0f}, {76, "gur10016.bmp", 3.0f}, {77, "down0001.bmp", 3.0f},
    {78, "down0002.bmp", 3.0f}, {79, "down0003.bmp", 3.0f}, {80, "down0004.bmp", 3.0f},
    {81, "down0005.bmp", 3.0f}, {82, "down0006.bmp", 3.0f}, {83, "down0007.bmp", 3.0f},
    {84, "down0008.bmp", 3.0f}, {85, "down0009.bmp", 3.0f}, {86, "down0010.bmp", 3.0f},
    {87, "down0011.bmp", 3.0f}, {88, "down0012.bmp", 3.0f}, {89, "down0013.bmp", 3.0f},
    {90, "down0014.bmp", 3.0f}, {91, "down0015.bmp", 3.0f}, {92, "down0016.bmp", 3.0f},
    {93, "ene10001.bmp", 3.0f}, {94, "ene10002.bmp", 3.0f}, {95, "ene10003.bmp", 3.0f},
    {96, "ene10004.bmp", 3.0f}, {97, "ene10005.bmp", 3.0f}, {98, "ene10006.bmp", 3.0f},
    {99, "ene10007.bmp", 3.0f}, {100, "ene10008.bmp", 3.0f}, {101, "ene10009.bmp", 3.0f},
    {102, "ene10010.bmp", 3.0f}, {103, "ene10011.bmp", 3.0f}, {104, "ene10012.bmp", 3.0f},
    {105, "ene10013.bmp", 3.0f}, {106, "ene10014.bmp", 3.0f}, {107, "ene10015.bmp", 3.0f},
    {108, "ene10016.bmp", 3.0f}, {109, "ene20001.bmp", 3.0f}, {110, "ene20002.bmp", 3.0f},
    {111, "ene20003.bmp", 3.0f}, {112, "ene20004.bmp", 3.0f}, {113, "ene20005.bmp", 3.0f},
    {114, "ene20006.bmp", 3.0f}, {115, "ene20007.bmp", 3.0f}, {116, "ene20008.bmp", 3.0f},
    {117, "ene20009.bmp", 3.0f}, {118, "ene20010.bmp", 3.0f}, {119, "ene20011.bmp", 3.0f},
    {120, "ene20012.bmp", 3.0f}, {121, "ene20013.bmp", 3.0f}, {122, "ene20014.bmp", 3.0f},
    {123, "ene20015.bmp", 3.0f}, {124, "ene20016.bmp", 3.0f}, {125, "dlight.bmp", 0.0f},
    {126, white_file_name, 0.0f}, {127, "combo_0.bmp", 0.0f}, {128, "combo_1.bmp", 0.0f},
    {129, "combo_2.bmp", 0.0f}, {130, "combo_3.bmp", 0.0f}, {131, "combo_4.bmp", 0.0f},
    {132, "combo_5.bmp", 0.0f}, {133, "combo_6.bmp", 0.0f}, {134, "combo_7.bmp", 0.0f},
    {135, "combo_8.bmp", 0.0f}, {136, "combo_9.bmp", 0.0f}, {137, "blo10001.bmp", 0.0f},
    {138, "blo10002.bmp", 0.0f}, {139, "blo10003.bmp", 0.0f}, {140, "blo10004.bmp", 0.0f},
    {141, "blo10005.bmp", 0.0f}, {142, "blo10006.bmp", 0.0f}, {143, "blo10007.bmp", 0.0f},
    {144, "blo10008.bmp", 0.0f}, {145, "blo10009.bmp", 0.0f}, {146, "blo10010.bmp", 0.0f},
    {147, "blo10011.bmp", 0.0f}, {148, "blo10012.bmp", 0.0f}, {149, "blo10013.bmp", 0.0f},
    {150, "blo10014.bmp", 0.0f}, {151, "blo10015.bmp", 0.0f}, {152, "blo10016.bmp", 0.0f},
    {153, "blam0001.bmp", 3.0f}, {154, "blam0002.bmp", 3.0f}, {155, "blam0003.bmp", 3.0f},
    {156, "blam0004.bmp", 3.0f}, {157, "blam0005.bmp", 3.0f}, {158, "blam0006.bmp", 3.0f},
    {159, "blam0007.bmp", 3.0f}, {160, "blam0008.bmp", 3.0f}, {161, "blam0009.bmp", 3.0f},
    {162, "blam0010.bmp", 3.0f}, {163, "blam0011.bmp", 3.0f}, {164, "blam0012.bmp", 3.0f},
    {165, "blam0013.bmp", 3.0f}, {166, "blam0014.bmp", 3.0f}, {167, "blam0015.bmp", 3.0f},
    {168, "blam0016.bmp", 3.0f}, {169, "sspe0001.bmp", 3.0f}, {170, "sspe0002.bmp", 3.0f},
    {171, "sspe0003.bmp", 3.0f}, {172, "sspe0004.bmp", 3.0f}, {173, "sspe0005.bmp", 3.0f},
    {174, "sspe0006.bmp", 3.0f}, {175, "sspe0007.bmp", 3.0f}, {176, "sspe0008.bmp", 3.0f},
    {177, "sspe0009.bmp", 3.0f}, {178, "sspe0010.bmp", 3.0f}, {179, "sspe0011.bmp", 3.0f},
    {180, "sspe0012.bmp", 3.0f}, {181, "sspe0013.bmp", 3.0f}, {182, "sspe0014.bmp", 3.0f},
    {183, "sspe0015.bmp", 3.0f}, {184, "sspe0016.bmp", 3.0f}, {185, "sspe0017.bmp", 3.0f},
    {186, "sspe0018.bmp", 3.0f}, {187, "sspe0019.bmp", 3.0f}, {188, "sspe0020.bmp", 3.0f},
    {189, "wave0001.bmp", 3.0f}, {190, "wave0002.bmp", 3.0f}, {191, "wave0003.bmp", 3.0f},
    {192, "wave0004.bmp", 3.0f}, {193, "wave0005.bmp", 3.0f}, {194, "wave0006.bmp", 3.0f},
    {195, "wave0007.bmp", 3.0f}, {196, "wave0008.bmp", 3.0f}, {197, "wave0009.bmp", 3.0f},
    {198, "wave0010.bmp", 3.0f}, {199, "wave0011.bmp", 3.0f}, {200, "wave0012.bmp", 3.0f},
    {201, "wave0013.bmp", 3.0f}, {202, "wave0014.bmp", 3.0f}, {203, "wave0015.bmp", 3.0f},
    {204, "wave0016.bmp", 3.0f}, {205, "gur20001.bmp", 3.0f}, {206, "gur20002.bmp", 3.0f},
    {207, "gur20003.bmp", 3.0f}, {208, "gur20004.bmp", 3.0f}, {209, "gur20005.bmp", 3.0f},
    {210, "gur20006.bmp", 3.0f}, {211, "gur20007.bmp", 3.0f}, {212, "gur20008.bmp", 3.0f},
    {213, "gur20009.bmp", 3.0f}, {214, "gur20010.bmp", 3.0f}, {215, "gur20011.bmp", 3.0f},
    {216, "gur20012.bmp", 3.0f}, {217, "gur20013.bmp", 3.0f}, {218, "gur20014.bmp", 3.0f},
    {219, "gur20015.bmp", 3.0f}, {220, "gur20016.bmp", 3.0f}, {221, "exp10001.bmp", 3.0f},
    {222, "exp10002.bmp", 3.0f}, {223, "exp10003.bmp", 3.0f}, {224, "exp10004.bmp", 3.0f},
    {225, "exp10005.bmp", 3.0f}, {226, "exp10006.bmp", 3.0f}, {227, "exp10007.bmp", 3.0f},
    {228, "exp10008.bmp", 3.0f}, {229, "exp10009.bmp", 3.0f}, {230, "exp10010.bmp", 3.0f},
    {231, "exp10011.bmp", 3.0f}, {232, "exp10012.bmp", 3.0f}, {233, "exp10013.bmp", 3.0f},
    {234, "exp10014.bmp", 3.0f}, {235, "exp10015.bmp", 3.0f}, {236, "exp10016.bmp", 3.0f},
    {237, "exp20001.bmp", 3.0f}, {238, "exp20002.bmp", 3.0f}, {239, "exp20003.bmp", 3.0f},
    {240, "exp20004.bmp", 3.0f}, {241, "exp20005.bmp", 3.0f}, {242, "exp20006.bmp", 3.0f},
    {243, "exp20007.bmp", 3.0f}, {244, "exp20008.bmp", 3.0f}, {245, "exp20009.bmp", 3.0f},
    {246, "exp20010.bmp", 3.0f}, {247, "exp20011.bmp", 3.0f}, {248, "exp20012.bmp", 3.0f},
    {249, "exp20013.bmp", 3.0f}, {250, "exp20014.bmp", 3.0f}, {251, "exp20015.bmp", 3.0f},
    {252, "exp20016.bmp", 3.0f}, {253, "fire0001.bmp", 3.0f}, {254, "fire0002.bmp", 3.0f},
    {255, "fire0003.bmp", 3.0f}, {256, "fire0004.bmp", 3.0f}, {257, "fire0005.bmp", 3.0f},
    {258, "fire0006.bmp", 3.0f}, {259, "fire0007.bmp", 3.0f}, {260, "fire0008.bmp", 3.0f},
    {261, "fire0009.bmp", 3.0f}, {262, "fire0010.bmp", 3.0f}, {263, "fire0011.bmp", 3.0f},
    {264, "fire0012.bmp", 3.0f}, {265, "fire0013.bmp", 3.0f}, {266, "fire0014.bmp", 3.0f},
    {267, "fire0015.bmp", 3.0f}, {268, "fire0016.bmp", 3.0f}, {269, "blo20001.bmp", 3.0f},
    {270, "blo20002.bmp", 3.0f}, {271, "blo20003.bmp", 3.0f}, {272, "blo20004.bmp", 3.0f},
    {273, "blo20005.bmp", 3.0f}, {274, "blo20006.bmp", 3.0f}, {275, "blo20007.bmp", 3.0f},
    {276, "blo20008.bmp", 3.0f}, {277, "blo20009.bmp", 3.0f}, {278, "blo20010.bmp", 3.0f},
    {279, "blo20011.bmp", 3.0f}, {280, "blo20012.bmp", 3.0f}, {281, "blo20013.bmp", 3.0f},
    {282, "blo20014.bmp", 3.0f}, {283, "blo20015.bmp", 3.0f}, {284, "blo20016.bmp", 3.0f},
    {285, "pow20001.bmp", 3.0f}, {286, "pow20002.bmp", 3.0f}, {287, "pow20003.bmp", 3.0f},
    {288, "pow20004.bmp", 3.0f}, {289, "pow20005.bmp", 3.0f}, {290, "pow20006.bmp", 3.0f},
    {291, "pow20007.bmp", 3.0f}, {292, "pow20008.bmp", 3.0f}, {293, "pow20009.bmp", 3.0f},
    {294, "pow20010.bmp", 3.0f}, {295, "pow20011.bmp", 3.0f}, {296, "pow20012.bmp", 3.0f},
    {297, "pow20013.bmp", 3.0f}, {298, "pow20014.bmp", 3.0f}, {299, "pow20015.bmp", 3.0f},
    {300, "pow20016.bmp", 3.0f}, {301, "card_j.bmp", 0.0f}, {302, "card_q.bmp", 0.0f},
    {303, "card_k.bmp", 0.0f}, {304, "card_ace.bmp", 0.0f}, {305, "card_jok.bmp", 0.0f},
    {306, "t_start.bmp", 1.0f}, {307, "t_insert.bmp", 1.0f}, {308, "frstat.bmp", 0.0f},
    {309, "hitcombo.bmp", 0.0f}, {310, "st1.bmp", 0.0f}, {311, "st2.bmp", 0.0f}, {312, "st3.bmp", 0.0f},
    {313, "st4.bmp", 0.0f}, {315, "round.bmp", 0.0f}, {314, "finalrnd.bmp", 0.0f}, {316, "ma03.bmp", 2.0f},
    {317, "ma11.bmp", 0.0f}, {318, "ma12.bmp", 0.0f}, {319, "mawn00.bmp", 0.0f}, {320, "mabn00.bmp", 0.0f},
    {321, "marn00.bmp", 0.0f}, {322, "macn00.bmp", 0.0f}, {323, "mavn00.bmp", 0.0f},
    {324, "mawn01.bmp", 0.0f}, {325, "mabn01.bmp", 0.0f}, {326, "marn01.bmp", 0.0f},
    {327, "macn01.bmp", 0.0f}, {328, "mavn01.bmp", 0.0f}, {329, "mawn02.bmp", 0.0f},
    {330, "mabn02.bmp", 0.0f}, {331, "marn02.bmp", 0.0f}, {332, "macn02.bmp", 0.0f},
    {333, "mavn02.bmp", 0.0f}, {334, "mawn03.bmp", 0.0f}, {335, "mabn03.bmp", 0.0f},
    {336, "marn03.bmp", 0.0f}, {337, "macn03.bmp", 0.0f}, {338, "mavn03.bmp", 0.0f}, {339, "ma04.bmp", 1.0f},
    {340, "ma05.bmp", 1.0f}, {341, "ma06.bmp", 1.0f}, {342, "ma07.bmp", 1.0f}, {343, "ma08.bmp", 1.0f},
    {344, "ma09.bmp", 1.0f}, {345, "ma10.bmp", 1.0f}, {346, "g.bmp", 0.0f},
    {347, yellow_picture_file_name, 0.0f}, {348, reserved_picture_file_name, 0.0f}, {349, "s.bmp", 0.0f},
    {360, "s_ban.bmp", 0.0f}, {361, "s_hana.bmp", 0.0f}, {362, "s_kaiden.bmp", 0.0f},
    {363, "s_eunyu.bmp", 0.0f}, {364, "s_drung.bmp", 0.0f}, {365, "s_honoka.bmp", 0.0f},
    {366, "s_rabalt.bmp", 0.0f}, {367, "s_reimei.bmp", 0.0f}, {368, "s_vashi.bmp", 0.0f},
    {369, "s_knifed.bmp", 0.0f}, {370, "s_eunhee.bmp", 0.0f}, {371, "s_henry.bmp", 0.0f},
    {372, "s_enya.bmp", 0.0f}, {373, "s_mago.bmp", 0.0f}, {374, "s_evil.bmp", 0.0f}, {376, "_ban.bmp", 0.0f},
    {377, "_hana.bmp", 0.0f}, {378, "_kaiden.bmp", 0.0f}, {379, "_eunyu.bmp", 0.0f},
    {380, "_drung.bmp", 0.0f}, {381, "_honoka.bmp", 0.0f}, {382, "_rabalt.bmp", 0.0f},
    {383, "_reimei.bmp", 0.0f}, {384, "_vashi.bmp", 0.0f}, {385, "_knifed.bmp", 0.0f},
    {386, "_eunhee.bmp", 0.0f}, {387, "_henry.bmp", 0.0f}, {388, "_enya.bmp", 0.0f}, {389, "_mago.bmp", 0.0f},
    {390, "_evil.bmp", 0.0f}, {392, "youwin.bmp", 0.0f}, {393, "youlose.bmp", 0.0f},
    {394, "perfct1.bmp", 0.0f}, {395, "perfct2.bmp", 0.0f}, {396, "replyang.bmp", 0.0f},
    {397, "rglow1.bmp", 0.0f}, {398, "finlglo.bmp", 0.0f}, {399, "fhtglo.bmp", 0.0f},
    {400, "contibk1.bmp", 0.0f}, {401, "contibk2.bmp", 0.0f}, {402, "cr_t0.bmp", 0.0f},
    {403, "cr_t1.bmp", 0.0f}, {404, "cr_t2.bmp", 0.0f}, {405, "cr_t3.bmp", 0.0f}, {406, "cr_t4.bmp", 0.0f},
    {407, "cr_t5.bmp", 0.0f}, {408, "cr_t6.bmp", 0.0f}, {409, "cr_t7.bmp", 0.0f}, {410, "cr_t8.bmp", 0.0f},
    {411, "cr_t9.bmp", 0.0f}, {413, "t_crdit.bmp", 0.0f}, {412, "t_slsh.bmp", 0.0f},
    {414, "keychng.bmp", 0.0f}, {415, "rvrsl.bmp", 0.0f}, {416, "1st.bmp", 0.0f}, {417, "2nd.bmp", 0.0f},
    {418, "3rd.bmp", 0.0f}, {419, "4th.bmp", 0.0f}, {420, "5th.bmp", 0.0f}, {421, "sl0.bmp", 0.0f},
    {422, "sl1.bmp", 0.0f}, {423, "sl2.bmp", 0.0f}, {424, "sl3.bmp", 0.0f}, {425, "sl4.bmp", 0.0f},
    {426, "sl5.bmp", 0.0f}, {427, "sl6.bmp", 0.0f}, {428, "sl7.bmp", 0.0f}, {429, "sl8.bmp", 0.0f},
    {430, "sl9.bmp", 0.0f}, {431, "sm0.bmp", 0.0f}, {432, "sm1.bmp", 0.0f}, {433, "sm2.bmp", 0.0f},
    {434, "sm3.bmp", 0.0f}, {435, "sm4.bmp", 0.0f}, {436, "sm5.bmp", 0.0f}, {437, "sm6.bmp", 0.0f},
    {438, "sm7.bmp", 0.0f}, {439, "sm8.bmp", 0.0f}, {440, "sm9.bmp", 0.0f}, {442, "smcoma.bmp", 0.0f},
    {443, "spfon1.bmp", 0.0f}, {444, "spfon2.bmp", 0.0f}, {445, "smsqr.bmp", 0.0f},
    {446, "congrat.bmp", 0.0f}, {447, "congrat2.bmp", 0.0f}, {448, "life.bmp", 0.0f},
}};

// Character select set: 82 pictures; ids 46 and 47 stay unloaded.
inline constexpr std::array<Sprite_Set_Entry, 82> select_sprite_set{{
    {0, "x0.bmp", 0.0f}, {1, "x1.bmp", 0.0f}, {2, "x2.bmp", 0.0f}, {3, "x3.bmp", 0.0f}, {4, "x4.bmp", 0.0f},
    {5, "x5.bmp", 0.0f}, {6, "x6.bmp", 0.0f}, {7, "x7.bmp", 0.0f}, {8, "x8.bmp", 0.0f}, {9, "x9.bmp", 0.0f},
    {10, "iban.bmp", 2.0f}, {11, "iban1.bmp", 2.0f}, {12, "ihana.bmp", 2.0f}, {13, "ihana1.bmp", 2.0f},
    {14, "ikaiden.bmp", 2.0f}, {15, "ikaiden1.bmp", 2.0f}, {16, "ieunyu.bmp", 2.0f},
    {17, "ieunyu1.bmp", 2.0f}, {18, "idrong.bmp", 2.0f}, {19, "idrong1.bmp", 2.0f}, {20, "ihonoka.bmp", 2.0f},
    {21, "ihonoka1.bmp", 2.0f}, {22, "irabalt.bmp", 2.0f}, {23, "irabalt1.bmp", 2.0f},
    {24, "ireimei.bmp", 2.0f}, {25, "ireimei1.bmp", 2.0f}, {26, "ivash.bmp", 2.0f}, {27, "ivash1.bmp", 2.0f},
    {28, "iknif.bmp", 2.0f}, {29, "iknif1.bmp", 2.0f}, {30, "slqus.bmp", 2.0f},
    {31, reserved_picture_file_name, 2.0f}, {32, versus_portrait_files[0].name_plate, 1.0f},
    {33, versus_portrait_files[1].name_plate, 1.0f}, {34, versus_portrait_files[2].name_plate, 1.0f},
    {35, versus_portrait_files[3].name_plate, 1.0f}, {36, versus_portrait_files[4].name_plate, 1.0f},
    {37, versus_portrait_files[5].name_plate, 1.0f}, {38, versus_portrait_files[6].name_plate, 1.0f},
    {39, versus_portrait_files[7].name_plate, 1.0f}, {40, versus_portrait_files[8].name_plate, 1.0f},
    {41, versus_portrait_files[9].name_plate, 1.0f}, {42, versus_portrait_files[10].name_plate, 1.0f},
    {43, versus_portrait_files[11].name_plate, 1.0f}, {44, versus_portrait_files[12].name_plate, 1.0f},
    {45, versus_portrait_files[13].name_plate, 1.0f}, {48, versus_portrait_files[0].portrait, 1.0f},
    {49, versus_portrait_files[1].portrait, 1.0f}, {50, versus_portrait_files[2].portrait, 1.0f},
    {51, versus_portrait_files[3].portrait, 1.0f}, {52, versus_portrait_files[4].portrait, 1.0f},
    {53, versus_portrait_files[5].portrait, 1.0f}, {54, versus_portrait_files[6].portrait, 1.0f},
    {55, versus_portrait_files[7].portrait, 1.0f}, {56, versus_portrait_files[8].portrait, 1.0f},
    {57, versus_portrait_files[9].portrait, 1.0f}, {58, versus_portrait_files[10].portrait, 1.0f},
    {59, versus_portrait_files[11].portrait, 1.0f}, {60, versus_portrait_files[12].portrait, 1.0f},
    {61, versus_portrait_files[13].portrait, 1.0f}, {62, "scom.bmp", 1.0f}, {63, "chrbx1_1.bmp", 1.0f},
    {64, "chrbx1_2.bmp", 1.0f}, {65, reserved_picture_file_name, 1.0f},
    {66, reserved_picture_file_name, 1.0f}, {67, "sbck1.bmp", 1.0f}, {68, "sbck2.bmp", 1.0f},
    {69, "seleff.bmp", 1.0f}, {70, "seleff2.bmp", 1.0f}, {71, "fontbar.bmp", 1.0f}, {72, "slcom.bmp", 1.0f},
    {73, "sp1p.bmp", 0.0f}, {74, "sp2p.bmp", 0.0f}, {75, "sp3p1.bmp", 0.0f}, {76, "sp3p2.bmp", 0.0f},
    {77, "chslt1.bmp", 0.0f}, {78, "chslt2.bmp", 0.0f}, {79, "chslt3.bmp", 0.0f}, {80, "chsltblk.bmp", 0.0f},
    {81, "slctply.bmp", 1.0f}, {82, "svs1.bmp", 1.0f}, {83, "svs2.bmp", 1.0f},
}};

// Versus set: 20 pictures, then both portraits.
inline constexpr std::array<Sprite_Set_Entry, 20> versus_sprite_set{{
    {0, "vs_0.bmp", 0.0f}, {1, "vs_1.bmp", 0.0f}, {2, "vs_2.bmp", 0.0f}, {3, "vs_3.bmp", 0.0f},
    {4, "vs_4.bmp", 0.0f}, {5, "vs_5.bmp", 0.0f}, {6, "vs_6.bmp", 0.0f}, {7, "vs_7.bmp", 0.0f},
    {8, "vs_8.bmp", 0.0f}, {9, "vs_9.bmp", 0.0f}, {63, "vsbck1.bmp", 3.0f}, {84, "vstag1.bmp", 1.0f},
    {85, "vstag2.bmp", 1.0f}, {86, "vfnlstg1.bmp", 1.0f}, {87, "vfnlstg2.bmp", 1.0f}, {88, "vs_vs.bmp", 1.0f},
    {89, "vsbck2.bmp", 1.0f}, {90, "vsbck3.bmp", 1.0f}, {91, "vfntbar.bmp", 1.0f},
    {92, white_file_name, 1.0f},
}};

// Title set: 37 pictures.
inline constexpr std::array<Sprite_Set_Entry, 37> title_sprite_set{{
    {290, "titlbck.bmp", 2.0f}, {291, "tn31.bmp", 2.0f}, {292, "tn32.bmp", 2.0f},
    {293, yellow_picture_file_name, 2.0f}, {294, "tit1_21.bmp", 2.0f}, {295, "tit1_22.bmp", 2.0f},
    {296, "tit1_23.bmp", 2.0f}, {297, "tit1_24.bmp", 2.0f}, {298, reserved_picture_file_name, 2.0f},
    {299, reserved_picture_file_name, 2.0f}, {300, reserved_picture_file_name, 2.0f},
    {301, reserved_picture_file_name, 2.0f}, {302, "tfir.bmp", 2.0f}, {303, reserved_picture_file_name, 2.0f},
    {304, title_logo_left_file_name, 2.0f}, {305, title_logo_right_file_name, 2.0f},
    {306, "advanc.bmp", 2.0f}, {307, "fmly1.bmp", 2.0f}, {308, "fmly2.bmp", 2.0f}, {309, "bar.bmp", 2.0f},
    {310, reserved_picture_file_name, 2.0f}, {311, "pstrt1.bmp", 1.0f}, {312, "pstrt2.bmp", 1.0f},
    {313, "insrt.bmp", 1.0f}, {314, reserved_picture_file_name, 1.0f}, {402, "crf0.bmp", 0.0f},
    {403, "crf1.bmp", 0.0f}, {404, "crf2.bmp", 0.0f}, {405, "crf3.bmp", 0.0f}, {406, "crf4.bmp", 0.0f},
    {407, "crf5.bmp", 0.0f}, {408, "crf6.bmp", 0.0f}, {409, "crf7.bmp", 0.0f}, {410, "crf8.bmp", 0.0f},
    {411, "crf9.bmp", 0.0f}, {413, "crdt.bmp", 0.0f}, {412, "crfbr.bmp", 0.0f},
}};

// Staff roll set: 25 pictures, after the three props.
inline constexpr std::array<Sprite_Set_Entry, 25> staff_roll_sprite_set{{
    {100, white_file_name, 2.0f}, {101, "st_01.bmp", 2.0f}, {102, "st_02.bmp", 2.0f},
    {103, "st_03.bmp", 2.0f}, {104, "st_04.bmp", 2.0f}, {105, "st_05.bmp", 2.0f}, {106, "st_06.bmp", 2.0f},
    {107, "st_07.bmp", 2.0f}, {108, "st_08.bmp", 2.0f}, {109, "st_09.bmp", 2.0f}, {110, "st_10.bmp", 2.0f},
    {111, "st_11.bmp", 2.0f}, {112, "st_12.bmp", 2.0f}, {113, "st_13.bmp", 2.0f}, {114, "st_14.bmp", 2.0f},
    {115, "st_15.bmp", 2.0f}, {116, "st_16.bmp", 2.0f}, {117, "st_17.bmp", 2.0f}, {118, "st_18.bmp", 2.0f},
    {119, "st_19.bmp", 2.0f}, {120, "st_20.bmp", 2.0f}, {121, "st_21.bmp", 2.0f}, {122, "st_22.bmp", 2.0f},
    {123, "st_23.bmp", 2.0f}, {124, "st_24.bmp", 2.0f},
}};

// Ranking set: 50 pictures, then the stage of the visit.
inline constexpr std::array<Sprite_Set_Entry, 50> ranking_sprite_set{{
    {100, "wscoma.bmp", 2.0f}, {101, "sqback1.bmp", 2.0f}, {102, "sqback2.bmp", 2.0f},
    {103, "ranking.bmp", 2.0f}, {104, "wins.bmp", 2.0f}, {105, "f1.bmp", 2.0f}, {106, "f2.bmp", 2.0f},
    {107, "f3.bmp", 2.0f}, {108, "f4.bmp", 2.0f}, {109, "f5.bmp", 2.0f}, {110, "f6.bmp", 2.0f},
    {111, "f7.bmp", 2.0f}, {112, "f8.bmp", 2.0f}, {113, "f9.bmp", 2.0f}, {114, "f10.bmp", 2.0f},
    {115, "w0.bmp", 2.0f}, {116, "w1.bmp", 2.0f}, {117, "w2.bmp", 2.0f}, {118, "w3.bmp", 2.0f},
    {119, "w4.bmp", 2.0f}, {120, "w5.bmp", 2.0f}, {121, "w6.bmp", 2.0f}, {122, "w7.bmp", 2.0f},
    {123, "w8.bmp", 2.0f}, {124, "w9.bmp", 2.0f}, {125, "ws0.bmp", 2.0f}, {126, "ws1.bmp", 2.0f},
    {127, "ws2.bmp", 2.0f}, {128, "ws3.bmp", 2.0f}, {129, "ws4.bmp", 2.0f}, {130, "ws5.bmp", 2.0f},
    {131, "ws6.bmp", 2.0f}, {132, "ws7.bmp", 2.0f}, {133, "ws8.bmp", 2.0f}, {134, "ws9.bmp", 2.0f},
    {135, "rban.bmp", 2.0f}, {136, "rhana.bmp", 2.0f}, {137, "rkaid.bmp", 2.0f}, {138, "reunyu.bmp", 2.0f},
    {139, "rdang.bmp", 2.0f}, {140, "rhono.bmp", 2.0f}, {141, "rrabal.bmp", 2.0f}, {142, "rreim.bmp", 2.0f},
    {143, "rvashi.bmp", 2.0f}, {144, "rknif.bmp", 2.0f}, {145, "rsp1.bmp", 2.0f}, {146, "rsp2.bmp", 2.0f},
    {147, "rsp3.bmp", 2.0f}, {148, "rsp4.bmp", 2.0f}, {149, white_file_name, 2.0f},
}};

// Logo set of the opening demo: 6 pictures.
inline constexpr std::array<Sprite_Set_Entry, 6> logo_sprite_set{{
    {0, "flogo.bmp", 0.0f}, {1, "flogo2.bmp", 0.0f}, {2, title_logo_left_file_name, 2.0f},
    {3, title_logo_right_file_name, 2.0f}, {4, "titlblk.bmp", 0.0f}, {7, "logo.bmp", 0.0f},
}};

// Options set: 41 pictures.
inline constexpr std::array<Sprite_Set_Entry, 41> options_sprite_set{{
    {0, "setup.bmp", 0.0f}, {1, "0.bmp", 0.0f}, {2, "1.bmp", 0.0f}, {3, "2.bmp", 0.0f}, {4, "3.bmp", 0.0f},
    {5, "4.bmp", 0.0f}, {6, "5.bmp", 0.0f}, {7, "6.bmp", 0.0f}, {8, "7.bmp", 0.0f}, {9, "8.bmp", 0.0f},
    {10, "9.bmp", 0.0f}, {11, "gameleve.bmp", 0.0f}, {12, "gametime.bmp", 0.0f}, {13, "damage.bmp", 0.0f},
    {14, "gamepoin.bmp", 0.0f}, {15, "coins.bmp", 0.0f}, {16, "special.bmp", 0.0f}, {17, "sound.bmp", 0.0f},
    {18, "exit.bmp", 0.0f}, {19, "off.bmp", 0.0f}, {20, "on.bmp", 0.0f}, {21, "high.bmp", 0.0f},
    {22, "mideum.bmp", 0.0f}, {23, "low.bmp", 0.0f}, {24, white_file_name, 0.0f}, {25, "arrow01.bmp", 0.0f},
    {26, "arrow02.bmp", 0.0f}, {27, "mode.bmp", 0.0f}, {28, "g_fps.bmp", 0.0f}, {29, "1pa.bmp", 0.0f},
    {30, "1pb.bmp", 0.0f}, {31, "1pc.bmp", 0.0f}, {32, "1pd.bmp", 0.0f}, {33, "2pa.bmp", 0.0f},
    {34, "2pb.bmp", 0.0f}, {35, "2pc.bmp", 0.0f}, {36, "2pd.bmp", 0.0f}, {37, "punch1.bmp", 0.0f},
    {38, "punch2.bmp", 0.0f}, {39, "kick1.bmp", 0.0f}, {40, "kick2.bmp", 0.0f},
}};

// Start-up notice set: 3 pictures.
inline constexpr std::array<Sprite_Set_Entry, 3> startup_notice_sprite_set{{
    {0, "header.bmp", 0.0f}, {1, "hardware.bmp", 0.0f}, {2, white_file_name, 0.0f},
}};


// ---------------------------------------------------------------------------
// Characters: the files of each model row (selection 0..29; rows 15..29 are
// the second costumes). `face_entry` is the entry of the model's own texture
// list that is its face picture.
struct Model_Row_Files {
    // The .3dm model file. Every second-costume row carries its own model name except row 29,
    // which reuses first_costume_rows[14].model, so "banboss.3dm" is listed once for both
    // selections 14 and 29.
    const char* model;
    // Motion, skeleton and table point at the character_motion_files entry of the same character,
    // identical for rows n and n + 15.
    const char* motion;
    const char* skeleton;
    // Like motion and skeleton, one table name serves two rows. Content_File_Names therefore
    // pushes each of these names twice and keeps one after sorting.
    const char* table;
    // Face picture names used as they stand. Many second-costume rows copy both names from the
    // matching first-costume row, and row 6 sets both this field and vc_face to
    // rabalt_face_file_name, so that picture is pushed four times and listed once.
    const char* dm_face;
    const char* vc_face;
    // An index into the model's own texture list rather than a file name, so Content_File_Names
    // never reads it. The tables use values from 0 to 20, and the two costumes of a character may
    // differ: eunyu has 11 and 10, bruce 0 and 20.
    int face_entry;
};

// Motion, skeleton and table files of characters 0..14; both costumes share them.
struct Character_Motion_Files {
    // The motion extension varies by character (.fa, .fa3 or .fx3), while every skeleton ends in
    // .bsc and every table in .tbl.
    const char* motion;
    const char* skeleton;
    const char* table;
};
// Indexed by character 0..14, the same index as first_costume_rows and second_costume_rows. Both
// costume tables point at these strings instead of spelling them again, so changing a name here
// changes it for both costumes.
inline constexpr std::array<Character_Motion_Files, 15> character_motion_files{{
    {"ban.fa3", "ban.bsc", "ban.tbl"},
    {"hana.fa", "hana.bsc", "hana.tbl"},
    {"kaiden.fa", "kaiden.bsc", "kaiden.tbl"},
    {"eunyu.fa", "eunyu.bsc", "eunyu.tbl"},
    {"bruce.fa", "bruce.bsc", "bruce.tbl"},
    {"honoka.fx3", "honoka.bsc", "honoka.tbl"},
    {"rabalt.fx3", "rabalt.bsc", "rabalt.tbl"},
    {"reimei.fa", "reimei.bsc", "reimei.tbl"},
    {"robot.fa", "robot.bsc", "robot.tbl"},
    {"crow.fx3", "crow.bsc", "crow.tbl"},
    {"special1.fa", "special1.bsc", "special1.tbl"},
    {"special2.fa3", "special2.bsc", "special2.tbl"},
    {"special3.fa", "special3.bsc", "special3.tbl"},
    {"special4.fx3", "special4.bsc", "special4.tbl"},
    {"banboss.fa3", "banboss.bsc", "banboss.tbl"},
}};

// Rabalt's face picture serves both variants.
inline constexpr const char* rabalt_face_file_name = "A8_.bmp";

// Selections 0..14. Row 6's model is "rabalt2p.3dm", and its partner, second-costume row 21, is
// "rabalt.3dm"; both rows name rabalt_face_file_name for dm_face and vc_face. second_costume_rows
// reads fields of this table, so this table must be declared before it.
inline constexpr std::array<Model_Row_Files, 15> first_costume_rows{{
    {"ban.3dm", character_motion_files[0].motion, character_motion_files[0].skeleton, character_motion_files[0].table,
     "BANDM.bmp", "BANVC1.bmp", 0},
    {"hana.3dm", character_motion_files[1].motion, character_motion_files[1].skeleton, character_motion_files[1].table,
     "HANADM.bmp", "HANAVC.bmp", 16},
    {"kaiden.3dm", character_motion_files[2].motion, character_motion_files[2].skeleton, character_motion_files[2].table,
     "KAIDDM.bmp", "KAIDVC1.bmp", 6},
    {"eunyu.3dm", character_motion_files[3].motion, character_motion_files[3].skeleton, character_motion_files[3].table,
     "EUNYDM.bmp", "EUNYVC.bmp", 11},
    {"bruce.3dm", character_motion_files[4].motion, character_motion_files[4].skeleton, character_motion_files[4].table,
     "DANGDM.bmp", "DANGVC.bmp", 0},
    {"honoka.3dm", character_motion_files[5].motion, character_motion_files[5].skeleton, character_motion_files[5].table,
     "HONO1PDM.bmp", "HONO1PVC.bmp", 0},
    {"rabalt2p.3dm", character_motion_files[6].motion, character_motion_files[6].skeleton, character_motion_files[6].table,
     rabalt_face_file_name, rabalt_face_file_name, 0},
    {"reimei.3dm", character_motion_files[7].motion, character_motion_files[7].skeleton, character_motion_files[7].table,
     "REI1PDM.bmp", "REI1PVC.bmp", 1},
    {"robot.3dm", character_motion_files[8].motion, character_motion_files[8].skeleton, character_motion_files[8].table,
     "SP3FAC3.bmp", "VASH1PVC.bmp", 4},
    {"crow.3dm", character_motion_files[9].motion, character_motion_files[9].skeleton, character_motion_files[9].table,
     "KNIFDM.bmp", "C6FAC12.bmp", 17},
    {"spc1_1p.3dm", character_motion_files[10].motion, character_motion_files[10].skeleton, character_motion_files[10].table,
     "EUNSPFDM.bmp", "EUNSPFVC.bmp", 19},
    {"spc2_1p.3dm", character_motion_files[11].motion, character_motion_files[11].skeleton, character_motion_files[11].table,
     "GESTDM.bmp", "GESTVC.bmp", 6},
    {"spc3_1p.3dm", character_motion_files[12].motion, character_motion_files[12].skeleton, character_motion_files[12].table,
     "ZXFACDM.bmp", "ZXFACVC.bmp", 3},
    {"spc4_1p.3dm", character_motion_files[13].motion, character_motion_files[13].skeleton, character_motion_files[13].table,
     "OEWFACDM.bmp", "OEWFACVC.bmp", 5},
    {"banboss.3dm", character_motion_files[14].motion, character_motion_files[14].skeleton, character_motion_files[14].table,
     "21BOSSDM.bmp", "21BOSS.bmp", 0},
}};

// Second costumes: the same motion, skeleton and tables; faces as listed.
inline constexpr std::array<Model_Row_Files, 15> second_costume_rows{{
    {"ban2p.3dm", character_motion_files[0].motion, character_motion_files[0].skeleton, character_motion_files[0].table,
     first_costume_rows[0].dm_face, first_costume_rows[0].vc_face, 0},
    {"hana2p.3dm", character_motion_files[1].motion, character_motion_files[1].skeleton, character_motion_files[1].table,
     first_costume_rows[1].dm_face, first_costume_rows[1].vc_face, 16},
    {"kaiden2p.3dm", character_motion_files[2].motion, character_motion_files[2].skeleton, character_motion_files[2].table,
     first_costume_rows[2].dm_face, first_costume_rows[2].vc_face, 6},
    {"eunyu2p.3dm", character_motion_files[3].motion, character_motion_files[3].skeleton, character_motion_files[3].table,
     first_costume_rows[3].dm_face, first_costume_rows[3].vc_face, 10},
    {"bruce2p.3dm", character_motion_files[4].motion, character_motion_files[4].skeleton, character_motion_files[4].table,
     first_costume_rows[4].dm_face, first_costume_rows[4].vc_face, 20},
    {"honoka2p.3dm", character_motion_files[5].motion, character_motion_files[5].skeleton, character_motion_files[5].table,
     "HONO2PDM.bmp", "HONO2PVC.bmp", 0},
    {"rabalt.3dm", character_motion_files[6].motion, character_motion_files[6].skeleton, character_motion_files[6].table,
     first_costume_rows[6].dm_face, first_costume_rows[6].vc_face, 0},
    {"reimei2p.3dm", character_motion_files[7].motion, character_motion_files[7].skeleton, character_motion_files[7].table,
     first_costume_rows[7].dm_face, first_costume_rows[7].vc_face, 1},
    {"robot2p.3dm", character_motion_files[8].motion, character_motion_files[8].skeleton, character_motion_files[8].table,
     first_costume_rows[8].dm_face, "S2FAC3.bmp", 4},
    {"crow2p.3dm", character_motion_files[9].motion, character_motion_files[9].skeleton, character_motion_files[9].table,
     first_costume_rows[9].dm_face, "C2PFAC12.bmp", 0},
    {"spc1_2p.3dm", character_motion_files[10].motion, character_motion_files[10].skeleton, character_motion_files[10].table,
     "EUNSP2DM.bmp", "SC2FAC2.bmp", 13},
    {"spc2_2p.3dm", character_motion_files[11].motion, character_motion_files[11].skeleton, character_motion_files[11].table,
     first_costume_rows[11].dm_face, first_costume_rows[11].vc_face, 0},
    {"spc3_2p.3dm", character_motion_files[12].motion, character_motion_files[12].skeleton, character_motion_files[12].table,
     "ZX2FDM.bmp", "ZX2FVC.bmp", 3},
    {"spc4_2p.3dm", character_motion_files[13].motion, character_motion_files[13].skeleton, character_motion_files[13].table,
     first_costume_rows[13].dm_face, first_costume_rows[13].vc_face, 5},
    {first_costume_rows[14].model, character_motion_files[14].motion, character_motion_files[14].skeleton, character_motion_files[14].table,
     first_costume_rows[14].dm_face, first_costume_rows[14].vc_face, 0},
}};

// The model row of a selection 0..29.
constexpr const Model_Row_Files& Model_Row(int row) {
    // Rows 0..14 come from first_costume_rows, and rows 15..29 come from second_costume_rows at
    // row - 15. For example, row 20 gives second_costume_rows[5], the "honoka2p.3dm" row. Nothing
    // here checks the range, so callers pass 0..29. Being constexpr, the function can also run in
    // constant expressions.
    return row < 15 ? first_costume_rows[row] : second_costume_rows[row - 15];
}

// ---------------------------------------------------------------------------
// Stages by character_id: floor, light layer and the three backdrop panels.
// Both spellings of the white picture exist: "white.bmp" in the sprite sets,
// "WHITE.bmp" for light layers and the opening demo.
inline constexpr const char* white_upper_file_name = "WHITE.bmp";
// The light layer of characters 5 and 7..14 in character_stages, each with light_layer_on set to
// 1. The rest use white_upper_file_name with 0.
inline constexpr const char* light_file_name = "LIGHT.bmp";

struct Stage_Files {
    const char* floor;
    const char* light_layer;
    int light_layer_on;
    const char* backdrop[3];
};

// The pictures of stage nn: "DSnn_MA1.bmp", "DSnn_BG1.bmp" .. "DSnn_BG3.bmp".
struct Stage_Pictures {
    // Content_File_Names pushes this floor and the three backdrop names once per stage, by walking
    // all_stage_pictures.
    const char* floor;
    // Always three panels in BG1, BG2, BG3 order, as the macro builds them; the array size fixes
    // the count the loop in Content_File_Names walks.
    const char* backdrop[3];
};
// Stringizing turns the argument into text, and adjacent literals join, so
// BRAWLER_STAGE_PICTURES(01) yields "DS01_MA1.bmp" and "DS01_BG1.bmp" to "DS01_BG3.bmp". The
// argument is used exactly as written: 1 would give "DS1_MA1.bmp", so pass both digits.
#define BRAWLER_STAGE_PICTURES(nn) {"DS" #nn "_MA1.bmp", {"DS" #nn "_BG1.bmp", "DS" #nn "_BG2.bmp", "DS" #nn "_BG3.bmp"}}
// Each stage is one object with a fixed address. character_stages and all_stage_pictures point at
// these twelve objects rather than holding copies.
inline constexpr Stage_Pictures stage_01 = BRAWLER_STAGE_PICTURES(01);
inline constexpr Stage_Pictures stage_02 = BRAWLER_STAGE_PICTURES(02);
inline constexpr Stage_Pictures stage_03 = BRAWLER_STAGE_PICTURES(03);
inline constexpr Stage_Pictures stage_04 = BRAWLER_STAGE_PICTURES(04);
inline constexpr Stage_Pictures stage_05 = BRAWLER_STAGE_PICTURES(05);
inline constexpr Stage_Pictures stage_06 = BRAWLER_STAGE_PICTURES(06);
inline constexpr Stage_Pictures stage_07 = BRAWLER_STAGE_PICTURES(07);
// The tokens 08 and 09 are only stringized, never read as octal numbers, so they yield
// "DS08_MA1.bmp" and "DS09_MA1.bmp" like the others.
inline constexpr Stage_Pictures stage_08 = BRAWLER_STAGE_PICTURES(08);
inline constexpr Stage_Pictures stage_09 = BRAWLER_STAGE_PICTURES(09);
inline constexpr Stage_Pictures stage_10 = BRAWLER_STAGE_PICTURES(10);
inline constexpr Stage_Pictures stage_11 = BRAWLER_STAGE_PICTURES(11);
inline constexpr Stage_Pictures stage_12 = BRAWLER_STAGE_PICTURES(12);
#undef BRAWLER_STAGE_PICTURES

// Every stage's pictures once, in stage number order (01..12).
inline constexpr std::array<const Stage_Pictures*, 12> all_stage_pictures{
    &stage_01, &stage_02, &stage_03, &stage_04, &stage_05, &stage_06,
    &stage_07, &stage_08, &stage_09, &stage_10, &stage_11, &stage_12};

// Links a character to its stage and light layer. Several characters point at the same
// Stage_Pictures: stage_12 for characters 10 and 12, and stage_11 for characters 11, 13 and 14.
struct Character_Stage {
    // Content_File_Names never reads this pointer. It takes stage pictures from
    // all_stage_pictures, which names each stage exactly once, so shared stages are not walked
    // again.
    const Stage_Pictures* pictures;
    // Either white_upper_file_name or light_file_name in the table below. These are the only names
    // Content_File_Names takes from character_stages, so it pushes fifteen copies of two names and
    // keeps two.
    const char* light_layer;
    // In the table below this is 1 exactly where light_layer is light_file_name, and 0 where it is
    // the white picture; the two fields are set separately for each row.
    int light_layer_on;
};
// Indexed by character_id 0..14, as the trailing comments mark. Every stage from 01 to 12 is
// referenced at least once, and stages 11 and 12 more than once.
inline constexpr std::array<Character_Stage, 15> character_stages{{
    {&stage_01, white_upper_file_name, 0},  // 0
    {&stage_08, white_upper_file_name, 0},  // 1
    {&stage_04, white_upper_file_name, 0},  // 2
    {&stage_09, white_upper_file_name, 0},  // 3
    {&stage_10, white_upper_file_name, 0},  // 4
    {&stage_05, light_file_name, 1},        // 5
    {&stage_06, white_upper_file_name, 0},  // 6
    {&stage_07, light_file_name, 1},        // 7
    {&stage_02, light_file_name, 1},        // 8
    {&stage_03, light_file_name, 1},        // 9
    {&stage_12, light_file_name, 1},        // 10
    {&stage_11, light_file_name, 1},        // 11
    {&stage_12, light_file_name, 1},        // 12
    {&stage_11, light_file_name, 1},        // 13
    {&stage_11, light_file_name, 1},        // 14
}};

// Name banners shown on the fight screen (sprites 450 and 451), by character_id.
inline constexpr const char* banner_ban = "SB_BAN.bmp";
// Banners that several characters share are named once, so name_banner_files can reuse the same
// pointers.
inline constexpr const char* banner_eunyu = "SB_EUNYU.bmp";
inline constexpr const char* banner_reimei = "SB_REIME.bmp";
inline constexpr const char* banner_knife = "SB_KNIFE.bmp";
// Entries 10..14 reuse earlier banners (eunyu, ban, reimei, knife, ban). The fifteen entries
// therefore hold ten distinct names, and Content_File_Names keeps ten.
inline constexpr std::array<const char*, 15> name_banner_files{
    banner_ban, "SB_HANA.bmp", "SB_KAIDE.bmp", banner_eunyu, "SB_DRUNG.bmp",
    "SB_HONOK.bmp", "SB_RABAL.bmp", banner_reimei, "SB_VASHI.bmp", banner_knife,
    banner_eunyu, banner_ban, banner_reimei, banner_knife, banner_ban};

// ---------------------------------------------------------------------------
// The opening demo: its floor tile, the two pictures it loads besides the logo
// set, and its two fighters' motion, skeleton and table files.
inline constexpr const char* opening_floor_file_name = "OPEN_BOT.bmp";
// Read from name_banner_files[1], "SB_HANA.bmp", at compile time. That name is already in the
// banner list, so pushing it again adds nothing after deduplication.
inline constexpr const char* opening_banner_file_name = name_banner_files[1];
// The upper-case white picture, the same pointer the light layers use, so it also collapses into
// one entry of the content list.
inline constexpr const char* opening_white_file_name = white_upper_file_name;
// Unlike Character_Motion_Files, each record names its character. Content_File_Names skips that
// field and pushes only the three file names of each fighter.
struct Opening_Fighter_Files {
    // The opening uses characters 0 and 9, whose own skeletons in character_motion_files are
    // "ban.bsc" and "crow.bsc" in lower case.
    int character;
    // The motion and table files belong to the opening itself (OPEN_BAN and OPEN_KNI). The
    // skeleton is the capitalised copy of the character's own, kept apart from the lower-case name
    // by the case-sensitive sort.
    const char* motion;
    const char* skeleton;
    const char* table;
};
// The skeletons are the characters' own, in capitals: "BAN.BSC" and "CROW.BSC"
// exist beside "ban.bsc" and "crow.bsc".
inline constexpr std::array<Opening_Fighter_Files, 2> opening_fighter_files{{
    {0, "OPEN_BAN.FA", "BAN.BSC", "OPEN_BAN.TBL"},
    {9, "OPEN_KNI.FX", "CROW.BSC", "OPEN_KNI.TBL"},
}};

// Every content file the game can open (the options file excepted: the game
// writes it), each name once, sorted. The generator writes exactly these and
// the pictures that the model files name.
std::vector<std::string> Content_File_Names();
