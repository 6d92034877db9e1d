#pragma once

#include "whiteboard/pages/AnnotationIdKey.h"
#include "whiteboard/pages/NodePool.h"

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ostra::core::whiteboard {

// Per annotation: the revision this client uses next and the highest one the
// server confirmed. Unsigned 32-bit throughout.
class AnnotationRevisionTable {
public:
    // For the next outgoing TRANSFORM or REMOVE: above both counters.
    std::uint32_t nextRevision(const std::string& id);
    // The same for the REMOVE of an annotation that is on the page, and so
    // was added with revision 0 (here, by another participant or with the
    // page's subscription): an ID the table has not seen goes above that
    // ADD, so that a page's annotations need no entry each until they change.
    std::uint32_t nextRevisionAfterAdd(const std::string& id);
    // An ADD went out: it carries revision 0, so what follows it goes above,
    // whether or not its echo has come back.
    void markAdded(const std::string& id);
    // Raises the confirmed revision; a smaller one changes nothing.
    void confirmRevision(const std::string& id, std::uint32_t revision);
    // False when the revision is not newer than the confirmed one, or is
    // below that of the annotation's answered removal.
    bool checkConfirmRevision(const std::string& id, std::uint32_t revision);
    // The annotation has left the page: nothing of it is kept.
    void forget(const std::string& id);
    // The server answered the annotation's removal at that revision before
    // relaying it: what it relayed before the removal may still come, and is
    // old, until the removal itself comes (which forgets it). Only the
    // revision is kept.
    void keepRemoval(const std::string& id, std::uint32_t revision);
    // A new connection: nothing that the old one relayed will come.
    void forgetRemovals();
    // The entries kept, of all IDs.
    std::size_t size();
    // Both under one lock and one key: confirms the revision when
    // checkConfirmRevision takes it, and says so.
    bool confirmNewer(const std::string& id, std::uint32_t revision);

private:
    // What nextRevision answers, with `unseen` for an ID the table has not seen.
    std::uint32_t take(const std::string& id, std::uint32_t unseen);

    std::recursive_mutex mutex;
    NodePool nodes;  // used under the mutex
    using Revisions = std::pmr::unordered_map<AnnotationIdKey, std::uint32_t, AnnotationIdKey::Hash>;
    Revisions nextRevisions{&nodes};
    Revisions confirmedRevisions{&nodes};
    // Of the removals answered before they came back, by keepRemoval.
    Revisions removedRevisions{&nodes};
};

}  // namespace ostra::core::whiteboard
