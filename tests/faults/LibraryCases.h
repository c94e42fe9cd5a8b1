#pragma once

// The library the fault and crash tests start from, the changes they stop in the middle, and the
// check that every label saved before still loads.
#include <gtest/gtest.h>

#include <string>

#include "LibraryCheck.h"
#include "screens/LibraryFixture.h"

namespace sw::test {

// Six labels of three lines each.
inline const std::vector<StoredLabel> savedBefore = [] {
    std::vector<StoredLabel> labels = {named("ALPHA", " Ann Alpha"),     named("BETA", " Bob Beta"),
                                       named("GAMMA", " Gus Gamma"),     named("DELTA", " Dee Delta"),
                                       named("EPSILON", " Eve Epsilon"), named("ZETA", " Zoe Zeta")};
    for (auto& label : labels) {
        label.line[1] = " 1 " + label.title + " Road";
        label.line[2] = " Springfield";
    }
    return labels;
}();

inline void saveOmega(ScriptedProgram& rig) {
    withLabel(rig, {" Otto Omega", " 4 Omega Road"});
    rig.press({key::F1, 'f'}).type("OMEGA").press({key::Enter});
}
// The second of six: the shift moves four labels and the vacated record, and leaves the first.
inline void deleteBeta(ScriptedProgram& rig) { rig.press({key::F1, 'h', 'd'}).type("BETA").press({key::Enter}); }
// The last of six: its record takes the bytes after it, in place.
inline void deleteZeta(ScriptedProgram& rig) { rig.press({key::F1, 'h', 'd'}).type("ZETA").press({key::Enter}); }

// Loads each label saved before by its title from the library as a fault or crash left it.
inline void expectEveryLabelLoads(const Bytes& library, const std::string& deleted, const std::string& where) {
    for (const StoredLabel& label : savedBefore) {
        if (label.title == deleted) continue;
        ScriptedProgram rig;
        writeBytes(rig.file("STKRWRIT.LBS"), library);
        rig.press({key::F1, 'g'}).type(label.title).press({key::Enter}).run();
        const ProgramState& state = rig.state;
        EXPECT_EQ(state.labelTitle, label.title + std::string(15 - label.title.size(), ' ')) << where;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(state.labelLine(k).substr(0, label.line[k - 1].size()), label.line[k - 1]) << where;
    }
}

}  // namespace sw::test
