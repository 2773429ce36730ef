#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;

// The chooser that asks which record command to run: New, Edit, Delete or Cancel. It knows
// nothing of records; it reports the button pressed in its hidden label `btn`: "1" New, "2" Edit,
// "3" Delete, "0" Cancel (also when it is closed from its title bar or with Esc).
//
// Use: `AddEditForm form(owner); form.exec();` then read `form.answer()` (the number in `btn`)
// and run the window's own New, Edit or Delete command; a fresh chooser each time.
class AddEditForm : public QDialog
{
    Q_OBJECT

public:
    explicit AddEditForm(QWidget* owner = nullptr);

    // The caption of `btn` as a whole number.
    int answer() const;

public slots:
    void reject() override;

private:
    void createControls();
    void SSCommand1_Click(int index);

    QLabel* m_label1 = nullptr;
    QLabel* m_btn = nullptr;
    QVector<QPushButton*> m_ssCommand1;
};
