/*
 * Builds the modal chooser with four buttons; each click writes its button's index into the hidden
 * label btn and accepts, a close writes "0" and rejects, and answer() reads the label back after
 * exec returns.
 */
#include "shell/AddEditForm.h"

#include "platform/Twips.h"
#include "shell/DialogControls.h"

#include <QLabel>
#include <QPushButton>

AddEditForm::AddEditForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("AddEditForm");
    setWindowTitle("Form1");
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(twipsToPixels(1920), twipsToPixels(2535));
    createControls();
    // A chooser that is never clicked answers 0, Cancel.
    m_btn->setText("0");
}

void AddEditForm::createControls()
{
    m_label1 = new QLabel("Functions", this);
    m_label1->setObjectName("Label1");
    m_label1->setAlignment(Qt::AlignCenter);
    QFont heading = m_label1->font();
    heading.setPointSizeF(9.75);
    heading.setBold(true);
    heading.setUnderline(true);
    m_label1->setFont(heading);
    QPalette blue = m_label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    m_label1->setPalette(blue);
    placeTwips(m_label1, 180, 120, 1545, 315);

    struct Button {
        int index;
        const char* caption;
        double left, top;
    };
    // On screen New, Delete, Edit, Cancel; the focus moves New, Edit, Cancel, Delete.
    const Button buttons[4] = {
        {1, "New", 420, 570}, {3, "Delete", 420, 1020}, {2, "Edit", 450, 1470}, {0, "Cancel", 450, 1920}};
    // The vector is indexed by button number, not by creation order: slot 1 holds New, 2 Edit, 3
    // Delete and 0 Cancel.
    m_ssCommand1.resize(4);
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QString("SSCommand1(%1)").arg(b.index));
        placeTwips(button, b.left, b.top, 1095, 375);
        // The index is captured by value, so each button reports its own number.
        connect(button, &QPushButton::clicked, this, [this, index = b.index] { SSCommand1_Click(index); });
        m_ssCommand1[b.index] = button;
    }
    setTabOrder(m_ssCommand1[1], m_ssCommand1[2]);
    setTabOrder(m_ssCommand1[2], m_ssCommand1[0]);
    setTabOrder(m_ssCommand1[0], m_ssCommand1[3]);
    // New holds the focus when the chooser opens.
    m_ssCommand1[1]->setFocus();

    m_btn = new QLabel(this);
    m_btn->setObjectName("btn");
    placeTwips(m_btn, 210, 720, 315, 285);
    m_btn->hide();
}

int AddEditForm::answer() const
{
    // A caption that is no number would read as 0, the Cancel answer.
    return m_btn->text().toInt();
}

void AddEditForm::SSCommand1_Click(int index)
{
    // The label is written before accept, so the answer is in place when exec returns.
    m_btn->setText(QString::number(index));
    accept();
}

void AddEditForm::reject()
{
    // Closed from the title bar or with Esc: the answer of a fresh chooser, Cancel.
    m_btn->setText("0");
    QDialog::reject();
}
