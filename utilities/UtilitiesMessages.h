#pragma once

#include "resources/MessageNumber.h"

// The string-table texts of the database utilities and the year-end, named after what they say.
namespace UtilitiesText {

// The file locator.
inline constexpr MessageNumber DriveUnavailable{784}; // " drive is open or unavailable."
inline constexpr MessageNumber CheckDrive{785};       // "Check drive and try again."
inline constexpr MessageNumber FileToRestore{656};    // "File to Restore"

// Backup and restore.
inline constexpr MessageNumber CopyFileCaption{143};   // "Copy File"
inline constexpr MessageNumber FileToSave{144};        // "File to Save"
inline constexpr MessageNumber Destination{145};       // "Destination"
inline constexpr MessageNumber SaveCaption{146};       // "&Save"
inline constexpr MessageNumber NameOfFileTo{147};      // "Name of File to "
inline constexpr MessageNumber IsEmpty{148};           // " is empty."
inline constexpr MessageNumber TypeSourceName{149};    // "Type Source File Name."
inline constexpr MessageNumber DestinationEmpty{150};  // "Destination File is empty."
inline constexpr MessageNumber TypeDestination{151};   // "Type Destination File Path and Name."
inline constexpr MessageNumber CannotCopyOpen{152};    // "You cannot copy an open file."
inline constexpr MessageNumber CloseItFirst{153};      // "Close it first and try again."
inline constexpr MessageNumber DriveOpen{154};         // "Destination Drive is open."
inline constexpr MessageNumber CloseAndRetry{155};     // "Close it and try again."
inline constexpr MessageNumber DoesNotExist{156};      // " does not exist."
inline constexpr MessageNumber PathMissing{158};       // "Destination Path does not exist."
inline constexpr MessageNumber CheckDriveAndPath{159}; // "Check specified Drive and Path."
inline constexpr MessageNumber NameIllegal{160};       // "Destination File Name is illegal."
inline constexpr MessageNumber UseDifferentName{161};  // "Use a different name."
inline constexpr MessageNumber ErrorTitle{162};        // "Error"
inline constexpr MessageNumber To{262};                // "To"
inline constexpr MessageNumber RestoreCaption{626};    // "Restore File to Hard Disk"
inline constexpr MessageNumber BackupCaption{627};     // "Save File to Backup"
inline constexpr MessageNumber RestoreButton{655};     // "&Restore"
inline constexpr MessageNumber ReplacedByBackup{
    775}; // "Your current file will be replaced by the backup file."
inline constexpr MessageNumber ProceedQuestion{776};    // "Proceed?"
inline constexpr MessageNumber FilesLocation{778};      // "Click on the files location."
inline constexpr MessageNumber MaybeCorrupted{792};     // " maybe corrupted.  Run Database Repair."
inline constexpr MessageNumber ProceedWithBackup{793};  // "Proceed with backup?"
inline constexpr MessageNumber Compressing{802};        // "Compressing "
inline constexpr MessageNumber Copying{803};            // "Copying "
inline constexpr MessageNumber NotSufficientSpace{804}; // "There is not sufficient space in "

// Repair.
inline constexpr MessageNumber RepairCaption{168};     // "Repair Database"
inline constexpr MessageNumber DatabaseToRepair{169};  // "Database to Repair"
inline constexpr MessageNumber SelectFileToFix{170};   // "Select a Database file to fix."
inline constexpr MessageNumber Repaired{171};          // " Repaired."
inline constexpr MessageNumber AbortingOperation{172}; // " Aborting operation."

// Year-end.
inline constexpr MessageNumber PastYearFiles{668};     // "Past Year Files"
inline constexpr MessageNumber ProceedCaption{734};    // "&Proceed"
inline constexpr MessageNumber YearendProcedures{735}; // "Yearend Procedures"
inline constexpr MessageNumber TransferFiles{737};     // "Transfer files to past year folder."
inline constexpr MessageNumber FilesToTransfer{742};   // "Files to transfer"
inline constexpr MessageNumber PastYearFolder{743};    // "Past Year Folder"
inline constexpr MessageNumber YearendBefore{744};     // "You can not run the Yearend before "
inline constexpr MessageNumber RecentBackup{745}; // "Make sure you have a recent backup before proceeding."
inline constexpr MessageNumber ProceedWithYearend{746};  // "Proceed with the Yearend?"
inline constexpr MessageNumber EnterPastYearFolder{747}; // "Enter location for the past year files."
inline constexpr MessageNumber YearendCompleted{748};    // "Yearend Completed."
inline constexpr MessageNumber PastYearLocation{777};    // "Click on the Past Year files location."

} // namespace UtilitiesText
