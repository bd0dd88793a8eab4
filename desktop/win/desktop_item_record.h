#pragma once
// What a desktop item's registry values were before the tool first changed
// them: the machine value and the per-user override, each with its type and
// bytes or its absence, and which of the override's keys did not exist. Kept per
// user under BeforeChangeKey (desktop/core/desktop_items.h), written once
// before the first change and given back by the default-icon command.
//
//   if (const SystemError kept = KeepValuesBeforeChange(row); !kept.Ok()) return;  // change nothing
//   ... write the new icon ...
//   PutBackValuesBeforeChange(row);  // the values as they were, the record gone
#include <optional>

#include "platform/win/system_message.h"

namespace quenby::desktop {

// Records the row's values unless a record is there already.
SystemError KeepValuesBeforeChange(int row);
bool HasValuesBeforeChange(int row);
// Puts the recorded values back (deleting those that did not exist, and the
// override's keys when the tool created them) and removes the record. No
// value when there is no record.
std::optional<SystemError> PutBackValuesBeforeChange(int row);

}  // namespace quenby::desktop
