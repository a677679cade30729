/*
 * Describes accented letters as data: each entry ties one code point to a base code point and one
 * accent.
 */
#pragma once

#include <vector>

enum class Accent {
    Grave,
    Acute,
    Circumflex,
    Tilde,
    Macron,
    Breve,
    DotAbove,
    Diaeresis,
    Ring,
    DoubleAcute,
    Caron,
    Cedilla,
    Ogonek,
};

struct AccentedLetter {
    char32_t unicode;
    char32_t base;
    Accent accent;
};

const std::vector<AccentedLetter>& AccentedLetters();
