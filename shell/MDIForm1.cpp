#include "shell/MDIForm1.h"
#include "shell/DialogControls.h"

#include "platform/BoxBehaviour.h"
#include "platform/DateText.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "shell/LoginPanel.h"
#include "shell/MainWindowLayout.h"
#include "shell/ModuleWindows.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QAction>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

const int ButtonTags[8] = {301, 242, 673, 507, 674, 415, 556, 233};
const double ButtonDesignTops[8] = {1020, 1545, 2055, 2580, 3105, 3615, 4140, 4665};

QLabel* panel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(2);
    label->setAutoFillBackground(true);
    return label;
}

QFont noticeFont()
{
    QFont font;
    font.setPointSizeF(8);
    font.setBold(false);
    return font;
}

} // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MDIForm1");
    setProperty("Tag", "104");
    // No window's control is left or entered as its window loses or regains the activation.
    BoxBehaviour::install();
    createControls();
    createMenus();
    createStatusBar();
    connectSignals();
    // Menus and status bar take room above and below the picture area, so the window starts at
    // least at the size where the layout's picture area fits whole; on a larger screen it takes
    // most of it, so the module windows have room.
    QSize size(twipsToPixels(9660), twipsToPixels(7544));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize free = screen->availableGeometry().size();
        size =
            size.expandedTo(QSize(qMin(free.width() * 85 / 100, 1200), qMin(free.height() * 85 / 100, 860)));
    }
    resize(size);
    LocalizeForm(this);
    fitButtonCaptions();
    m_loginPanel->fitCaptions();
    widenToFit(m_pictureMain);
    UserLevel = -1;
    SetStatusText(LoadResString(142), QString());
}

MDIForm1::~MDIForm1()
{
    // The area and its module windows are destroyed after this window's own part: their last
    // signals (no window active, a module window gone) must not reach a window half destroyed.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    for (const QPointer<QMdiSubWindow>& sub : m_modules) {
        if (sub)
            disconnect(sub, nullptr, this, nullptr);
    }
    // Windows holding the picture area back (year-end, the table browser) may be children
    // destroyed after this part: their going must not reach the holders' list, gone by then.
    for (QObject* holder : std::as_const(m_pictureHolders))
        disconnect(holder, nullptr, this, nullptr);
    m_pictureHolders.clear();
    // Its children go after this part, some of them reaching for the main window by its name
    // (the status bar's texts); a window being destroyed is no main window to them.
    setObjectName(QString());
}

void MDIForm1::createControls()
{
    auto* central = new QWidget(this);
    central->setObjectName("MDIClientArea");

    m_pictureMain = new QWidget(central);
    m_pictureMain->setObjectName("PictureMain");
    m_pictureMain->setAutoFillBackground(true);
    QPalette white = m_pictureMain->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pictureMain->setPalette(white);
    m_pictureMain->setFocusPolicy(Qt::StrongFocus);
    QFont bold = m_pictureMain->font();
    bold.setBold(true);
    m_pictureMain->setFont(bold);

    // The organisation's panel is dark, so that its name and the white "Accounting System"
    // stand out from the white picture area.
    m_churchNamePanel = panel(m_pictureMain, "ChurchNamePanel");
    m_churchNamePanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette navy = m_churchNamePanel->palette();
    navy.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    navy.setColor(QPalette::WindowText, Qt::white);
    m_churchNamePanel->setPalette(navy);
    QFont nameFont = m_churchNamePanel->font();
    nameFont.setPointSizeF(16);
    m_churchNamePanel->setFont(nameFont);
    placeTwips(m_churchNamePanel, 150, 0, 9195, 795);

    m_lblChurchAddress = new QLabel("Accounting System", m_pictureMain);
    m_lblChurchAddress->setObjectName("lblChurchAddress");
    m_lblChurchAddress->setAlignment(Qt::AlignCenter);
    QFont addressFont = m_lblChurchAddress->font();
    addressFont.setPointSizeF(12);
    addressFont.setItalic(true);
    m_lblChurchAddress->setFont(addressFont);
    QPalette whiteText = m_lblChurchAddress->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    m_lblChurchAddress->setPalette(whiteText);
    placeTwips(m_lblChurchAddress, 2700, 420, 3585, 375);
    m_lblChurchAddress->raise();

    m_imgChurch = new QLabel(m_pictureMain);
    m_imgChurch->setObjectName("ImgChurch");
    m_imgChurch->setScaledContents(true);
    m_imgChurch->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeTwips(m_imgChurch, 450, 1260, 5625, 3705);

    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(m_pictureMain);
        button->setObjectName(QString("MainButton(%1)").arg(i));
        button->setProperty("Tag", QString::number(ButtonTags[i]));
        button->setStyleSheet("QPushButton:hover { background: #FFFFC0; }");
        QFont buttonFont = button->font();
        buttonFont.setPointSizeF(8.25);
        buttonFont.setBold(true);
        button->setFont(buttonFont);
        placeTwips(button, 6870, ButtonDesignTops[i], 2175, i == 4 ? 510 : 525);
        m_mainButtons << button;
    }

    m_loginPanel = new LoginPanel(m_pictureMain);
    placeTwips(m_loginPanel, 2100, 1860, 4755, 1935);
    m_loginPanel->hide();

    // The target box of the Tools menu's calendar and calculator: white on white, no border.
    m_hideTool = new QLineEdit(m_pictureMain);
    m_hideTool->setObjectName("HideTool");
    m_hideTool->setFrame(false);
    m_hideTool->setStyleSheet("color: white; background: white;");
    placeTwips(m_hideTool, 1980, 60, 435, 375);
    m_hideTool->lower();

    m_bottomPanel = panel(m_pictureMain, "Panel3D(3)");
    placeTwips(m_bottomPanel, 180, 5460, 9195, 915);
    m_markPanel = panel(m_bottomPanel, "Panel3D(1)");
    placeTwips(m_markPanel, 3090, 120, 2505, 735);
    auto* mark = new QLabel("Tolvane", m_markPanel);
    mark->setObjectName("Label(2)");
    mark->setStyleSheet("color: white; background: #800000;");
    QFont markFont = mark->font();
    markFont.setPointSizeF(13.5);
    markFont.setItalic(true);
    mark->setFont(markFont);
    mark->setAlignment(Qt::AlignCenter);
    placeTwips(mark, 60, 45, 2100, 360);
    auto* trademark = new QLabel("TM", m_markPanel);
    trademark->setObjectName("Label(3)");
    placeTwips(trademark, 2175, 45, 300, 240);
    m_versionLabel = new QLabel(m_markPanel);
    m_versionLabel->setObjectName("Label(4)");
    m_versionLabel->setAlignment(Qt::AlignCenter);
    placeTwips(m_versionLabel, 60, 435, 2385, 240);

    const char* rightNames[3] = {"Label(7)", "Label(0)", "Label1"};
    const char* rightTexts[3] = {"Accounting for parishes", "and small organisations", ""};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(rightTexts[i], m_bottomPanel);
        label->setObjectName(rightNames[i]);
        label->setFont(noticeFont());
        placeTwips(label, 6240, 150 + 240 * i, 2900, 240);
        m_rightNotices << label;
    }
    const char* leftNames[3] = {"Label(5)", "Label2", "Label(6)"};
    const char* leftTexts[3] = {"General ledger, payables,", "receivables, payroll", "and banks"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(leftTexts[i], m_bottomPanel);
        label->setObjectName(leftNames[i]);
        label->setFont(noticeFont());
        placeTwips(label, 105, 120 + 240 * i, 2900, 240);
    }

    // The picture area lies over the top of the client area, as high as the layout makes it
    // but never past the window; the module windows live in the client area below it.
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName("MDIClient");
    m_pictureMain->raise();
    setCentralWidget(central);
    central->installEventFilter(this);
    m_pictureMain->hide();
}

// The desktop's fonts run wider than the ones the buttons were drawn for: a caption that does
// not fit its button is set in a smaller size.
void MDIForm1::fitButtonCaptions()
{
    for (QWidget* w : m_mainButtons) {
        auto* button = static_cast<QPushButton*>(w);
        QFont font = button->font();
        while (font.pointSizeF() > 6
               && QFontMetrics(font).horizontalAdvance(button->text()) > button->width() - 8)
            font.setPointSizeF(font.pointSizeF() - 0.25);
        button->setFont(font);
    }
}

void MDIForm1::createMenus()
{
    auto addMenu = [this](const char* name, int number) {
        QMenu* menu = menuBar()->addMenu(QString::number(number));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    auto addEntry = [](QMenu* menu, const char* name, int number, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(QString::number(number));
        action->setObjectName(name);
        action->setShortcut(key);
        return action;
    };

    QMenu* file = addMenu("File", 624);
    addEntry(file, "SaveToBackup", 627, QKeySequence("Ctrl+K"));
    addEntry(file, "CopyToHardDisk", 626, QKeySequence("Ctrl+D"));
    addEntry(file, "mnuExplorer", 795, QKeySequence("Ctrl+W"));
    addEntry(file, "RepairMenu", 628, QKeySequence("Ctrl+H"));
    file->addSeparator()->setObjectName("LineSep");
    addEntry(file, "ExitModule", 629, QKeySequence("Ctrl+X"));

    m_moduleMenu = addMenu("Module", 630);
    struct Entry {
        const char* name;
        int number;
        const char* key;
        int index;
    };
    const Entry modules[7] = {{"GeneralModule", 631, "Ctrl+G", 0},   {"CostCenterModule", 632, "Ctrl+C", 1},
                              {"PayableModule", 633, "Ctrl+A", 2},   {"PayrollModule", 634, "Ctrl+P", 3},
                              {"LoansModule", 635, "Ctrl+I", 5},     {"BankModule", 636, "Ctrl+B", 4},
                              {"ReceivableModule", 637, "Ctrl+R", 6}};
    m_moduleActions.resize(7);
    for (const Entry& e : modules)
        m_moduleActions[e.index] = addEntry(m_moduleMenu, e.name, e.number, QKeySequence(e.key));

    m_systemMenu = addMenu("System", 638);
    addEntry(m_systemMenu, "TableBrowse", 639, QKeySequence("Ctrl+T"));
    addEntry(m_systemMenu, "ChurchDef", 640, QKeySequence("Ctrl+Q"));
    QMenu* utilities = m_systemMenu->addMenu(QString::number(782));
    utilities->setObjectName("mnuDataUtil");
    addEntry(utilities, "MassAppend", 779, QKeySequence("Ctrl+N"));
    addEntry(utilities, "MassDelete", 641, QKeySequence("Ctrl+Z"));
    addEntry(utilities, "MassEdit", 642, QKeySequence("Ctrl+J"));
    addEntry(m_systemMenu, "Users", 643, QKeySequence("Ctrl+U"));
    addEntry(m_systemMenu, "Yearend", 644, QKeySequence("Ctrl+Y"));
    m_systemMenu->menuAction()->setEnabled(false);

    m_toolsMenu = addMenu("ToolsMenu", 645);
    addEntry(m_toolsMenu, "Calendar", 646, QKeySequence("Ctrl+L"));
    m_calculatorAction = addEntry(m_toolsMenu, "Calculator", 647, QKeySequence("Ctrl+S"));
    addEntry(m_toolsMenu, "Notepad", 648, QKeySequence("Ctrl+V"));

    QMenu* window = addMenu("Window", 649);
    connect(addEntry(window, "Cascade", 650), &QAction::triggered, this, &MDIForm1::cascade);
    connect(addEntry(window, "Tile", 651), &QAction::triggered, this, &MDIForm1::tileHorizontally);

    QMenu* help = addMenu("HelpMenu", 123);
    addEntry(help, "HelpContents", 652, QKeySequence(Qt::Key_F1));
    addEntry(help, "HelpIndex", 767);
    addEntry(help, "QuickKeys", 653, QKeySequence(Qt::SHIFT | Qt::Key_F1));
    addEntry(help, "HelpAbout", 654, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
}

// The child windows cascaded, none running off the client area: a window smaller than its tabs
// scrolls them.
void MDIForm1::cascade()
{
    m_mdiArea->cascadeSubWindows();
    const QRect area = m_mdiArea->viewport()->rect();
    for (QMdiSubWindow* w : m_mdiArea->subWindowList()) {
        if (!w->isVisible() || w->isMinimized() || w->isMaximized())
            continue;
        QRect g = w->geometry();
        g.setRight(std::min(g.right(), area.right()));
        g.setBottom(std::min(g.bottom(), area.bottom()));
        w->setGeometry(g);
    }
}

// The child windows one above the other, each as wide as the client area and of equal height.
void MDIForm1::tileHorizontally()
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    const int height = area.height() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        const int bottom = i == windows.size() - 1 ? area.height() : (i + 1) * height;
        windows[i]->setGeometry(0, i * height, area.width(), bottom - i * height);
    }
}

void MDIForm1::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbStatusBar");
    const double widths[4] = {8599, 2540, 2540, 2540};
    for (int i = 1; i <= 4; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(StatusPanelName(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(twipsToPixels(widths[i - 1]) / 2);
        bar->addWidget(label, i == 1 ? 1 : 0);
    }
    auto update = [bar] {
        const QDateTime now = QDateTime::currentDateTime();
        bar->findChild<QLabel*>(StatusPanelName(3))->setText(DateText::formatShort(now.date()));
        bar->findChild<QLabel*>(StatusPanelName(4))->setText(QLocale().toString(now.time(), "h:mm AP"));
    };
    update();
    auto* clock = new QTimer(bar);
    connect(clock, &QTimer::timeout, bar, update);
    clock->start(1000);
}

void MDIForm1::LayoutMainWindow()
{
    const QRect frame = frameGeometry();
    const MainWindowLayout l =
        computeMainWindowLayout(pixelsToTwips(frame.width()), pixelsToTwips(frame.height()),
                                SystemRs().isYes("CostCenter"), SystemRs().isYes("Receivable"));
    for (int i = 0; i < 8; ++i) {
        QWidget* b = m_mainButtons[i];
        const double top = l.buttonMoved[i] ? l.buttonTop[i] : pixelsToTwips(b->y());
        b->move(twipsToPixels(l.buttonLeft), twipsToPixels(top));
    }
    m_imgChurch->move(twipsToPixels(l.imgChurchLeft), twipsToPixels(l.imgChurchTop));
    m_lblChurchAddress->move(twipsToPixels(l.lblChurchAddressLeft), m_lblChurchAddress->y());
    m_markPanel->move(twipsToPixels(l.markPanelLeft), m_markPanel->y());
    m_loginPanel->move(twipsToPixels(l.passwordLeft), twipsToPixels(l.passwordTop));
    m_churchNamePanel->resize(twipsToPixels(l.churchNamePanelWidth), m_churchNamePanel->height());
    m_bottomPanel->setGeometry(m_bottomPanel->x(), twipsToPixels(l.bottomPanelTop),
                               twipsToPixels(l.bottomPanelWidth), m_bottomPanel->height());
    for (QLabel* label : m_rightNotices)
        label->move(twipsToPixels(l.rightNoticesLeft), label->y());
    m_pictureHeight = twipsToPixels(l.pictureMainHeight);
    placeClientArea();
}

void MDIForm1::placeClientArea()
{
    const QSize client = centralWidget()->size();
    m_mdiArea->setGeometry(0, 0, client.width(), client.height());
    m_pictureMain->setGeometry(0, 0, client.width(), qMin(m_pictureHeight, client.height()));
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (SystemDb().isOpen())
        LayoutMainWindow();
}

void MDIForm1::waitForLogin()
{
    for (int i = 0; i < 7; ++i)
        m_mainButtons[i]->setEnabled(false);
    m_moduleMenu->menuAction()->setEnabled(false);
    m_loginPanel->show();
    Text1()->setFocus();
}

void MDIForm1::openToAdministrator()
{
    m_loginPanel->hide();
    m_systemMenu->menuAction()->setEnabled(true);
    m_moduleMenu->menuAction()->setEnabled(true);
    for (int i : {0, 2, 3, 4, 5})
        m_moduleActions[i]->setEnabled(ModuleWindows::has(i));
    m_moduleActions[1]->setEnabled(SystemRs().isYes("CostCenter") && ModuleWindows::has(1));
    m_moduleActions[6]->setEnabled(SystemRs().isYes("Receivable") && ModuleWindows::has(6));
    for (int i = 0; i < 7; ++i) {
        if (!ModuleWindows::has(i))
            m_mainButtons[i]->setEnabled(false);
    }
    // The options may have been switched on before anyone was let in (the first run's system
    // information): their buttons open as their menu entries do.
    for (int i : {1, 6})
        m_mainButtons[i]->setEnabled(m_moduleActions[i]->isEnabled());
    m_toolsMenu->menuAction()->setEnabled(true);
    m_calculatorAction->setEnabled(true);
}
