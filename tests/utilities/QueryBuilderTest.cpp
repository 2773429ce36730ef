/*
 * Checks the query builder opened from the bulk delete dialog's scope list, and the bulk edit's
 * new value box, by keys and by mouse. A refused value must show exactly one message and keep the
 * focus in its box. Conditions chosen by mouse must read back in the description, and the second
 * condition's panel must follow the AND/OR choice.
 */
#include "BulkWindowsTest.h"
#include "platform/MessageBox.h"
#include "utilities/window/MassDeleteForm.h"
#include "utilities/window/MassEditForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class QueryBuilderTest : public BulkWindowsTest {};

// A value refused in a box of the query builder or in the bulk edit's new value shows its
// message once, whether the box is left by Tab or by Enter, and the keys go on in the box.
TEST_F(QueryBuilderTest, ARefusedValueShowsItsMessageOnce)
{
    struct Case {
        const char* field;
        const char* op;
        const char* start;
        const char* finish; // keyed after Enter in the starting value; empty: none
        Qt::Key leave;
        const char* message;
    };
    // The last case is a range whose FROM value of 50 is above its TO value of 10, keyed into the
    // range's two boxes.
    const Case builderCases[] = {
        {"Balance", "Greater than", "abc", "", Qt::Key_Tab, "Enter a currency value."},
        {"Balance", "Less than", "abc", "", Qt::Key_Return, "Enter a currency value."},
        {"Date", "Less than", "31/31/2003", "", Qt::Key_Tab, "Enter a valid date."},
        {"Balance", "Within a Range", "50", "10", Qt::Key_Tab,
         "FROM value must be less than or equal to TO value."},
    };
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        for (const Case& c : builderCases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.start);
            pick(child<QComboBox>(b, "FieldCombo(0)"), c.field);
            pick(child<QComboBox>(b, "OperatorCombo(0)"), c.op);
            auto* start = child<QLineEdit>(b, "Start(0)");
            type(start, c.start);
            // Clearing after the typing counts only the boxes raised by leaving the box.
            MessageBoxScript::clear();
            // A non-empty finish marks a range. Return in the start box moves the focus to the
            // finish box, which is typed into through focusWidget().
            if (*c.finish) {
                press(Qt::Key_Return, start);
                type(QApplication::focusWidget(), c.finish);
            }
            press(c.leave);
            settle();
            // Exactly one box must be recorded, whether Tab or Return left the box, and a failure
            // prints every message.
            ASSERT_EQ(MessageBoxScript::calls().size(), 1) << messages().join("\n").toStdString();
            EXPECT_TRUE(MessageBoxScript::calls()[0].text.startsWith(c.message))
                << messages()[0].toStdString();
            // The focus is back in the start box after the refusal, even in the range case where
            // the finish box was the one left.
            EXPECT_EQ(QApplication::focusWidget(), start);
        }
        // Escape closes the builder without setting a scope.
        press(Qt::Key_Escape);
    });

    // Flags gets a Yes/No column and a small integer column and is created empty.
    run(othersDb(), "CREATE TABLE [Flags] ([Name] TEXT(10), [Active] BOOLEAN, [Count] SMALLINT)");
    // For Count the expected text is empty, and startsWith an empty string always holds. Those
    // cases therefore check only that 1.5 and 99999 each raise exactly one box.
    const std::tuple<const char*, const char*, Qt::Key, const char*> editCases[] = {
        {"Active", "yes", Qt::Key_Tab, "You can only use True or False."},
        {"Active", "maybe", Qt::Key_Return, "You can only use True or False."},
        {"Count", "1.5", Qt::Key_Tab, ""},
        {"Count", "99999", Qt::Key_Return, ""},
    };
    for (const auto& [field, typed, leave, message] : editCases) {
        SCOPED_TRACE(std::string(field) + " " + typed);
        MassEditForm edit;
        activate(&edit);
        pick(child<QComboBox>(&edit, "Combo1"), "Others.mdb");
        pick(child<QComboBox>(&edit, "Combo2"), "Flags");
        pick(child<QComboBox>(&edit, "Combo3"), field);
        pick(child<QComboBox>(&edit, "Combo4"), "All Records");
        auto* value = child<QLineEdit>(&edit, "Text1");
        ASSERT_TRUE(value->hasFocus());
        type(value, typed);
        MessageBoxScript::clear();
        press(leave, value);
        settle();
        ASSERT_EQ(MessageBoxScript::calls().size(), 1) << messages().join("\n").toStdString();
        EXPECT_TRUE(MessageBoxScript::calls()[0].text.startsWith(message)) << messages()[0].toStdString();
        // The value box keeps the focus, and Flags stays empty because no edit ran.
        EXPECT_TRUE(value->hasFocus());
        EXPECT_EQ(rows(othersDb(), "SELECT count(*) FROM [Flags]"), QStringList{"0"});
    }
}

TEST_F(QueryBuilderTest, BuilderTakesASecondConditionChosenWithTheMouse)
{
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        condition(b, 0, "Date", "Less than", "1/1/2024");
        // The radio button is clicked at (5, 5), a point inside it.
        QTest::mouseClick(child<QRadioButton>(b, "AndOption"), Qt::LeftButton, {}, QPoint(5, 5));
        auto* field = child<QComboBox>(b, "FieldCombo(1)");
        // The second field is chosen by setting its index and emitting activated, as a choice in
        // the list would.
        field->setCurrentIndex(field->findText("Balance"));
        emit field->activated(field->currentIndex());
        QApplication::processEvents();
        // Return after the field goes on to the value without an operator being chosen, and the
        // description still reads 'equal to'.
        press(Qt::Key_Return);
        type(QApplication::focusWidget(), "0");
        QTest::mouseClick(child<QPushButton>(b, "AcceptButton"), Qt::LeftButton);
    });
    EXPECT_EQ(child<QLabel>(&dialog, "lblSQL")->text(),
              "It consists of those whose Date is less than 1/1/2024; and whose Balance is equal to 0.");
}

// The second condition's panel shows while AND or OR is chosen and hides again whenever the
// first field list is entered.
TEST_F(QueryBuilderTest, BuilderHidesTheSecondConditionWhenTheFirstFieldIsEntered)
{
    MassDeleteForm dialog;
    activate(&dialog);
    pick(child<QComboBox>(&dialog, "Combo1"), "Others.mdb");
    pick(child<QComboBox>(&dialog, "Combo2"), "Payables");
    queryBuilder(child<QComboBox>(&dialog, "Combo3"), [&](QWidget* b) {
        condition(b, 0, "Date", "Less than", "1/1/2024");
        // SecondPict is the second condition's panel.
        auto* second = child<QWidget>(b, "SecondPict");
        QTest::mouseClick(child<QRadioButton>(b, "AndOption"), Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_TRUE(second->isVisible());
        // Entering the first field list with the Tab reason hides the panel again.
        child<QComboBox>(b, "FieldCombo(0)")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(second->isVisible());
        // Escape on the builder closes it without a scope.
        press(Qt::Key_Escape, b);
    });
}
