/*
 * Tests shared user-interface routines. LocalizeForm swaps numeric tags and captions for resource
 * strings. CenterPosition places a window, in twips, within a screen area. OpenNotepad opens the
 * note file in the configured editor or the desktop's text editor, and reports failures through
 * message boxes. FocusHighlighter colours and selects a text box while it has focus. The editor
 * test fakes a desktop through ScratchDesktop and catches launches through Launcher hooks, so no
 * program really starts.
 */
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
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QTemporaryDir>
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

    // A tag with a leading space (' 143'), a numeric tooltip ('109') and a numeric menu title
    // ('624') are all replaced, and so is '108xyz', while '12abc' is kept. A zero tag, an untagged
    // tooltip, a separator and plain captions stay as they were.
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
    // 1100 has no entry in the string table, so the design-time caption stays rather than being
    // blanked.
    LocalizeForm(&form);
    EXPECT_EQ(form.windowTitle(), "Design");
}

// Results come out in twips at 15 per pixel. The 964-pixel area is 14460 twips wide, so (14460 -
// 4500) / 2 = 4980, and the left panel's 60 pixels add 900 twips, giving 5880.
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

namespace {

// A desktop of its own: its configuration and application folders in a scratch folder, for as long
// as the object lives.
class ScratchDesktop {
public:
    // Saves each variable and whether it was set. The user folders then point into the scratch
    // folder and the system-wide ones at a folder that does not exist, so only files this test
    // writes are found. XDG_CURRENT_DESKTOP is unset so no desktop-specific lists are read.
    ScratchDesktop()
    {
        for (const char* name : Names) {
            m_saved << qgetenv(name);
            m_had << qEnvironmentVariableIsSet(name);
        }
        QDir(m_dir.path()).mkpath("config");
        QDir(m_dir.path()).mkpath("data/applications");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath("none").toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", m_dir.filePath("none").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    // Puts back each saved value and unsets those that were unset before, so nothing the test
    // changed outlives it; the scratch folder goes when m_dir is destroyed.
    ~ScratchDesktop()
    {
        for (int i = 0; i < int(std::size(Names)); ++i) {
            if (m_had[i])
                qputenv(Names[i], m_saved[i]);
            else
                qunsetenv(Names[i]);
        }
    }
    void write(const QString& file, const QString& text)
    {
        QFile f(m_dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

private:
    static constexpr const char* Names[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                            "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};
    QTemporaryDir m_dir;
    QList<QByteArray> m_saved;
    QList<bool> m_had;
};

} // namespace

// The note opens in the editor the settings name, started with the note as its argument; with
// none chosen (the settings' "Write.exe") in the desktop's text editor. An editor that is not
// there, or does not start, is named in the message.
TEST_F(CommonRoutinesTest, OpenNotepadStartsTheEditorWithTheNoteFileAsItsArgument)
{
    ScratchDesktop desktop;
    // The default list names a missing entry and a terminal entry before Notes. The expectations
    // below show that only Notes is used, launched through its Exec line with %F replaced by the
    // note's path.
    desktop.write("data/applications/terminal-vi.desktop",
                  "[Desktop Entry]\nName=Vi\nExec=vi %f\nTerminal=true\n");
    desktop.write("data/applications/notes.desktop",
                  "[Desktop Entry]\nType=Application\nName=Notes\nExec=sh --new-window \"%F\"\n");
    desktop.write("config/mimeapps.list",
                  "[Default Applications]\ntext/plain=missing.desktop;terminal-vi.desktop;notes.desktop;\n");
    QString started;
    QStringList arguments;
    QString opened;
    bool starts = true;
    // The first hook stands in for starting a program and reports success as starts says; the
    // second stands in for handing a file to its default program and always reports failure.
    Launcher::setHooks({[&](const QString& p, const QStringList& a) {
                            started = p;
                            arguments = a;
                            return starts;
                        },
                        [&](const QString& p) {
                            opened = p;
                            return false;
                        }});
    TextEditor = "sh";
    OpenNotepad();
    EXPECT_TRUE(started.endsWith("/sh"));
    EXPECT_EQ(arguments, QStringList{path("Notepad.doc")});

    started.clear();
    // 'Write.exe' in either case, or an empty name, means no editor was chosen, so the desktop's
    // text editor is used.
    for (const char* none : {"Write.exe", "write.exe", ""}) {
        TextEditor = none;
        OpenNotepad();
        EXPECT_TRUE(started.endsWith("/sh")) << none;
        EXPECT_EQ(arguments, (QStringList{"--new-window", path("Notepad.doc")})) << none;
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(MessageBoxScript::calls().isEmpty());

    TextEditor = "Write.exe";
    // A launch that fails is reported under the desktop entry's Name.
    starts = false;
    OpenNotepad();
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "Notes could not be started.");
    MessageBoxScript::clear();

    // A desktop without a text editor hands the note to its default program; no program at all
    // is told.
    desktop.write("config/mimeapps.list", "[Default Applications]\ntext/plain=missing.desktop\n");
    // With no usable entry, the note goes to the default-program hook; that hook fails, and its
    // failure gives the message.
    OpenNotepad();
    EXPECT_EQ(opened, path("Notepad.doc"));
    ASSERT_EQ(MessageBoxScript::calls().size(), 1);
    EXPECT_EQ(MessageBoxScript::calls()[0].text, "No text editor was found to open " + path("Notepad.doc") + ".");
    MessageBoxScript::clear();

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
    // onGotFocus takes no widget, so the form is shown and made active, and the box is focused
    // with events processed, before it is called.
    FocusHighlighter.onGotFocus();
    EXPECT_EQ(box->selectedText(), "abc");
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::yellow));

    // Losing focus restores black on white, clears the selection and puts the cursor at 0. A combo
    // box is not a text box, so its palette is left alone.
    FocusHighlighter.onLostFocus(box);
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);

    const QPalette before = combo->palette();
    FocusHighlighter.onLostFocus(combo);
    EXPECT_EQ(combo->palette(), before);
}

// The colours go with the focus when it moves to another control, though no handler of the box
// restores them (a window that has left its edit mode as the focus moves to its hidden box);
// a dialog opened over the box leaves it highlighted.
TEST_F(CommonRoutinesTest, FocusHighlighterColoursGoWithTheFocus)
{
    QDialog form;
    auto* box = new QLineEdit("abc", &form);
    auto* other = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    FocusHighlighter.onGotFocus();
    const QColor highlighted = box->palette().color(QPalette::Base);
    ASSERT_NE(highlighted, QColor(Qt::white));

    // A focus-out for ActiveWindowFocusReason, as when a dialog opens over the window, must keep
    // the colours.
    QFocusEvent dialogOpened(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &dialogOpened);
    EXPECT_EQ(box->palette().color(QPalette::Base), highlighted);

    // Focus moved by code, with no onLostFocus call, still restores the colours, so the
    // highlighter follows focus changes on its own.
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(Qt::black));
}
