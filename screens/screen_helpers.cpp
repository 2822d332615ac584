// Small helpers the screens share.
#include "screens/screen_helpers.h"

#include <algorithm>

#include "fight/moves.h"

void Read_Both_Players() {
    for (int p = 0; p < 2; ++p) {
        Read_Screen_Command_Input(p);
    }
}

// Fade_In_Level(0) is 255 and Fade_In_Level(60) is 0. Fade_Out_Level mirrors it, and both stay
// within 0..255 past either end.
int Fade_In_Level(int frames_in) { return static_cast<int>(std::max(255.0 - 4.25 * frames_in, 0.0)); }
int Fade_Out_Level(int frames_in) { return static_cast<int>(std::min(4.25 * frames_in, 255.0)); }
