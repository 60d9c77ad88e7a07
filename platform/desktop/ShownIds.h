// User and group ids as this process's user namespace shows them. Inside any namespace but the
// first, the system shows every id the namespace does not map as one overflow id, so an entry
// shown with that id may belong to anyone, even where the namespace maps that id itself, as the
// range of a rootless container does. A process may enter a namespace at any time, so the view
// is read anew each time it is asked for.
#pragma once

#include <sys/types.h>

#include <optional>

namespace desktop {

class ShownIds {
public:
    // User ids (uid_map, overflowuid) and group ids (gid_map, overflowgid), as they are now.
    static ShownIds Users();
    static ShownIds Groups();

    // Whether id, as shown here, may stand for an id that this namespace does not map.
    bool Uncertain(id_t id) const { return overflow_ && id == *overflow_; }
    // Whether a and b, as shown here, are surely one id. Two that may both stand for unmapped
    // ids cannot be told apart from inside, and are taken as different.
    bool SurelySame(id_t a, id_t b) const { return a == b && !Uncertain(a); }

private:
    explicit ShownIds(std::optional<id_t> overflow) : overflow_(overflow) {}
    static ShownIds Read(const char* map, const char* overflow);

    std::optional<id_t> overflow_;  // none in the first namespace, where every id is itself
};

}  // namespace desktop
