#pragma once

#include "platform/Twips.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

// Small helpers that module windows share to make their controls.
namespace ControlBuilders {

inline QString indexed(const char* name, int index)
{
    return QString("%1(%2)").arg(name).arg(index);
}

// A label whose caption is string `tag` (filled when the window is localised).
inline QLabel* label(QWidget* parent, const QString& name, int tag)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    if (tag > 0)
        l->setProperty("Tag", QString::number(tag));
    return l;
}

inline QLineEdit* box(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

inline QCheckBox* checkBox(QWidget* parent, const QString& name, int tag)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setProperty("Tag", QString::number(tag));
    return c;
}

inline QRadioButton* option(QWidget* parent, const QString& name, int tag)
{
    auto* o = new QRadioButton(parent);
    o->setObjectName(name);
    o->setProperty("Tag", QString::number(tag));
    return o;
}

// The small picture button beside a date or amount box.
inline QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(glyph);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A locked box with the button-face background.
inline void lockedBox(QLineEdit* b)
{
    b->setReadOnly(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    b->setPalette(p);
}

// Whether a focus event is a move of the focus within the window. Focus lost to a list that opens
// or to another window being activated, and given back when it closes, is no such move: the
// window's rules on entering and leaving its controls ignore it.
inline bool focusMoved(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// White text on teal, as the totals rows show.
inline void tealLabel(QLabel* l)
{
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
}

} // namespace ControlBuilders
