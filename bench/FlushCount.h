#pragma once

#include <vector>

// Counts the flushes to the disk that the database engine asks for: every sync of a database,
// journal or folder of every connection of the process, whichever library opened it (a journal
// the engine makes anew has its folder flushed at its first sync: two flushes). Installed
// once, before the first connection opens, as the engine's default file layer; it passes every
// call on to the layer it replaces.
namespace Bench {

void countFlushes();
// The flushes since the process started counting.
long long flushes();

// Prints "<name> <median> flushes": the flushes each posting of a run took, their median.
void printFlushes(const char* name, std::vector<long long> perPost);

} // namespace Bench
