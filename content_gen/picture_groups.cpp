/*
 * Puts every picture in no group: every file name maps to "-".
 */
#include "content_gen/picture_groups.h"

std::string Picture_Group(const std::string&) { return "-"; }
