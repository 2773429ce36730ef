/*
 * Shows a frameless modal calendar below a box and writes the day chosen into it in short date
 * form. DrawMonth fills the day boxes from m_currentDate through Calendar::monthGrid, hiding boxes
 * outside the month and setting m_currentBox to the current day's box. Keys, focus changes and
 * clicks on the day boxes, and keys in the year box, reach eventFilter, which hands them to
 * dayKey, yearBoxKey, the focus handlers or chooseDay. Arrow keys, Page Up and Page Down, the
 * month list and the year box each move m_currentDate, redrawing the grid whenever the month may
 * have changed.
 */
#include "shell/CalendarForm.h"

#include "platform/BoxBehaviour.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/PickerCombo.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// The year box puts its caret at its start whenever it takes the focus, with nothing selected.
class YearBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // The base handler may select the text; the caret is then put at the start with nothing
        // selected, which yearBoxKey takes as a fresh entry.
        deselect();
        setCursorPosition(0);
    }
};

// A day box shows its day without a caret or a selection.
class DayBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        deselect();
    }
};

bool isEnter(int key)
{
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CalendarForm* CalendarForm::OpenCalendar(QWidget* ParentForm, QLineEdit* txt, int Y, int X, QWidget* TabForm,
                                         QWidget* FrameForm)
{
    QDate start = QDate::currentDate();
    if (txt) {
        // Today is the start unless the box holds text that parseAnyYear reads as a date within
        // the calendar's range; a null box also starts at today.
        if (const auto typed = DateText::parseAnyYear(txt->text()); typed && Calendar::inRange(*typed))
            start = *typed;
    }
    // The form deletes itself when closed, so callers exec it and never delete it.
    auto* form = new CalendarForm(ParentForm, txt, start);
    placeBelowBox(form, ParentForm, txt, Y, X, TabForm, FrameForm);
    return form;
}

CalendarForm::CalendarForm(QWidget* parent, QLineEdit* target, const QDate& start)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_targetBox(target), m_currentDate(start)
{
    setObjectName("CalendarForm");
    setHelpPage(this, "calendar.html");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    fixSizeTwips(this, 2340, 2265);
    createControls();
    connectSignals();
    LocalizeForm(this);
    previewKeys(this, this);
    // The month names are strings 111 to 122 and the heading string 110; any missing one throws
    // MissingString out of the constructor.
    for (int month = 0; month < 12; ++month)
        m_combo1->addItem(LoadResString(111 + month));
    m_label3->setText(LoadResString(110));
    // The list and the dialog are widened after the texts are in, so their widths fit the
    // localised captions.
    widenComboToItems(m_combo1);
    widenToFit(this);
    // Drawn last, when every control exists and the list holds its months.
    DrawMonth();
}

void CalendarForm::createControls()
{
    m_daysPanel = new QFrame(this);
    m_daysPanel->setObjectName("DaysPanel");
    m_daysPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeTwips(m_daysPanel, 0, 360, 2325, 1875);

    m_label3 = new QLabel(m_daysPanel);
    m_label3->setObjectName("Label3");
    QFont headerFont = m_label3->font();
    headerFont.setPointSizeF(9.75);
    headerFont.setBold(true);
    m_label3->setFont(headerFont);
    m_label3->setAutoFillBackground(true);
    QPalette header = m_label3->palette();
    header.setColor(QPalette::Window, QColor(0, 64, 64));
    header.setColor(QPalette::WindowText, Qt::white);
    m_label3->setPalette(header);
    placeTwips(m_label3, 90, 60, 2130, 240);

    // The day boxes come first in the tab order, then the month list, the year box and the arrows.
    for (int i = 0; i < Calendar::BoxCount; ++i) {
        auto* box = new DayBox(m_daysPanel);
        box->setObjectName(QString("PDate(%1)").arg(i));
        box->setReadOnly(true);
        box->setFrame(false);
        box->setAutoFillBackground(true);
        box->setAlignment(i == 5 ? Qt::AlignCenter : Qt::AlignRight);
        // Two digits fill the narrow box only without the line edit's inner margins.
        box->setTextMargins(0, 0, 0, 0);
        box->setContentsMargins(0, 0, 0, 0);
        box->setCursor(Qt::ArrowCursor);
        const int column = i % 7;
        const int row = i / 7;
        // Seven columns from the index: box 15 is column 1, row 2, at 405 twips from the left and
        // 840 from the top; boxes 35 and 36 are shorter.
        placeTwips(box, 90 + 315 * column, 360 + 240 * row, 285, i == 35 ? 210 : i == 36 ? 225 : 255);
        m_pDate << box;
        // Every box starts with its resting colours, dark red for the first column.
        setBoxColours(i, false);
    }

    m_combo1 = new PickerCombo(this);
    m_combo1->setObjectName("Combo1");
    placeTwips(m_combo1, 0, 0, 1335, 315);

    m_textYear = new YearBox(this);
    m_textYear->setObjectName("TextYear");
    placeTwips(m_textYear, 1470, 0, 615, 315);

    m_upDown = new QWidget(this);
    m_upDown->setObjectName("UpDown");
    placeTwips(m_upDown, 2070, 15, 255, 300);
    m_upButton = new QToolButton(m_upDown);
    m_upButton->setObjectName("UpDown.Up");
    m_upButton->setArrowType(Qt::UpArrow);
    placeTwips(m_upButton, 0, 0, 255, 150);
    m_downButton = new QToolButton(m_upDown);
    m_downButton->setObjectName("UpDown.Down");
    m_downButton->setArrowType(Qt::DownArrow);
    placeTwips(m_downButton, 0, 150, 255, 150);

    QWidget* previous = m_pDate.first();
    for (int i = 1; i < Calendar::BoxCount; ++i) {
        setTabOrder(previous, m_pDate[i]);
        previous = m_pDate[i];
    }
    for (QWidget* next : {static_cast<QWidget*>(m_combo1), static_cast<QWidget*>(m_textYear),
                          static_cast<QWidget*>(m_upButton), static_cast<QWidget*>(m_downButton)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void CalendarForm::connectSignals()
{
    connect(m_combo1, &QComboBox::activated, this, &CalendarForm::monthChosen);
    connect(m_upButton, &QToolButton::clicked, this, [this] { yearStep(true); });
    connect(m_downButton, &QToolButton::clicked, this, [this] { yearStep(false); });
}

void CalendarForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first visible day box takes the focus, which passes it on to the current date's box.
    m_pDate[m_grid.start]->setFocus(Qt::OtherFocusReason);
}

void CalendarForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Being frameless, the dialog draws its own one-pixel border in the text colour.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CalendarForm::DrawMonth()
{
    // A date outside the calendar's range is replaced by today before drawing.
    if (!Calendar::inRange(m_currentDate))
        m_currentDate = QDate::currentDate();
    m_textYear->setText(Calendar::yearText(m_currentDate));
    // While monthChosen redraws, the list is left as the user set it.
    if (!m_monthFromList)
        m_combo1->setCurrentIndex(m_currentDate.month() - 1);
    m_grid = Calendar::monthGrid(m_currentDate);
    for (int i = 0; i < Calendar::BoxCount; ++i) {
        const int day = m_grid.dayInBox(i);
        if (day > 0) {
            m_pDate[i]->setText(Calendar::dayText(day));
            m_pDate[i]->setVisible(true);
        } else {
            // A box with no day of this month is hidden, which also keeps stepDays and the focus
            // off it.
            m_pDate[i]->setVisible(false);
        }
    }
    // m_currentBox must follow every redraw, as the first focus and focusCurrentBox use it.
    m_currentBox = m_grid.boxOfDay(m_currentDate.day());
}

void CalendarForm::setBoxColours(int box, bool highlighted)
{
    QColor back = Qt::white;
    QColor text = Qt::black;
    if (highlighted) {
        // Highlight colours come from the application palette; a resting box in the first column
        // is dark red with white text, any other white with black.
        back = QApplication::palette().color(QPalette::Highlight);
        text = QApplication::palette().color(QPalette::HighlightedText);
    } else if (box % 7 == 0) {
        back = QColor(128, 0, 0);
        text = Qt::white;
    }
    QPalette p = m_pDate[box]->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, text);
    m_pDate[box]->setPalette(p);
}

void CalendarForm::dayGotFocus(int box)
{
    if (m_firstFocus) {
        // The first time the grid is entered, whichever way, the current date's box takes the focus.
        setBoxColours(m_currentBox, true);
        // The flag is cleared before setFocus, so the FocusIn that call raises only highlights the
        // box instead of entering this branch again.
        m_firstFocus = false;
        m_pDate[m_currentBox]->setFocus(Qt::OtherFocusReason);
        return;
    }
    setBoxColours(box, true);
}

void CalendarForm::dayLostFocus(int box)
{
    setBoxColours(box, false);
}

void CalendarForm::focusCurrentBox()
{
    m_pDate[m_currentBox]->setFocus(Qt::OtherFocusReason);
}

int CalendarForm::boxIndex(QObject* object) const
{
    for (int i = 0; i < m_pDate.size(); ++i) {
        if (m_pDate[i] == object)
            return i;
    }
    return -1;
}

bool CalendarForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape closes the calendar with reject from any watched widget, the year box included.
        reject();
        return true;
    }
    if (watched == m_textYear && event->type() == QEvent::KeyPress)
        return yearBoxKey(static_cast<QKeyEvent*>(event));

    const int box = boxIndex(watched);
    // Events of the year box other than keys, and of anything but a day box, go to the base
    // filter.
    if (box < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        dayGotFocus(box);
        break;
    case QEvent::FocusOut:
        dayLostFocus(box);
        break;
    case QEvent::KeyPress:
        return dayKey(box, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the box, after dragging off it, chooses nothing.
        if (mouse->button() == Qt::LeftButton && m_pDate[box]->rect().contains(mouse->position().toPoint())) {
            chooseDay(box);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Double-clicks are swallowed and never reach the box.
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool CalendarForm::dayKey(int box, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        stepDays(box, -1);
        return true;
    case Qt::Key_Right:
        stepDays(box, 1);
        return true;
    case Qt::Key_Up:
        stepDays(box, -7);
        return true;
    case Qt::Key_Down:
        stepDays(box, 7);
        return true;
    case Qt::Key_PageUp:
        yearStep(true);
        return true;
    case Qt::Key_PageDown:
        yearStep(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseDay(box);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moves the focus
    default:
        return true; // typing never changes a day box
    }
}

void CalendarForm::stepDays(int box, int days)
{
    const auto moved = Calendar::stepDays(m_currentDate, days);
    // When Calendar::stepDays gives no date, the key does nothing.
    if (!moved)
        return;
    if (moved->month() != m_grid.monthStart.month()) {
        // A step across a month edge redraws the grid on the new month and focuses the new date's
        // box.
        m_currentDate = *moved;
        DrawMonth();
        focusCurrentBox();
        return;
    }
    // The neighbouring box takes the focus; a box that does not exist or is hidden ends the step.
    const int next = box + days;
    // Within the month, the box plus the days is the neighbour: Down from box 10 is box 17.
    if (next < 0 || next >= Calendar::BoxCount || m_pDate[next]->isHidden())
        return;
    m_pDate[next]->setFocus(Qt::OtherFocusReason);
    // The date changes only after the focus has moved, and not at all when the step ends early.
    m_currentDate = *moved;
}

void CalendarForm::chooseDay(int box)
{
    m_currentDate = m_grid.dateInBox(box);
    m_currentBox = box;
    // The QPointer turns null if the box is destroyed, and it is checked again after accept.
    const QPointer<QLineEdit> target = m_targetBox;
    if (target)
        BoxBehaviour::setChosenText(target, DateText::formatShort(m_currentDate));
    accept();
    // The focus goes back only to a box that is visible and enabled.
    if (target && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void CalendarForm::yearStep(bool forward)
{
    const auto moved = forward ? Calendar::yearForward(m_currentDate) : Calendar::yearBackward(m_currentDate);
    // When Calendar gives no date a year away, nothing changes.
    if (!moved)
        return;
    m_currentDate = *moved;
    DrawMonth();
    focusCurrentBox();
}

bool CalendarForm::yearBoxKey(QKeyEvent* event)
{
    const int key = event->key();
    // Only Enter, Backspace and keys that produce text count as typed.
    const bool typed = isEnter(key) || key == Qt::Key_Backspace || !event->text().isEmpty();
    if (!typed)
        return false; // arrows, Home, End and Delete move and edit as usual
    // Before any typed key is handled, a year text that clampYearText changes is replaced and the
    // caret put back at its start.
    const QString clamped = Calendar::clampYearText(m_textYear->text());
    if (clamped != m_textYear->text()) {
        m_textYear->setText(clamped);
        m_textYear->setCursorPosition(0);
    }
    if (isEnter(key)) {
        // Enter reads the typed year into the current date, with today passed as well, redraws and
        // returns the focus to the grid.
        m_currentDate = Calendar::dateForYearText(m_currentDate, m_textYear->text(), QDate::currentDate());
        DrawMonth();
        focusCurrentBox();
        return true;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        // The first digit typed after entering the box replaces the year.
        if (m_textYear->cursorPosition() == 0)
            m_textYear->clear();
        // Returning false lets the box insert the digit after the clear, so typing 2, 0, 2, 4 on
        // entering gives "2024".
        return false;
    }
    // Any other text key, Backspace included, is swallowed and never reaches the box.
    return true;
}

void CalendarForm::monthChosen(int index)
{
    // The list index counts from 0 and months from 1: index 2 is month 3.
    m_currentDate = Calendar::dateInMonth(m_currentDate, index + 1);
    // The flag lasts only for this redraw, so later redraws set the list again.
    m_monthFromList = true;
    DrawMonth();
    m_monthFromList = false;
    // The current date's box takes the focus, so that the focus and the current date stay
    // together; before the grid has had the focus, it stays in the list.
    if (!m_firstFocus)
        focusCurrentBox();
}
