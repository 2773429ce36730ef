#pragma once

#include "support/TestBook.h"

#include "ledger/ReportPreparation.h"
#include "platform/Database.h"

#include <QDate>

// The general ledger's reports asked of the parish book, as the Reports tab asks them.
class ParishReportsTest : public TestBook {
protected:
    void SetUp() override
    {
        TestBook::SetUp();
        seedParishBook();
    }

    QSqlDatabase db() { return generalDb(); }
    ReportContext context() const
    {
        return ReportContext{
            generalPath(), QDate(2003, 1, 1),
            Organisation{"St. Anne's Parish", "12 Church Street", "Springfield", "IL", "62701"}};
    }
    // A request for `report` with the tab's state at opening and the given dates.
    static ReportRequest request(int report, const QString& from, const QString& to = {})
    {
        ReportRequest r;
        r.report = report;
        r.from = from;
        r.to = to;
        return r;
    }
    // Prepares the report; the message, when there is one, is returned and nothing is printed.
    std::optional<ReportMessage> prepare(const ReportRequest& request)
    {
        return PrepareGeneralReport(db(), request, context(), job);
    }
    QStringList tempChartAccounts(const QSqlDatabase& db)
    {
        QStringList numbers;
        for (const QString& row :
             rows(db, "SELECT [Account Number] FROM [TempChart] ORDER BY [Account Number]"))
            numbers << row;
        return numbers;
    }

    ReportJob job;
};
