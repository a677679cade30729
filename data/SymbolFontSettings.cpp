/*
 * Holds the two symbol font settings, both unavailable until filled in.
 */
#include "data/SymbolFontSettings.h"

SymbolFontSettings OemSymbolFont;
SymbolFontSettings UserSymbolFont;
