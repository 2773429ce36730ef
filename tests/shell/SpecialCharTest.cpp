/*
 * Tests the special-character picker in two layers: the pure SpecialCharacters helpers that list
 * the sixty cells and work out where a character goes, then the SpecialChar window opened on a
 * text box. The window tests build a host widget holding a named line edit, set its text and
 * caret, open the picker on it, and drive it with simulated mouse and key clicks. Each way of
 * leaving is checked by holding the form in a QPointer and flushing deferred deletes, so a form
 * that closes must also be destroyed.
 */
#include "shell/SpecialChar.h"
#include "shell/SpecialCharacters.h"
#include "support/ui/WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

TEST(SpecialCharacters, SixtyCellsFromInvertedQuestionMarkToSmallYAcute)
{
    const QString cells = SpecialCharacters::cells();
    // The four expected rows of 15 characters together cover all 60 cells in order; the split into
    // rows only keeps each literal short.
    ASSERT_EQ(cells.size(), 60);
    EXPECT_EQ(cells.left(15), QString::fromUtf8("¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍ"));
    EXPECT_EQ(cells.mid(15, 15), QString::fromUtf8("ÎÏÐÑÒÓÔÕÖØÙÚÛÜÝ"));
    EXPECT_EQ(cells.mid(30, 15), QString::fromUtf8("ßàáâãäåæçèéêëìí"));
    EXPECT_EQ(cells.mid(45, 15), QString::fromUtf8("îïðñòóôõöøùúûüý"));
}

TEST(SpecialCharacters, InsertsAtTheCaretOrAtTheEnd)
{
    using namespace SpecialCharacters;
    // A positive caret is kept as is, while 0 and any negative caret both mean the end of the
    // text: with length 4, both (0, 4) and (-1, 4) give 4.
    EXPECT_EQ(insertionPosition(3, 4), 3);
    EXPECT_EQ(insertionPosition(0, 4), 4); // a box just entered has its text selected from 0
    EXPECT_EQ(insertionPosition(-1, 4), 4);

    struct Case {
        const char* text;
        int position;
        const char* character;
        const char* result;
    };
    // Worked cases: position 3 in "Jose" puts the character before the final 'e', giving "Josée";
    // position 9 is past length 4 and lands at the end; an empty character leaves the text
    // unchanged; empty text takes the character alone.
    const Case cases[] = {
        {"Jose", 3, "é", "Josée"}, {"Jose", 4, "é", "Joseé"}, {"Jose", 1, "ñ", "Jñose"},
        {"", 0, "Ç", "Ç"},         {"Jose", 9, "é", "Joseé"}, {"Jose", 3, "", "Jose"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(insertAt(QString::fromUtf8(c.text), c.position, QString::fromUtf8(c.character)),
                  QString::fromUtf8(c.result))
            << c.text << " " << c.position;
}

namespace
{

class SpecialCharWindowTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        host = new QWidget;
        host->setGeometry(100, 100, 500, 300);
        nameBox = new QLineEdit(host);
        nameBox->setObjectName("txtName");
        host->show();
    }

    // Text and caret are set before the form opens because OpenSpecialChar already knows the
    // insertion position when it returns, as the test of a box just entered checks before show().
    SpecialChar* open(const QString& text, int caret)
    {
        nameBox->setText(text);
        nameBox->setCursorPosition(caret);
        SpecialChar* form = SpecialChar::OpenSpecialChar(nameBox);
        form->show();
        return form;
    }

    // Cells are looked up by object name "SC(i)", where i is the zero-based index into cells():
    // SC(40) is é, SC(28) is Ü, SC(33) is â and SC(7) is Æ.
    static QWidget* cell(QWidget* form, int i) { return form->findChild<QWidget*>(QString("SC(%1)").arg(i)); }
    // Flushing DeferredDelete events is what lets a form that closed through a deferred delete
    // actually be destroyed, so the QPointer checks can see it as null.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget* host = nullptr;
    QLineEdit* nameBox = nullptr;
};

const QString eAcute = QString::fromUtf8("é");

} // namespace

TEST_F(SpecialCharWindowTest, CaptionsAndCellsAreInPlace)
{
    SpecialChar* form = open("", 0);
    EXPECT_EQ(form->windowTitle(), "Special Characters");
    EXPECT_EQ(form->findChild<QPushButton*>("InsertButton")->text(), "&Insert");
    EXPECT_EQ(form->findChild<QPushButton*>("CloseButton")->text(), "E&xit");
    EXPECT_EQ(form->findChild<QLabel*>("ChosenChar")->text(), "");
    EXPECT_EQ(form->findChild<QLabel*>("SC(40)")->text(), eAcute);
    EXPECT_EQ(form->findChild<QLabel*>("SC(59)")->text(), QString::fromUtf8("ý"));
}

TEST_F(SpecialCharWindowTest, InsertPutsTheChosenCharacterAtTheCaret)
{
    QPointer<SpecialChar> form = open("Jose", 3);
    // A single click only copies the cell into the ChosenChar preview; the target box stays
    // unchanged until Insert.
    QTest::mouseClick(cell(form, 40), Qt::LeftButton);
    EXPECT_EQ(form->findChild<QLabel*>("ChosenChar")->text(), eAcute);
    EXPECT_EQ(nameBox->text(), "Jose");
    QTest::mouseClick(form->findChild<QPushButton*>("InsertButton"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(nameBox->text(), QString::fromUtf8("Josée"));
}

TEST_F(SpecialCharWindowTest, ABoxJustEnteredGetsTheCharacterAtItsEnd)
{
    nameBox->setText("Jose");
    nameBox->selectAll();
    SpecialChar* form = SpecialChar::OpenSpecialChar(nameBox);
    EXPECT_EQ(form->insertionPosition(), 4);
    form->show();
    // The line edit has all its text selected, which reports caret 0, so the double-clicked é goes
    // to the end rather than the front.
    QTest::mouseDClick(cell(form, 40), Qt::LeftButton);
    EXPECT_EQ(nameBox->text(), QString::fromUtf8("Joseé"));
}

TEST_F(SpecialCharWindowTest, DoubleClickAndThePreviewInsertAndClose)
{
    QPointer<SpecialChar> form = open("Muller", 2);
    QTest::mouseDClick(cell(form, 28), Qt::LeftButton); // Ü
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(nameBox->text(), QString::fromUtf8("MuÜller"));

    form = open("", 0);
    QTest::mouseClick(cell(form, 33), Qt::LeftButton);
    // Clicking the preview label inserts the chosen â into the empty box and closes the form, just
    // as a double-click on a cell does.
    QTest::mouseClick(form->findChild<QWidget*>("ChosenChar"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(nameBox->text(), QString::fromUtf8("â"));
}

TEST_F(SpecialCharWindowTest, PressingACellShowsItSunkenInWhite)
{
    SpecialChar* form = open("", 0);
    auto* sc = form->findChild<QLabel*>("SC(7)");
    // The sunken white look lasts only while the button is held; the release below restores the
    // raised frame and the grey background.
    QTest::mousePress(sc, Qt::LeftButton);
    EXPECT_EQ(sc->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(sc->palette().color(QPalette::Window), Qt::white);
    EXPECT_EQ(form->findChild<QLabel*>("ChosenChar")->text(), QString::fromUtf8("Æ"));
    QTest::mouseRelease(sc, Qt::LeftButton);
    EXPECT_EQ(sc->frameShadow(), QFrame::Raised);
    EXPECT_EQ(sc->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(SpecialCharWindowTest, LeavingWithoutACharacterLeavesTheTarget)
{
    struct Case {
        const char* name;
        std::function<void(SpecialChar*)> leave;
    };
    // Each case leaves in a different way, and every one must destroy the form while leaving
    // "Jose" untouched: either nothing was chosen, or the way out is not an insert.
    const Case cases[] = {
        {"Insert with nothing chosen",
         [](SpecialChar* f) {
             QTest::mouseClick(f->findChild<QPushButton*>("InsertButton"), Qt::LeftButton);
         }},
        {"the empty preview",
         [](SpecialChar* f) { QTest::mouseClick(f->findChild<QWidget*>("ChosenChar"), Qt::LeftButton); }},
        {"Exit after choosing",
         [](SpecialChar* f) {
             QTest::mouseClick(cell(f, 40), Qt::LeftButton);
             QTest::mouseClick(f->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
         }},
        {"Esc after choosing",
         [](SpecialChar* f) {
             QTest::mouseClick(cell(f, 40), Qt::LeftButton);
             // Escape goes to the Insert button itself, yet it still cancels instead of inserting.
             QTest::keyClick(f->findChild<QPushButton*>("InsertButton"), Qt::Key_Escape);
         }},
    };
    for (const Case& c : cases) {
        QPointer<SpecialChar> form = open("Jose", 3);
        c.leave(form);
        settle();
        EXPECT_TRUE(form.isNull()) << c.name;
        EXPECT_EQ(nameBox->text(), "Jose") << c.name;
    }
}

TEST_F(SpecialCharWindowTest, RemarkBoxesTakeTheCharacterToo)
{
    auto* remarks = new QPlainTextEdit("line one\nline two", host);
    QTextCursor caret = remarks->textCursor();
    // In "line one\nline two", "line one" takes 8 positions and the newline a ninth, so position
    // 13 falls right after the second "line" and é lands before " two".
    caret.setPosition(13);
    remarks->setTextCursor(caret);
    SpecialChar* form = SpecialChar::OpenSpecialChar(remarks);
    form->show();
    QTest::mouseDClick(cell(form, 40), Qt::LeftButton);
    EXPECT_EQ(remarks->toPlainText(), QString::fromUtf8("line one\nlineé two"));
}
