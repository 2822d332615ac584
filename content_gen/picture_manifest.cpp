// The picture manifest: one line per picture of the pack, sorted by file
// name (the pack's map keeps them sorted).
#include <fstream>

#include "content_gen/pack.h"
#include "content_gen/picture_groups.h"

void Write_Picture_Manifest(const Pack& pack) {
    const auto path = pack.Directory() / "picture_manifest.txt";
    std::ofstream out(path, std::ios::trunc);
    out << "# file width height text group\n";
    for (const auto& [name, note] : pack.Pictures()) {
        const std::string group = Picture_Group(name);
        if (group.empty() || group.find_first_of(" \t\n#") != std::string::npos) {
            Generator_Fault("picture group of " + name + " must be one word: '" + group + "'");
        }
        out << name << ' ' << note.width << ' ' << note.height << ' ' << (note.has_text ? 1 : 0) << ' ' << group << '\n';
    }
    if (!out) Generator_Fault("cannot write " + path.string());
}
