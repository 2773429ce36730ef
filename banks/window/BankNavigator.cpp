/*
 * Builds a row of four picture buttons around a sunken caption label, all moving the current row
 * of the RecordSource it was given. The caption is set only from outside and never read from the
 * source. The buttons go to the first, previous, next and last row and stop at either end, while
 * step() takes its row from wrappedRow.
 */
#include "banks/window/BankNavigator.h"

#include "platform/ControlBuilders.h"
#include "platform/RecordSource.h"
#include "shell/ModuleKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

BankNavigator::BankNavigator(RecordSource* source, const QString& name, QWidget* parent)
    : QWidget(parent), m_source(source)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const char* glyphs[4] = {"|<", "<", ">", ">|"};
    QToolButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = ControlBuilders::pictureButton(
            this, ControlBuilders::indexed((name + "Button").toUtf8(), i), glyphs[i]);
        buttons[i]->setFocusPolicy(Qt::NoFocus);
    }
    m_caption = new QLabel(this);
    m_caption->setObjectName(name + "Caption");
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);
    layout->addWidget(buttons[0]);
    layout->addWidget(buttons[1]);
    layout->addWidget(m_caption, 1);
    layout->addWidget(buttons[2]);
    layout->addWidget(buttons[3]);
    // Ignores a target outside 0 to rowCount()-1 or equal to the current row: on the first row,
    // previous asks for -1 and nothing happens, and with no rows last also asks for -1.
    auto go = [this](int row) {
        if (row >= 0 && row < m_source->rowCount() && row != m_source->currentRow())
            m_source->setCurrentRow(row);
    };
    connect(buttons[0], &QToolButton::clicked, this, [go] { go(0); });
    connect(buttons[1], &QToolButton::clicked, this, [this, go] { go(m_source->currentRow() - 1); });
    connect(buttons[2], &QToolButton::clicked, this, [this, go] { go(m_source->currentRow() + 1); });
    connect(buttons[3], &QToolButton::clicked, this, [this, go] { go(m_source->rowCount() - 1); });
}

void BankNavigator::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString BankNavigator::caption() const
{
    return m_caption->text();
}

void BankNavigator::step(int direction)
{
    // A negative row from wrappedRow leaves the current row as it is.
    const int row = wrappedRow(m_source->currentRow(), m_source->rowCount(), direction);
    if (row >= 0)
        m_source->setCurrentRow(row);
}
