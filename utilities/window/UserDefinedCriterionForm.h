#pragma once

#include "utilities/Criterion.h"
#include "utilities/FieldConversion.h"

#include <QDialog>
#include <QList>
#include <QString>

class CriterionHolder;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The query builder: a modal dialog in which the user builds a criterion of one or two
// conditions on the fields of one table of one database file, and hands it back to the window
// that opened it as a structure (never SQL) with its description.
class UserDefinedCriterionForm : public QDialog {
    Q_OBJECT

public:
    explicit UserDefinedCriterionForm(QWidget* parent = nullptr);
    ~UserDefinedCriterionForm() override;

    // The folder (empty: the data folder), the table and the file name, and the window that
    // receives the result. Loads the table's fields; false when the file or the table cannot be
    // opened, after showing the error (the caller then does not show the builder).
    bool OpenForm(const QString& ReturnPath, const QString& pTable, const QString& pFile,
                  CriterionHolder* ReturnForm);

    const Criterion& criterion() const { return m_criterion; }

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    void chooseField(int i);
    void chooseOperator(int i);
    void leaveStart(int i);
    void enterFinish(int i);
    void leaveFinish(int i);
    void setRelation(CriterionRelation relation);
    void compose();
    void showRange(int i, bool shown);
    bool takeTypedValues();
    void finish(bool accepted);
    Condition& condition(int i) { return i == 0 ? m_criterion.first : m_criterion.second; }

    QComboBox* m_fields[2] = {};
    QComboBox* m_operators[2] = {};
    QLineEdit* m_start[2] = {};
    QLineEdit* m_finish[2] = {};
    QLabel* m_from[2] = {};
    QLabel* m_to[2] = {};
    QRadioButton* m_none = nullptr;
    QRadioButton* m_and = nullptr;
    QRadioButton* m_or = nullptr;
    QFrame* m_second = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;

    CriterionHolder* m_returnForm = nullptr;
    QList<FieldConversion::Field> m_fieldTypes;
    Criterion m_criterion;
    bool m_finishing = false;
};
