/*
 * Opens a modal character picker for one line or plain-text box, inserts the character chosen into
 * that box and then closes, deleting itself. OpenSpecialChar parents the picker to the box's
 * window and records the insertion point first, from the selection start or the caret. Pressing a
 * cell whitens it and shows its character in the large ChosenChar panel. A double-click on a cell,
 * or a click on ChosenChar or Insert, inserts the character shown at the recorded point and
 * accepts. Close and Esc empty the panel and reject.
 */
#include "shell/SpecialChar.h"

#include "platform/BoxBehaviour.h"
#include "platform/Help.h"
#include "shell/DialogControls.h"
#include "shell/SpecialCharacters.h"
#include "startup/CommonRoutines.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

void cellColour(ClickPanel* cell, const QColor& back)
{
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, back);
    cell->setPalette(p);
}

} // namespace

SpecialChar* SpecialChar::OpenSpecialChar(QWidget* ReturnForm)
{
    // A null `ReturnForm` gives a picker without a parent or target, which inserts nothing.
    auto* form = new SpecialChar(ReturnForm ? ReturnForm->window() : nullptr);
    form->rememberTarget(ReturnForm);
    return form;
}

SpecialChar::SpecialChar(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("SpecialChar");
    setHelpPage(this, "specialchar.html");
    setProperty("Tag", "765");
    // Deleted once closed, so the pointer OpenSpecialChar returns is not valid after the dialog
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    fixSizeTwips(this, 4800, 2325);
    createControls();
    connectSignals();
    LocalizeForm(this);
    // findChildren searches all descendants, so ChosenChar, inside Panel3D1, is shrunk too; this
    // runs after LocalizeForm.
    for (ClickPanel* cell : findChildren<ClickPanel*>())
        shrinkToFit(cell);
    previewKeys(this, this);
}

void SpecialChar::createControls()
{
    m_panel3D1 = new QFrame(this);
    m_panel3D1->setObjectName("Panel3D1");
    m_panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeTwips(m_panel3D1, 0, 0, 4755, 615);

    m_chosenChar = new ClickPanel(QString(), m_panel3D1);
    m_chosenChar->setObjectName("ChosenChar");
    QFont large = m_chosenChar->font();
    large.setPointSizeF(18);
    m_chosenChar->setFont(large);
    placeTwips(m_chosenChar, 420, 60, 495, 480);

    m_insertButton = new QPushButton(m_panel3D1);
    m_insertButton->setObjectName("InsertButton");
    m_insertButton->setProperty("Tag", "766");
    m_insertButton->setAutoDefault(false);
    placeTwips(m_insertButton, 2820, 120, 855, 375);

    m_closeButton = new QPushButton(m_panel3D1);
    m_closeButton->setObjectName("CloseButton");
    m_closeButton->setProperty("Tag", "265");
    m_closeButton->setAutoDefault(false);
    placeTwips(m_closeButton, 3780, 120, 855, 375);

    const QString characters = SpecialCharacters::cells();
    // Fifteen cells to a row: cell 17 is row 1, column 2, placed at left 105 + 315·2 = 735 and top
    // 840 + 360 = 1200 twips.
    for (int i = 0; i < SpecialCharacters::CellCount; ++i) {
        auto* cell = new ClickPanel(characters.mid(i, 1), this);
        cell->setObjectName(QString("SC(%1)").arg(i));
        cell->setAutoFillBackground(true);
        cellColour(cell, QColor(0xC0, 0xC0, 0xC0));
        const int row = i / 15;
        const int column = i % 15;
        placeTwips(cell, 105 + 315 * column, 840 + 360 * row, 225, 315);
        m_sc << cell;
    }
}

void SpecialChar::connectSignals()
{
    for (int i = 0; i < m_sc.size(); ++i) {
        ClickPanel* cell = m_sc[i];
        connect(cell, &ClickPanel::pressed, this, [this, i] { cellPressed(i); });
        connect(cell, &ClickPanel::released, this, [this, i] { cellReleased(i); });
        // A single click only shows the character, as the press already did; a double-click
        // inserts it.
        connect(cell, &ClickPanel::clicked, this, [this, cell] { m_chosenChar->setText(cell->text()); });
        connect(cell, &ClickPanel::doubleClicked, this, [this, cell] { insertAndClose(cell->text()); });
    }
    connect(m_chosenChar, &ClickPanel::clicked, this, [this] { insertAndClose(m_chosenChar->text()); });
    connect(m_insertButton, &QPushButton::clicked, this, [this] { insertAndClose(m_chosenChar->text()); });
    connect(m_closeButton, &QPushButton::clicked, this, &SpecialChar::CloseButton_Click);
}

void SpecialChar::rememberTarget(QWidget* target)
{
    m_target = target;
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        // The point is fixed when the picker opens, so later moves of the caret do not change
        // where the character goes.
        const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        m_position = SpecialCharacters::insertionPosition(start, line->text().size());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        m_position = SpecialCharacters::insertionPosition(plain->textCursor().selectionStart(),
                                                          plain->toPlainText().size());
    }
}

void SpecialChar::insertCharacter(const QString& character)
{
    // ChosenChar is empty when Insert is used before any cell was pressed; nothing is inserted,
    // but insertAndClose still accepts.
    if (character.isEmpty())
        return;
    // m_target is a guarded pointer: if the box was deleted meanwhile, neither cast matches and
    // nothing is inserted.
    if (auto* line = qobject_cast<QLineEdit*>(m_target.data()))
        BoxBehaviour::setChosenText(line, SpecialCharacters::insertAt(line->text(), m_position, character));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_target.data()))
        BoxBehaviour::setChosenText(plain,
                                    SpecialCharacters::insertAt(plain->toPlainText(), m_position, character));
}

void SpecialChar::cellPressed(int index)
{
    // The cell stays white and sunken only while the button is held; cellReleased restores the
    // grey.
    cellColour(m_sc[index], Qt::white);
    m_sc[index]->setSunken(true);
    m_chosenChar->setText(m_sc[index]->text());
}

void SpecialChar::cellReleased(int index)
{
    cellColour(m_sc[index], QColor(0xC0, 0xC0, 0xC0));
    m_sc[index]->setSunken(false);
}

void SpecialChar::insertAndClose(const QString& character)
{
    insertCharacter(character);
    accept();
}

void SpecialChar::CloseButton_Click()
{
    m_chosenChar->clear();
    reject();
}

bool SpecialChar::eventFilter(QObject* watched, QEvent* event)
{
    // The picker filters every control's keys, so Esc anywhere acts as Close.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CloseButton_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
