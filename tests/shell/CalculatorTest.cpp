/*
 * Tests a calculator engine that turns key presses into a formatted display, a running result, a
 * memory register and error messages, and tests the calculator window built on it. The engine
 * tests drive `CalculatorEngine` through the local `press` helper and check the display after each
 * key. They cover chained operations, percent, clearing, overflow and division errors, memory
 * keys, entry parsing and starting from a box's figure. The window tests open `frmCalculator` over
 * a line edit on a host widget and check clicks, typed keys, error boxes, what Exit or Esc writes
 * back, and where the form opens.
 */
#include "platform/MessageBox.h"
#include "shell/CalculatorEngine.h"
#include "shell/frmCalculator.h"
#include "support/ui/WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// Presses one key given by its caption: a digit, ".", an operation (% / x - + = C CE) or a
// memory key (MC MR M+ M-). Returns the message the key reported.
std::optional<QString> press(CalculatorEngine& engine, const QString& key)
{
    if (key.size() == 1 && key[0].isDigit())
        return engine.pressDigit(key.toInt());
    if (key == ".")
        return engine.pressDecimal();
    const QStringList operations = {"%", "/", "x", "-", "+", "=", "C", "CE"};
    if (operations.contains(key))
        return engine.pressOperation(CalculatorEngine::Operation(operations.indexOf(key)));
    const QStringList memory = {"MC", "MR", "M+", "M-"};
    return engine.pressMemory(CalculatorEngine::MemoryKey(memory.indexOf(key)));
}

// Pairs a key caption with the display expected right after that key.
struct Step {
    const char* key;
    const char* display;
};

} // namespace

// Each case starts from a fresh engine showing "0". Results show two decimals with thousands
// separators, and the operation sign is appended only after the first number of a chain.
TEST(CalculatorEngine, KeySequencesShowTheirDisplays)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The second-to-last case shows that a result keeps more than two decimals: 10 ÷ 3 is held as
    // 3.3333, and 3.3333 × 3 = 9.9999 shows as 10.00. In the "C with an operation pending" case
    // the display keeps 3.00, yet the following = shows 0.00.
    const Case cases[] = {
        {"12 + 3 =", {{"1", "1.00"}, {"2", "12.00"}, {"+", "12.00+"}, {"3", "3.00"}, {"=", "15.00"}}},
        {"2 + 3 + 4 = keeps the running result off the display",
         {{"2", "2.00"}, {"+", "2.00+"}, {"3", "3.00"}, {"+", "3.00"}, {"4", "4.00"}, {"=", "9.00"}}},
        {"operation signs follow the first number",
         {{"1", "1.00"},
          {"2", "12.00"},
          {"x", "12.00x"},
          {"2", "2.00"},
          {"/", "2.00"},
          {"4", "4.00"},
          {"=", "6.00"}}},
        {"digits after = are appended to the result",
         {{"1", "1.00"}, {"2", "12.00"}, {"+", "12.00+"}, {"3", "3.00"}, {"=", "15.00"}, {"3", "153.00"}}},
        {"the decimal key first",
         {{".", "0.00"}, {"5", "0.50"}, {"+", "0.50+"}, {"1", "1.00"}, {"=", "1.50"}}},
        {"percent of a product",
         {{"2", "2.00"},
          {"0", "20.00"},
          {"0", "200.00"},
          {"x", "200.00x"},
          {"5", "5.00"},
          {"%", "5.00"},
          {"=", "10.00"}}},
        {"percent alone", {{"5", "5.00"}, {"0", "50.00"}, {"%", "50.00%"}, {"=", "0.50"}}},
        {"CE keeps the pending operation",
         {{"1", "1.00"}, {"2", "12.00"}, {"+", "12.00+"}, {"CE", ""}, {"3", "3.00"}, {"=", "15.00"}}},
        {"C with an operation pending applies it and keeps the display",
         {{"1", "1.00"}, {"2", "12.00"}, {"+", "12.00+"}, {"3", "3.00"}, {"C", "3.00"}, {"=", "0.00"}}},
        {"C with nothing pending clears the display", {{"1", "1.00"}, {"2", "12.00"}, {"C", ""}}},
        {"results keep four decimals and show two",
         {{"1", "1.00"},
          {"0", "10.00"},
          {"/", "10.00÷"},
          {"3", "3.00"},
          {"=", "3.33"},
          {"x", "3.33x"},
          {"3", "3.00"},
          {"=", "10.00"}}},
        {"negative results",
         {{"2", "2.00"},
          {"-", "2.00-"},
          {"5", "5.00"},
          {"=", "-3.00"},
          {"-", "-3.00-"},
          {"1", "1.00"},
          {"0", "10.00"},
          {"0", "100.00"},
          {"0", "1,000.00"},
          {"=", "-1,003.00"}}},
    };
    for (const Case& c : cases) {
        CalculatorEngine engine;
        EXPECT_EQ(engine.display(), "0");
        for (const Step& step : c.steps) {
            // None of these sequences may report a message; any message fails the step.
            EXPECT_EQ(press(engine, step.key), std::nullopt) << c.name << ": " << step.key;
            // The expected text is read as UTF-8 because the divide sign appears as "÷" on the
            // display.
            EXPECT_EQ(engine.display(), QString::fromUtf8(step.display)) << c.name << ": " << step.key;
        }
    }
}

TEST(CalculatorEngine, ThreeDecimalStepsGiveTheExactResult)
{
    CalculatorEngine engine;
    for (const char* key : {"1", "0", "/", "3", "="})
        press(engine, key);
    // Raw 33333 is 3.3333, so the accumulator holds four decimals while the display shows 3.33.
    EXPECT_EQ(engine.accumulator(), Currency::fromRaw(33333));
    EXPECT_EQ(engine.entryText(), "3.3333");
}

TEST(CalculatorEngine, DivisionByZeroOnlyReports)
{
    CalculatorEngine engine;
    // The first M+ acts on an empty entry. After "8", the second M+ puts 8 into memory.
    for (const char* key : {"M+", "8"})
        press(engine, key);
    press(engine, "M+");
    EXPECT_EQ(press(engine, "/"), std::nullopt);
    EXPECT_EQ(press(engine, "0"), std::nullopt);
    EXPECT_EQ(press(engine, "="), CalculatorEngine::DivideByZeroText);
    // Unlike the failures below, a division by zero changes no register: display, accumulator and
    // memory all keep 8.
    EXPECT_EQ(engine.display(), "8.00");
    EXPECT_EQ(engine.accumulator(), Currency::fromUnits(8));
    EXPECT_EQ(engine.memoryValue(), Currency::fromUnits(8));

    // With the display emptied by CE the division is refused too.
    CalculatorEngine cleared;
    for (const char* key : {"8", "/", "CE"})
        press(cleared, key);
    // An entry emptied by CE counts as zero for the division.
    EXPECT_EQ(press(cleared, "="), CalculatorEngine::DivideByZeroText);
}

TEST(CalculatorEngine, FailuresClearEveryRegisterAndTheMemory)
{
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        QString message;
        QString display;
    };
    // Currency tops out near 922,337,203,685,477, which is 15 integer digits, so a sixteenth 9
    // overflows. 9,999,999,999 × 999,999 is about 1e16, and 9e14 + 9e14 is 1.8e15, both past the
    // limit. Each expected display is the last entry before the failing key.
    const Case cases[] = {
        {"a second decimal point", {"1", ".", "2", "."}, CalculatorEngine::TypeMismatchText, "1.20"},
        {"more digits than Currency holds", std::vector<const char*>(16, "9"), CalculatorEngine::OverflowText,
         "99,999,999,999,999.00"},
        {"a product beyond Currency",
         {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "x", "9", "9", "9", "9", "9", "9", "="},
         CalculatorEngine::OverflowText,
         "999,999.00"},
        {"a sum beyond Currency",
         {"9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "+",
          "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "="},
         CalculatorEngine::OverflowText,
         "900,000,000,000,000.00"},
    };
    for (const Case& c : cases) {
        CalculatorEngine engine;
        // Seeds memory with 4 and clears the display, so the checks can show that a failure also
        // wipes memory.
        for (const char* key : {"4", "M+", "MR", "C"})
            press(engine, key);
        ASSERT_EQ(engine.memoryValue(), Currency::fromUnits(4));
        std::optional<QString> message;
        // Keeps only the first message; once a key reports one, the remaining keys are not
        // pressed.
        for (const char* key : c.keys) {
            if (!message)
                message = press(engine, key);
        }
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(engine.display(), c.display) << c.name;
        EXPECT_TRUE(engine.entryText().isEmpty()) << c.name;
        EXPECT_TRUE(engine.pendingOp().isEmpty()) << c.name;
        EXPECT_TRUE(engine.accumulator().isZero()) << c.name;
        EXPECT_TRUE(engine.operand().isZero()) << c.name;
        EXPECT_TRUE(engine.memoryValue().isZero()) << c.name;
        EXPECT_EQ(engine.memoryDisplay(), "0") << c.name;
    }

    // After the failure the calculator goes on from a clean state.
    CalculatorEngine engine;
    // The second "." fails and resets everything, so 1.2 is dropped and only 3 + 4 counts, giving
    // 7.00.
    for (const char* key : {"1", ".", "2", ".", "3", "+", "4", "="})
        press(engine, key);
    EXPECT_EQ(engine.display(), "7.00");
}

TEST(CalculatorEngine, EntriesAreReadUpToTheCurrencyLimit)
{
    // INT64_MAX in ten-thousandths is 922337203685477.5807; one ten-thousandth more overflows.
    EXPECT_EQ(*CalculatorEngine::readEntry("922337203685477.5807"), Currency::fromRaw(INT64_MAX));
    EXPECT_EQ(CalculatorEngine::readEntry("922337203685477.5808").error().text,
              CalculatorEngine::OverflowText);
    // A fifth decimal of 5 rounds up: 12.34565 becomes 12.3457, raw 123457.
    EXPECT_EQ(*CalculatorEngine::readEntry("12.34565"), Currency::fromRaw(123457));
    EXPECT_EQ(*CalculatorEngine::readEntry("0."), Currency());
    EXPECT_EQ(*CalculatorEngine::readEntry("-3.25"), Currency::fromRaw(-32500));
    // A second point, an empty string, a lone sign, a grouping comma and an exponent are each
    // refused as a type mismatch.
    for (const char* notANumber : {"1.2.", "", "-", "1,000", "1e3"})
        EXPECT_EQ(CalculatorEngine::readEntry(notANumber).error().text, CalculatorEngine::TypeMismatchText)
            << notANumber;
    // Unlike the display, `plainText` has no grouping and no padded decimals, so 15 gives "15".
    EXPECT_EQ(CalculatorEngine::plainText(Currency::fromRaw(-32500)), "-3.25");
    EXPECT_EQ(CalculatorEngine::plainText(Currency::fromUnits(15)), "15");
}

TEST(CalculatorEngine, MemoryKeys)
{
    CalculatorEngine engine;
    EXPECT_EQ(engine.memoryDisplay(), "0");
    EXPECT_FALSE(engine.memoryShown());
    for (const char* key : {"1", "2", "+", "M+"})
        press(engine, key);
    EXPECT_TRUE(engine.memoryValue().isZero()); // the entry is empty right after an operation key
    EXPECT_EQ(engine.memoryDisplay(), "0.00");
    // "3 =" gives 15, and the two M+ presses make memory 30. The "5" is appended to 15, making
    // 155, and M- leaves 30 − 155 = −125.
    for (const char* key : {"3", "=", "M+", "M+", "5", "M-"})
        press(engine, key);
    EXPECT_EQ(engine.memoryValue(), Currency::fromUnits(15 + 15 - 155));
    EXPECT_EQ(engine.memoryDisplay(), "-125.00");
    press(engine, "MR");
    EXPECT_TRUE(engine.memoryShown());
    EXPECT_EQ(engine.display(), "155.00"); // MR does not bring the memory back
    // MR toggles the memory label: the first press shows it, the second hides it.
    press(engine, "MR");
    EXPECT_FALSE(engine.memoryShown());
    press(engine, "MC");
    EXPECT_TRUE(engine.memoryValue().isZero());
    EXPECT_EQ(engine.memoryDisplay(), "0.00");
}

TEST(CalculatorEngine, ExitGivesTheDisplayAsShown)
{
    struct Case {
        std::vector<const char*> keys;
        QString written;
    };
    const Case cases[] = {
        {{}, "0"},
        {{"1", "2", "+"}, "12.00+"},
        {{"1", "2", "3", "4", ".", "5"}, "1,234.50"},
        {{"1", "2", "C"}, ""},
    };
    for (const Case& c : cases) {
        CalculatorEngine engine;
        for (const char* key : c.keys)
            press(engine, key);
        // `exit` returns the display exactly as shown, operation sign included, and empties it.
        EXPECT_EQ(engine.exit(), c.written);
        EXPECT_TRUE(engine.display().isEmpty());
    }
}

// Opened on a box holding 25, the calculator shows 25.00 and computes with it; a digit typed
// first starts a new number.
TEST(CalculatorEngine, StartsFromTheFigureOfItsBox)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"nothing pressed", {}},
        {"an operation takes the figure", {{"+", "25.00+"}, {"5", "5.00"}, {"=", "30.00"}}},
        {"= shows it", {{"=", "25.00"}}},
        {"a digit starts a new number",
         {{"4", "4.00"}, {"0", "40.00"}, {"+", "40.00+"}, {"2", "2.00"}, {"=", "42.00"}}},
        {"the decimal key too", {{".", "0.00"}, {"5", "0.50"}}},
        {"M+ adds the figure to the memory", {{"M+", "25.00"}, {"MR", "25.00"}}},
    };
    for (const Case& c : cases) {
        CalculatorEngine engine;
        // `start` shows 25 as 25.00 without marking the engine as keyed.
        engine.start(Currency::fromUnits(25));
        EXPECT_EQ(engine.display(), "25.00") << c.name;
        for (const Step& step : c.steps) {
            press(engine, step.key);
            EXPECT_EQ(engine.display(), step.display) << c.name << ", " << step.key;
        }
        // `keyed` becomes true after any key, including an operation, =, the decimal key or M+.
        EXPECT_EQ(engine.keyed(), !c.steps.empty()) << c.name;
        // The memory label is checked only when shown; here that is the M+ case, where MR reveals
        // 25.00.
        if (engine.memoryShown()) {
            EXPECT_EQ(engine.memoryDisplay(), "25.00") << c.name;
        }
    }
}

TEST(CalculatorEngine, TypedCharactersNameKeys)
{
    // Digit characters give their own value as the key index.
    EXPECT_EQ(calculatorKeyFor('7')->index, 7);
    EXPECT_EQ(calculatorKeyFor('.')->kind, CalculatorKey::Decimal);
    const std::pair<char, CalculatorEngine::Operation> operations[] = {
        {'=', CalculatorEngine::Equals},   {'\r', CalculatorEngine::Equals},
        {'%', CalculatorEngine::Percent},  {'/', CalculatorEngine::Divide},
        {'\\', CalculatorEngine::Divide},  {'*', CalculatorEngine::Multiply},
        {'x', CalculatorEngine::Multiply}, {'X', CalculatorEngine::Multiply},
        {'-', CalculatorEngine::Subtract}, {'+', CalculatorEngine::Add},
        {'c', CalculatorEngine::Clear},    {'C', CalculatorEngine::Clear}};
    for (const auto& [typed, op] : operations) {
        ASSERT_TRUE(calculatorKeyFor(typed)) << typed;
        EXPECT_EQ(calculatorKeyFor(typed)->kind, CalculatorKey::Operation) << typed;
        EXPECT_EQ(calculatorKeyFor(typed)->index, op) << typed;
    }
    // Letters other than c and x, the comma, space and "e" name no key.
    for (char other : {'a', 'm', ',', ' ', 'e'})
        EXPECT_FALSE(calculatorKeyFor(other)) << other;
}

namespace {

class CalculatorWindowTest : public WindowTest {
protected:
    // Builds a host with one amount box at (40, 60) named "txtAmount" and holding "old", before
    // each test.
    void SetUp() override
    {
        WindowTest::SetUp();
        host = new QWidget;
        host->setGeometry(100, 100, 400, 300);
        amountBox = new QLineEdit("old", host);
        amountBox->setObjectName("txtAmount");
        amountBox->move(40, 60);
        host->show();
    }

    frmCalculator* open()
    {
        // Opens the form over the fixture's box with no tab or frame containers.
        frmCalculator* form = frmCalculator::OpenForm(host, amountBox, 980, 50, nullptr, nullptr);
        form->show();
        return form;
    }

    static void click(QWidget* form, const char* key)
    {
        QWidget* w = form->findChild<QWidget*>(key);
        // An assertion failure here returns only from `click`, not from the calling test.
        ASSERT_NE(w, nullptr) << key;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static QString display(QWidget* form) { return form->findChild<QLabel*>("lblRegistry")->text(); }
    // Flushes pending deferred deletes so a form closed with deleteLater is destroyed before the
    // next check.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget* host = nullptr;
    QLineEdit* amountBox = nullptr;
};

} // namespace

TEST_F(CalculatorWindowTest, MouseAndKeyboardComputeAndExitWritesTheDisplay)
{
    // A `QPointer` is used so the test can see the form destroyed after Exit or Esc.
    QPointer<frmCalculator> form = open();
    EXPECT_EQ(display(form), "0");
    click(form, "keyN(1)");
    click(form, "keyN(2)");
    // keyO(4) is "+", which matches the position of "+" in the helper's operation list.
    click(form, "keyO(4)");
    EXPECT_EQ(display(form), "12.00+");
    QTest::keyClicks(form, "3*2");
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_EQ(display(form), "30.00");
    // keyM(2) is M+ and keyM(1) is MR, by the order of the memory list; MR makes both memory
    // labels visible.
    click(form, "keyM(2)");
    click(form, "keyM(1)");
    EXPECT_TRUE(form->findChild<QLabel*>("lblMemory")->isVisible());
    EXPECT_TRUE(form->findChild<QLabel*>("lblMem")->isVisible());
    EXPECT_EQ(form->findChild<QLabel*>("lblMemory")->text(), "30.00");
    // keyO(7) is CE, which empties the display.
    click(form, "keyO(7)");
    EXPECT_EQ(display(form), "");
    // "a" and "," name no key, so they leave the empty display unchanged.
    QTest::keyClicks(form, "a,");
    click(form, "ExitButton");
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(amountBox->text(), "");
    // Exit writes the empty display into the box and gives the box focus back.
    EXPECT_EQ(host->focusWidget(), amountBox);

    form = open();
    QTest::keyClicks(form, "12+");
    QTest::keyClick(form, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(amountBox->text(), "12.00+");
}

// Opened on a box and closed by Esc or Exit before any key was pressed, the calculator leaves
// the box as it was, whatever it holds; once a key was pressed it writes its display.
TEST_F(CalculatorWindowTest, ClosedWithNothingCalculatedItLeavesTheBoxAsItWas)
{
    // A figure held in the box is shown formatted, while an empty box or one holding "12.00+"
    // opens on "0".
    const struct {
        const char* held;
        const char* shown;
    } boxes[] = {{"25", "25.00"}, {"1,234.5", "1,234.50"}, {"", "0"}, {"12.00+", "0"}};
    for (const auto& b : boxes) {
        for (const bool byEsc : {true, false}) {
            SCOPED_TRACE(QString("%1, %2").arg(b.held, byEsc ? "Esc" : "Exit").toStdString());
            amountBox->setText(b.held);
            QPointer<frmCalculator> form = open();
            EXPECT_EQ(display(form), b.shown);
            if (byEsc)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                click(form, "ExitButton");
            settle();
            EXPECT_TRUE(form.isNull());
            // With no key pressed, Exit and Esc both leave the box text untouched, including text
            // the calculator could not read.
            EXPECT_EQ(amountBox->text(), b.held);
        }
    }
    amountBox->setText("25");
    QPointer<frmCalculator> form = open();
    QTest::keyClicks(form, "+5=");
    QTest::keyClick(form, Qt::Key_Escape);
    settle();
    // Once a key was pressed, closing writes the display: 25 + 5 gives "30.00".
    EXPECT_EQ(amountBox->text(), "30.00");
}

TEST_F(CalculatorWindowTest, ErrorsShowTheirMessageTitledCalculator)
{
    frmCalculator* form = open();
    QTest::keyClicks(form, "8/0=");
    // `MessageBoxScript` records each message box instead of showing it.
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Cannot divide by 0");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbCritical | vbOKOnly);
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Calculator");
    EXPECT_EQ(display(form), "8.00");

    // Two presses of keyN(10) report a type mismatch, the same message as a second decimal point
    // in the engine tests.
    click(form, "keyN(10)");
    click(form, "keyN(10)");
    ASSERT_EQ(MessageBoxScript::calls().size(), 2);
    EXPECT_EQ(MessageBoxScript::calls()[1].text, "Type mismatch");
    EXPECT_EQ(MessageBoxScript::calls()[1].buttons, vbCritical);
    EXPECT_EQ(MessageBoxScript::calls()[1].title, "Calculator");
    // That failure also clears memory, so the memory label reads "0".
    EXPECT_EQ(form->findChild<QLabel*>("lblMemory")->text(), "0");
}

TEST_F(CalculatorWindowTest, OpensBelowItsBoxAddingTheContainers)
{
    auto* tab = new QWidget(host);
    tab->setGeometry(20, 30, 300, 200);
    auto* frame = new QWidget(tab);
    frame->setGeometry(10, 5, 200, 150);
    auto* box = new QLineEdit(frame);
    box->move(40, 60);
    const QPoint origin = host->frameGeometry().topLeft();

    frmCalculator* form = frmCalculator::OpenForm(host, box, 300, 150, tab, frame);
    // With both containers, the tab offset (20, 30) and the frame offset (10, 5) are added to the
    // box position, plus a further (10, 20).
    EXPECT_EQ(form->pos(), origin + QPoint(40 + 20 + 10 + 10, 60 + 30 + 5 + 20));
    delete form;
    form = frmCalculator::OpenForm(host, box, 300, 150, nullptr, frame);
    // With only the frame given, just (10, 20) is added to the box position; the frame's own
    // offset is not.
    EXPECT_EQ(form->pos(), origin + QPoint(40 + 10, 60 + 20));
}
