// An allocator that counts what it hands out and fails on demand. The tests
// use it to see where a value's storage comes from, that everything taken is
// given back, and that a construction which runs out of memory frees what it
// had already allocated.

#ifndef TAVRO_TEST_COUNTING_ALLOCATOR_HPP
#define TAVRO_TEST_COUNTING_ALLOCATOR_HPP

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace tavro_test
{

struct allocation_counts
{
    std::size_t allocations = 0;
    std::size_t bytes = 0;
    std::size_t live = 0;
};

// Shared by every instantiation of counting_allocator.
struct allocation_log
{
    static inline allocation_counts counts;
    // How many more allocations succeed; the next one throws std::bad_alloc.
    static inline std::size_t budget = std::numeric_limits<std::size_t>::max();
};

template <typename T>
struct counting_allocator
{
    using value_type = T;

    counting_allocator() noexcept = default;
    template <typename U>
    counting_allocator(const counting_allocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (allocation_log::budget == 0)
        {
            throw std::bad_alloc();
        }
        --allocation_log::budget;
        ++allocation_log::counts.allocations;
        allocation_log::counts.bytes += n * sizeof(T);
        ++allocation_log::counts.live;
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        --allocation_log::counts.live;
        std::allocator<T>().deallocate(p, n);
    }

    friend bool operator==(const counting_allocator&, const counting_allocator&) noexcept { return true; }
    friend bool operator!=(const counting_allocator&, const counting_allocator&) noexcept { return false; }
};

} // namespace tavro_test

#endif
