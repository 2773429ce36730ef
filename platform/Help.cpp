#include "platform/Help.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

int lastContext = -1;

class HelpWindow : public QWidget {
public:
    HelpWindow()
    {
        setObjectName("HelpWindow");
        setWindowTitle("Tolvane Help");
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        m_find = new QLineEdit(this);
        m_find->setObjectName("HelpFind");
        m_find->setPlaceholderText("Find in help");
        m_browser = new QTextBrowser(this);
        m_browser->setObjectName("HelpBrowser");
        layout->addWidget(m_find);
        layout->addWidget(m_browser);
        connect(m_find, &QLineEdit::returnPressed, this, [this] { m_browser->find(m_find->text()); });
        resize(640, 480);
    }

    void open(const QString& anchor, bool search)
    {
        QUrl url = QUrl::fromLocalFile(QDir(programFolder()).filePath("help/index.html"));
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        m_browser->setSource(url);
        show();
        raise();
        if (search)
            m_find->setFocus();
    }

private:
    QLineEdit* m_find;
    QTextBrowser* m_browser;
};

void show(const QString& anchor, bool search)
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    window->open(anchor, search);
}

} // namespace

void ShowHelp(int context)
{
    lastContext = context;
    show(QString("h%1").arg(context), false);
}

void ShowHelpContents()
{
    lastContext = 0;
    show(QString(), false);
}

void ShowHelpSearch()
{
    lastContext = -2;
    show(QString(), true);
}

int lastHelpContext()
{
    return lastContext;
}
