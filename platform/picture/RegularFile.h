// Opening a file for reading that can never wait: the picture loader and the text file reader
// take regular files only.
#pragma once

#include <sys/stat.h>

#include <string>

namespace picture {

// A descriptor for reading fileName when it is a regular file, else -1; st holds what the open
// file is. A pipe, socket or device is not opened at all (its open could wait, or act on the
// device), and the open does not wait should the name turn into one meanwhile.
int OpenRegularFile(const std::string& fileName, struct stat& st);

}  // namespace picture
