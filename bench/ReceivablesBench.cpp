// Times the receivables window's heavy paths on a large book, offscreen: opening the window,
// entering the Invoice tab (and each tab), typing a customer's name there, writing a line with its totals,
// saving an invoice of twenty lines, cancelling an invoice, entering the Payment tab, choosing a customer
// there, posting a receipt for ten invoices, rebuilding the aging list and preparing a statement. One invoice
// in ten is open. Prints one line per figure, "name value unit", medians in milliseconds. Usage:
// receivables_bench [customers] [invoices] [lines] [journal lines] [rounds]

#include "BenchBook.h"
#include "bench/FlushCount.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "receivables/CustomerAging.h"
#include "receivables/InvoiceLines.h"
#include "receivables/InvoiceNumbers.h"
#include "receivables/InvoiceSaving.h"
#include "receivables/Receipts.h"
#include "receivables/ReceivablesReports.h"
#include "receivables/window/frmReceivables.h"
#include "shell/MDIForm1.h"
#include "shell/ModuleKeys.h"
#include "startup/Globals.h"
#include "startup/OthersSchema.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Customers, saved invoices of them and their lines (four priced lines to an invoice).
void fillReceivables(const QSqlDatabase& db, int customers, int invoices, int lines)
{
    // One prepared insert is bound again for each customer.
    QSqlQuery customer(db);
    customer.prepare("INSERT INTO [Customers] ([ID], [Company Name], [Address1]) VALUES (?, ?, ?)");
    for (int c = 1; c <= customers; ++c) {
        customer.bindValue(0, c);
        // Six zero-padded digits, as in "Customer 099990", give the exact name that farName
        // rebuilds for typing later.
        customer.bindValue(1, QString("Customer %1").arg(c, 6, 10, QChar('0')));
        customer.bindValue(2, QString("%1 Main Street").arg(c));
        Bench::exec(customer, "fill customers");
    }
    QSqlQuery invoice(db);
    invoice.prepare("INSERT INTO [Invoice] ([Customer ID], [Invoice Number], [Date], [Amount], [Balance], "
                    "[SubTotal], [Costcenter]) VALUES (?, ?, ?, 4000000, ?, 4000000, '')");
    const QDate start(2024, 1, 1);
    // Invoice i belongs to customer 1 + i % customers. Invoice 1 goes to customer 2, and invoice
    // number customers wraps to customer 1.
    for (int i = 1; i <= invoices; ++i) {
        invoice.bindValue(0, 1 + i % customers);
        // Numbered above the 16-bit range the new invoices take theirs from, so both fit.
        invoice.bindValue(1, 32767 + i);
        invoice.bindValue(2, start.addDays(i % 700).toString(Qt::ISODate));
        // One invoice in ten is still open.
        invoice.bindValue(3, i % 10 == 0 ? 4000000 : 0);
        Bench::exec(invoice, "fill invoices");
    }
    QSqlQuery line(db);
    line.prepare(
        "INSERT INTO [Invoice Details] ([Item ID], [Invoice Number], [Description], [Unit], [Price], "
        "[Total], [Quantity], [Revenue Account]) VALUES (?, ?, 'Hymnal', 'each', 1000000, 1000000, 1, "
        "'4100')");
    for (int l = 0; l < lines; ++l) {
        // Item IDs cycle through 1 to 4 on consecutive lines.
        line.bindValue(0, 1 + l % 4);
        line.bindValue(1, 32768 + (l / 4) % invoices);
        Bench::exec(line, "fill lines");
    }
}

// The vector is taken by value and moved into Bench::median.
void print(const char* name, std::vector<double> values)
{
    std::printf("%s %.2f ms\n", name, Bench::median(std::move(values)));
}

} // namespace

int main(int argc, char** argv)
{
    Bench::Application app(argc, argv);
    // Defaults are 100000 customers, 500000 invoices, 2000000 lines, 1000000 journal lines and 10
    // rounds.
    const int customers = Bench::argument(argc, argv, 1, 100000);
    const int invoices = Bench::argument(argc, argv, 2, 500000);
    const int lines = Bench::argument(argc, argv, 3, 2000000);
    const int journalLines = Bench::argument(argc, argv, 4, 1000000);
    const int rounds = Bench::argument(argc, argv, 5, 10);

    Bench::Book book;
    Bench::check("others book", CreateOthersDb(OthersDbPath()));
    QElapsedTimer timer;
    timer.start();
    // Even journal lines post to 1200 and odd ones to 4100. The System update sets local tax 5 and
    // federal tax 9.975, the same rates the invoice totals and saves pass below.
    Bench::fillGeneral(
        {"1010|Bank|A", "1200|Accounts Receivable|A", "2310|Local Tax|L", "2320|Federal Tax|L",
         "4100|Sales|R"},
        journalLines, [](int i) { return QString(i % 2 == 0 ? "1200" : "4100"); },
        "UPDATE [System] SET [Receivable] = '1200', [Bank] = '1010', [Local Account] = '2310', "
        "[Federal Account] = '2320', [Local Tax] = 5, [Federal Tax] = 9.975, [Invoice Number] = 1");
    Bench::withFile(OthersDbPath(), "others", [&](const QSqlDatabase& others) {
        Db::Transaction transaction(others);
        fillReceivables(others, customers, invoices, lines);
        // Sales items are pointed at 4100 inside the same transaction as the fill.
        Bench::run(others, "UPDATE [Sales Items] SET [Revenue Account] = '4100'", "revenue account");
        Bench::check("commit others", transaction.commit());
    });
    // The system record's Receivable option is set to true before the main window is shown.
    Bench::check("receivables option", SystemRs().update({{"Receivable", true}}));
    std::printf("book: %d customers, %d invoices, %d invoice lines, %d journal lines, built in %.1f s\n",
                customers, invoices, lines, journalLines, timer.elapsed() / 1000.0);

    MDIForm1* main = Bench::showMainWindow();
    std::vector<double> opening;
    std::vector<double> entering;
    // This loop runs rounds + 1 times. Every opening is kept, but the first tab entry is dropped,
    // so 10 rounds give 11 openings and 10 entries.
    for (int round = 0; round <= rounds; ++round) {
        timer.restart();
        main->RunModule(6);
        auto* window = qobject_cast<frmReceivables*>(main->moduleWindow(6));
        if (!window)
            Bench::fail("open window", "the window did not open");
        // The repaint and pending events are flushed inside the timing, so painting counts toward
        // the open.
        window->repaint();
        QApplication::processEvents();
        const double opened = timer.nsecsElapsed() / 1e6;
        timer.restart();
        // Tab index 1 is the one reported as enter_invoice_tab.
        window->tabControl()->setCurrentIndex(1);
        window->repaint();
        QApplication::processEvents();
        const double entered = timer.nsecsElapsed() / 1e6;
        opening.push_back(opened);
        if (round > 0)
            entering.push_back(entered);
        // The window is closed every round, so the next RunModule opens a fresh one.
        Bench::closeModuleWindow(window);
    }
    Bench::printOpenTimes({}, opening);
    print("enter_invoice_tab", entering);

    // Typing the name of a customer far down the list into the Invoice tab's Customer box, key by
    // key: the box reads on to the names typed. The slowest key of each round.
    std::vector<double> typing;
    // The target name belongs to a customer ten from the end. With 100000 customers it is
    // "Customer 099990".
    const QString farName = QString("Customer %1").arg(customers - 10, 6, 10, QChar('0'));
    for (int round = 0; round <= rounds; ++round) {
        main->RunModule(6);
        auto* window = qobject_cast<frmReceivables*>(main->moduleWindow(6));
        if (!window)
            Bench::fail("open window", "the window did not open");
        window->tabControl()->setCurrentIndex(1);
        QApplication::processEvents();
        // F4 goes through the window's own key handler. Only after that is the customer box looked
        // up by its object name.
        window->DataKeyPress(VbKey::F4, 0);
        QApplication::processEvents();
        auto* box = window->findChild<QComboBox*>("dbcInvoice(0)");
        if (!box)
            Bench::fail("invoice tab", "no customer box");
        double slowest = 0;
        for (const QChar letter : farName) {
            timer.restart();
            // Each event carries only the character's text, with key code 0. The box receives one
            // letter per event.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(box, &press);
            QApplication::processEvents();
            // Only the slowest key of the round is kept, not the total time to type the name.
            slowest = std::max(slowest, timer.nsecsElapsed() / 1e6);
        }
        // The box must end up holding the full name. Otherwise the timings would not be for the
        // typing asked for, and the bench stops.
        if (box->currentText() != farName)
            Bench::fail("invoice tab", "the customer box holds " + box->currentText());
        if (round > 0)
            typing.push_back(slowest);
        // The invoice keyed is given up when Esc asks.
        MessageBoxScript::answer(vbYes);
        window->DataKeyPress(VbKey::Escape, 0);
        Bench::closeModuleWindow(window);
    }
    print("type_far_customer_slowest_key", typing);
    Bench::timeTabEntries(main, 6, rounds);

    // The posting paths below use their own named connection, not the window's.
    auto others = Db::open(OthersDbPath(), "BenchOthersDb");
    if (!others)
        Bench::fail("open others", others.error().message());
    std::vector<double> writing;
    std::vector<double> saving;
    std::vector<long long> savingFlushes;
    std::vector<double> cancelling;
    for (int round = 0; round < rounds; ++round) {
        // Each round reserves a fresh invoice number, passing 1 + round.
        auto number = InvoiceNumbers::reserve(others.value(), GeneralDbPath(), 1 + round);
        if (!number)
            Bench::fail("reserve", number.error().message());
        for (int l = 1; l <= 20; ++l) {
            timer.restart();
            auto written = InvoiceLines::write(others.value(), number.value(),
                                               {"Hymnal", "2.5", "each", "0.21", "4100"}, l);
            auto totals = InvoiceLines::totals(others.value(), number.value(), Currency::parse("5"),
                                               Currency::parse("9.975"));
            writing.push_back(timer.nsecsElapsed() / 1e6);
            if (!written || !totals)
                Bench::fail("write line", written ? totals.error().message() : written.error().message());
        }
        SalesInvoice::Request r;
        r.othersDb = others.value();
        r.generalPath = GeneralDbPath();
        r.invoiceNumber = number.value();
        r.customerId = 1 + round;
        r.customerName = "Customer";
        r.date = "2025-03-15";
        r.localRate = "5";
        r.federalRate = "9.975";
        // Only SalesInvoice::save is timed, and the flush delta spans just that call.
        timer.restart();
        long long flushesBefore = Bench::flushes();
        auto saved = SalesInvoice::save(r);
        saving.push_back(timer.nsecsElapsed() / 1e6);
        savingFlushes.push_back(Bench::flushes() - flushesBefore);
        if (!saved)
            Bench::fail("save", saved.error().message());

        // A second number is reserved and given five lines. Only cancelling it is timed, not
        // reserving it or writing its lines.
        auto cancelled = InvoiceNumbers::reserve(others.value(), GeneralDbPath(), 1 + round);
        if (!cancelled)
            Bench::fail("reserve", cancelled.error().message());
        for (int l = 1; l <= 5; ++l)
            InvoiceLines::write(others.value(), cancelled.value(), {"Hymnal", "1", "each", "3", "4100"}, l);
        timer.restart();
        auto given = InvoiceNumbers::cancel(others.value(), GeneralDbPath(), cancelled.value());
        cancelling.push_back(timer.nsecsElapsed() / 1e6);
        if (!given)
            Bench::fail("cancel", given.error().message());
    }
    print("write_line", writing);
    print("save_invoice_20_lines", saving);
    Bench::printFlushes("save_invoice_20_lines_flushes_per_post", savingFlushes);
    print("cancel_invoice", cancelling);

    // The Payment tab: entering it lists the customers with open invoices and the first one's.
    std::vector<double> enteringPayment;
    std::vector<double> choosing;
    // As before, this runs rounds + 1 times, and the first pass is dropped from both figures.
    for (int round = 0; round <= rounds; ++round) {
        main->RunModule(6);
        auto* window = qobject_cast<frmReceivables*>(main->moduleWindow(6));
        if (!window)
            Bench::fail("open window", "the window did not open");
        // Pending events from opening are handled before the timer starts, so the tab entry is
        // measured alone.
        QApplication::processEvents();
        timer.restart();
        window->tabControl()->setCurrentIndex(2);
        window->repaint();
        QApplication::processEvents();
        const double entered = timer.nsecsElapsed() / 1e6;
        auto* list = window->findChild<QListView*>("LeftCtrl");
        // At least two rows are needed, because the choice below draws only from rows 1 to
        // rowCount - 1.
        if (!list || list->model()->rowCount() < 2)
            Bench::fail("payment tab", "no customers listed");
        timer.restart();
        // Row 0, which entering the tab already shows, is skipped. The row is 1 + round %
        // (rowCount - 1): with 5 rows, rounds 0 to 3 pick rows 1 to 4, and round 4 picks row 1
        // again.
        list->setCurrentIndex(list->model()->index(1 + round % (list->model()->rowCount() - 1), 0));
        window->repaint();
        QApplication::processEvents();
        const double chosen = timer.nsecsElapsed() / 1e6;
        if (round > 0) {
            enteringPayment.push_back(entered);
            choosing.push_back(chosen);
        }
        Bench::closeModuleWindow(window);
    }
    print("enter_payment_tab", enteringPayment);
    print("choose_customer", choosing);

    // A receipt for ten open invoices of one customer, paid in full.
    std::vector<double> posting;
    std::vector<long long> postingFlushes;
    // These inserts run outside any transaction. Their numbers, 1000000 + round * 10 + i, lie
    // above the filled range, which ends at 532767 with the default invoice count.
    QSqlQuery open(others.value());
    open.prepare("INSERT INTO [Invoice] ([Customer ID], [Invoice Number], [Date], [Amount], [Balance]) "
                 "VALUES (?, ?, '2025-03-01', 1250000, 1250000)");
    for (int round = 0; round < rounds; ++round) {
        Receipts::Request r;
        r.othersDb = others.value();
        r.generalPath = GeneralDbPath();
        // Customer 2 + round, so each round pays a different customer's ten new invoices.
        r.customerId = 2 + round;
        // The 1250 received equals ten invoices at 125 each. Each invoice is inserted with balance
        // 1250000, and the request applies 125 units to each.
        r.amountText = "1250";
        r.dateText = "2025-03-31";
        r.checkNumber = QString::number(9000 + round);
        for (int i = 0; i < 10; ++i) {
            const int number = 1000000 + round * 10 + i;
            open.bindValue(0, r.customerId);
            open.bindValue(1, number);
            Bench::exec(open, "open invoices");
            r.invoices.append({number, Currency::fromUnits(125)});
        }
        // The timer starts after the ten inserts, so only Receipts::post is measured.
        timer.restart();
        const long long flushesBefore = Bench::flushes();
        auto posted = Receipts::post(r);
        posting.push_back(timer.nsecsElapsed() / 1e6);
        postingFlushes.push_back(Bench::flushes() - flushesBefore);
        if (!posted)
            Bench::fail("post receipt", posted.error().message());
    }
    print("post_receipt_10_invoices", posting);
    Bench::printFlushes("post_receipt_10_invoices_flushes_per_post", postingFlushes);

    std::vector<double> aging;
    for (int round = 0; round < rounds; ++round) {
        timer.restart();
        // The aging list is rebuilt as of 2025-06-30 on every round, over the whole book,
        // including the invoices added above.
        auto built = CustomerAging::rebuild(others.value(), QDate(2025, 6, 30));
        aging.push_back(timer.nsecsElapsed() / 1e6);
        if (!built)
            Bench::fail("aging", built.error().message());
    }
    print("aging_rebuild", aging);

    std::vector<double> statements;
    for (int round = 0; round < rounds; ++round) {
        // Each round gets a fresh ReportJob, prepared for one customer's statement.
        ReportJob job;
        ReceivablesReports::Choice c;
        c.report = ReceivablesReports::Statement;
        // Statement customers are 1, 11, 21 and so on, one per round.
        c.customerId = 1 + 10 * round;
        c.customerName = "Customer";
        c.reportsFolder = QDir(TOLVANE_PROGRAM_DIR).filePath("Reports");
        c.othersDbPath = OthersDbPath();
        timer.restart();
        auto prepared = ReceivablesReports::prepare(job, c, others.value());
        // The job prepares its document only when the choice was accepted. Otherwise the choice's
        // error is carried into document, so one check covers both steps.
        auto document = prepared ? job.prepare(QDate(2025, 6, 30)) : Result<ReportDocument>(prepared.error());
        // The timing spans both the choice and the document preparation.
        statements.push_back(timer.nsecsElapsed() / 1e6);
        if (!document)
            Bench::fail("statement", document.error().message());
    }
    print("statement_prepare", statements);
    return 0;
}
