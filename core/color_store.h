#pragma once
// The two field colours kept per user: "FC" and "TC" as 32-bit integers under the
// program's key "\Software\NOX\TG".
#include "runtime/tcolor.h"

namespace trigolo {

// Reads both colours; on a first start (no maker's key), or with the maker's key but not the
// program's, stores the present values instead. A failed read leaves that colour (and the
// ones after it) as they were and raises RegistryError naming the value; an unreadable
// store file is reported after the defaults were stored.
void LoadColors(TColor& fieldColor, TColor& textColor);

// Writes both colours in one atomic store, when they differ from what is stored; creates the
// keys when mayCreate. Raises RegistryError naming the store file and the reason when the
// save fails; at close (not mayCreate) does nothing when LoadColors already said that this
// session's colours will not be stored.
void SaveColors(bool mayCreate, TColor fieldColor, TColor textColor);

}  // namespace trigolo
