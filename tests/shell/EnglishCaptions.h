#pragma once
// The captions of the built English language table, for window tests: a control without a caption
// is hidden, as in the program, so a window under test shows what the operator sees.

#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <fstream>
#include <string>

inline void LoadEnglishCaptions() {
    std::ifstream file(std::string(NORVANE_SOURCE_DIR) + "/resources/texts/English.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        const size_t next = line.find('\t', tab + 1);
        if (tab != std::string::npos && next != tab + 1)
            Captions.Add(line.substr(0, tab), line.substr(tab + 1, next - tab - 1));
    }
}
