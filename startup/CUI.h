#pragma once

class QWidget;

// Shows the text box that holds the focus in reverse colours with its whole text selected, so
// the first key typed replaces the content; restores black on white when the box loses it to
// another control, also where its window's handler does not (onLostFocus); a menu or list
// dropped over it and the menu bar taking the keys are no such loss. Only line edits take part:
// any other control is left as it is.
class CUI {
public:
    // Works on the control that has the focus.
    void onGotFocus();
    void onLostFocus(QWidget* txt);
};

// The one shared instance.
extern CUI FocusHighlighter;
