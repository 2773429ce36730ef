#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVector>

class LoginPanel;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QWidget;

// The main window: the picture area with the organisation's name and picture, the module
// buttons and the login panel above the area of the module windows, the menus and the status bar.
class MDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Places the panels, picture and module buttons for the window's size and the cost-center
    // and receivables options.
    void LayoutMainWindow();

    QLabel* ChurchNamePanel() const { return m_churchNamePanel; }
    QLabel* ImgChurch() const { return m_imgChurch; }
    QLabel* VersionLabel() const { return m_versionLabel; }
    QWidget* PictureMain() const { return m_pictureMain; }
    LoginPanel* PasswordPictBox() const { return m_loginPanel; }
    // The login panel's name box; the restore command also receives the chosen file in it.
    QLineEdit* Text1() const;
    QLineEdit* HideTool() const { return m_hideTool; }
    QWidget* MainButton(int index) const { return m_mainButtons.value(index); }
    QMdiArea* mdiArea() const { return m_mdiArea; }
    QMenu* moduleMenu() const { return m_moduleMenu; }
    QMenu* systemMenu() const { return m_systemMenu; }
    QAction* moduleAction(int index) const { return m_moduleActions.value(index); }
    QAction* menuCommand(const QString& name) const;

    // Applies the cost-center and receivables options of the settings: their menu entries and
    // buttons, and the layout.
    void applySystemOptions();

    // Opens module `index` (0 to 6) or, for 7, asks whether to end the program.
    void RunModule(int index);
    // The open window of module `index`, or null.
    QWidget* moduleWindow(int index) const;

    // The state after start-up when users are registered: module buttons 0 to 6 and the Module
    // menu disabled, the login panel shown with the focus in its name box.
    void waitForLogin();
    // The state after start-up when no user is registered: every module the options allow.
    void openToAdministrator();

    // Hides the picture area while `window` is shown. The picture area comes back as soon as
    // the last window that hid it (a module window's subwindow, the table browser, the year-end
    // window, the system-information dialog) is hidden or gone, whichever window is active then.
    void hidePictureWhile(QWidget* window);

protected:
    // Closing the main window closes every other window first, each with its own close
    // handling; a window that stays open (a question answered No) keeps the program running.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void createStatusBar();
    void placeClientArea();
    void fitButtonCaptions();
    void connectSignals();
    void enableByLevel();
    void setModuleEnabled(int index, bool enabled);
    void openModuleWindow(int index);
    void exitProgram();
    bool closeOtherWindows();
    bool administratorOnly(const QString& command);
    void showChurchInfo();
    void showUsers();
    void showAbout();
    void showQuickKeys();
    void runExplorer();
    void cascade();
    void tileHorizontally();
    QAction* menuShortcut(const QKeyEvent* key) const;
    bool isMenuShortcut(QObject* watched, const QKeyEvent* key) const;
    bool runFromOpenList(QObject* watched, const QKeyEvent* key);
    bool isBoxEditingKey(QObject* watched, const QKeyEvent* key) const;
    void releasePicture(QObject* window);

    QWidget* m_pictureMain = nullptr;
    QLabel* m_churchNamePanel = nullptr;
    QLabel* m_lblChurchAddress = nullptr;
    QLabel* m_imgChurch = nullptr;
    QLabel* m_versionLabel = nullptr;
    LoginPanel* m_loginPanel = nullptr;
    QLineEdit* m_hideTool = nullptr;
    QWidget* m_bottomPanel = nullptr;
    QWidget* m_markPanel = nullptr;
    QVector<QLabel*> m_rightNotices;
    QPointer<QMdiSubWindow> m_modules[7];
    // The shown windows that keep the picture area hidden.
    QVector<QObject*> m_pictureHolders;
    QVector<QWidget*> m_mainButtons;
    QMdiArea* m_mdiArea = nullptr;
    int m_pictureHeight = 0;
    QMenu* m_moduleMenu = nullptr;
    QMenu* m_systemMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QVector<QAction*> m_moduleActions;
    QAction* m_calculatorAction = nullptr;
};
