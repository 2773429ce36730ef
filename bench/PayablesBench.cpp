// Times the payables window's heavy paths on a large book, offscreen: opening the window (made,
// loaded, shown in the main window with its vendor list painted), entering each of its tabs and
// paying twelve invoices by one check (the posting gate), with a long journal and many invoices.
// Usage: payables_bench [journal lines] [invoices] [rounds]

#include "BenchBook.h"
#include "bench/FlushCount.h"
#include "payables/PaymentPosting.h"
#include "payables/window/frmPayable.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "shell/MDIForm1.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Vendor IDs run from 1 to this count. Invoices are dealt round-robin, so invoice i goes to vendor
// 1 + i % 2000. With the default 100000 invoices, each vendor gets 50. A vendor v has twelve
// invoices only when there are at least 22000 + v of them; with fewer, a round's request lists
// fewer than twelve.
constexpr int Vendors = 2000;

// `invoices` open invoices spread over the vendors.
void fillPayables(const QSqlDatabase& db, int invoices)
{
    QSqlQuery vendor(db);
    vendor.prepare("INSERT INTO [Vendors] ([ID], [Company Name], [Address1]) VALUES (?, ?, ?)");
    for (int v = 1; v <= Vendors; ++v) {
        vendor.bindValue(0, v);
        // The zero-padded five-digit number keeps text order the same as ID order, for example
        // "Vendor 00042".
        vendor.bindValue(1, QString("Vendor %1").arg(v, 5, 10, QChar('0')));
        vendor.bindValue(2, QString("%1 Main Street").arg(v));
        Bench::exec(vendor, "fill vendors");
    }
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO [Payables] ([Vendor ID], [Invoice Number], [Date], [Amount], [Balance], "
                   "[Costcenter]) VALUES (?, ?, ?, ?, ?, '')");
    // Invoice dates cycle through 700 days from this start. Invoice 701 gets 2024-01-02, since 701
    // % 700 = 1.
    const QDate start(2024, 1, 1);
    for (int i = 0; i < invoices; ++i) {
        insert.bindValue(0, 1 + i % Vendors);
        insert.bindValue(1, QString("INV-%1").arg(i));
        insert.bindValue(2, start.addDays(i % 700).toString(Qt::ISODate));
        // Amount and Balance are equal, so every invoice starts fully open and matches the Balance
        // <> 0 filter used below.
        insert.bindValue(3, qlonglong(1000000));
        insert.bindValue(4, qlonglong(1000000));
        Bench::exec(insert, "fill payables");
    }
}

} // namespace

int main(int argc, char** argv)
{
    Bench::Application app(argc, argv);
    const int journalLines = Bench::argument(argc, argv, 1, 1000000);
    const int invoices = Bench::argument(argc, argv, 2, 100000);
    const int rounds = Bench::argument(argc, argv, 3, 20);

    Bench::Book book;
    // The others database is created empty here, before fillPayables writes its vendors and
    // invoices into it.
    Bench::check("others book", CreateOthersDb(OthersDbPath()));

    QElapsedTimer timer;
    timer.start();
    // Even journal lines go to 5100 and odd ones to 1010. The System update points Payable and
    // Bank at the accounts just listed.
    Bench::fillGeneral(
        {"1010|Bank|A", "2000|Accounts Payable|L", "5100|Supplies|E", "5200|Repairs|E"}, journalLines,
        [](int i) { return QString(i % 2 == 0 ? "5100" : "1010"); },
        "UPDATE [System] SET [Payable] = '2000', [Bank] = '1010', [Check Number] = '1001'");
    Bench::withFile(OthersDbPath(), "others", [&](const QSqlDatabase& others) {
        // All vendor and invoice inserts share one transaction. A failed commit stops the bench
        // through Bench::check.
        Db::Transaction transaction(others);
        fillPayables(others, invoices);
        Bench::check("commit others", transaction.commit());
    });
    std::printf("book: %d journal lines, %d invoices of %d vendors, built in %.1f s\n", journalLines,
                invoices, Vendors, timer.elapsed() / 1000.0);

    MDIForm1* main = Bench::showMainWindow();
    Bench::timeModuleOpens(main, 2, rounds / 2);
    Bench::timeTabEntries(main, 2, rounds / 2);

    // This is a connection of its own, named BenchOthersDb, separate from any connection the
    // window held.
    auto others = Db::open(OthersDbPath(), "BenchOthersDb");
    if (!others)
        Bench::fail("open others", others.error().message());
    std::vector<double> times;
    std::vector<long long> flushes;
    for (int round = 0; round < rounds; ++round) {
        // Twelve open invoices of one vendor, each paid in full.
        const int vendor = 1 + round;
        auto listed = Db::exec(others.value(),
                               "SELECT rowid, [Invoice Number], [Balance] FROM [Payables] "
                               "WHERE [Vendor ID] = ? AND [Balance] <> 0 LIMIT 12",
                               {vendor});
        if (!listed)
            Bench::fail("list", listed.error().message());
        PaymentPosting::Request request;
        request.othersDb = others.value();
        request.generalDbPath = GeneralDbPath();
        request.vendorId = vendor;
        while (listed.value().next())
            request.invoices.append({listed.value().value(0).toLongLong(), listed.value().value(1).toString(),
                                     Currency::fromVariant(listed.value().value(2))});
        // The read is released before post writes through the same connection.
        listed.value().finish();
        // The check of 1200 is the total paid over the invoices listed; the posting gate decides
        // how it meets their balances.
        request.checkAmountText = "1200";
        request.paymentDateText = "2025-06-30";
        // The check number changes every round: 2000, 2001 and so on. A repeat would make
        // written() false and stop the bench.
        request.checkNumber = QString::number(2000 + round);
        request.payableAccount = "2000";
        request.bankAccount = "1010";
        // The timer restarts only here, so listing the invoices and building the request are not
        // counted.
        timer.restart();
        const long long flushesBefore = Bench::flushes();
        auto posted = PaymentPosting::post(request);
        const double ms = timer.nsecsElapsed() / 1e6;
        flushes.push_back(Bench::flushes() - flushesBefore);
        if (!posted)
            Bench::fail("post", posted.error().message());
        if (!posted->written())
            Bench::fail("post", "check " + request.checkNumber + " was used already");
        times.push_back(ms);
    }
    // The median is Bench::median over all rounds; the max shows the worst single post.
    std::printf("pay twelve invoices by one check: median %.2f ms, max %.2f ms over %d rounds\n",
                Bench::median(times), *std::max_element(times.begin(), times.end()), rounds);
    // This line repeats the median as a bare "name value unit" figure.
    std::printf("pay_12_invoices %.2f ms\n", Bench::median(times));
    Bench::printFlushes("flushes_per_post", flushes);
    // One raw disk flush time is printed so the flush counts above can be weighed against it.
    std::printf("one disk flush in the data folder: median %.2f ms\n", Bench::diskFlushMs(DataLocation));
    return 0;
}
