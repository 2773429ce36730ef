#pragma once

#include <QLabel>

class QAbstractButton;
class QComboBox;
class QPushButton;
class QObject;
class QWidget;

// Small helpers that the shared dialogs use to build and place their controls.

// Places a control at its design place, given in twips.
void placeTwips(QWidget* control, double left, double top, double width, double height);
// A push button with its object name and caption number ("Tag"), placed in twips.
QPushButton* taggedButton(QWidget* parent, const char* name, const char* tag, double left, double top,
                          double width, double height);
// Gives a dialog its fixed design size, given in twips.
void fixSizeTwips(QWidget* dialog, double width, double height);

// The desktop's font runs wider than the one the design sizes were drawn for: every label,
// button, check box and option of `window` that its layout does not size and whose caption is
// wider than the control is widened to fit it, growing to the left when its text is right-aligned
// and to the right otherwise. Call it once the captions are localised.
void widenToFit(QWidget* window);
// For controls that must keep their size (the keys of a keypad): a caption wider than the
// control is set in a smaller font until it fits.
void shrinkToFit(QWidget* control);
// Widens a combo box so that its longest entry fits the box's text field.
void widenComboToItems(QComboBox* combo);
// The width `control` needs to show its whole caption (0 for other controls).
int captionWidth(const QWidget* control);

// Key preview: every key meant for one of `window`'s controls reaches `filter` first (the
// window's eventFilter), before the control handles it. Call it once the controls exist.
void previewKeys(QWidget* window, QObject* filter);

// Clears an option button, also when it is the checked one of its group.
void clearOption(QAbstractButton* option);

// Places a dialog that drops down from the box `txt` of `ParentForm`: at the parent window's
// top-left, plus the box's top-left in its container, plus the offsets `Y` and `X` (twips),
// plus `TabForm`'s and then `FrameForm`'s top-left when they are given, and then kept on the
// free area of the screen.
void placeBelowBox(QWidget* dialog, QWidget* ParentForm, QWidget* txt, int Y, int X, QWidget* TabForm,
                   QWidget* FrameForm);

// A raised 3-D panel with a caption that reports the mouse: pressed, released, clicked
// (pressed and released over it) and double-clicked.
class ClickPanel : public QLabel {
    Q_OBJECT

public:
    explicit ClickPanel(const QString& caption, QWidget* parent = nullptr);

    // Draws the panel sunken (held down) or raised.
    void setSunken(bool sunken);

signals:
    void pressed();
    void released();
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
