#pragma once
// Which edition of a dictionary a file holds, as its own header line says: EDICT and
// ENAMDICT begin with a record such as
//   　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English .../Created: 2021-02-03/

#include <optional>
#include <string>
#include <string_view>

/// The date after "Created: " in the first record (EUC-JP) as "YYYY-MM-DD", or nothing
/// when the record names none.
std::optional<std::string> DictionaryEdition(std::string_view firstRecord);
