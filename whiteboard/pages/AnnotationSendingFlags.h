#pragma once

#include "whiteboard/pages/AnnotationIdKey.h"
#include "whiteboard/pages/NodePool.h"

#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>

namespace ostra::core::whiteboard {

// Which edit operation of each annotation awaits its response, by ID; an ID
// not asked about yet reads as 0. Beside it, whether the annotation's
// removal is under way, so that a clear reads and marks both at one lookup.
// Keyed as the revision table keys IDs, with nodes from a pool: a clear
// looks up every ID of the page, so the lookups touch as little memory as
// they can. One thread at a time.
class AnnotationSendingFlags {
public:
    struct State {
        std::uint32_t sending = 0;
        bool leaving = false;
        // The page's removal of it came while something of it was under way.
        bool leftPage = false;
        // Of the REMOVE that awaits its response.
        std::uint32_t removalRevision = 0;
    };

    std::uint32_t& operator[](const std::string& id) { return state(id).sending; }
    State& state(const std::string& id) { return states[AnnotationIdKey(id)]; }
    // Neither makes an entry for an ID not asked about yet.
    bool isLeaving(const std::string& id) const;
    void forgetLeaving(const std::string& id);
    State* find(const std::string& id);
    void erase(const std::string& id) { states.erase(AnnotationIdKey(id)); }
    std::size_t size() const { return states.size(); }
    // Room for that many more IDs.
    void reserve(std::size_t more) { states.reserve(states.size() + more); }

private:
    NodePool nodes;
    std::pmr::unordered_map<AnnotationIdKey, State, AnnotationIdKey::Hash> states{&nodes};
};

}  // namespace ostra::core::whiteboard
