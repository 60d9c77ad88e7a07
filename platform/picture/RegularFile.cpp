/*
 * Opens a name for reading only after stat shows a regular file, then checks the opened descriptor
 * again.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace picture {

int OpenRegularFile(const std::string& fileName, struct stat& st) {
    if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    // The name may change between stat and open, so what was actually opened is checked once more.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace picture
