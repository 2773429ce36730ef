/*
 * Builds, fills and runs the modal check dialog. createControls lays out a green panel with the
 * letterhead, seven boxes (check number, date, payee, three address lines, reference), the amount
 * labels and the Print and Cancel buttons; openCheck fills them from the caller's values and keeps
 * the Numbering hooks that cmdPrint_Click calls later. cmdPrint_Click keeps the caller's date,
 * runs the trial posting again, takes the number, prints through m_report, gives the number back
 * when nothing came out and records a printed check. An event filter on each box drives
 * highlighting, Up/Down/Enter moves, Esc, the calendar and upper-casing of the first typed letter.
 * The "Tag" property stays "False" until a check has printed.
 */
#include "shell/frmPrintCheck.h"

#include "platform/ControlBuilders.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ReportData.h"
#include "platform/ReportRender.h"
#include "platform/Twips.h"
#include "shell/CheckPrint.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include "shell/CalendarForm.h"
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A function-local static, so one opener serves every dialog in the program; while it is empty,
// openCalendar runs the real calendar form.
frmPrintCheck::CalendarOpener& calendarOpener()
{
    static frmPrintCheck::CalendarOpener opener;
    return opener;
}

// Each of the four twip values is turned into pixels on its own.
void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// The "Tag" holds the string-table number that LocalizeForm later puts in place of the label's
// text; labels given no tag are filled by code.
QLabel* label(QWidget* parent, const QString& name, const char* tag = nullptr)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    if (tag)
        l->setProperty("Tag", tag);
    return l;
}

// The address and reference boxes end the Down walk at the Print button.
constexpr int LastAddressBox = 5;
// Box 6 is shown only for journal checks (type 1); box 1 holds the date and is the one that
// answers F2 and a double click.
constexpr int ReferenceBox = 6;
constexpr int DateBox = 1;

} // namespace

// The order matters: signals need the buttons that createControls makes, LocalizeForm needs the
// tagged controls to exist, and CenterForm measures the frame that setFixedSize has fixed.
frmPrintCheck::frmPrintCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrintCheck");
    setHelpPage(this, "check.html");
    setWindowTitle("Print Check");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    createControls();
    connectSignals();
    LocalizeForm(this);
    // "False" until Print has sent a check out; the caller reads this after exec.
    setProperty("Tag", "False");
    CenterForm(this);
}

// Replaces the shared opener for every dialog opened from now on; an empty function brings back
// the real calendar.
void frmPrintCheck::setCalendarOpener(CalendarOpener opener)
{
    calendarOpener() = std::move(opener);
}

void frmPrintCheck::createControls()
{
    // The window is 9015 by 4485 twips with its border and title.
    setFixedSize(twipsToPixels(8895), twipsToPixels(4080));

    // The panel covers the top 3585 twips; the two buttons sit below it, on the dialog itself, at
    // 3660.
    m_panel = new QFrame(this);
    m_panel->setObjectName("Panel3D1");
    m_panel->setStyleSheet("QFrame#Panel3D1 { background: #C0FFC0; border: 3px solid #008000; }");
    place(m_panel, 0, 0, 8895, 3585);

    // The letterhead: its lines one under the other, each whole, a long one going on in the line
    // below it, over the free width left of the check number and above the date.
    auto* letterhead = new QWidget(m_panel);
    place(letterhead, 240, 60, 6720, 945);
    // The stretches above and below the three labels centre the letterhead vertically in its 945
    // twips.
    auto* lines = new QVBoxLayout(letterhead);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addStretch();
    for (int i = 1; i <= 3; ++i) {
        m_label[i] = label(letterhead, QString("Label%1").arg(i));
        m_label[i]->setAlignment(Qt::AlignCenter);
        m_label[i]->setWordWrap(true);
        lines->addWidget(m_label[i]);
    }
    lines->addStretch();
    // The same bold font is reused for the check amount label further down.
    QFont bold = m_label[1]->font();
    bold.setBold(true);
    m_label[1]->setFont(bold);

    // Index 0 is the number, 1 the date, 2 the payee, 3 to 5 the address and 6 the reference; the
    // event filter gives this dialog each box's keys and focus changes.
    for (int i = 0; i < 7; ++i) {
        auto* box = new QLineEdit(m_panel);
        box->setObjectName(QString("Text1(%1)").arg(i));
        box->installEventFilter(this);
        m_text1 << box;
    }

    m_label[4] = label(m_panel, "Label4", "206");
    place(m_label[4], 7020, 120, 600, 255);
    place(m_text1[0], 7620, 90, 1140, 300);

    m_label[5] = label(m_panel, "Label5", "207");
    place(m_label[5], 5400, 1020, 840, 255);
    place(m_text1[1], 6300, 990, 2100, 300);
    // NoFocus keeps the calendar button out of the focus walk, so the date box keeps the keys.
    m_btn = new QPushButton(ControlBuilders::CalendarGlyph, m_panel);
    m_btn->setObjectName("Btn");
    m_btn->setFocusPolicy(Qt::NoFocus);
    place(m_btn, 8430, 990, 330, 300);

    m_label[7] = label(m_panel, "Label7", "472");
    place(m_label[7], 240, 1500, 600, 255);
    m_lblAmount = label(m_panel, "lblAmount");
    place(m_lblAmount, 840, 1500, 4800, 255);

    m_label[6] = label(m_panel, "Label6", "205");
    place(m_label[6], 5400, 1500, 840, 255);
    m_lblCheckAmount = label(m_panel, "lblCheckAmount");
    m_lblCheckAmount->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblCheckAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblCheckAmount->setFont(bold);
    place(m_lblCheckAmount, 6300, 1470, 2460, 300);

    m_label[9] = label(m_panel, "Label9", "553");
    m_label[9]->setWordWrap(true);
    place(m_label[9], 240, 1980, 1320, 420);
    // Boxes 2 to 5 are stacked 300 twips apart: box 2 at 1980, box 5 at 2880.
    for (int i = 2; i <= LastAddressBox; ++i)
        place(m_text1[i], 1620, 1980 + 300 * (i - 2), 4560, 285);

    m_label[8] = label(m_panel, "Label8", "554");
    place(m_label[8], 240, 3210, 960, 255);
    place(m_text1[ReferenceBox], 1200, 3180, 7560, 285);

    m_cmdPrint = new QPushButton(this);
    m_cmdPrint->setObjectName("cmdPrint");
    m_cmdPrint->setProperty("Tag", "264");
    place(m_cmdPrint, 5700, 3660, 1455, 375);
    m_cmdCancel = new QPushButton(this);
    m_cmdCancel->setObjectName("cmdCancel");
    m_cmdCancel->setProperty("Tag", "109");
    place(m_cmdCancel, 7305, 3660, 1455, 375);

    // Tab walks boxes 0 to 6 in order, then Print, then Cancel.
    setTabOrder(m_text1[0], m_text1[1]);
    for (int i = 1; i < m_text1.size(); ++i)
        setTabOrder(m_text1[i - 1], m_text1[i]);
    setTabOrder(m_text1[ReferenceBox], m_cmdPrint);
    setTabOrder(m_cmdPrint, m_cmdCancel);
}

void frmPrintCheck::connectSignals()
{
    connect(m_cmdPrint, &QPushButton::clicked, this, &frmPrintCheck::cmdPrint_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmPrintCheck::cmdCancel_Click);
    connect(m_btn, &QPushButton::clicked, this, &frmPrintCheck::openCalendar);
}

// The members are set first; a failure reading the setting or proposing the number returns before
// any box is filled.
Result<void> frmPrintCheck::openCheck(const QVariantList& aVar, const QVector<QVariantList>& ItemVar,
                                      Numbering numbering)
{
    m_checkType = aVar.value(0).toInt();
    m_items = ItemVar;
    m_numbering = std::move(numbering);
    auto printNumber = readPrintCheckNumber();
    if (!printNumber)
        return printNumber.error();
    m_printNumber = printNumber.value();

    // The caller's number at aVar[3] goes through the propose hook, which also records the counter
    // it read for the later take.
    auto number = m_numbering.propose(checkValueText(aVar, 3));
    if (!number)
        return number.error();
    m_text1[0]->setText(number.value());
    const Letterhead letterhead = Letterhead::fromFields(
        SystemRs().text("Name"), SystemRs().text("Street"), SystemRs().text("City"), SystemRs().text("State"),
        SystemRs().text("Zipcode"), SystemRs().text("Phone"));
    m_label[1]->setText(letterhead.name);
    m_label[2]->setText(letterhead.address);
    m_label[3]->setText(letterhead.phone);
    // The text and the parsed date of aVar[1] are both kept: checkDateKept compares against
    // whichever is available.
    m_dateText = checkDateText(aVar.value(1));
    m_text1[DateBox]->setText(m_dateText);
    m_lblCheckAmount->setText(checkAmountText(aVar.value(2)));
    m_amount = checkAmount(aVar.value(2));
    m_payee = checkValueText(aVar, 4);
    m_date = checkDate(aVar.value(1));
    // FormatAmount reads the amount label, so it must come after that label is set.
    FormatAmount();
    // The box and m_payee start from the same aVar[4]; proposePayee can later change only the box.
    m_text1[2]->setText(checkValueText(aVar, 4));
    // Only payables (2) and payroll (3) carry address lines, at aVar[5] to aVar[7].
    if (m_checkType == 2 || m_checkType == 3) {
        for (int i = 0; i < 3; ++i)
            m_text1[3 + i]->setText(checkValueText(aVar, 5 + i));
    }
    // The reference box is shown only for journal checks and always starts empty.
    const bool journal = m_checkType == 1;
    m_label[8]->setVisible(journal);
    m_text1[ReferenceBox]->setVisible(journal);
    m_text1[ReferenceBox]->clear();
    return {};
}

void frmPrintCheck::proposePayee(const QString& payee)
{
    // An empty payee leaves the box as openCheck filled it.
    if (!payee.isEmpty())
        m_text1[2]->setText(payee);
}

void frmPrintCheck::FormatAmount()
{
    m_lblAmount->setText(amountInWords(m_lblCheckAmount->text()));
}

// With a parsed date, any text that parses to the same date is kept, so a date typed in another
// form passes; without one, the text must match exactly. Either way the box is set back to the
// caller's text, so the check always prints that text.
bool frmPrintCheck::checkDateKept()
{
    QLineEdit* box = m_text1[DateBox];
    const bool kept = m_date ? checkDate(box->text()) == m_date : box->text() == m_dateText;
    if (!kept)
        MsgBox(checkDateRefusal(m_dateText), vbInformation, windowTitle());
    box->setText(m_dateText);
    if (!kept) {
        box->setFocus();
        box->selectAll();
    }
    return kept;
}

void frmPrintCheck::cmdPrint_Click()
{
    // The steps run in this order: date, trial posting, number taking, printing; each refusal
    // returns with the dialog still open.
    if (!checkDateKept())
        return;
    // The work may no longer post as it did when the dialog opened: the books may have moved.
    if (m_numbering.printable && !m_numbering.printable())
        return;
    // The check takes its number before anything prints, so that no other window or copy of the
    // program prints it too; a read-only user, told already, takes none.
    auto taken = m_numbering.take(m_text1[0]->text(), m_text1[2]->text());
    // A read-only user was already told inside take, so nothing more is shown.
    if (!taken && taken.error().kind == ErrorKind::ReadOnly)
        return;
    // A refused number is replaced by the proposed one in box 0; a refused payee sends the focus
    // to box 2. A plain error shows its message and selects box 0 with its text unchanged.
    if (!taken || taken.value().refused) {
        const std::optional<Refusal> refused = taken ? taken.value().refused : std::nullopt;
        MsgBox(refused ? refused->message : taken.error().message(), vbInformation, windowTitle());
        QLineEdit* box = refused && refused->payee ? m_text1[2] : m_text1[0];
        if (refused && !refused->payee)
            box->setText(refused->proposed);
        box->setFocus();
        box->selectAll();
        return;
    }
    // The fields come from what the boxes and labels show now, not from the caller's values.
    CheckFields fields;
    fields.type = m_checkType;
    fields.printNumber = m_printNumber;
    fields.checkNumber = m_text1[0]->text();
    fields.amount = m_lblCheckAmount->text();
    fields.date = m_text1[DateBox]->text();
    fields.words = m_lblAmount->text();
    fields.payee = m_text1[2]->text();
    for (int i = 0; i < 3; ++i)
        fields.address[i] = m_text1[3 + i]->text();
    fields.reference = m_text1[ReferenceBox]->text();
    fields.items = m_items;

    // Holds an error when the report could not be set up, otherwise whether its pages reached the
    // printer or the file.
    Result<bool> printed = false;
    if (auto set = setCheckReport(m_report, fields); !set)
        printed = set.error();
    else
        printed = runReportPrinted(m_report);
    // A check counts as printed only once its pages reached the printer or the file: a preview
    // closed without printing leaves it unprinted, as Cancel does. Its number goes back to the
    // counter, unless another check took the counter on meanwhile; failing that, the number is
    // only left unused.
    if (!printed || !printed.value())
        (void)taken.value().giveBack();
    // A print error is shown and the dialog stays open with "Tag" still "False".
    if (!printed) {
        MsgBox(printed.error().message(), vbOKOnly);
        return;
    }
    // A preview closed without printing ends the dialog as Cancel does.
    if (!printed.value()) {
        cmdCancel_Click();
        return;
    }
    // "True" is set before the printed hook, so the caller sees the check as printed even when
    // recording it fails.
    setProperty("Tag", "True");
    // The number came out of the printer: it stays taken, whatever becomes of the check's entry,
    // and the check is kept with what it was printed for. A failure is told; the check stays
    // printed.
    if (auto moved =
            m_numbering.printed({m_text1[0]->text(), m_amount, m_payee, m_date, m_text1[2]->text(), m_items});
        !moved)
        MsgBox(moved.error().message(), vbCritical, windowTitle());
    accept();
}

void frmPrintCheck::cmdCancel_Click()
{
    reject();
}

void frmPrintCheck::openCalendar()
{
    // The calendar is placed 680 twips down and 50 across from the date box and runs modally.
    if (calendarOpener())
        calendarOpener()(this, m_text1[DateBox], 680, 50);
    else
        CalendarForm::OpenCalendar(this, m_text1[DateBox], 680, 50)->exec();
}

void frmPrintCheck::closeEvent(QCloseEvent* event)
{
    // Closed by its close box, the dialog is unloaded: a caller reading it finds a fresh one.
    setProperty("Tag", "False");
    // Box 0 is emptied too, so a caller reading the check number after a close finds none.
    m_text1[0]->clear();
    QDialog::closeEvent(event);
}

// Down from box 5 or 6 goes to Print: focusBox(6) and focusBox(7) both exceed LastAddressBox.
void frmPrintCheck::focusBox(int index)
{
    if (index > LastAddressBox)
        m_cmdPrint->setFocus();
    else
        m_text1[index]->setFocus();
}

// Only the seven boxes are handled here; any other watched object goes to QDialog as usual.
bool frmPrintCheck::eventFilter(QObject* watched, QEvent* event)
{
    const int index = m_text1.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        FocusHighlighter.onGotFocus();
    else if (event->type() == QEvent::FocusOut)
        FocusHighlighter.onLostFocus(m_text1[index]);
    // The double click is consumed, so the box does not select a word as well.
    if (event->type() == QEvent::MouseButtonDblClick && index == DateBox) {
        openCalendar();
        return true;
    }
    // The return value of Text1_KeyPress decides whether the box itself still sees the key.
    if (event->type() == QEvent::KeyPress)
        return Text1_KeyPress(index, static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool frmPrintCheck::Text1_KeyPress(int index, QKeyEvent* key)
{
    QLineEdit* box = m_text1[index];
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusBox(index + 1);
        return true;
    case Qt::Key_Up:
        // Up in box 0 is consumed and does nothing.
        if (index > 0)
            m_text1[index - 1]->setFocus();
        return true;
    case Qt::Key_Escape:
        cmdCancel_Click();
        return true;
    case Qt::Key_F2:
        // F2 in any other box is swallowed.
        if (index == DateBox)
            openCalendar();
        return true;
    default:
        break;
    }
    const QString typed = key->text();
    // Ctrl and Alt combinations do not count as typing, so shortcuts such as Ctrl+C reach the box.
    const bool printable = !typed.isEmpty() && typed[0].isPrint()
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    // A character typed with the caret or selection at the start replaces the whole text with its
    // upper case: with "smith" selected by the highlighter, typing "j" leaves "J" with the caret
    // after it, and later keys type as usual.
    if (printable && caret == 0) {
        box->setText(typed.toUpper());
        box->setCursorPosition(box->text().size());
        return true;
    }
    return false;
}
