#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace ostra::core::whiteboard {

// Per annotation: the revision this client uses next and the highest one the
// server confirmed. Unsigned 32-bit throughout.
class AnnotationRevisionTable {
public:
    // For the next outgoing TRANSFORM or REMOVE: above both counters.
    std::uint32_t nextRevision(const std::string& id);
    // An ADD went out: it carries revision 0, so what follows it goes above,
    // whether or not its echo has come back.
    void markAdded(const std::string& id);
    // Raises the confirmed revision; a smaller one changes nothing.
    void confirmRevision(const std::string& id, std::uint32_t revision);
    // False when the revision is not newer than the confirmed one.
    bool checkConfirmRevision(const std::string& id, std::uint32_t revision);

private:
    std::recursive_mutex mutex;
    std::map<std::string, std::uint32_t> nextRevisions;
    std::map<std::string, std::uint32_t> confirmedRevisions;
};

}  // namespace ostra::core::whiteboard
