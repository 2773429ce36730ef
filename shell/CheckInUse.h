#pragma once

#include <QString>
#include <QStringList>

// The question every window that posts a check puts when the check's number was used on the bank
// by another entry meanwhile: "Check number … has already been used on bank account ….", then
// "Post this entry anyway?", Yes and No with No the default. True when the user answered Yes.
bool askPostCheckInUse(const QString& bank, const QStringList& numbers, const QString& title);

// Offered after No to that question where the number can still be changed (it is on no printed
// check): "Use check number <proposed>, the next one free, in place of <used>?", Yes and No with
// Yes the default. True when the user answered Yes.
bool askUseFreeCheckNumber(const QString& used, const QString& proposed, const QString& title);
