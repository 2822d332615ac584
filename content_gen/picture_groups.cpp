#include "content_gen/picture_groups.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

// A member is a stem pattern: '#' stands for one digit, '?' for any letter.
struct Group {
    const char* name;
    std::array<const char*, 20> members;
};

constexpr std::array<Group, 22> groups{{
    {"title_logo", {"tit1_1", "tit1_2", "tn31", "tn32"}},
    {"title_prompt", {"pstrt1", "pstrt2"}},
    {"title_footer", {"fmly1", "fmly2"}},
    {"title_credit", {"crdt", "crf#", "crfbr"}},
    {"maker_logo", {"flogo", "flogo2"}},
    {"select_vs", {"svs1", "svs2"}},
    {"select_cpu", {"scom", "slqus"}},
    {"select_roster", {"chrbx1_1", "chrbx1_2", "chslt1", "chslt2", "chslt3", "chsltblk", "sp1p", "sp2p", "sp3p1", "sp3p2"}},
    {"versus_stage", {"vstag1", "vstag2", "vs_#"}},
    {"versus_final", {"vfnlstg1", "vfnlstg2"}},
    {"fight_timer", {"t#"}},
    {"fight_champion", {"t_champ", "cham_no#"}},
    {"fight_credit", {"t_crdit", "cr_t#", "t_slsh"}},
    {"fight_combo", {"hitcombo", "combo_#"}},
    {"fight_round_call", {"round", "st#", "rglow1"}},
    {"fight_final_round", {"finalrnd", "finlglo"}},
    {"fight_call", {"fight", "fhtglo"}},
    {"fight_record", {"spfon1", "spfon2", "1st", "2nd", "3rd", "4th", "5th", "sl#", "sm#", "smcoma"}},
    {"fight_congratulations", {"congrat", "congrat2"}},
    {"fight_power_gauge", {"ma03", "ma04", "ma05", "ma06", "ma07", "ma08", "ma09", "ma10", "ma11", "ma12", "ma?n##"}},
    {"continue_prompt", {"continue", "continu2", "conti_#"}},
    // Lines 54 pixels apart hold faces 64 pixels tall (the last 16 rows clear).
    {"ranking_line", {"f#", "f10", "w#", "ws#", "wscoma", "wins", "rban", "rhana", "rkaid", "reunyu", "rdang", "rhono",
                      "rrabal", "rreim", "rvashi", "rknif", "rsp#"}},
}};

bool Matches(std::string_view stem, std::string_view pattern) {
    if (stem.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const auto c = static_cast<unsigned char>(stem[i]);
        const bool ok = pattern[i] == '#' ? std::isdigit(c) != 0 : pattern[i] == '?' ? std::isalpha(c) != 0 : pattern[i] == stem[i];
        if (!ok) return false;
    }
    return true;
}

}  // namespace

const char* Picture_Group(const std::string& file) {
    const std::string_view stem = std::string_view(file).substr(0, file.find('.'));
    for (const Group& group : groups) {
        for (const char* member : group.members) {
            if (member != nullptr && Matches(stem, member)) return group.name;
        }
    }
    return "-";
}
