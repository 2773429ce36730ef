#include "startup/OthersSchema.h"

#include "platform/Database.h"
#include "startup/SchemaFile.h"

#include <QMap>
#include <QSqlQuery>
#include <QVector>

namespace {

// Others.mdb: the tables in their order of creation, each with its indexes; then the sales item
// "Default Item", the one settings row and the stored queries. Column order is binding: readers
// address columns by position. Column types and text rules as in General.mdb; these definitions
// are the only place a column or index of the file is defined (see SchemaUpgrade.h).
//
// The relations are the foreign keys of the related tables, named by their CONSTRAINT: deleting a
// vendor, customer or invoice deletes the rows that refer to it; changing a key that is referred
// to is refused. Each table comes after the table it refers to.
//
// Index names are shared by the whole file here, so the three primary indexes named "Primary"
// become "Vendors Primary", "Customers Primary" and "Invoice Primary": unique indexes on NOT NULL
// columns (which makes `Invoice Number` of `Invoice` required). `Payroll Primary` makes an
// employee's ID its own as well: without it two copies of the program adding an employee at once
// stored two rows under one ID, and every later save, pay or deletion by that ID reached both. `VendorName`
// and `VendorInvoice` serve finding a vendor by name and an invoice of a vendor by its number; `CustomerName`
// lists the customers by name a page at a time. `InvoiceDraft` holds only the invoices still in entry (no
// amount yet), so that finding those a killed program left is no scan of every invoice.
//
// `Number` of `Aging` holds the invoice numbers of both subledgers, so it is as wide as the
// widest of them, `Invoice Number` of `Payables`.
const std::vector<TableDefinition> OthersTables = {
    {"Vendors",
     R"sql(
CREATE TABLE [Vendors] (
    [ID] SMALLINT NOT NULL,
    [Company Name] TEXT(40) NOT NULL COLLATE NOCASE CHECK (length([Company Name]) BETWEEN 1 AND 40),
    [Address1] TEXT(40) COLLATE NOCASE CHECK (length([Address1]) <= 40),
    [Address2] TEXT(40) COLLATE NOCASE CHECK (length([Address2]) <= 40),
    [Address3] TEXT(40) COLLATE NOCASE CHECK (length([Address3]) <= 40),
    [AreaCode] TEXT(5) COLLATE NOCASE CHECK (length([AreaCode]) <= 5),
    [Phone] TEXT(20) COLLATE NOCASE CHECK (length([Phone]) <= 20),
    [Fax] TEXT(20) COLLATE NOCASE CHECK (length([Fax]) <= 20),
    [E-Mail] TEXT(40) COLLATE NOCASE CHECK (length([E-Mail]) <= 40),
    [Contact] TEXT(40) COLLATE NOCASE CHECK (length([Contact]) <= 40),
    [Products] TEXT(100) COLLATE NOCASE CHECK (length([Products]) <= 100),
    [Credit Line] CURRENCY,
    [Terms] TEXT(30) COLLATE NOCASE CHECK (length([Terms]) <= 30),
    [Remarks] MEMO TEXT COLLATE NOCASE
)
)sql",
     {{"Vendors Primary", R"sql(CREATE UNIQUE INDEX [Vendors Primary] ON [Vendors] ([ID]))sql"},
      {"VendorName", R"sql(CREATE INDEX [VendorName] ON [Vendors] ([Company Name]))sql"}}},
    {"Payables",
     R"sql(
CREATE TABLE [Payables] (
    [Vendor ID] SMALLINT NOT NULL,
    [Invoice Number] TEXT(20) COLLATE NOCASE CHECK (length([Invoice Number]) <= 20),
    [Date] DATETIME TEXT,
    [Amount] CURRENCY,
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Date Paid] DATETIME TEXT,
    [Balance] CURRENCY,
    [Costcenter] TEXT(3) COLLATE NOCASE CHECK (length([Costcenter]) <= 3),
    CONSTRAINT [VendorsPayables] FOREIGN KEY ([Vendor ID]) REFERENCES [Vendors] ([ID]) ON DELETE CASCADE
)
)sql",
     {{"VendorInvoice",
       R"sql(CREATE INDEX [VendorInvoice] ON [Payables] ([Vendor ID], [Invoice Number]))sql"}}},
    {"Customers",
     R"sql(
CREATE TABLE [Customers] (
    [ID] SMALLINT NOT NULL,
    [Company Name] TEXT(40) NOT NULL COLLATE NOCASE CHECK (length([Company Name]) BETWEEN 1 AND 40),
    [Address1] TEXT(40) COLLATE NOCASE CHECK (length([Address1]) <= 40),
    [Address2] TEXT(40) COLLATE NOCASE CHECK (length([Address2]) <= 40),
    [Address3] TEXT(40) COLLATE NOCASE CHECK (length([Address3]) <= 40),
    [AreaCode] TEXT(5) COLLATE NOCASE CHECK (length([AreaCode]) <= 5),
    [Phone] TEXT(20) COLLATE NOCASE CHECK (length([Phone]) <= 20),
    [Fax] TEXT(20) COLLATE NOCASE CHECK (length([Fax]) <= 20),
    [E-Mail] TEXT(40) COLLATE NOCASE CHECK (length([E-Mail]) <= 40),
    [Contact] TEXT(40) COLLATE NOCASE CHECK (length([Contact]) <= 40),
    [Credit Limit] CURRENCY,
    [Terms] TEXT(30) COLLATE NOCASE CHECK (length([Terms]) <= 30),
    [Outstanding] CURRENCY,
    [Remarks] MEMO TEXT COLLATE NOCASE
)
)sql",
     {{"Customers Primary", R"sql(CREATE UNIQUE INDEX [Customers Primary] ON [Customers] ([ID]))sql"},
      {"CustomerName", R"sql(CREATE INDEX [CustomerName] ON [Customers] ([Company Name]))sql"}}},
    {"Invoice",
     R"sql(
CREATE TABLE [Invoice] (
    [Customer ID] SMALLINT NOT NULL,
    [Invoice Number] INTEGER NOT NULL,
    [Purchase Order] TEXT(15) COLLATE NOCASE CHECK (length([Purchase Order]) <= 15),
    [Date] DATETIME TEXT,
    [Amount] CURRENCY,
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Date Paid] DATETIME TEXT,
    [Balance] CURRENCY,
    [Costcenter] TEXT(3) COLLATE NOCASE CHECK (length([Costcenter]) <= 3),
    [ShipToName] TEXT(40) COLLATE NOCASE CHECK (length([ShipToName]) <= 40),
    [ShipToAddress1] TEXT(40) COLLATE NOCASE CHECK (length([ShipToAddress1]) <= 40),
    [ShipToAddress2] TEXT(40) COLLATE NOCASE CHECK (length([ShipToAddress2]) <= 40),
    [ShipToAddress3] TEXT(40) COLLATE NOCASE CHECK (length([ShipToAddress3]) <= 40),
    [Terms] TEXT(30) COLLATE NOCASE CHECK (length([Terms]) <= 30),
    [Federal Tax] FLOAT,
    [Federal Tax Amount] CURRENCY,
    [Local Tax] FLOAT,
    [Local Tax Amount] CURRENCY,
    [SubTotal] CURRENCY,
    [Comments] TEXT(80) COLLATE NOCASE CHECK (length([Comments]) <= 80),
    CONSTRAINT [CustomersInvoice] FOREIGN KEY ([Customer ID]) REFERENCES [Customers] ([ID]) ON DELETE CASCADE
)
)sql",
     {{"Invoice Primary", R"sql(CREATE UNIQUE INDEX [Invoice Primary] ON [Invoice] ([Invoice Number]))sql"},
      {"CustID", R"sql(CREATE INDEX [CustID] ON [Invoice] ([Customer ID]))sql"},
      {"InvoiceDraft",
       R"sql(CREATE INDEX [InvoiceDraft] ON [Invoice] ([Invoice Number]) WHERE [Amount] IS NULL)sql"},
      {"InvoiceOpen",
       R"sql(CREATE INDEX [InvoiceOpen] ON [Invoice] ([Customer ID]) WHERE [Balance] > 0)sql"}}},
    {"Payments",
     R"sql(
CREATE TABLE [Payments] (
    [Invoice Number] INTEGER,
    [Amount] CURRENCY,
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Date Paid] DATETIME TEXT
)
)sql",
     {{"InvNum", R"sql(CREATE INDEX [InvNum] ON [Payments] ([Invoice Number]))sql"}}},
    {"Sales Items",
     R"sql(
CREATE TABLE [Sales Items] (
    [Description] TEXT(200) COLLATE NOCASE CHECK (length([Description]) <= 200),
    [Price] CURRENCY,
    [Unit] TEXT(10) COLLATE NOCASE CHECK (length([Unit]) <= 10),
    [Revenue Account] TEXT(6) COLLATE NOCASE CHECK (length([Revenue Account]) <= 6)
)
)sql",
     {}},
    {"Invoice Details",
     R"sql(
CREATE TABLE [Invoice Details] (
    [Item ID] SMALLINT NOT NULL,
    [Invoice Number] INTEGER NOT NULL,
    [Description] TEXT(200) COLLATE NOCASE CHECK (length([Description]) <= 200),
    [Unit] TEXT(10) COLLATE NOCASE CHECK (length([Unit]) <= 10),
    [Price] CURRENCY,
    [Total] CURRENCY,
    [Quantity] FLOAT,
    [Revenue Account] TEXT(6) COLLATE NOCASE CHECK (length([Revenue Account]) <= 6),
    CONSTRAINT [InvoiceDetails] FOREIGN KEY ([Invoice Number])
        REFERENCES [Invoice] ([Invoice Number]) ON DELETE CASCADE
)
)sql",
     {{"DetailsInvoiceNumber",
       R"sql(CREATE INDEX [DetailsInvoiceNumber] ON [Invoice Details] ([Invoice Number]))sql"}}},
    {"Aging",
     R"sql(
CREATE TABLE [Aging] (
    [Number] TEXT(20) COLLATE NOCASE CHECK (length([Number]) <= 20),
    [Date] DATETIME TEXT,
    [Amount] CURRENCY,
    [Name] TEXT(40) COLLATE NOCASE CHECK (length([Name]) <= 40),
    [Current] CURRENCY,
    [30 Days] CURRENCY,
    [60 Days] CURRENCY,
    [90 Days] CURRENCY,
    [Over 90] CURRENCY
)
)sql",
     {}},
    {"Payroll",
     R"sql(
CREATE TABLE [Payroll] (
    [ID] SMALLINT NOT NULL,
    [Last Name] TEXT(20) COLLATE NOCASE CHECK (length([Last Name]) <= 20),
    [First Name] TEXT(20) COLLATE NOCASE CHECK (length([First Name]) <= 20),
    [Address1] TEXT(40) COLLATE NOCASE CHECK (length([Address1]) <= 40),
    [Address2] TEXT(40) COLLATE NOCASE CHECK (length([Address2]) <= 40),
    [Address3] TEXT(40) COLLATE NOCASE CHECK (length([Address3]) <= 40),
    [Phone] TEXT(20) COLLATE NOCASE CHECK (length([Phone]) <= 20),
    [SSN] TEXT(15) COLLATE NOCASE CHECK (length([SSN]) <= 15),
    [Starting Date] DATETIME TEXT,
    [Birth Date] DATETIME TEXT,
    [Remarks] MEMO TEXT COLLATE NOCASE,
    [Wage Name] TEXT(30) COLLATE NOCASE CHECK (length([Wage Name]) <= 30),
    [Wage Type] TEXT(5) COLLATE NOCASE CHECK (length([Wage Type]) <= 5),
    [Salary] CURRENCY,
    [YTD Salary] CURRENCY,
    [Hourly Rate] CURRENCY,
    [Hours] FLOAT,
    [Overtime Rate] CURRENCY,
    [Overtime Hours] FLOAT,
    [Other] CURRENCY,
    [YTD Other] CURRENCY,
    [Benefits] CURRENCY,
    [YTD Benefits] CURRENCY,
    [Tax] TEXT(10) COLLATE NOCASE CHECK (length([Tax]) <= 10),
    [Deduction 1] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 1]) <= 10),
    [Employer Ded1] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded1]) <= 10),
    [Deduction 2] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 2]) <= 10),
    [Employer Ded2] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded2]) <= 10),
    [Deduction 3] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 3]) <= 10),
    [Employer Ded3] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded3]) <= 10),
    [Deduction 4] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 4]) <= 10),
    [Employer Ded4] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded4]) <= 10),
    [Deduction 5] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 5]) <= 10),
    [Employer Ded5] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded5]) <= 10),
    [Deduction 6] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 6]) <= 10),
    [Employer Ded6] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded6]) <= 10),
    [Deduction 7] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 7]) <= 10),
    [Employer Ded7] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded7]) <= 10),
    [Deduction 8] TEXT(10) COLLATE NOCASE CHECK (length([Deduction 8]) <= 10),
    [Employer Ded8] TEXT(10) COLLATE NOCASE CHECK (length([Employer Ded8]) <= 10),
    [YTD Tax] CURRENCY,
    [YTD Deduction 1] CURRENCY,
    [YTD Deduction 2] CURRENCY,
    [YTD Deduction 3] CURRENCY,
    [YTD Deduction 4] CURRENCY,
    [YTD Deduction 5] CURRENCY,
    [YTD Deduction 6] CURRENCY,
    [YTD Deduction 7] CURRENCY,
    [YTD Deduction 8] CURRENCY,
    [YTD NetPay] CURRENCY,
    [Vacation Rate] FLOAT,
    [Vacation Paid] CURRENCY,
    [Vacation Owed] CURRENCY,
    [Last Pay] DATETIME TEXT,
    [Other GL] TEXT(5) COLLATE NOCASE CHECK (length([Other GL]) <= 5)
)
)sql",
     {{"Payroll Primary", R"sql(CREATE UNIQUE INDEX [Payroll Primary] ON [Payroll] ([ID]))sql"}}},
    {"System",
     R"sql(
CREATE TABLE [System] (
    [Payroll Bank] TEXT(5) COLLATE NOCASE CHECK (length([Payroll Bank]) <= 5),
    [Employer Premium] TEXT(5) COLLATE NOCASE CHECK (length([Employer Premium]) <= 5),
    [Tax Payable] TEXT(5) COLLATE NOCASE CHECK (length([Tax Payable]) <= 5),
    [Check Number] TEXT(10) COLLATE NOCASE CHECK (length([Check Number]) <= 10),
    [Province] TEXT(30) COLLATE NOCASE CHECK (length([Province]) <= 30),
    [Employer Number] TEXT(20) COLLATE NOCASE CHECK (length([Employer Number]) <= 20),
    [Wage A] TEXT(5) COLLATE NOCASE CHECK (length([Wage A]) <= 5),
    [Wage B] TEXT(5) COLLATE NOCASE CHECK (length([Wage B]) <= 5),
    [Wage C] TEXT(5) COLLATE NOCASE CHECK (length([Wage C]) <= 5),
    [Wage D] TEXT(5) COLLATE NOCASE CHECK (length([Wage D]) <= 5),
    [Wage E] TEXT(5) COLLATE NOCASE CHECK (length([Wage E]) <= 5),
    [Wage F] TEXT(5) COLLATE NOCASE CHECK (length([Wage F]) <= 5),
    [Wage G] TEXT(5) COLLATE NOCASE CHECK (length([Wage G]) <= 5),
    [Wage H] TEXT(5) COLLATE NOCASE CHECK (length([Wage H]) <= 5),
    [Deduction A] TEXT(5) COLLATE NOCASE CHECK (length([Deduction A]) <= 5),
    [Deduction B] TEXT(5) COLLATE NOCASE CHECK (length([Deduction B]) <= 5),
    [Deduction C] TEXT(5) COLLATE NOCASE CHECK (length([Deduction C]) <= 5),
    [Deduction D] TEXT(5) COLLATE NOCASE CHECK (length([Deduction D]) <= 5),
    [Deduction E] TEXT(5) COLLATE NOCASE CHECK (length([Deduction E]) <= 5),
    [Deduction F] TEXT(5) COLLATE NOCASE CHECK (length([Deduction F]) <= 5),
    [Deduction G] TEXT(5) COLLATE NOCASE CHECK (length([Deduction G]) <= 5),
    [Deduction H] TEXT(5) COLLATE NOCASE CHECK (length([Deduction H]) <= 5),
    [Max Deduction A] CURRENCY,
    [Max Deduction B] CURRENCY,
    [Max Deduction C] CURRENCY,
    [Max Deduction D] CURRENCY,
    [Max Deduction E] CURRENCY,
    [Max Deduction F] CURRENCY,
    [Max Deduction G] CURRENCY,
    [Max Deduction H] CURRENCY
)
)sql",
     {}},
};

// 1: an older `Payables` whose `Invoice Number` was narrower is rebuilt to its definition.
// 2: `Number` of `Aging` widened to the width of the invoice numbers.
// 3: the indexes of vendors by name and of invoices by vendor and number.
// 4: an invoice without a cost center holds the empty text, as the general ledger stores it.
// 5: the index of the sales invoices' lines by invoice number.
// 6: `Vacation Rate` holds a percentage (4 is 4 %): a rate below 1, stored as a fraction, is
//    multiplied by 100.
// 7: `YTD Deduction 1` and `YTD Deduction 5` become currency columns like the other six, in
//    their places: the stored amounts become ten-thousandths first.
// 8: the date columns declared DATETIME TEXT.
// 9: the indexes of customers by name and of the invoices still in entry.
// 10: the index of the invoices still owed, by customer.
// 11: every employee under an ID of its own: an employee that shares its ID with one stored
//     before it takes the next free ID (SeparateEmployeeIds), then the unique index of the IDs.
Result<void> upgradeToVersion1(const QSqlDatabase& db)
{
    return SchemaChange::rebuildTable(db, OthersSchema(), "Payables");
}

Result<void> upgradeToVersion2(const QSqlDatabase& db)
{
    return SchemaChange::rebuildTable(db, OthersSchema(), "Aging");
}

Result<void> upgradeToVersion3(const QSqlDatabase& db)
{
    const DataFileSchema& schema = OthersSchema();
    if (auto added = SchemaChange::addIndex(db, schema, "Vendors", "VendorName"); !added)
        return added;
    return SchemaChange::addIndex(db, schema, "Payables", "VendorInvoice");
}

Result<void> upgradeToVersion4(const QSqlDatabase& db)
{
    return SchemaChange::emptyTextForNoValue(db, "Payables", "Costcenter");
}

Result<void> upgradeToVersion5(const QSqlDatabase& db)
{
    return SchemaChange::addIndex(db, OthersSchema(), "Invoice Details", "DetailsInvoiceNumber");
}

Result<void> upgradeToVersion6(const QSqlDatabase& db)
{
    auto done = Db::exec(db, "UPDATE [Payroll] SET [Vacation Rate] = [Vacation Rate] * 100 "
                             "WHERE [Vacation Rate] > 0 AND [Vacation Rate] < 1");
    if (!done)
        return done.error();
    return {};
}

Result<void> upgradeToVersion7(const QSqlDatabase& db)
{
    for (const char* column : {"YTD Deduction 1", "YTD Deduction 5"}) {
        const QString name = Db::bracket(column);
        auto done = Db::exec(db, "UPDATE [Payroll] SET " + name + " = CAST(round(" + name
                                     + " * 10000) AS INTEGER) "
                                       "WHERE "
                                     + name + " IS NOT NULL");
        if (!done)
            return done.error();
    }
    // The table is made again with its unique index of IDs, which IDs held twice would fail.
    if (auto separated = SeparateEmployeeIds(db); !separated)
        return separated.error();
    return SchemaChange::rebuildTable(db, OthersSchema(), "Payroll");
}

Result<void> upgradeToVersion8(const QSqlDatabase& db)
{
    return SchemaChange::declareDatesAsText(db);
}

Result<void> upgradeToVersion9(const QSqlDatabase& db)
{
    const DataFileSchema& schema = OthersSchema();
    if (auto added = SchemaChange::addIndex(db, schema, "Customers", "CustomerName"); !added)
        return added;
    return SchemaChange::addIndex(db, schema, "Invoice", "InvoiceDraft");
}

Result<void> upgradeToVersion10(const QSqlDatabase& db)
{
    return SchemaChange::addIndex(db, OthersSchema(), "Invoice", "InvoiceOpen");
}

Result<void> upgradeToVersion11(const QSqlDatabase& db)
{
    if (auto separated = SeparateEmployeeIds(db); !separated)
        return separated.error();
    return SchemaChange::addIndex(db, OthersSchema(), "Payroll", "Payroll Primary");
}

// "EVANS, Eve" as the employee chooser lists an employee.
QString employeeName(const QVariant& lastName, const QVariant& firstName)
{
    QStringList parts;
    for (const QVariant& part : {lastName, firstName}) {
        if (!part.toString().trimmed().isEmpty())
            parts << part.toString().trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

const DataFileSchema& OthersSchema()
{
    static const DataFileSchema schema{
        "Others.mdb",
        OthersTables,
        {
            R"sql(INSERT INTO [Sales Items] ([Description]) VALUES ('Default Item'))sql",
            R"sql(INSERT INTO [System] DEFAULT VALUES)sql",
        },
        {
            R"sql(CREATE VIEW [MaxCNumber] AS Select Max(ID)as CNum from Customers)sql",
            R"sql(CREATE VIEW [ReceivableList] AS Select Customers.[Company Name], Invoice.* FROM Invoice INNER JOIN Customers ON Invoice.[Customer ID] = Customers.ID WHERE Invoice.Balance <> 0 ORDER BY Customers.[Company Name])sql",
            R"sql(CREATE VIEW [MaxVNumber] AS Select Max(ID)as VNum from Vendors)sql",
            R"sql(CREATE VIEW [PayableList] AS Select Vendors.[Company Name], Payables.* FROM Payables INNER JOIN Vendors ON Payables.[Vendor ID] = Vendors.ID WHERE Payables.Balance <> 0 ORDER BY Vendors.[Company Name])sql",
            R"sql(CREATE VIEW [MaxPNumber] AS Select Max(ID)as PNum from Payroll)sql",
        },
        {{1, upgradeToVersion1},
         {2, upgradeToVersion2},
         {3, upgradeToVersion3},
         {4, upgradeToVersion4},
         {5, upgradeToVersion5},
         {6, upgradeToVersion6},
         {7, upgradeToVersion7},
         {8, upgradeToVersion8},
         {9, upgradeToVersion9},
         {10, upgradeToVersion10},
         {11, upgradeToVersion11}},
    };
    return schema;
}

Result<QStringList> SeparateEmployeeIds(const QSqlDatabase& db)
{
    auto read = Db::exec(db, "SELECT rowid, [ID], [Last Name], [First Name] FROM [Payroll] ORDER BY rowid");
    if (!read)
        return read.error();
    QSqlQuery& rows = read.value();
    struct Moved {
        qint64 rowId;
        qint32 id;
        QString name;
    };
    QMap<qint32, QString> holders; // ID to the name of the employee stored first under it
    QVector<Moved> moved;
    while (rows.next()) {
        const qint32 id = rows.value(1).toInt();
        const QString name = employeeName(rows.value(2), rows.value(3));
        if (holders.contains(id))
            moved.append({rows.value(0).toLongLong(), id, name});
        else
            holders.insert(id, name);
    }
    QStringList told;
    for (const Moved& m : moved) {
        // The next after the highest, as a new employee is numbered; past the largest 16-bit ID
        // the lowest one free.
        qint32 id = holders.isEmpty() ? 1 : holders.lastKey() + 1;
        if (id > 32767) {
            id = 1;
            while (holders.contains(id))
                ++id;
        }
        if (auto done = Db::exec(db, "UPDATE [Payroll] SET [ID] = ? WHERE rowid = ?", {id, m.rowId}); !done)
            return done.error();
        told << QStringLiteral(
                    "Employee ID %1 was held by more than one employee: %2 keeps it, %3 now has ID %4.")
                    .arg(QString::number(m.id), holders.value(m.id), m.name, QString::number(id));
        holders.insert(id, m.name);
    }
    return told;
}

Result<void> CreateOthersDb(const QString& path)
{
    return CreateDatabaseFile(path, OthersSchema().creationStatements());
}

Result<void> UpgradeOthersDb(const QSqlDatabase& db)
{
    return UpgradeDatabase(db, OthersSchema(), db.databaseName());
}

Result<void> PrepareOthersDb(const QString& path)
{
    return PrepareDataFile(path, OthersSchema());
}

Result<QSqlDatabase> OpenOthersDb(const QString& path, const QString& connection)
{
    return OpenDataFile(path, OthersSchema(), connection, CreateOthersDb);
}
