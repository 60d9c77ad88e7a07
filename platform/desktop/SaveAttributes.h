// What a file keeps beside its bytes when a save replaces it by a new file: its extended
// attributes (the access list is one) less what a write takes away, and the mode a direct
// create would have given.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop {

// Gives the new file fd exactly the extended attributes of the file old, its access list among
// them, but its file capability (security.capability), which any write takes away: the ones it
// was created with (a folder's default access list) go unless old has them too. False when one
// cannot be given or taken away, as a security or trusted attribute that the writer may not set.
bool TakeAttributes(const std::string& old, int fd);

// The mode that a file created directly in folder with 0666 gets: from the folder's default
// access list where it has one, else 0666 less the process's mask.
mode_t DirectCreateMode(const std::string& folder);

}  // namespace desktop
