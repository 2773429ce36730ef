#pragma once

#include "platform/ReportFormula.h"
#include "platform/ReportLayout.h"
#include "platform/SelectionFormula.h"

#include <QDate>
#include <QMap>
#include <QString>

// What a window sets on its report job before it prints: the report file, numbered
// formulas, the record and group selection formulas, sort fields, data files, the preview
// window's size and where the report goes. A job keeps what was set until it is changed, as
// the control did; printing it (runReport in ReportRender.h) leaves it as it is.
class ReportJob {
public:
    enum class Destination { Preview, Printer, File };

    // The report definition file, usually the program folder's "Reports/" and a name; the
    // folder and the file are found in any letter case.
    void setReportFileName(const QString& path) { m_reportFileName = path; }
    const QString& reportFileName() const { return m_reportFileName; }

    // Formula `index`; the empty formula clears it.
    void setFormula(int index, const ReportFormula& formula);
    // The formula set at `index`, or the empty formula.
    ReportFormula formula(int index) const { return m_formulas.value(index); }
    const QMap<int, ReportFormula>& formulas() const { return m_formulas; }

    void setSelectionFormula(const SelectionFormula& formula) { m_selection = formula; }
    const SelectionFormula& selectionFormula() const { return m_selection; }
    void setGroupSelectionFormula(const SelectionFormula& formula) { m_groupSelection = formula; }
    const SelectionFormula& groupSelectionFormula() const { return m_groupSelection; }

    // Sort field `index`; no value clears it.
    void setSortField(int index, const std::optional<SortField>& field);
    std::optional<SortField> sortField(int index) const;

    // Data file 0 is the database the report reads; data file 1, when not empty, is attached
    // to it. An empty path clears the entry.
    void setDataFile(int index, const QString& path);
    QString dataFile(int index) const { return m_dataFiles.value(index); }

    // The preview window's size in twips; 0 leaves the window's own size.
    void setWindowHeight(int twips) { m_windowHeight = twips; }
    void setWindowWidth(int twips) { m_windowWidth = twips; }
    int windowHeight() const { return m_windowHeight; }
    int windowWidth() const { return m_windowWidth; }

    // Where the report goes; a PDF file needs its path. The preview is the default.
    void setDestination(Destination destination, const QString& printFileName = QString());
    Destination destination() const { return m_destination; }
    const QString& printFileName() const { return m_printFileName; }

    // The report file as found on disk, or the empty text when there is none.
    QString reportPath() const;

    // Reads the definition and the data, selects, sorts and groups the rows and lays out the
    // pages. Every failure comes back as an error whose text can be shown as it is: a missing
    // report file, a formula the report does not define, a selection outside the formula
    // subset, a field the data lacks, a data file that cannot be read.
    // The data file is read through one query as the pages are laid out: the record selection
    // and the order go to the database where they can (values bound), and with a page sink each
    // page goes there as soon as it is laid out, so a long report keeps little in memory.
    // `measure` tells how many lines a growing text takes as the pages will be drawn
    // (reportTextLines in ReportRender.h); without it such a text keeps one line.
    // It may run on a worker thread (the preview's): it reads only the files it names, on
    // connections of its own, and leaves the report gate to the thread that runs the job
    // (ReportGate).
    Result<ReportDocument> prepare(const QDate& printDate = QDate::currentDate(),
                                   const ReportPageSink& pageSink = {},
                                   const ReportTextMeasure& measure = {}) const;

private:
    QString m_reportFileName;
    QMap<int, ReportFormula> m_formulas;
    SelectionFormula m_selection;
    SelectionFormula m_groupSelection;
    QMap<int, SortField> m_sortFields;
    QMap<int, QString> m_dataFiles;
    int m_windowHeight = 0;
    int m_windowWidth = 0;
    Destination m_destination = Destination::Preview;
    QString m_printFileName;
};
