// The manifest check: the pack holds every file the game's name tables name
// and every picture a model names.
#include <set>

#include "core/file_names.h"
#include "content_gen/pack.h"

namespace {
std::set<std::string>& Model_Textures() {
    static std::set<std::string> names;
    return names;
}
}  // namespace

void Note_Model_Texture(const std::string& name) { Model_Textures().insert(name); }

void Check_Manifest(const Pack& pack) {
    for (const std::string& name : Content_File_Names()) {
        if (!pack.Written().contains(name)) Generator_Fault("the pack lacks " + name);
    }
    for (const std::string& name : Model_Textures()) {
        if (!pack.Written().contains(name)) Generator_Fault("a model names a picture the pack lacks: " + name);
    }
}
