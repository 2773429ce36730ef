#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "support/ui/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

using CommonRoutinesTest = WindowTest;

TEST_F(CommonRoutinesTest, LocalizeFormReplacesNumbersItFindsAndKeepsTheRest)
{
    QDialog form;
    form.setWindowTitle("Design");
    form.setProperty("Tag", " 143");
    auto* label = new QLabel("label", &form);
    label->setProperty("Tag", "126");
    auto* zeroLabel = new QLabel("zero", &form);
    zeroLabel->setProperty("Tag", "0");
    auto* lettersLabel = new QLabel("letters", &form);
    lettersLabel->setProperty("Tag", "12abc");
    auto* button = new QPushButton("button", &form);
    button->setProperty("Tag", "108xyz");
    button->setToolTip("109");
    auto* edit = new QLineEdit(&form);
    edit->setToolTip("plain tip");
    auto* bar = new QMenuBar(&form);
    QMenu* menu = bar->addMenu("624");
    QAction* separator = menu->addSeparator();
    QAction* plain = menu->addAction("Plain");
    auto* toolbar = new QToolBar(&form);
    QAction* tagged = toolbar->addAction("a");
    tagged->setProperty("Tag", "231");
    QAction* untagged = toolbar->addAction("b");
    untagged->setToolTip("keep");

    LocalizeForm(&form);

    EXPECT_EQ(form.windowTitle(), LoadResString(143));
    EXPECT_EQ(label->text(), "Name");
    EXPECT_EQ(zeroLabel->text(), "zero");
    EXPECT_EQ(lettersLabel->text(), "letters");
    EXPECT_EQ(button->text(), "&OK");
    EXPECT_EQ(button->toolTip(), "&Cancel");
    EXPECT_EQ(edit->toolTip(), "plain tip");
    EXPECT_EQ(menu->title(), "&File");
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(plain->text(), "Plain");
    EXPECT_EQ(tagged->toolTip(), LoadResString(231));
    EXPECT_EQ(untagged->toolTip(), "keep");
}

TEST_F(CommonRoutinesTest, LocalizeFormKeepsCaptionsTheTableLacks)
{
    QDialog form;
    form.setWindowTitle("Design");
    form.setProperty("Tag", "1100");
    LocalizeForm(&form);
    EXPECT_EQ(form.windowTitle(), "Design");
}

TEST(CenterPosition, CentresInTheFreeArea)
{
    // 1024 x 768 screen, a 60-pixel panel on the left, a window 4500 twips wide.
    EXPECT_DOUBLE_EQ(CenterPosition(QRect(60, 0, 964, 768), QSizeF(4500, 3000)).x(), 5880);
    // the same panel on the right
    EXPECT_DOUBLE_EQ(CenterPosition(QRect(0, 0, 964, 768), QSizeF(4500, 3000)).x(), 4980);
    // a 30-pixel panel at the top
    EXPECT_DOUBLE_EQ(CenterPosition(QRect(0, 30, 1024, 738), QSizeF(4500, 3000)).y(), 450 + (738 * 15 - 3000) / 2.0);
    // a window larger than the area gets a negative offset
    EXPECT_LT(CenterPosition(QRect(0, 0, 100, 100), QSizeF(3000, 3000)).x(), 0);
}

TEST_F(CommonRoutinesTest, OpenNotepadStartsTheEditorWithTheNoteFileAsItsArgument)
{
    QString started;
    QStringList arguments;
    QString opened;
    Launcher::setHooks({[&](const QString& p, const QStringList& a) {
                            started = p;
                            arguments = a;
                            return true;
                        },
                        [&](const QString& p) {
                            opened = p;
                            return true;
                        }});
    TextEditor = "sh";
    OpenNotepad();
    EXPECT_TRUE(started.endsWith("/sh"));
    EXPECT_EQ(arguments, QStringList{path("Notepad.doc")});

    TextEditor = "Write.exe";
    OpenNotepad();
    EXPECT_EQ(opened, path("Notepad.doc"));
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());

    TextEditor = "NoSuchEditor";
    OpenNotepad();
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "NoSuchEditor not found.");
    EXPECT_EQ(MessageBoxScript::calls()[0].title, "Open Error");
    EXPECT_EQ(MessageBoxScript::calls()[0].buttons, vbExclamation);
}

TEST_F(CommonRoutinesTest, FocusHighlighterSelectsAndColoursOnlyTextBoxes)
{
    QDialog form;
    auto* box = new QLineEdit("abc", &form);
    auto* combo = new QComboBox(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    box->setFocus();
    QApplication::processEvents();
    FocusHighlighter.onGotFocus();
    EXPECT_EQ(box->selectedText(), "abc");
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::yellow));

    FocusHighlighter.onLostFocus(box);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);

    const QPalette before = combo->palette();
    FocusHighlighter.onLostFocus(combo);
    EXPECT_EQ(combo->palette(), before);
}
