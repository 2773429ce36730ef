#pragma once

#include "platform/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>

// The steps of the second-copy program (PostingCopy.cpp lists them and their arguments): each
// takes the arguments given after the data folder, works through the module's own code on the
// books of the data folder, prints what it did and returns; a refusal is printed and exits 2.
namespace CopyStep {

// The bank account the steps post checks on.
inline const QString Bank = QStringLiteral("1010");

[[noreturn]] inline void fail(const QString& what, const QString& why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(why));
    std::exit(2);
}

template <typename T> T take(Result<T> result, const QString& what)
{
    if (!result)
        fail(what, result.error().message());
    return std::move(result.value());
}

inline void take(Result<void> result, const QString& what)
{
    if (!result)
        fail(what, result.error().message());
}

// General.mdb and Others.mdb opened as the windows open them.
QSqlDatabase openGeneral();
QSqlDatabase openOthers();
// The check number a window proposes now.
QString nextCheck(const QSqlDatabase& general);

// Postings of the general ledger and the payables, and the tools (CopyPostings.cpp).
void ledger(const QStringList& args);
void payables(const QStringList& args);
void journal(const QStringList& args);
void recurring(const QStringList& args);
void plain(const QStringList& args);
[[noreturn]] void die(const QStringList& args);
void hold(const QStringList& args);
void open(const QStringList& args);
void yearend(const QStringList& args);
void restore(const QStringList& args);
void print(const QStringList& args);

// The bank reconciliation (CopyBankSteps.cpp).
void lock(const QStringList& args);
void import(const QStringList& args);
void clear(const QStringList& args);

// The subledgers' work (CopySubledgerSteps.cpp).
void invoice(const QStringList& args);
void pay(const QStringList& args);
void receive(const QStringList& args);
void writeoff(const QStringList& args);
void vendor(const QStringList& args);
void customer(const QStringList& args);
void address(const QStringList& args);
void wages(const QStringList& args);

// Records edited as their forms and grids store them (CopyRecordSteps.cpp).
void opening(const QStringList& args);
void user(const QStringList& args);
void budget(const QStringList& args);
void center(const QStringList& args);
void add(const QStringList& args);
void fire(const QStringList& args);

} // namespace CopyStep
