#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The wrapper calls exported interfaces by virtual slot, so their order is
// part of the library boundary. Read through the Itanium C++ ABI's member
// pointers, whose value for a virtual function is 1 + its byte offset in the
// table.
namespace ostra::testing {

template <typename MemberPointer>
std::ptrdiff_t slotOf(MemberPointer member)
{
    static_assert(sizeof(member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t word = 0;
    std::memcpy(&word, &member, sizeof(word));
    EXPECT_EQ(word & 1u, 1u) << "not a virtual function";
    return static_cast<std::ptrdiff_t>((word - 1) / sizeof(void*));
}

inline void expectConsecutive(const std::vector<std::ptrdiff_t>& slots)
{
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], slots[i - 1] + 1) << "operation " << i;
    }
}

// The first operation right after the destructor, which takes the first two
// entries (complete and deleting), and the others in order.
inline void expectAfterDestructor(const std::vector<std::ptrdiff_t>& slots)
{
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots.front(), 2);
    expectConsecutive(slots);
}

}  // namespace ostra::testing
