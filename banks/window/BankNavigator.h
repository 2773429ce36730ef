#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
class RecordSource;

// The navigator of a data source: first, previous, its caption, next and last. Moving wraps
// nowhere: the buttons stop at either end, as PageUp and PageDown do not.
class BankNavigator : public QWidget {
    Q_OBJECT

public:
    BankNavigator(RecordSource* source, const QString& name, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

    // PageUp (-1) and PageDown (+1): the neighbouring row, wrapping at either end.
    void step(int direction);

private:
    RecordSource* m_source;
    QLabel* m_caption = nullptr;
};
