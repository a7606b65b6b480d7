// `snake store list|get KEY|set KEY int|float VALUE [--store PATH]`: saved progress at the command
// line. `list` prints "KEY<tab>KIND<tab>VALUE" lines in key order, `get` prints the value, `set`
// writes and saves. list and get only read: a store that does not exist, is damaged or is not a
// regular file is an error for them, and nothing is created, moved or changed.
#pragma once

#include <iosfwd>

#include "platform/app/options.h"

namespace snake {

// Returns the exit status; output goes to `out`, errors to `err`.
int RunStoreCommand(const StoreCommand& command, std::ostream& out, std::ostream& err);

}  // namespace snake
