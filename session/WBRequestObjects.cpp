/*
 * Turns an operation type into its wire text by using the enumerator's number as an index into a
 * table.
 */
#include "session/WBRequestObjects.h"

#include <iterator>

namespace ostra::core::whiteboard {

namespace {

template <std::size_t N>
const char* nameAt(const char* const (&names)[N], int value)
{
    // With the four page names, 3 gives "TRANSFORM", while 4 and -1 give nullptr.
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : nullptr;
}

}  // namespace

const char* wireNameOf(WBPageOperationType_tag type)
{
    static const char* const names[] = {"ADD", "REMOVE", "FOCUS", "TRANSFORM"};
    return nameAt(names, type);
}

const char* wireNameOf(WBEditOperationType_tag type)
{
    // The order must follow the enumerators' numbers.
    static const char* const names[] = {"OWN", "RELEASE", "ADD", "REMOVE", "FOCUS", "TRANSFORM", "EDIT"};
    return nameAt(names, type);
}

}  // namespace ostra::core::whiteboard
