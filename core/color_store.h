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

// Writes both colours in one atomic store; creates the keys when mayCreate.
void SaveColors(bool mayCreate, TColor fieldColor, TColor textColor);

}  // namespace trigolo
