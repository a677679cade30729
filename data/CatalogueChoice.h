#pragma once
// The choice of the catalogue dialog's last run, read right after the dialog closes; the data access
// reads it to find the base plate of the chosen element. The choice itself stands in
// data/DataState.h; it lives in the data layer so that the data access and the model need no dialog.

#include <string>

struct CatalogueChoiceRecord {
    std::string elementName;    // empty when the dialog closed without a choice
    bool isUserdefined = false; // the element comes from the user file
};
