// A value type whose containers and strings come from a counting allocator:
// it must compile, read, write and free everything it allocated, and the
// reader must allocate nothing beyond the value it builds.
//
// A second value type also takes its string type from that allocator.

#include "counting_allocator.hpp"
#include "tavro.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using tavro_test::allocation_counts;
using tavro_test::counting_allocator;
allocation_counts& counts = tavro_test::allocation_log::counts;

// Every allocation of the program, through the allocator or not.
std::size_t heap_bytes = 0;

using counted_json = tavro::basic_json<std::map, std::vector, std::string, bool, long long, double, counting_allocator>;
using counted_string = std::basic_string<char, std::char_traits<char>, counting_allocator<char>>;
using counted_text_json =
    tavro::basic_json<std::map, std::vector, counted_string, bool, long long, double, counting_allocator>;

int failures = 0;

void check(bool passed, const char* what)
{
    if (not passed)
    {
        std::fprintf(stderr, "allocator_test: failed: %s\n", what);
        ++failures;
    }
}

// The counts of what `action` allocates.
template <typename action_t>
allocation_counts counted(action_t action)
{
    const allocation_counts before = counts;
    action();
    return {counts.allocations - before.allocations, counts.bytes - before.bytes, counts.live - before.live};
}

void reads_writes_and_frees()
{
    const std::string text =
        R"({"array":[1,2.5,"a string too long to be stored in place",[true,false,null]],)"
        R"("object":{"key":"value","nested":{"empty":[]}},"number":-42})";
    const auto used = counted([&] {
        const counted_json j = counted_json::parse(text);
        check(j.dump() == R"({"array":[1,2.5,"a string too long to be stored in place",[true,false,null]],)"
                          R"("number":-42,"object":{"key":"value","nested":{"empty":[]}}})",
              "the document is written back in key order");
        check(j["object"]["key"] == counted_json("value"), "a member is found by its key");
    });
    check(used.allocations > 0, "the value's storage comes from its allocator");
    check(used.live == 0, "everything allocated is freed");

    // the object and its member's node, the array and its elements, the string
    counted_json j;
    check(counted([&] { j = counted_json::parse(R"({"k":["a string"]})"); }).allocations == 5,
          "each container and string of the value comes from its allocator");
    check(counted([&] { j = nullptr; }).live == static_cast<std::size_t>(-5), "destroying the value frees all five");
}

void arrays_are_allocated_once()
{
    std::string text = "[0";
    for (int i = 1; i < 100; ++i)
    {
        text += "," + std::to_string(i);
    }
    text += "]";
    counted_json j;
    const auto used = counted([&] { j = counted_json::parse(text); });
    // the array itself, and its elements in one block of their final size
    check(used.allocations == 2, "an array of 100 numbers takes two allocations");
    check(j.size() == 100 and j.get_ptr<counted_json::array_t*>()->capacity() == 100, "no capacity is left unused");
}

void the_text_is_not_copied()
{
    const std::string text = std::string(1 << 20, ' ') + "[1]";
    const std::size_t before = heap_bytes;
    counted_json::parse(text);
    check(heap_bytes - before < (1 << 10), "reading a text allocates the value, not a copy of the text");
}

void reads_with_a_counted_string_type()
{
    const counted_string text = R"({"key":"a string too long to be stored in place","list":[1,2.5,null]})";
    const auto used = counted([&] {
        const counted_text_json j = counted_text_json::parse(text);
        check(j == counted_text_json({{"list", {1, 2.5, nullptr}}, {"key", "a string too long to be stored in place"}}),
              "a text is read into a value of the counted string type");
        check(j.dump() == R"({"key":"a string too long to be stored in place","list":[1,2.5,null]})",
              "a value of the counted string type is written back");
        check(std::hash<counted_text_json>()(j) == std::hash<std::string>()(j.dump().c_str()),
              "a value of the counted string type hashes as its text");
        try
        {
            j.at(0);
            check(false, "an object has no index");
        }
        catch (const std::domain_error& e)
        {
            check(std::string(e.what()) == "cannot use at() with object", "the kind error names the kind");
        }
        try
        {
            counted_text_json::parse("[1,");
            check(false, "a truncated text is refused");
        }
        catch (const std::invalid_argument& e)
        {
            check(std::string(e.what()) == "parse error - unexpected end of input", "the parse error names the end of input");
        }
        try
        {
            counted_text_json::parse("[1 2]");
            check(false, "a missing comma is refused");
        }
        catch (const std::invalid_argument& e)
        {
            check(std::string(e.what()) == "parse error - unexpected '2' (number literal); expected ]",
                  "the parse error names the token");
        }
    });
    check(used.allocations > 0, "strings and containers come from the allocator");
    check(used.live == 0, "everything allocated is freed");
}

} // namespace

void* operator new(std::size_t size)
{
    heap_bytes += size;
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main()
{
    reads_writes_and_frees();
    arrays_are_allocated_once();
    the_text_is_not_copied();
    reads_with_a_counted_string_type();
    check(counts.live == 0, "nothing is left allocated");
    return failures == 0 ? 0 : 1;
}
