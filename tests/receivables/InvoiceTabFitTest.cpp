/*
 * Checks that the Invoice tab of the receivables window still fits the starting window size when a
 * cost center has a 40-character name. SetUp turns cost centers on, adds the long-named center and
 * a short one, shows the windows and sizes the main window. The test then picks the long name in
 * the Cost Center combo and measures three things against the viewport: the frame's scroll area,
 * the combo's edit field and the total labels.
 */
#include "ReceivablesWindowFixture.h"

#include "platform/Database.h"

#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>

namespace {

class InvoiceTabFitTest : public ReceivablesWindowFixture {
protected:
    void SetUp() override
    {
        ReceivablesWindowFixture::SetUp();
        run(systemDb(), "UPDATE [System] SET [CostCenter] = 1");
        run(generalDb(),
            "INSERT INTO [Cost Center] (ID, Name, Type) VALUES ('001', ?, 'C'), ('002', 'Youth', 'C')",
            {Center});
        showWindowsWithHymnal();
        // The program's starting size.
        main->resize(1200, 860);
    }
    const QString Center = "ST. JOSEPH PARISH HALL RESTORATION FUND.";
};

} // namespace

// A cost center of a 40-character name: the Invoice tab still fits the program's starting window
// (nothing to scroll to), the Cost Center picker shows the name whole, and the invoice's totals
// stand in view.
TEST_F(InvoiceTabFitTest, ALongCostCenterNameFitsTheTabAndTheTotalsStayInView)
{
    ASSERT_EQ(Center.size(), 40);
    ASSERT_TRUE(open());
    window->tabControl()->setCurrentIndex(1);
    settle();
    auto* picker = control<QComboBox>("dbcInvoice(1)");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    picker->setCurrentIndex(picker->findText(Center));
    settle();
    ASSERT_EQ(picker->currentText(), Center);

    auto* scroll = window->findChild<QScrollArea*>("FrameScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << scroll->widget()->width() << " in " << scroll->viewport()->width();

    QStyleOptionComboBox option;
    option.initFrom(picker);
    option.editable = picker->isEditable();
    option.currentText = picker->currentText();
    const QRect field =
        picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, picker);
    // The name's pixel width plus a margin of 4 must fit inside the edit field the style reports
    // for the combo's current text and editability.
    EXPECT_LE(picker->fontMetrics().horizontalAdvance(Center) + 4, field.width());

    const QRect view = scroll->viewport()->rect();
    // Each of lblInvoice(6) through lblInvoice(9) must lie wholly inside the viewport, not just
    // partly.
    for (int i = 6; i <= 9; ++i) {
        auto* total = control<QLabel>(QString("lblInvoice(%1)").arg(i));
        ASSERT_NE(total, nullptr);
        const QRect at(total->mapTo(scroll->viewport(), QPoint(0, 0)), total->size());
        EXPECT_TRUE(view.contains(at)) << i;
    }
}
