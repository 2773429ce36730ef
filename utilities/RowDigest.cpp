/*
 * Registers an aggregate SQL function on a connection's SQLite handle. For each row, step hashes
 * every argument by its type, folds those hashes in argument order into one row hash, and adds it
 * to a per-group Digest that the engine keeps; finish returns that Digest's bytes as a blob.
 * Summing makes row order irrelevant, while argument order within a row still matters. install
 * must run on a connection before its queries call row_digest.
 */
#include "utilities/RowDigest.h"

#include "platform/Database.h"

#include <QSqlDatabase>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace RowDigest {
namespace {

// The sum wraps modulo 2^64 because it is unsigned.
struct Digest {
    quint64 rows = 0;
    quint64 sum = 0;
};

// Scrambles a value with an added constant and two shift-xor-multiply rounds, so nearby inputs
// give unrelated outputs.
quint64 mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

quint64 bytesHash(const unsigned char* data, int size)
{
    quint64 h = 0xcbf29ce484222325ULL;
    for (int i = 0; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001b3ULL;
    return mix(h ^ quint64(size));
}

// One value: its kind and content. A whole number stored as a real hashes as the integer, so
// that a value reads the same from a table and from an index whatever form the record kept.
quint64 valueHash(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return mix(1 ^ mix(quint64(sqlite3_value_int64(value))));
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9.0e18)
            return mix(1 ^ mix(quint64(qint64(real))));
        quint64 bits = 0;
        std::memcpy(&bits, &real, sizeof bits);
        return mix(2 ^ mix(bits));
    }
    case SQLITE_TEXT:
        return mix(3 ^ bytesHash(sqlite3_value_text(value), sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return mix(4
                   ^ bytesHash(static_cast<const unsigned char*>(sqlite3_value_blob(value)),
                               sqlite3_value_bytes(value)));
    default:
        return mix(5);
    }
}

void step(sqlite3_context* context, int count, sqlite3_value** values)
{
    // The engine hands back the same zeroed block for every row of one group; it is null only when
    // allocation fails.
    auto* digest = static_cast<Digest*>(sqlite3_aggregate_context(context, sizeof(Digest)));
    if (!digest) {
        sqlite3_result_error_nomem(context);
        return;
    }
    quint64 row = 0;
    for (int i = 0; i < count; ++i)
        row = mix(row ^ valueHash(values[i]));
    ++digest->rows;
    digest->sum += row;
}

void finish(sqlite3_context* context)
{
    Digest none;
    // Size 0 asks for the block without creating one, so a group with no rows yields zero rows and
    // a zero sum.
    auto* digest = static_cast<Digest*>(sqlite3_aggregate_context(context, 0));
    sqlite3_result_blob(context, digest ? digest : &none, sizeof(Digest), SQLITE_TRANSIENT);
}

} // namespace

bool install(const QSqlDatabase& db)
{
    sqlite3* engine = Db::engine(db);
    if (!engine)
        return false;
    // An argument count of -1 accepts any number of columns.
    return sqlite3_create_function_v2(engine, "row_digest", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      nullptr, step, finish, nullptr)
           == SQLITE_OK;
}

} // namespace RowDigest
