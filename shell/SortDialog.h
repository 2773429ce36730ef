#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QGroupBox;
class QPushButton;
class QRadioButton;

// Where a sort dialog puts one option button inside its frame (twips), and its caption: a
// string-table number ("Tag"), or a fixed caption when it has none (null).
struct SortDialogOption {
    const char* tag;
    QString caption;
    double top;
    double width;
    double height;
};

// One of the dialog's two frames: "Sort By" (Frame3D1) and "Order" (SSFrame1).
struct SortDialogFrame {
    QString tag; // none: the fixed caption stands
    QString caption;
    double place[4]; // left, top, width, height
    QVector<SortDialogOption> options;
};

// What tells one sort dialog from another: its names, its design size and the places of its
// controls, all in twips.
struct SortDialogLayout {
    const char* objectName;
    QString title;
    double width;
    double height;
    double buttonTop;
    double buttonLefts[3]; // OK, Help, Cancel
    SortDialogFrame sortBy;
    SortDialogFrame order;
};

// The dialog in which the user picks how a list is ordered: OK, Help and Cancel in a row at the
// top, the sort options `OptionSort(i)` in "Sort By" and the order options `OptionOrder(i)` in
// "Order". It only records the choice in its option buttons: OK hides it; Cancel and Esc clear
// every sort option and hide it, so the caller reads a cancelled choice. PageDown or Enter on a
// sort option, or a double-click on one, is OK.
//
// A dialog adds its own controls in its constructor and then calls finishControls().
class SortDialog : public QDialog {
    Q_OBJECT

public slots:
    // Cancel and Esc (and the title bar's close button): every sort option is cleared.
    void reject() override;

protected:
    SortDialog(QWidget* parent, const SortDialogLayout& layout);

    // Captions from the string table, every key of every control previewed by eventFilter, and
    // the dialog centred on the screen.
    void finishControls();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool isSortOption(QObject* watched) const;

    QVector<QRadioButton*> m_optionSort;
    QVector<QRadioButton*> m_optionOrder;

private:
    void createControls(const SortDialogLayout& layout);

    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QGroupBox* m_frame3D1 = nullptr;
    QGroupBox* m_ssFrame1 = nullptr;
};
