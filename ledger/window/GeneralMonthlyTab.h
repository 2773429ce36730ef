#pragma once

#include "ledger/window/GeneralEntryTab.h"

// The general ledger's Monthly tab: the recurring entries, keyed like journal entries and posted
// when they fall due; beside them the list of recurring entries.
class GeneralMonthlyTab : public GeneralEntryTab {
    Q_OBJECT

public:
    explicit GeneralMonthlyTab(frmGeneral& window);

    void createModels() override;
    void setCaptions() override;
    bool prepare() override;
    void deleteRecord() override;
    void accept() override;

protected:
    bool isJournal() const override { return false; }
    Result<qint32> startEntry() override;
    Result<Currency> stageLine(const StagedLines::Line& line, StagedLines::Side side,
                               const QString& amount) override;
    void amountEntered(int index) override;
    ListQuery listQuery(const QString& field, const QString& order) const override;
    bool gridEvent(QObject* watched, QEvent* event) override;
    void listKey(int code) override;
    RecordSource* lines() const override;
    RecordSource* list() const override;

private:
    void warnUnbalanced();
};
