// Motion, skeleton and frame-table files.
#include <cstdio>

#include "assets/assets.h"

int Load_Preload_Motion(const char* file_name) {
    std::FILE* file = std::fopen(file_name, "rb");
    if (file == nullptr) return 0;
    std::fclose(file);
    return 1;
}
