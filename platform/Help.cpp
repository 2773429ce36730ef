#include "platform/Help.h"

#include "platform/ApplicationFilter.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

int lastContext = -1;
QString lastPage;
const char* const ContextProperty = "HelpContextID";
const char* const PageProperty = "HelpPage";
const QString Contents = "index.html";

QDir helpFolder()
{
    return QDir(QDir(programFolder()).filePath("help"));
}

// The page's title and plain text.
std::pair<QString, QString> readPage(const QString& name)
{
    QFile file(helpFolder().filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return {document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()};
}

// The help window: a line to search every page, the list of pages found, and the page shown.
class HelpWindow : public QWidget {
public:
    HelpWindow()
    {
        setObjectName("HelpWindow");
        setWindowTitle("Tolvane Help");
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        auto* searchRow = new QHBoxLayout;
        auto* contents = new QPushButton("Contents", this);
        contents->setObjectName("HelpContents");
        auto* close = new QPushButton("Close", this);
        close->setObjectName("HelpClose");
        m_find = new QLineEdit(this);
        m_find->setObjectName("HelpFind");
        m_find->setPlaceholderText("Search the help for words, then press Enter");
        searchRow->addWidget(contents);
        searchRow->addWidget(m_find, 1);
        searchRow->addWidget(close);
        m_found = new QLabel(this);
        m_found->setObjectName("HelpFound");
        m_results = new QListWidget(this);
        m_results->setObjectName("HelpResults");
        m_results->setMaximumHeight(120);
        m_browser = new QTextBrowser(this);
        m_browser->setObjectName("HelpBrowser");
        layout->addLayout(searchRow);
        layout->addWidget(m_found);
        layout->addWidget(m_results);
        layout->addWidget(m_browser, 1);
        m_found->hide();
        m_results->hide();
        connect(contents, &QPushButton::clicked, this, [this] { showPage(Contents); });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        connect(m_find, &QLineEdit::returnPressed, this, [this] { search(m_find->text()); });
        connect(m_results, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0)
                showPage(m_results->item(row)->data(Qt::UserRole).toString());
        });
        resize(640, 520);
    }

    void open(const QString& page, bool search)
    {
        m_found->hide();
        m_results->hide();
        showPage(page);
        rememberReturn();
        standBesideModalDialog();
        show();
        raise();
        activateWindow();
        if (search)
            m_find->setFocus();
    }

protected:
    // Closed while it has the keys, the help gives them back to the window it was opened from,
    // when that is still shown: a modal dialog or any other window, with the control that had
    // the focus there. No window manager need do it.
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        if (!event->isAccepted() || QApplication::activeWindow() != this)
            return;
        QWidget* back = m_dialog && m_dialog->isVisible() ? m_dialog.data() : m_openedFrom.data();
        if (back && back->isVisible())
            back->activateWindow();
    }

    // Esc closes the help from any of its controls.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void showPage(const QString& page)
    {
        lastPage = page;
        m_browser->setSource(QUrl::fromLocalFile(helpFolder().filePath(page)));
    }

    // A modal dialog holds every window but its own. Opened from one, the help stands as one of
    // the dialog's windows, so it can be read and closed while the dialog stays open; opened
    // from no dialog, it stands on its own again.
    void standBesideModalDialog()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        m_dialog = dialog != this ? dialog : nullptr;
        winId();
        QWindow* ownWindow = windowHandle();
        QWindow* dialogWindow = m_dialog ? m_dialog->windowHandle() : nullptr;
        if (ownWindow && ownWindow->transientParent() != dialogWindow)
            ownWindow->setTransientParent(dialogWindow);
    }

    // The window that had the keys as the help was asked for; opened again from the help
    // itself, the help keeps the window it was first opened from.
    void rememberReturn()
    {
        QWidget* active = QApplication::activeWindow();
        if (active != this)
            m_openedFrom = active;
    }

    void search(const QString& words)
    {
        m_results->clear();
        if (words.trimmed().isEmpty())
            return;
        const QStringList pages = searchHelp(words);
        m_found->show();
        if (pages.isEmpty()) {
            m_found->setText(QString("No help page holds \"%1\".").arg(words.trimmed()));
            m_results->hide();
            return;
        }
        m_found->setText(pages.size() == 1
                             ? QString("One page holds \"%1\":").arg(words.trimmed())
                             : QString("%1 pages hold \"%2\":").arg(pages.size()).arg(words.trimmed()));
        for (const QString& page : pages) {
            auto* item = new QListWidgetItem(readPage(page).first, m_results);
            item->setData(Qt::UserRole, page);
        }
        m_results->show();
        m_results->setCurrentRow(0);
        m_browser->find(words.trimmed());
    }

    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_openedFrom;
    QLineEdit* m_find;
    QLabel* m_found;
    QListWidget* m_results;
    QTextBrowser* m_browser;
};

void show(const QString& page, bool search)
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    window->open(page, search);
}

} // namespace

QString helpPageFor(int context)
{
    const QString own = QString("h%1.html").arg(context);
    return helpFolder().exists(own) ? own : Contents;
}

QStringList searchHelp(const QString& words)
{
    const QString wanted = words.simplified();
    if (wanted.isEmpty())
        return {};
    QStringList found;
    QStringList pages = helpFolder().entryList({"*.html"}, QDir::Files, QDir::Name);
    pages.removeAll(Contents);
    pages.prepend(Contents);
    for (const QString& page : pages) {
        const auto [title, text] = readPage(page);
        if (text.simplified().contains(wanted, Qt::CaseInsensitive))
            found << page;
    }
    return found;
}

namespace {

// The nearest window around `control` that gave a help context or a page.
const QWidget* helpOwnerOf(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->property(ContextProperty).toInt() > 0 || !w->property(PageProperty).toString().isEmpty())
            return w;
    }
    return nullptr;
}

// F1 on a control of a window that gave a help context opens it.
class HelpKey : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // The key acts once, where it was pressed: on the control with the focus, or on a window
        // none of whose controls has the focus (a dialog that keeps the keys itself). A key
        // passed up from a control to its window is not pressed again there.
        auto* control = static_cast<QWidget*>(watched);
        if (control != QApplication::focusWidget() && !(control->isWindow() && !control->focusWidget()))
            return false;
        const QWidget* owner = helpOwnerOf(control);
        if (!owner)
            return false;
        if (const int context = owner->property(ContextProperty).toInt(); context > 0)
            ShowHelp(context);
        else
            ShowHelpPage(owner->property(PageProperty).toString());
        return true;
    }
};

} // namespace

void setHelpContext(QWidget* window, int context)
{
    ApplicationFilter::installOnce<HelpKey>();
    window->setProperty(ContextProperty, context);
}

void setHelpPage(QWidget* window, const QString& page)
{
    setHelpContext(window, 0);
    window->setProperty(PageProperty, page);
}

int helpContextOf(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const int context = w->property(ContextProperty).toInt(); context > 0)
            return context;
    }
    return 0;
}

void ShowHelp(int context)
{
    lastContext = context;
    show(helpPageFor(context), false);
}

void ShowHelpPage(const QString& page)
{
    lastContext = -1;
    show(page, false);
}

void ShowHelpContents()
{
    lastContext = 0;
    show(Contents, false);
}

void ShowHelpSearch()
{
    lastContext = -2;
    show(Contents, true);
}

int lastHelpContext()
{
    return lastContext;
}

QString lastHelpPage()
{
    return lastPage;
}
