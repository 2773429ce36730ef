#pragma once

#include <QPoint>
#include <QString>
#include <QtCore/qnamespace.h>
#include <functional>

class QWidget;

// Tests whose windows stand on a real X server, where the events reach the program as a user's
// do: through the server, its focus, grabs and activations, and the platform's own handling of
// them, which the offscreen platform does not have (a click on a title bar, a menu or a list
// that grabs the keys, a window activated and deactivated by the server).
//
// The server is a private Xvfb that the test program starts on a free display number before it
// makes its application, and that ends with the program (also when the program is killed). The
// keys and clicks go through the server's test extension (XTest), and every step waits until
// the program has received what was sent, never for a fixed time.
namespace RealDisplay {

// Starts the server and points the program's windows at it (DISPLAY, the xcb platform). Gives
// back an empty text, or why no server could be started.
QString start();
// Ends the server started by `start`.
void stop();

// Runs the program's events until `ready` holds or `ms` milliseconds have passed; whether it
// holds.
bool waitUntil(const std::function<bool()>& ready, int ms = 10000);

} // namespace RealDisplay

// A hand on the server's keyboard and mouse. Each key or click returns once the program has
// received it and run the events it posted; `send` alone only sends (from inside a dialog's own
// loop, say) and `settle` waits until the program has received everything sent so far.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Whether the server's test extension can be used.
    bool ready() const { return m_display != nullptr; }

    // A key with its modifiers held (Qt::Key_A with Ctrl: Ctrl+A), pressed and let go.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types `text` key by key, Shift held for the characters that need it.
    void type(const QString& text);
    // A left click at `at` in `widget`'s coordinates, the button held for a moment as a hand holds it.
    void click(QWidget* widget, QPoint at);
    // Moves the pointer to `at` in `widget`'s coordinates.
    void moveTo(QWidget* widget, QPoint at);

    // The key, sent only.
    void send(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The request a click on the close box of the top-level `window` makes (no window manager
    // draws one on the test server, so the request is sent as a window manager sends it), sent
    // only.
    void sendCloseRequest(QWidget* window);
    // Waits until the program has received every key and click sent, and has run what they
    // posted; false when it did not within the time.
    bool settle();

    // Makes `window` the server's and the program's active window; false when it did not become
    // so.
    static bool activate(QWidget* window);
    // Another program's window takes the keys, as a user turns to another program: a window of
    // this hand's own connection to the server (no window of the program), shown and given the
    // server's keyboard focus until the program has lost its active window. Then the keys go
    // back to `back` as the user turns back to the program. False when either did not happen.
    bool visitAnotherClient(QWidget* back);

private:
    class Receipts;
    void pressKeysym(unsigned long keysym, bool withShift);
    void flush();

    struct _XDisplay* m_display = nullptr;
    Receipts* m_receipts = nullptr;
    int m_sent = 0;
};
