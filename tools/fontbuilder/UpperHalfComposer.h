#pragma once

#include "tools/fontbuilder/HersheyFont.h"

#include <map>

// The upper half (0x80..0xFF) of a Windows code page composed from a Hershey face: accented Latin
// letters from base letters and accents, the signs that the face's own glyphs make (quotes, dashes,
// degree, ...) and, given a Hershey Greek face, the Greek letters with their accents. Codes the faces
// cannot make are left out.

// face and greek hold the glyphs of the codes 32..126 in order; codePage is an iconv name ("CP1250").
std::map<int, Outline> ComposeUpperHalf(const std::vector<Outline>& face, const char* codePage,
                                        const std::vector<Outline>* greek = nullptr);

// The per-mille sign and the diameter sign, drawn in the style of the face.
Outline ComposePerMille(const std::vector<Outline>& face);
Outline ComposeDiameter(const std::vector<Outline>& face);
