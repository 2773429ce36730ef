#include "payroll/window/WagesTab.h"

#include "payroll/PayChecks.h"
#include "payroll/PayPosting.h"
#include "payroll/PayStub.h"
#include "payroll/PayrollMessages.h"
#include "payroll/window/PayrollHost.h"
#include "platform/DateText.h"
#include "platform/ErrorTitle.h"
#include "platform/MessageBox.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/CheckInUse.h"
#include "shell/ModuleWindow.h"
#include "shell/frmPrintCheck.h"
#include "startup/Globals.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

// The Wages tab's Post and Print: the pay posted, and its check printed.

using namespace Payroll;

void WagesTab::PostPay()
{
    if (!current())
        return;
    // The books, not the marker as it was shown, tell whether this employee is paid on this date
    // already; the posting asks them again as it writes.
    showPaidAsStored();
    if (!m_lblPaid->isHidden()) {
        MsgBox(PayPosting::paidAlready(*current(), *payDate(), false).message(), vbInformation, title());
        return;
    }
    if (m_box[PayDateBox]->text().trimmed().isEmpty()) {
        MsgBox(LoadResString(PayrollText::EnterPayDate), vbInformation, title());
        m_box[PayDateBox]->setFocus();
        return;
    }
    if (PayCheckNumber.trimmed().isEmpty()) {
        const QString question = LoadResString(PayrollText::CheckNotIssued) + QChar(10)
                                 + LoadResString(PayrollText::ProceedWithSave);
        if (MsgBox(question, vbYesNo + vbInformation + vbDefaultButton2, title()) != vbYes) {
            if (!m_pnlCheckNo->isHidden())
                m_txtCheckNo->setFocus();
            return;
        }
    }
    PayPosting::Request request = payRequest();
    int badBox = -1;
    auto posted = PayPosting::post(request, &badBox);
    // The pay no longer matches the check printed for it: another check is printed for the pay as
    // it stands and the pay posted under it, or nothing is posted.
    while (posted && !posted.value().changedChecks.isEmpty()) {
        if (!printAnotherCheck(posted.value().changedChecks, unpostedWork(), title(),
                               [this] { return printCheck(); }))
            return;
        request.checkNumber = PayCheckNumber.trimmed();
        posted = PayPosting::post(request, &badBox);
    }
    if (posted && !posted.value().written()) {
        if (!askPostCheckInUse(posted.value().bankAccount, posted.value().checksInUse, title())) {
            if (!m_pnlCheckNo->isHidden())
                m_txtCheckNo->setText(proposedCheckNumber());
            return;
        }
        request.confirmedChecks = posted.value().checksInUse;
        posted = PayPosting::post(request, &badBox);
    }
    if (!posted) {
        const Error& error = posted.error();
        if (error.kind == ErrorKind::ReadOnly)
            return;
        if (error.number == PayrollText::EnterCurrencyValue && badBox > 0) {
            refuseBox(badBox);
            return;
        }
        MsgBox(error.message(), vbInformation, errorTitle(error, title()));
        if (error.number == PayrollText::EnterValidDate)
            m_box[PayDateBox]->setFocus();
        // A pay another copy posted meanwhile shows.
        showPaidAsStored();
        return;
    }
    // The counter has moved past the check posted.
    if (!m_pnlCheckNo->isHidden())
        m_txtCheckNo->setText(proposedCheckNumber());
    else
        PayCheckNumber.clear();
    m_printedCheck.clear();
    rereadEmployees();
    // Post pressed by key loses the focus while it is disabled for the paid employee; it gets it
    // back when the next employee can be posted, so that Enter posts the next pay.
    QWidget* postWidget = moduleWindow() && m_host.postButton()
                              ? moduleWindow()->toolbar()->widgetForAction(m_host.postButton())
                              : nullptr;
    const bool postHadFocus = postWidget && postWidget->hasFocus();
    m_lblPaid->show();
    if (QAction* post = m_host.postButton())
        post->setEnabled(false);
    moveToNextUnpaid();
    if (postHadFocus && m_host.postButton()->isEnabled())
        postWidget->setFocus(Qt::OtherFocusReason);
}

PayPosting::Request WagesTab::payRequest() const
{
    PayPosting::Request request;
    request.othersDb = m_host.othersDb();
    request.generalDbPath = GeneralDbPath();
    request.employeeId = current()->id;
    request.employeeName = current()->fullName();
    request.boxes = boxes();
    request.checkNumber = PayCheckNumber.trimmed();
    request.costCenter = PayCostCenter.isEmpty() ? QStringLiteral(" ") : PayCostCenter;
    return request;
}

void WagesTab::moveToNextUnpaid()
{
    const auto date = payDate();
    for (int row = m_current + 1; row < m_employees.size(); ++row) {
        if (!date || !paidOn(m_employees[row], *date)) {
            chooseEmployee(row);
            return;
        }
    }
    chooseEmployee(0);
}

void WagesTab::PrintPayCheck()
{
    const Employee* e = current();
    if (!e || !WriteAccess::require() || !printable())
        return;
    // A second check for the same pay leaves the first one to be voided: the user says so first.
    if (!m_printedCheck.isEmpty()
        && MsgBox(namingUnpostedChecks(QStringLiteral("Print another check for this pay?")),
                  vbYesNo + vbQuestion + vbDefaultButton2, title())
               != vbYes)
        return;
    printCheck();
}

// A check is printed only for a pay that can be posted: not for an employee paid on the pay date
// already, and not for a pay that Post would refuse for a line without an account.
bool WagesTab::printable()
{
    showPaidAsStored();
    if (!m_lblPaid->isHidden()) {
        MsgBox(printRefusal(PayPosting::paidAlready(*current(), *payDate(), true)), vbInformation, title());
        return false;
    }
    int badBox = -1;
    auto pay = readPay(boxes(), &badBox);
    if (!pay)
        return true; // printCheck names the box
    if (auto postable = PayPosting::checkPostable(payRequest(), pay.value()); !postable) {
        MsgBox(printRefusal(postable.error()), vbInformation, errorTitle(postable.error(), title()));
        return false;
    }
    return true;
}

bool WagesTab::printCheck()
{
    const Employee* e = current();
    int badBox = -1;
    const PayBoxes b = boxes();
    auto pay = readPay(b, &badBox);
    if (!pay) {
        // A box that is no number is named; a pay too large for any box is said as such.
        if (badBox > 0)
            refuseBox(badBox);
        else
            MsgBox(pay.error().message(), vbInformation, title());
        return false;
    }
    auto number = PayChecks::proposedForPrint(m_host.othersDb(), m_host.generalDb());
    if (!number) {
        MsgBox(number.error().message(), vbOKOnly, errorTitle(number.error(), title()));
        return false;
    }
    const QVariantList header{3,
                              b.text[PayDateBox],
                              m_lblJournal[7]->text(),
                              number.value(),
                              e->fullName(),
                              e->address[0],
                              e->address[1],
                              e->address[2]};
    const auto date = DateText::parse(b.text[PayDateBox].trimmed());
    const QVector<PayStub::Row> stub = PayStub::rows(*e, m_settings, pay.value(), b, date.value_or(QDate()));
    auto numbering = PayChecks::printNumbering(m_host.othersDb(), m_host.generalDb());
    if (!numbering) {
        MsgBox(numbering.error().message(), vbOKOnly, errorTitle(numbering.error(), title()));
        return false;
    }
    auto* dialog = new frmPrintCheck(window());
    // A check printed again for the pay proposes the payee typed on the one it replaces.
    auto opened = dialog->OpenCheck(
        header, PayStub::items(stub), numbering.value(), [this] { return printable(); }, m_printedCheck);
    if (!opened) {
        delete dialog;
        MsgBox(opened.error().message(), vbOKOnly, errorTitle(opened.error(), title()));
        return false;
    }
    dialog->exec();
    CheckPrinted = dialog->Tag() == "True";
    const QString used = dialog->Text1(0) ? dialog->Text1(0)->text() : QString();
    delete dialog;
    // A check not printed leaves the pay with the check printed for it before, if any.
    if (CheckPrinted)
        m_printedCheck = used;
    PayCheckNumber = m_printedCheck;
    return CheckPrinted;
}
