#pragma once

class QSqlDatabase;

// An aggregate SQL function, `row_digest(v1, ..., vn)`, giving a digest of the rows it is run
// over: their count and the sum (modulo 2^64) of a 64-bit hash of each row's values, the same
// for the same rows in any order. The digest of an index's keys with their row ids equals that
// of its table's columns with their row ids exactly when the index holds every row once and
// nothing else (but for a chance of 2^-64 per comparison), so an index is compared with its table
// in one pass over each instead of a search per row.
namespace RowDigest {

// Adds the function to the connection; false when the engine's handle cannot be reached.
bool install(const QSqlDatabase& db);

} // namespace RowDigest
