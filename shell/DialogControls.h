#pragma once

#include <QLabel>

class QAbstractButton;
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
class ClickPanel : public QLabel
{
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
