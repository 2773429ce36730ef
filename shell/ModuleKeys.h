#pragma once

#include <QString>
#include <QtGlobal>

// The keys and modes every module window shares, apart from any widget.

// `RecordMode`: 0 browse, 1 edit, 2 add.
namespace ModuleMode {
enum : qint16 { Browse = 0, Edit = 1, Add = 2 };
}

// Virtual key codes the dispatchers speak.
namespace VbKey {
enum : int {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    PageUp = 33,
    PageDown = 34,
    Up = 38,
    Down = 40,
    Delete = 46,
    F2 = 113,
    F3 = 114,
    F4 = 115,
    F5 = 116,
    F6 = 117,
    F7 = 118,
    F8 = 119,
    F9 = 120,
};
}

// The virtual key code of a Qt key, 0 for keys it has none for.
int vbKeyCode(int qtKey);

// Whether a key pressed with `modifiers` is the bare key the dispatchers take: with Shift, Ctrl,
// Alt or Meta added it is another key (Ctrl+F4 is no F4); the keypad's own keys count as bare.
bool isBareKey(Qt::KeyboardModifiers modifiers);

// PageUp (-1) and PageDown (+1) on a list of `count` rows: the neighbour, wrapping at either end.
// From no row (-1) PageUp goes to the last row and PageDown to the first; an empty list gives -1.
int wrappedRow(int row, int count, int step);

// F3: the tab after `tab` of `count`, from the last back to the first.
int nextTab(int tab, int count);

// The one-letter keys of the toolbar buttons: A new, D delete, E edit, F find, S sort, P print,
// M post, H help, N note file, X close. The first seven belong to tabs, which say which of them
// they show; help, note file and close are always shown.
namespace ModuleButton {
inline constexpr char New = 'A';
inline constexpr char Delete = 'D';
inline constexpr char Edit = 'E';
inline constexpr char Find = 'F';
inline constexpr char Sort = 'S';
inline constexpr char Print = 'P';
inline constexpr char Post = 'M';
inline constexpr char Help = 'H';
inline constexpr char Notepad = 'N';
inline constexpr char Exit = 'X';
// Whether button `key` is one a tab chooses to show.
bool isPerTab(QChar key);
} // namespace ModuleButton

// What the key dispatcher sees of a module window.
struct ModuleKeyContext {
    qint16 recordMode = ModuleMode::Browse;
    bool acceptShown = false;
    bool cancelShown = false;
    bool toolbarShown = true;
    // The shown tab lists records and has at least one.
    bool recordsListed = false;
    // The keys of the toolbar buttons that are shown and enabled.
    QString offered;
    // The shown tab is keyed without a mode (a transfer): PageDown accepts in browse mode.
    bool keyedTab = false;
    // The shown tab is a Reports tab: F9 prints in browse mode, its Print button shown or not.
    bool reportsTab = false;
};

enum class ModuleKeyCommand {
    None,
    Accept,
    Cancel,
    PreviousRecord,
    NextRecord,
    NextTab,
    New,
    Delete,
    Edit,
    Find,
    Sort,
    Print,
    Close
};

struct ModuleKeyDecision {
    ModuleKeyCommand command = ModuleKeyCommand::None;
    // Whether the focus goes to the hidden focus box once the command has run.
    bool focusHideCursor = false;
};

// In add or edit mode PageDown accepts and Esc cancels while their buttons are shown, and no other
// key does anything. In browse mode PageDown accepts on a tab keyed without a mode; elsewhere
// PageUp and PageDown move through the records the tab lists,
// F3 goes to the next tab, F4 New, Del and F5 Delete, F6 Edit, F7 Find, F8 Sort and F9 Print, each
// only while its toolbar button is shown and enabled, and Esc closes the window while the toolbar
// is shown. The focus returns to the hidden box after every browse key except New, Edit, Find,
// Sort and Esc: those leave it where their command put it (a record's first box, a lookup list).
ModuleKeyDecision dispatchModuleKey(int keyCode, const ModuleKeyContext& context);
