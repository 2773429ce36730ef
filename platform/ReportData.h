#pragma once

#include "platform/ReportDefinition.h"
#include "platform/ReportValue.h"
#include "platform/Result.h"

#include <QString>
#include <QVector>

// The rows a report reads, with the fields they hold.
struct ReportTable {
    QVector<FieldRef> columns;
    QVector<ReportRow> rows;

    bool hasField(const FieldRef& ref) const;
};

// Reads the rows of a definition's source. Data file 0 is opened read-only on a connection of
// its own; data file 1, when given, is attached to it read-only as "file1". A table's currency
// and date columns are known from its declared types; a query's from the definition's `money`
// and `date` lists. A table name is checked against the file's own list of tables.
Result<ReportTable> readReportTable(const ReportSource& source, const QString& dataFile0,
                                    const QString& dataFile1);

// The organisation's letterhead as the reports and the check print it.
struct Letterhead {
    QString name;
    QString address; // street, city, state and zip code on one line
    QString phone;   // "Phone: " and the number

    // Street + ", " (when not empty) + City + ", " (when not empty) + State + two blanks + Zipcode.
    static Letterhead fromFields(const QString& name, const QString& street, const QString& city,
                                 const QString& state, const QString& zipcode, const QString& phone);
};

// The letterhead from the settings row of the program folder's Accsys.mdb; empty texts when the
// file or its row cannot be read, so a report still prints.
Letterhead readLetterhead();
