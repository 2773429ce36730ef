#include "GeneralWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

namespace {

class EntryNumberBoxTest : public GeneralWindowTest {
protected:
    // The width the box gives its text: its contents less the margins a line edit keeps.
    static int textRoom(const QLineEdit* box)
    {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        const QMargins margins = box->textMargins();
        return contents.width() - margins.left() - margins.right() - 2 * 2;
    }
};

} // namespace

// The entry number shown while an entry is keyed is shown whole, up to the largest number an
// entry takes (entry numbers are 32-bit): on the Journal tab and on the Monthly tab alike.
TEST_F(EntryNumberBoxTest, TheEntryNumberShowsWholeUpToTheLargestNumber)
{
    addAccounts({"1010|Checking Account|L", "4100|Offerings|L"});
    onGeneral("INSERT INTO Journal ([Entry Number], [Account Number], [Transaction Date], Debit) "
              "VALUES (40000, '1010', '2025-03-05', 10000), (2147483646, '1010', '2025-03-05', 10000)");
    onGeneral("INSERT INTO Monthly ([Entry Number], [Account Number], [Transaction Date], Debit) "
              "VALUES (2147483646, '1010', '2025-03-05', 10000)");
    ASSERT_NE(openGeneral(), nullptr);
    const struct {
        int tab;
        const char* box;
    } cases[] = {{0, "txtJournal(0)"}, {2, "txtMonth(0)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        control<QTabWidget>("SSTab1")->setCurrentIndex(c.tab);
        QApplication::processEvents();
        press(Qt::Key_F4);
        QApplication::processEvents();
        auto* box = control<QLineEdit>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "2147483647");
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textRoom(box)) << box->width();
        press(Qt::Key_Escape);
        QApplication::processEvents();
    }
}
