// The picture manifest the generator writes beside the pack: for each
// picture file its size, whether it carries text and the group of pictures
// it was made to be drawn with.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace picture_manifest {

struct Entry {
    int width = 0, height = 0;
    bool text = false;
    std::string group = "-";
};

struct Manifest {
    std::map<std::string, Entry> pictures;
    std::string error;     // the first malformed line, if any
    bool sorted = true;    // lines in ascending file-name order
};

inline Manifest Read(const std::filesystem::path& path) {
    Manifest m;
    std::ifstream in(path);
    if (!in) {
        m.error = "cannot open " + path.string();
        return m;
    }
    std::string line, last;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, extra;
        Entry e;
        int text = -1;
        if (!(fields >> name >> e.width >> e.height >> text >> e.group) || (fields >> extra) || (text != 0 && text != 1) ||
            e.width <= 0 || e.height <= 0) {
            if (m.error.empty()) m.error = "malformed line: " + line;
            continue;
        }
        e.text = text == 1;
        if (!last.empty() && !(last < name)) m.sorted = false;
        last = name;
        m.pictures[name] = e;
    }
    return m;
}

}  // namespace picture_manifest
