// Times the payables window's heavy paths on a large book, offscreen: opening the window (made,
// loaded, shown in the main window with its vendor list painted) and paying twelve invoices by
// one check (the posting gate), with a long journal and many invoices.
// Usage: payables_bench [journal lines] [invoices] [rounds]

#include "app/ModuleRegistration.h"
#include "payables/PaymentPosting.h"
#include "payables/frmPayable.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/MDIForm1.h"
#include "startup/GeneralSchema.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Vendors = 2000;

void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(text));
    std::exit(1);
}

void check(const char* what, const Result<void>& r)
{
    if (!r)
        fail(what, r.error().message());
}

void exec(QSqlQuery& q, const char* what)
{
    if (!q.exec())
        fail(what, q.lastError().text());
}

// Balanced two-line entries.
void fillJournal(const QSqlDatabase& db, int lines)
{
    QSqlQuery insert(db);
    insert.prepare(
        "INSERT INTO [Journal] ([Entry Number], [Account Number], [Transaction Date], [Description], "
        "[Debit], [Credit], [Check Number], [Costcenter], [Module]) VALUES (?, ?, ?, 'Entry', ?, ?, "
        "NULL, ' ', 'G')");
    const QDate start(2024, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const bool debit = i % 2 == 0;
        insert.bindValue(0, i / 2 + 1);
        insert.bindValue(1, debit ? "5100" : "1010");
        insert.bindValue(2, start.addDays((i / 2) % 700).toString(Qt::ISODate));
        insert.bindValue(3, debit ? QVariant(qlonglong(125000)) : QVariant());
        insert.bindValue(4, debit ? QVariant() : QVariant(qlonglong(125000)));
        exec(insert, "fill journal");
    }
}

// `invoices` open invoices spread over the vendors.
void fillPayables(const QSqlDatabase& db, int invoices)
{
    QSqlQuery vendor(db);
    vendor.prepare("INSERT INTO [Vendors] ([ID], [Company Name], [Address1]) VALUES (?, ?, ?)");
    for (int v = 1; v <= Vendors; ++v) {
        vendor.bindValue(0, v);
        vendor.bindValue(1, QString("Vendor %1").arg(v, 5, 10, QChar('0')));
        vendor.bindValue(2, QString("%1 Main Street").arg(v));
        exec(vendor, "fill vendors");
    }
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], [Balance], "
                   "[Costcenter]) VALUES (?, ?, ?, ?, ?, '')");
    const QDate start(2024, 1, 1);
    for (int i = 0; i < invoices; ++i) {
        insert.bindValue(0, 1 + i % Vendors);
        insert.bindValue(1, QString("INV-%1").arg(i));
        insert.bindValue(2, start.addDays(i % 700).toString(Qt::ISODate));
        insert.bindValue(3, qlonglong(1000000));
        insert.bindValue(4, qlonglong(1000000));
        exec(insert, "fill payables");
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int journalLines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int invoices = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
    MessageBoxScript::install();

    QTemporaryDir dir;
    setProgramFolder(dir.path());
    if (!QFile::copy(TOLVANE_ACCSYS_TEMPLATE, QDir(dir.path()).filePath("Accsys.mdb")))
        fail("program folder", "cannot copy the system database");
    QDir(dir.path()).mkpath("sample");
    check("system database", OpenSystemDatabase());
    check("data folder", SettleDataLocation());
    check("general book", CreateGeneralDb(GeneralDbPath()));
    check("others book", CreateOthersDb(OthersDbPath()));

    QElapsedTimer timer;
    timer.start();
    {
        auto general = Db::open(GeneralDbPath(), "bench-general");
        if (!general)
            fail("open general", general.error().message());
        Db::Transaction transaction(general.value());
        fillJournal(general.value(), journalLines);
        if (auto r =
                Db::exec(general.value(),
                         "UPDATE [System] SET [Payable] = '2000', [Bank] = '1010', [Check Number] = '1001'");
            !r)
            fail("settings", r.error().message());
        check("commit general", transaction.commit());
    }
    Db::close("bench-general");
    {
        auto others = Db::open(OthersDbPath(), "bench-others");
        if (!others)
            fail("open others", others.error().message());
        Db::Transaction transaction(others.value());
        fillPayables(others.value(), invoices);
        check("commit others", transaction.commit());
    }
    Db::close("bench-others");
    std::printf("book: %d journal lines, %d invoices of %d vendors, built in %.1f s\n", journalLines,
                invoices, Vendors, timer.elapsed() / 1000.0);

    registerModuleWindows();
    auto* main = new MDIForm1;
    main->resize(1280, 900);
    main->show();
    QApplication::setActiveWindow(main);
    UserLevel = 0;
    std::vector<double> opening;
    for (int round = 0; round <= rounds / 2; ++round) {
        timer.restart();
        main->RunModule(2);
        auto* window = qobject_cast<frmPayable*>(main->moduleWindow(2));
        if (!window)
            fail("open window", "the window did not open");
        window->repaint();
        QApplication::processEvents();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (round > 0)
            opening.push_back(ms);
        else
            std::printf("first opening: %.1f ms\n", ms);
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("open the payables window: median %.1f ms, max %.1f ms over %d rounds\n", median(opening),
                *std::max_element(opening.begin(), opening.end()), int(opening.size()));

    auto others = Db::open(OthersDbPath(), "BenchOthersDb");
    if (!others)
        fail("open others", others.error().message());
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // Twelve open invoices of one vendor, each paid in full.
        const int vendor = 1 + round;
        auto listed = Db::exec(others.value(),
                               "SELECT rowid, [Invoice Number], [Balance] FROM [Payables] "
                               "WHERE [Vendor ID] = ? AND [Balance] <> 0 LIMIT 12",
                               {vendor});
        if (!listed)
            fail("list", listed.error().message());
        PaymentPosting::Request request;
        request.othersDb = others.value();
        request.generalDbPath = GeneralDbPath();
        request.vendorId = vendor;
        while (listed.value().next())
            request.invoices.append({listed.value().value(0).toLongLong(), listed.value().value(1).toString(),
                                     Currency::fromVariant(listed.value().value(2))});
        listed.value().finish();
        request.checkAmountText = "1200";
        request.paymentDateText = "2025-06-30";
        request.checkNumber = QString::number(2000 + round);
        request.description = QString("Vendor %1").arg(vendor);
        request.payableAccount = "2000";
        request.bankAccount = "1010";
        timer.restart();
        auto posted = PaymentPosting::post(request);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!posted)
            fail("post", posted.error().message());
        times.push_back(ms);
    }
    std::printf("pay twelve invoices by one check: median %.2f ms, max %.2f ms over %d rounds\n",
                median(times), *std::max_element(times.begin(), times.end()), rounds);
    return 0;
}
