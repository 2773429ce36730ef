/*
 * A dialog that asks for a past year and its folder. The constructor proposes both from the fiscal
 * start and the data location. One event filter serves both boxes: it moves between them, accepts
 * or cancels, and refreshes the proposed folder on focus until `browse` has picked one.
 * `acceptYear` checks the year first and then the folder, focusing the first box that fails.
 */
#include "banks/window/PastYearForm.h"

#include "banks/BanksMessages.h"
#include "banks/PastYearFiles.h"
#include "platform/ControlBuilders.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ControlBuilders;

PastYearForm::PastYearForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("PastYearForm");
    setProperty("Tag", "668");
    auto* title = label(this, "SSPanel1", 668);
    title->setAlignment(Qt::AlignCenter);
    m_pastYear = box(this, "PastYear");
    m_pastDir = box(this, "PastDir");
    // Both boxes report focus and keys to `eventFilter`.
    m_pastYear->installEventFilter(this);
    m_pastDir->installEventFilter(this);
    auto* browseButton = new QPushButton("...", this);
    browseButton->setObjectName("BrowseButton");
    // The browse button takes no focus, so focus moves only between the two boxes.
    browseButton->setFocusPolicy(Qt::NoFocus);
    auto* ok = new QPushButton(this);
    ok->setObjectName("AcceptButton");
    ok->setProperty("Tag", "108");
    // Without auto-default, Return in a box does not click OK; `eventFilter` decides what Return
    // does.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("CancelButton");
    cancel->setProperty("Tag", "109");
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(label(this, "Label1", 669), 0, 0);
    grid->addWidget(m_pastYear, 0, 1);
    grid->addWidget(label(this, "Label2", 670), 1, 0);
    grid->addWidget(m_pastDir, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    m_pastDir->setMinimumWidth(320);

    connect(ok, &QPushButton::clicked, this, &PastYearForm::acceptYear);
    connect(cancel, &QPushButton::clicked, this, &PastYearForm::cancelYear);
    connect(browseButton, &QPushButton::clicked, this, &PastYearForm::browse);

    LocalizeForm(this);
    const QDate start = DateText::fromStored(SystemRs().value("Fiscal Start"));
    m_pastYear->setText(QString::number(PastYearFiles::proposedYear(start)));
    // This is set after the year, so the folder is proposed for the year shown.
    m_pastDir->setText(PastYearFiles::proposedFolder(DataLocation, m_pastYear->text()));
}

void PastYearForm::SetPastYear(QWidget* ReturnForm)
{
    m_returnForm = ReturnForm;
    setHelpContext(this, helpContextOf(ReturnForm));
}

QString PastYearForm::pastYear() const
{
    return m_pastYear->text();
}

QString PastYearForm::pastDir() const
{
    return m_pastDir->text();
}

bool PastYearForm::CheckYear()
{
    // On a bad year the text is selected and focused, so the next typing replaces it.
    auto year = PastYearFiles::checkYear(m_pastYear->text());
    if (year)
        return true;
    MsgBox(year.error().message(), vbExclamation);
    m_pastYear->setFocus();
    m_pastYear->selectAll();
    return false;
}

void PastYearForm::acceptYear()
{
    // An empty year gets its own message before `CheckYear` runs.
    if (m_pastYear->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter past year."), vbInformation, QStringLiteral("Past Year"));
        m_pastYear->setFocus();
        return;
    }
    if (!CheckYear())
        return;
    if (m_pastDir->text().isEmpty()) {
        MsgBox(LoadResString(BanksText::EnterPastYear), vbInformation);
        m_pastDir->setFocus();
        return;
    }
    accept();
}

void PastYearForm::cancelYear()
{
    // Both boxes are emptied so a caller reading `pastYear` and `pastDir` after Cancel sees empty
    // texts.
    m_pastYear->clear();
    m_pastDir->clear();
    reject();
}

void PastYearForm::browse()
{
    // A cancelled folder dialog gives an empty string, which empties the box and clears
    // `FolderBrowsed`, so the next focus proposes a folder again.
    const QString folder = QFileDialog::getExistingDirectory(this, LoadResString(777), DataLocation);
    m_pastDir->setText(folder);
    FolderBrowsed = !folder.isEmpty();
    m_pastDir->setFocus();
}

void PastYearForm::keyPressEvent(QKeyEvent* event)
{
    // Escape that reaches the dialog clears the boxes as Cancel does.
    if (event->key() == Qt::Key_Escape) {
        cancelYear();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PastYearForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Until a folder is browsed, each focus on the folder box proposes it again from the year
        // text now shown, replacing any folder typed by hand.
        if (watched == m_pastDir && !FolderBrowsed) {
            m_pastDir->setText(PastYearFiles::proposedFolder(DataLocation, m_pastYear->text()));
            m_pastDir->setCursorPosition(m_pastDir->text().size());
        }
        FocusHighlighter.onGotFocus();
        // Returning false lets the box take focus as usual.
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        FocusHighlighter.onLostFocus(static_cast<QWidget*>(watched));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        cancelYear();
        return true;
    case Qt::Key_PageDown:
        acceptYear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return in the year box moves on to the folder; in the folder box it accepts.
        if (watched == m_pastYear)
            m_pastDir->setFocus();
        else
            acceptYear();
        return true;
    case Qt::Key_Down:
        if (watched == m_pastYear)
            m_pastDir->setFocus();
        // The arrows are taken even where they move nothing, such as Down in the folder box.
        return true;
    case Qt::Key_Up:
        if (watched == m_pastDir)
            m_pastYear->setFocus();
        return true;
    default:
        break;
    }
    // The first printable character typed into an empty folder box goes in upper-cased: typing "d"
    // gives "D". Later characters reach the box as typed.
    if (watched == m_pastDir && m_pastDir->text().isEmpty() && !key->text().isEmpty()
        && key->text().at(0).isPrint()) {
        m_pastDir->insert(key->text().toUpper());
        return true;
    }
    return false;
}
