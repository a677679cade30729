#pragma once
// The choice of the catalogue dialog's last run, read right after the dialog closes. The dialog
// writes it; the data access reads it to find the base plate of the chosen element. It belongs to
// the catalogue dialog; it lives here so that the data access and the model need no dialog.

#include <string>

struct CatalogueChoiceRecord {
    std::string elementName;    // empty when the dialog closed without a choice
    bool isUserdefined = false; // the element comes from the user file
};
inline CatalogueChoiceRecord CatalogueChoice;
