#pragma once
// The one guard of every command that reads a window's number boxes: the command acts only when each
// box it reads holds an accepted entry. The box that holds the window's focus is checked first, as
// leaving it would (Escape, a key or a button that takes no focus leave it unchecked); a box whose
// check refused the text it still shows fails the guard and keeps the focus, which its refusal gave
// back to it. A refusal belongs to the text it judged: once the box is filled again (Back resets it,
// a group is loaded) nothing is refused any more.

#include "forms/NumberBox.h"

#include <QString>

#include <map>
#include <vector>

class AcceptedBoxes {
public:
    // Gives the box its check, run through the guard so that it knows which text each check judged.
    void Watch(NumberBox& box, NumberBox::Check check);
    // True when every box of read holds an accepted entry. The one of them that holds its window's
    // focus is checked first unless its check has judged its text already.
    bool Accepted(const std::vector<NumberBox*>& read);
    // Forgets every judgement: the boxes were filled again.
    void Forget() { judged_.clear(); }

private:
    bool Judged(const NumberBox& box) const;

    std::map<const NumberBox*, QString> judged_;
};
