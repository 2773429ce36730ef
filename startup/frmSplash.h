#pragma once

#include <QWidget>

// The splash window shown while start-up runs: no title bar, centred, one picture.
class frmSplash : public QWidget {
public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
