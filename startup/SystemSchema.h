#pragma once

#include "startup/SchemaUpgrade.h"

// The upgrade steps of the system database Accsys.mdb (see SchemaUpgrade.h). The file is
// installed, never created by the program: the build makes it from resources/accsys.sql, which
// holds the tables as the first installed files had them, and then runs these same steps, so an
// installed file and an older one brought up to date have the same tables.
const DataFileSchema& SystemSchema();
