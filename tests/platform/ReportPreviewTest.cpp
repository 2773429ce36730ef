#include "platform/ReportPreview.h"
#include "platform/Database.h"
#include "platform/RecordSource.h"
#include "support/ui/ThreadWarnings.h"
#include "support/ui/WindowTest.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class ReportPreviewTest : public WindowTest {
protected:
    // A job of the report "Lines": one line of text for each of `count` rows of a table, with the
    // page numbers at the foot of each page when `pageNumbers`.
    ReportJob linesJob(int count, bool pageNumbers = false)
    {
        const QString general = path("sample/Chart.mdb");
        execOn(general, "CREATE TABLE Lines ([Number] INTEGER, [Name] TEXT)");
        execOn(general,
               QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO Lines SELECT i, 'Line ' || i FROM n")
                   .arg(count));
        QFile f(path("Reports/Lines.rpt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("report \"Lines\"\nsource table Lines\nsort {Lines.Number}\n"
                "section detail\n  field {Lines.Name} x 0 w 3000\n");
        if (pageNumbers)
            f.write("section page-footer\n  page-number \"Page \" x 0 w 2000\n");
        f.close();
        ReportJob job;
        job.setReportFileName("Lines.rpt");
        job.setDataFile(0, general);
        return job;
    }
};

// The preview of a long report shows its first page while the rest is laid out, and every page
// it keeps reads back as the layout placed it.
TEST_F(ReportPreviewTest, ShowsTheFirstPageAndKeepsEveryPage)
{
    const ReportJob job = linesJob(3000, true);
    auto whole = job.prepare();
    ASSERT_TRUE(whole) << whole.error().message().toStdString();
    ASSERT_GT(whole->pages.size(), 20);

    ReportPreview preview(job);
    preview.show();
    QTRY_VERIFY_WITH_TIMEOUT(preview.finished(), 20000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview.error());
    EXPECT_EQ(preview.currentPage(), 0);
    ASSERT_EQ(preview.pageCount(), whole->pages.size());
    for (int i : {0, 1, int(whole->pages.size()) - 1}) {
        EXPECT_EQ(preview.page(i).textList(), whole->pages[i].textList());
        EXPECT_EQ(preview.page(i).texts.first().rect, whole->pages[i].texts.first().rect);
    }
    auto* label = preview.findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QString("Page 1 of %1").arg(whole->pages.size()));
    for (QPushButton* b : preview.findChildren<QPushButton*>()) {
        if (b->text() == "Last")
            QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(preview.currentPage(), whole->pages.size() - 1);
}

// The preview opens with the focus on Print..., before its pages are laid out as after, so Enter
// prints: it asks for the printer.
TEST_F(ReportPreviewTest, OpensWithTheFocusOnPrintSoEnterPrints)
{
    const ReportJob job = linesJob(400);

    ReportPreview preview(job);
    QPushButton* print = nullptr;
    for (QPushButton* b : preview.findChildren<QPushButton*>()) {
        if (b->text() == "Print...")
            print = b;
    }
    ASSERT_NE(print, nullptr);
    preview.show();
    QApplication::setActiveWindow(&preview);
    EXPECT_EQ(QApplication::focusWidget(), print);
    QTRY_VERIFY_WITH_TIMEOUT(preview.finished(), 20000);
    QCoreApplication::processEvents();
    ASSERT_GT(preview.pageCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), print);

    bool asked = false;
    whileModal([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
               [&asked](QWidget* dialog) {
                   asked = qobject_cast<QPrintDialog*>(dialog) != nullptr;
                   dialog->close();
               });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(preview.isVisible());
}

// A window's list read on the program's thread while the preview lays a long report out on its
// worker: the list asks only for its own connection, never for the worker's, so the engine's
// driver has no foreign connection to refuse and prints no warning. The list's connection is one
// that the program's list of connections gives after the worker's: a read that looked through
// that list for its own connection would meet the worker's first, in whatever order this run's
// list of connections comes.
TEST_F(ReportPreviewTest, AListReadWhileThePagesAreLaidOutLeavesTheWorkersConnectionAlone)
{
    const ReportJob job = linesJob(20000);
    const QStringList ours = QSqlDatabase::connectionNames();
    // Whether the connections the worker opened, all there are, stand before `list`.
    const auto listedAfterTheWorkers = [&](const QString& list) {
        const QStringList names = QSqlDatabase::connectionNames();
        bool workers = false;
        for (const QString& name : names) {
            if (name == list)
                return workers;
            workers = workers || !ours.contains(name);
        }
        return false;
    };
    ListQuery query;
    query.from = "[Lines]";
    std::unique_ptr<RecordSource> list;
    QString listConnection;

    int readMeanwhile = 0;
    QStringList warned;
    {
        const ThreadWarnings warnings;
        ReportPreview preview(job);
        preview.show();
        while (!preview.finished()) {
            QCoreApplication::processEvents();
            if (preview.pageCount() == 0 || preview.finished())
                continue;
            for (int i = 0; !list && i < 100; ++i) {
                const QString name = QString("Lines list %1").arg(i);
                ASSERT_TRUE(Db::open(job.dataFile(0), name));
                if (!listedAfterTheWorkers(name)) {
                    Db::close(name);
                    continue;
                }
                listConnection = name;
                list = std::make_unique<RecordSource>(name);
                list->setQuery(query);
            }
            ASSERT_TRUE(list) << "no connection is listed after the worker's";
            if (listedAfterTheWorkers(listConnection) && list->refresh())
                ++readMeanwhile;
        }
        warned = ThreadWarnings::noted();
    }
    ASSERT_TRUE(list);
    EXPECT_GT(readMeanwhile, 0);
    EXPECT_EQ(warned, QStringList());
    EXPECT_EQ(list->rowCount(), 20000);
    list.reset();
    Db::close(listConnection);
}
