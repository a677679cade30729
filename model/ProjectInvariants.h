#pragma once
// A check of the rules every operation keeps on the open projects: array sizes against their upper
// indices, current indices inside their arrays, free segments without labels, and component arrays
// of n tags laid out in blocks (entry t + n * k is component k of tag t).

#include <string>

// The first rule broken, described; empty when all hold.
std::string CheckProjectInvariants();
