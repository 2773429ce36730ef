#include "support/ui/RealDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QVector>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t server = 0;

// The display number the server writes once it accepts connections; -1 when it did not within
// the time (it failed, or the machine is very busy).
int readDisplayNumber(int fd)
{
    std::string digits;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, int(deadline.remainingTime())) <= 0)
            break;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return digits.empty() ? -1 : std::stoi(digits);
        digits += c;
    }
    return -1;
}

} // namespace

namespace RealDisplay {

QString start()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return QStringLiteral("no pipe for the server's display number");
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        return QStringLiteral("the server could not be started");
    if (pid == 0) {
        // The server goes with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        close(pipeFds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        // -displayfd: the server takes the first free display number and writes it there.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    server = pid;
    const int number = readDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number < 0) {
        stop();
        return QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
    }
    setenv("DISPLAY", (QByteArrayLiteral(":") + QByteArray::number(number)).constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return {};
}

void stop()
{
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = 0;
}

bool waitUntil(const std::function<bool()>& ready, int ms)
{
    return QTest::qWaitFor(ready, ms);
}

} // namespace RealDisplay

// Counts the key and button releases that reach the program's connection to the server, before
// the platform hands them on (or drops them for a window a dialog blocks): each key or click sent
// ends with one.
class XInput::Receipts : public QAbstractNativeEventFilter {
public:
    Receipts() { qApp->installNativeEventFilter(this); }
    ~Receipts() override { qApp->removeNativeEventFilter(this); }
    int count = 0;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // An event of the X protocol: its type in the first byte (the top bit marks one sent by a
        // client); 3 is a key's release. The pointer's buttons come through the input extension:
        // a generic event (35) whose own type at byte 8 is 5 for a release, counted for the
        // server's one pointer (device 2) and not again for the device under it.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* bytes = static_cast<const unsigned char*>(message);
        const int type = bytes[0] & 0x7f;
        const auto word = [bytes](int at) { return bytes[at] | bytes[at + 1] << 8; };
        if (type == 3 || (type == 35 && word(8) == 5 && word(10) == 2))
            ++count;
        return false;
    }
};

// Here, after the Qt code: the X headers define names (None, Bool, KeyRelease) that Qt uses.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

unsigned long keysymFor(int qtKey)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return XK_F1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
        return unsigned(qtKey);
    switch (qtKey) {
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return XK_Tab;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_PageUp:
        return XK_Prior;
    case Qt::Key_PageDown:
        return XK_Next;
    default:
        return NoSymbol;
    }
}

} // namespace

XInput::XInput()
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        display = nullptr;
    }
    m_display = display;
    m_receipts = new Receipts;
}

XInput::~XInput()
{
    delete m_receipts;
    if (m_display)
        XCloseDisplay(m_display);
}

void XInput::flush()
{
    XSync(m_display, False);
}

// One key pressed and let go, Shift held around it when the symbol is on the key's shifted level.
void XInput::pressKeysym(unsigned long keysym, bool withShift)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    if (code == 0) {
        ADD_FAILURE() << "No key gives the symbol " << keysym;
        return;
    }
    const bool shifted = withShift
                         || (XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym
                             && XkbKeycodeToKeysym(m_display, code, 0, 1) == keysym);
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    ++m_sent;
    if (shifted) {
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
        ++m_sent;
    }
}

void XInput::send(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (!m_display)
        return;
    const unsigned long keysym = keysymFor(qtKey);
    if (keysym == NoSymbol) {
        ADD_FAILURE() << "No key for " << qtKey;
        return;
    }
    QVector<KeyCode> held;
    for (const auto& [modifier, sym] : {std::pair{Qt::ControlModifier, XK_Control_L},
                                        std::pair{Qt::AltModifier, XK_Alt_L}}) {
        if (modifiers & modifier)
            held << XKeysymToKeycode(m_display, sym);
    }
    for (KeyCode code : held)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    pressKeysym(keysym, qtKey == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier));
    for (auto it = held.crbegin(); it != held.crend(); ++it) {
        XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
        ++m_sent;
    }
    flush();
}

void XInput::sendCloseRequest(QWidget* window)
{
    if (!m_display)
        return;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = Window(window->winId());
    request.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, request.xclient.window, False, NoEventMask, &request);
    flush();
}

void XInput::key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    send(qtKey, modifiers);
    settle();
}

void XInput::type(const QString& text)
{
    if (!m_display)
        return;
    for (const QChar c : text) {
        pressKeysym(c == QLatin1Char('\n') ? XK_Return : c.unicode(), false);
        flush();
        settle();
    }
}

void XInput::moveTo(QWidget* widget, QPoint at)
{
    if (!m_display)
        return;
    const QPoint global = widget->mapToGlobal(at);
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    flush();
}

void XInput::click(QWidget* widget, QPoint at)
{
    if (!m_display)
        return;
    moveTo(widget, at);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    flush();
    // A hand holds the button for a moment: what the press sets off (a box left, the focus it
    // passes on) runs before the button is let go, as it does under a bookkeeper's click.
    QTest::qWait(80);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    ++m_sent;
    flush();
    settle();
}

bool XInput::settle()
{
    const bool received = RealDisplay::waitUntil([this] { return m_receipts->count >= m_sent; });
    if (!received)
        ADD_FAILURE() << "The program received " << m_receipts->count << " of " << m_sent
                      << " key and button releases sent.";
    // Counted alike from here on, whatever came meanwhile.
    m_receipts->count = m_sent;
    // What the events posted (a focus given back once a list has closed, a selection made once a
    // box's own rules have run) runs before the next step.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return received;
}

bool XInput::activate(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool XInput::visitAnotherClient(QWidget* back)
{
    if (!m_display)
        return false;
    const Window root = DefaultRootWindow(m_display);
    const Window other = XCreateSimpleWindow(m_display, root, 0, 0, 120, 80, 1, 0, 0xFFFFFF);
    XSelectInput(m_display, other, StructureNotifyMask);
    XMapRaised(m_display, other);
    // The focus goes to a window only once it is shown.
    XEvent shown;
    do {
        XWindowEvent(m_display, other, StructureNotifyMask, &shown);
    } while (shown.type != MapNotify);
    XSetInputFocus(m_display, other, RevertToPointerRoot, CurrentTime);
    flush();
    const bool left = RealDisplay::waitUntil([] { return QApplication::activeWindow() == nullptr; });
    // Given back by the server as the user does, clicking the program's window: the program's own
    // request would carry a time before the other window took the focus, which the server ignores.
    QWidget* program = back->window();
    XSetInputFocus(m_display, Window(program->winId()), RevertToPointerRoot, CurrentTime);
    XDestroyWindow(m_display, other);
    flush();
    return left && RealDisplay::waitUntil([program] { return QApplication::activeWindow() == program; });
}
