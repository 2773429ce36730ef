#pragma once

#include "support/QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh program folder in a temporary directory: the installed (pristine) Accsys.mdb, Church.bmp,
// Notepad.doc, Reports/ and an empty sample/. The program folder points at it while the test
// runs; message boxes are answered by the script, which starts empty.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const;
    QString programDir() const { return m_dir.path(); }
    QString sampleDir() const { return path("sample"); }

    // Opens the system database as start-up does and settles the data folder.
    void openSystem();

private:
    QTemporaryDir m_dir;
};

// Runs a SQL statement on a database file outside the program's connections.
void execOn(const QString& file, const QString& sql);

// Damages a database file as a disk fault would: the first page of `table` is overwritten, so
// the file still opens but the engine's integrity check fails.
void damageTable(const QString& file, const QString& table);
