/*
 * Builds a reference window of two tabs, each holding framed panels that pair bold key names with
 * description items. Each description text is loaded from the string table by number and split
 * into items by QuickKeyItems. Key names are matched to items in order across all of a panel's
 * description columns, so a panel shows as many rows as its texts hold items. Every control is
 * created and named before LocalizeForm runs over the form, and the form is sized and centred
 * last.
 */
#include "shell/QuickKeysForm.h"

#include "platform/Help.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CommonRoutines.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The makings of one panel: its object name, its heading, its key names in display order, and the
// string-table numbers of its description texts.
struct KeyPanel {
    const char* name;
    QString heading;
    QStringList keys;
    QList<int> descriptions; // one column of items per text, side by side
};

// A heading spanning the panel's full width: bold, underlined, 9.75 points, with its colour fixed
// by a style sheet.
QLabel* headingLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    font.setPointSizeF(9.75);
    label->setFont(font);
    label->setStyleSheet("color: #000080;");
    return label;
}

// A key name: bold, with its own colour fixed by a style sheet.
QLabel* keyLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet("color: #008000;");
    return label;
}

// A panel of key rows; with several description texts the keys are dealt into as many
// columns, each beside its own descriptions.
QFrame* keyPanel(const KeyPanel& panelOf, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(panelOf.name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grid = new QGridLayout(panel);
    // The heading spans two grid columns per text, one for keys and one for descriptions; with a
    // single text that is columns 0 and 1.
    grid->addWidget(headingLabel(panelOf.heading, panel), 0, 0, 1, 2 * int(panelOf.descriptions.size()));
    // keyIndex runs on across columns, so the first key of a column follows the last key of the
    // one before it; SSPanel6 deals its nine function keys over the items of its three texts in
    // that order.
    int keyIndex = 0;
    for (int column = 0; column < panelOf.descriptions.size(); ++column) {
        const QStringList items = QuickKeyItems(LoadResString(panelOf.descriptions[column]));
        for (int row = 0; row < items.size(); ++row) {
            // QStringList::value gives an empty string past the end, so items beyond the last key
            // get a blank key cell; keys beyond the last item are never shown.
            grid->addWidget(keyLabel(panelOf.keys.value(keyIndex++), panel), row + 1, 2 * column);
            // One item a row, unwrapped: the window is as wide as its longest description.
            auto* description = new QLabel(items[row], panel);
            grid->addWidget(description, row + 1, 2 * column + 1);
        }
    }
    // An empty stretching row after the last one keeps the rows packed at the top when the panel
    // is taller than its content.
    grid->setRowStretch(grid->rowCount(), 1);
    return panel;
}

} // namespace

// Splits only at a "- " that starts the text or follows blanks, so a hyphen inside a word starts
// no item. For "  - Open  the   file - Save" the items are "Open the file" and "Save"; pieces that
// are empty or only blanks are dropped.
QStringList QuickKeyItems(const QString& text)
{
    // Static, so each expression is compiled once and reused on every call.
    static const QRegularExpression itemStart("(?:^|\\s+)- ");
    static const QRegularExpression blanks("\\s+");
    QStringList items;
    for (QString item : text.split(itemStart, Qt::SkipEmptyParts)) {
        item = item.replace(blanks, " ").trimmed();
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

// A top-level window even when a parent is given; it closes only through its button or the window
// frame.
QuickKeysForm::QuickKeysForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("QuickKeysForm");
    setHelpPage(this, "quickkeys.html");
    setWindowTitle("Quick Keys");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab1");
    layout->addWidget(tabs);

    auto* menuKeys = new QWidget(tabs);
    auto* menuGrid = new QGridLayout(menuKeys);
    // The menu tab is a two-column grid: panels 1 to 3 stacked in column 0, panel 4 spanning rows
    // 0 and 1 of column 1, and panel 5 below it.
    menuGrid->addWidget(
        keyPanel({"SSPanel1", LoadResString(603), {"Ctrl + K", "Ctrl + H", "Ctrl + D", "Ctrl + X"}, {756}},
                 menuKeys),
        0, 0);
    menuGrid->addWidget(
        keyPanel({"SSPanel2",
                  LoadResString(753),
                  {"Ctrl + T", "Ctrl + Q", "Ctrl + N", "Ctrl + Z", "Ctrl + J", "Ctrl + U", "Ctrl + Y"},
                  {757}},
                 menuKeys),
        1, 0);
    menuGrid->addWidget(
        keyPanel({"SSPanel3", LoadResString(754), {"Ctrl + S", "Ctrl + L", "Ctrl + V"}, {758}}, menuKeys), 2,
        0);
    menuGrid->addWidget(
        keyPanel({"SSPanel4",
                  LoadResString(755),
                  {"Ctrl + G", "Ctrl + C", "Ctrl + A", "Ctrl + R", "Ctrl + P", "Ctrl + I", "Ctrl + B"},
                  {759}},
                 menuKeys),
        0, 1, 2, 1);
    menuGrid->addWidget(
        keyPanel({"SSPanel5", LoadResString(234), {"F1", "Shift + F1", "Shf+Ctrl+F1"}, {760}}, menuKeys), 2,
        1);
    tabs->addTab(menuKeys, LoadResString(751));

    auto* navigationKeys = new QWidget(tabs);
    auto* navigationLayout = new QVBoxLayout(navigationKeys);
    // Three texts give this panel three pairs of key and description columns.
    navigationLayout->addWidget(keyPanel({"SSPanel6",
                                          "Function Keys",
                                          {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"},
                                          {761, 762, 763}},
                                         navigationKeys));
    navigationLayout->addWidget(keyPanel({"SSPanel7",
                                          "Other Keys",
                                          {"Del", "End", "Enter", "Esc", "Home", "Left or Right", "Page Down",
                                           "Page UP", "Shift + Tab", "Tab", "Up or Down"},
                                          {764}},
                                         navigationKeys));
    tabs->addTab(navigationKeys, LoadResString(752));

    // No caption is set here; the button carries only its object name and a Tag property, both in
    // place before LocalizeForm runs.
    auto* close = new QPushButton(this);
    close->setObjectName("CloseButton");
    close->setProperty("Tag", "265");
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    LocalizeForm(this);
    // The layout's preferred size, grown to at least 6735 by 5370 twips: long descriptions widen
    // the window beyond that, but it never opens smaller.
    resize(sizeHint().expandedTo(QSize(twipsToPixels(6735), twipsToPixels(5370))));
    // Centred after the resize, so the final size is the one that gets centred.
    CenterForm(this);
}
