#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The prompt that asks for the number of the recurring entry to delete. Its caller may put a
// number into `Text1`, shows it modally and then reads `Text1`: an empty text means nothing is
// to be deleted. OK (or Enter) hides it with the text as it stands; Cancel (or Esc, or the close
// box) empties the text and hides it.
//
// Use: `frmDelMonthly prompt(owner); prompt.Text1()->setText(...); prompt.exec();` then read
// `prompt.Text1()->text()`; a fresh prompt each time.
class frmDelMonthly : public QDialog {
    Q_OBJECT

public:
    explicit frmDelMonthly(QWidget* owner = nullptr);

    QLineEdit* Text1() const { return m_text1; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();

    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
