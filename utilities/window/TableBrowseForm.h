#pragma once

#include <QString>
#include <QWidget>

class DataGrid;
class GridColumns;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolBar;
class RecordSource;

// The table browser: any table of General.mdb or Others.mdb in a data-bound grid read a page at
// a time, keyed by rowid. Cells are edited in place through the bulk tools' rules, a row is
// deleted after a question (with its detail rows), and a heading click or the sort box orders the
// rows by a column of the table.
class TableBrowseForm : public QWidget {
    Q_OBJECT

public:
    explicit TableBrowseForm(QWidget* parent = nullptr);
    ~TableBrowseForm() override;

    // The table shown, empty before one is chosen.
    QString tableName() const { return m_table; }
    qint64 recordCount() const { return m_count; }

    void ShowTablePicker();
    void ShowSortBox();
    void DeleteSelectedRecord();
    void CloseBrowser();

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    bool HandleGridKey(int key);
    void chooseFile();
    void showTable();
    void sortBy(const QString& field, bool descending);
    void headingClicked(int section);
    void chooseSortField();
    void hideSortBox();

    QWidget* m_picker = nullptr;
    QListWidget* m_files = nullptr;
    QListWidget* m_tables = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_tablePanel = nullptr;
    DataGrid* m_grid = nullptr;
    QWidget* m_sortBox = nullptr;
    QListWidget* m_sortFields = nullptr;
    QRadioButton* m_ascending = nullptr;
    QRadioButton* m_descending = nullptr;
    QPushButton* m_sortAccept = nullptr;
    QPushButton* m_sortCancel = nullptr;

    RecordSource* m_source = nullptr;
    GridColumns* m_columns = nullptr;
    QString m_file;
    QString m_table;
    QString m_sortOrder = QStringLiteral("ASC");
    QString m_savedStatus;
    qint64 m_count = 0;
};

// Opens the browser as a maximised child of the main window's area, the picture area hidden and
// the focus in its file list. Only an administrator gets it.
void openTableBrowser(QWidget* mainWindow);
