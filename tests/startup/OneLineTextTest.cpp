#include "startup/OneLineText.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(OneLineText, ControlCharactersAreDroppedAndOtherTextKept)
{
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {"St.\tAnne", "St.Anne"},
        {"line one\r\nline two", "line one line two"},
        {"\n12 Main St\n\nSpringfield\r\n", "12 Main St Springfield"},
        {QString::fromUtf16(u"a\u2029b\u000bc\fd"), "a b c d"},
        {"\x1b[31mred", "[31mred"},
        {QString::fromUtf16(u"\u202Etxt.exe\u202C and \u2067x\u2069"), "txt.exe and x"},
        {QString::fromUtf16(u"a\u2028b\u0085c\u007fd"), "a b cd"},
        {QString::fromUtf16(u"\u200FRent\u200E \u061Cdue"), "Rent due"},
        {QString::fromUtf16(u"Café 1,234.56 – ü"), QString::fromUtf16(u"Café 1,234.56 – ü")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutControlCharacters(c.typed), c.kept) << c.typed.toStdString();
}

TEST(OneLineText, EveryLineEditDropsThemFromPastedTextAndKeepsItsOwnValidator)
{
    installOneLineTextFilter();
    QLineEdit plain;
    plain.show();
    QSignalSpy edited(&plain, &QLineEdit::textEdited);
    QApplication::clipboard()->setText("St.\tAnne\n\x1b");
    plain.paste();
    EXPECT_EQ(plain.text(), "St.Anne");
    // Whoever listens never sees the dropped characters.
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().at(0).toString(), "St.Anne");
    // Lines pasted into the middle of a text join it and each other with a blank, and the caret
    // stands after what was pasted.
    plain.setText("[]");
    plain.setCursorPosition(1);
    QApplication::clipboard()->setText("12 Main St\r\nSpringfield");
    plain.paste();
    EXPECT_EQ(plain.text(), "[12 Main St Springfield]");
    EXPECT_EQ(plain.cursorPosition(), 23);

    // A box whose window sets a validator after it was shown: the filter covers it once it has
    // the focus, and the box's own validator still refuses what it refuses.
    QLineEdit digits;
    digits.show();
    digits.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &digits));
    digits.activateWindow();
    digits.setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->setText("12\t34");
    digits.paste();
    EXPECT_EQ(digits.text(), "1234");
    QApplication::clipboard()->setText("x5");
    digits.paste();
    EXPECT_EQ(digits.text(), "1234");
}
