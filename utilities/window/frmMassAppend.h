#pragma once

#include "utilities/window/BulkControls.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// Bulk append: copies the rows of a table of any database file the user names (all of them, or
// those a criterion of the query builder selects) into a table of General.mdb or Others.mdb,
// column by column of the same name. The source is attached read-only; the dialog asks with the
// number of rows first, appends them in one transaction, tells how many, and refuses to append
// the same selection twice.
class frmMassAppend : public QDialog, public CriterionHolder {
    Q_OBJECT

public:
    explicit frmMassAppend(QWidget* parent = nullptr);
    ~frmMassAppend() override;

    void receiveCriterion(const QString& description, const std::optional<Criterion>& criterion) override;

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    void browse();
    bool enterSourceTables();
    void chooseSourceTable();
    void chooseScope();
    void enterTargetFile();
    bool enterTargetTables();
    void acceptAppend();
    QString sourcePath() const;
    QString sourceFileName() const;

    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_sourceTables = nullptr;
    QComboBox* m_scope = nullptr;
    QComboBox* m_targetFiles = nullptr;
    QComboBox* m_targetTables = nullptr;
    QLabel* m_lblSQL = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_cancel = nullptr;

    std::optional<Criterion> m_sqlUDF;
    QString m_rememberedTable;
    bool m_appended = false;
};
