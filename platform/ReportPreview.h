#pragma once

#include "platform/ReportJob.h"

#include <QByteArray>
#include <QDialog>
#include <QMutex>
#include <QVector>
#include <atomic>

class QLabel;
class QPushButton;
class QThread;
class ReportPageView;

// The preview of a report job: the pages are laid out on a thread of their own while the first
// one shows, and are kept compressed, so a report of thousands of pages opens at once and keeps
// little memory. Print sends the job to a printer chosen in the print dialog.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportJob& job, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The pages laid out so far, whether the layout has ended, and its error.
    int pageCount() const;
    bool finished() const { return m_finished; }
    Result<void> error() const;
    // Whether the pages were sent to a printer from the preview, and the print completed.
    bool printed() const { return m_printed; }
    // Shows page `index` (from 0) when it is laid out.
    void showPage(int index);
    int currentPage() const { return m_current; }
    // The page at `index`; an empty page while it is not laid out.
    ReportPage page(int index) const;

private:
    void createControls();
    void pagesArrived();
    void updateControls();
    void print();

    ReportJob m_job;
    QThread* m_thread = nullptr;
    mutable QMutex m_mutex;
    QVector<QByteArray> m_pages; // each page compressed
    QSizeF m_pageSize;
    QString m_error;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    bool m_printed = false;
    int m_current = -1;

    ReportPageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_print = nullptr;
};
