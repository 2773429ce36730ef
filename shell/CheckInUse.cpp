/*
 * Puts the check-number questions to the user through MsgBox and turns each answer into a bool. It
 * also builds and shows the refusal given when a posting's trial stops a check from printing.
 */
#include "shell/CheckInUse.h"

#include "platform/MessageBox.h"
#include "shell/CheckPrint.h"

bool askPostCheckInUse(const QString& bank, const QStringList& numbers, const QString& title)
{
    // vbDefaultButton2 makes No the default, so Enter alone declines to post.
    return MsgBox(checkInUseQuestion(bank, numbers), vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}

bool askUseFreeCheckNumber(const QString& used, const QString& proposed, const QString& title)
{
    const QString question =
        QStringLiteral("Use check number %1, the next one free, in place of %2?").arg(proposed, used);
    return MsgBox(question, vbYesNo + vbQuestion, title) == vbYes;
}

bool askPrintAnotherCheck(const QStringList& numbers, const QString& work, const QString& title)
{
    const QString question =
        QStringLiteral("The payment has changed since its check was printed.\nPrint another check for it?");
    return MsgBox(unpostedChecksNotice(numbers, work) + '\n' + question,
                  vbYesNo + vbQuestion + vbDefaultButton2, title)
           == vbYes;
}

bool printAnotherCheck(const QStringList& numbers, const QString& work, const QString& title,
                       const std::function<bool()>& printAnother)
{
    // The short-circuit runs printAnother only after a Yes.
    return askPrintAnotherCheck(numbers, work, title) && printAnother();
}

QString printRefusal(const Error& refusal)
{
    QString why = refusal.message();
    // Only the first matching ending is dropped, so "Disk full. Nothing was posted." becomes "Disk
    // full. No check was printed."
    for (const QString& end :
         {QStringLiteral(" Nothing was posted."), QStringLiteral(" Nothing was written.")}) {
        if (why.endsWith(end)) {
            why.chop(end.size());
            break;
        }
    }
    return why + QStringLiteral(" No check was printed.");
}

void showPrintRefusal(const Error& refusal, const QString& title)
{
    if (refusal.kind != ErrorKind::ReadOnly)
        MsgBox(printRefusal(refusal), vbInformation, title);
}
