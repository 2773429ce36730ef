#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <functional>

// The question every window that posts a check puts when the check's number was used on the bank
// by another entry meanwhile: "Check number … has already been used on bank account ….", then
// "Post this entry anyway?", Yes and No with No the default. True when the user answered Yes.
bool askPostCheckInUse(const QString& bank, const QStringList& numbers, const QString& title);

// Offered after No to that question where the number can still be changed (it is on no printed
// check): "Use check number <proposed>, the next one free, in place of <used>?", Yes and No with
// Yes the default. True when the user answered Yes.
bool askUseFreeCheckNumber(const QString& used, const QString& proposed, const QString& title);

// Asked before work is posted or printed again whose printed checks `numbers` no longer match it
// (its amount or payee changed since): the notice that they must be voided unless posted with the
// work, then "The payment has changed since its check was printed." and "Print another check for
// it?", Yes and No with No the default. True when the user answered Yes: another check is to be
// printed for the work as it stands, and those named are to be voided.
bool askPrintAnotherCheck(const QStringList& numbers, const QString& work, const QString& title);

// What every window that prints checks does when the journal writer refuses its work because the
// printed checks `numbers` no longer match it: asks as askPrintAnotherCheck; Yes runs
// `printAnother`, which prints a check for the work as it stands and gives true once it came out.
// True when it did: the work is posted again under the new check. False posts nothing.
bool printAnotherCheck(const QStringList& numbers, const QString& work, const QString& title,
                       const std::function<bool()>& printAnother);

// What a window says when it prints no check for work its posting would refuse (the posting's
// trial): the posting's own refusal, which says why, then "No check was printed." in place of
// what the posting would add about nothing being posted.
QString printRefusal(const Error& refusal);

// What every window that prints checks does with its posting's trial before a check comes out, and
// the check dialog with it again at each Print: true when the work would post; else the trial's
// refusal is shown as printRefusal says it, titled `title` (nothing for a read-only user, who was
// told already), and false.
void showPrintRefusal(const Error& refusal, const QString& title);
template <class T> bool trialPassed(const Result<T>& tried, const QString& title)
{
    if (tried)
        return true;
    showPrintRefusal(tried.error(), title);
    return false;
}
