// tavro: a JSON value type for C++17.
//
// One class template, tavro::basic_json, holds any JSON value (null, boolean,
// integer, floating-point number, string, array, object), converts it to and
// from standard types, behaves as a standard container, and reads and writes
// JSON text (RFC 7159). `tavro::json` is the instantiation programs use.

#ifndef TAVRO_HPP
#define TAVRO_HPP

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavro
{

namespace detail
{

///////////////////////////////////////////////////////////////////////////////
// error messages: every text the library throws is built in this block
///////////////////////////////////////////////////////////////////////////////

// A fault reported with a fixed text, and the exception that carries it.
template <typename exception_t>
struct fixed_error
{
    const char* text;
};

// A list of pairs is needed to make an object.
inline constexpr fixed_error<std::domain_error> object_from_list{"cannot create object from initializer list"};
// Iterators of another value, worded for the operation given them: a range to
// copy, a position or range to erase, and a comparison.
inline constexpr fixed_error<std::domain_error> iterators_not_compatible{"iterators are not compatible"};
inline constexpr fixed_error<std::domain_error> iterator_not_of_value{"iterator does not fit current value"};
inline constexpr fixed_error<std::domain_error> iterators_not_of_value{"iterators do not fit current value"};
inline constexpr fixed_error<std::domain_error> iterators_of_different_values{
    "cannot compare iterators of different containers"};
inline constexpr fixed_error<std::domain_error> key_of_non_object_iterator{"cannot use key() for non-object iterators"};
// An array appended to itself would become an element of itself.
inline constexpr fixed_error<std::domain_error> push_back_into_itself{
    "cannot use push_back() to put a value into itself"};
// Positions outside a value, and numbers outside a target range.
inline constexpr fixed_error<std::out_of_range> index_out_of_range{"index out of range"};
inline constexpr fixed_error<std::out_of_range> iterator_out_of_range{"iterator out of range"};
inline constexpr fixed_error<std::out_of_range> iterators_out_of_range{"iterators out of range"};
inline constexpr fixed_error<std::out_of_range> no_value_at_iterator{"cannot get value"};
inline constexpr fixed_error<std::out_of_range> number_out_of_integer_range{
    "number out of range for the target integer type"};
inline constexpr fixed_error<std::out_of_range> code_point_too_large{"code points above 0x10FFFF are invalid"};
// A high surrogate escape not followed by an escape, or by one that is no low
// surrogate.
inline constexpr fixed_error<std::invalid_argument> missing_low_surrogate{"missing low surrogate"};
inline constexpr fixed_error<std::invalid_argument> wrong_low_surrogate{"missing or wrong low surrogate"};

template <typename exception_t>
[[noreturn]] void throw_error(fixed_error<exception_t> error)
{
    throw exception_t(error.text);
}

inline std::string concat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const std::string_view piece : pieces)
    {
        text.append(piece);
    }
    return text;
}

// An operation that does not fit the kind of the value: "cannot use at() with
// string".
[[noreturn]] inline void throw_kind_mismatch(std::string_view operation, std::string_view type_word)
{
    throw std::domain_error(concat({"cannot use ", operation, " with ", type_word}));
}

// A range of iterators over a value that has no elements to copy.
[[noreturn]] inline void throw_range_kind_mismatch(std::string_view type_word)
{
    throw std::domain_error(concat({"cannot use construct with iterators from ", type_word}));
}

// An iterator operation that an object's members, kept in key order, do not
// support: ordering, distance, subscript and steps by more than one.
[[noreturn]] inline void throw_object_iterator_mismatch(std::string_view operation)
{
    throw std::domain_error(concat({"cannot use ", operation, " for object iterators"}));
}

// A conversion to a kind other than the value's: "type must be number, but is
// null".
[[noreturn]] inline void throw_type_mismatch(std::string_view expected, std::string_view type_word)
{
    throw std::domain_error(concat({"type must be ", expected, ", but is ", type_word}));
}

[[noreturn]] inline void throw_parse_error(std::string_view detail)
{
    throw std::invalid_argument(concat({"parse error - ", detail}));
}

// A token the grammar does not allow where it stands, with the one token kind
// that was required there, if one was. An empty token is the end of the text,
// which every other token follows.
[[noreturn]] inline void throw_unexpected_token(std::string_view token, std::string_view token_name,
                                                std::string_view expected_name = {})
{
    std::string detail = token.empty() ? std::string("unexpected end of input")
                                       : concat({"unexpected '", token, "' (", token_name, ")"});
    if (not expected_name.empty())
    {
        detail.append("; expected ").append(expected_name);
    }
    throw_parse_error(detail);
}

[[noreturn]] inline void throw_not_a_number(std::string_view token)
{
    throw_parse_error(concat({token, " is not a number"}));
}

[[noreturn]] inline void throw_nesting_too_deep(int max_depth)
{
    throw_parse_error("nesting depth exceeds " + std::to_string(max_depth));
}

[[noreturn]] inline void throw_stream_failure()
{
    throw_parse_error("reading the input stream failed");
}

// Floating-point equality that holds unless one number is greater than the
// other: exact for ordinary numbers, and true whenever a NaN is involved.
template <typename float_t>
bool equal_or_nan(float_t a, float_t b) noexcept
{
    return not(a > b or a < b);
}

// Negative, zero or positive as a is less than, neither less nor greater
// than, or greater than b.
template <typename T>
int three_way(const T& a, const T& b) noexcept
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The power of two just past the range of a signed integer_t, as a float:
// the integers are exactly the whole floats in [-limit, limit).
template <typename integer_t, typename float_t>
float_t integer_range_limit() noexcept
{
    static_assert(std::is_signed_v<integer_t>, "the range is symmetric up to the lowest value");
    return std::ldexp(float_t(1), std::numeric_limits<integer_t>::digits);
}

// Whether a float is a whole number within the range of integer_t, so that
// converting it to integer_t is exact.
template <typename integer_t, typename float_t>
bool is_exact_integer(float_t value) noexcept
{
    const auto limit = integer_range_limit<integer_t, float_t>();
    return value >= -limit and value < limit and value == std::trunc(value);
}

// Compares an integer with a float without rounding either: a float past the
// integer range lies beyond every integer, and a float within it is compared
// by its integer part, then by its fraction. NaN is neither less nor greater
// than any number.
template <typename integer_t, typename float_t>
int compare_exactly(integer_t integer, float_t value) noexcept
{
    const auto limit = integer_range_limit<integer_t, float_t>();
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= limit or value < -limit)
    {
        return value < 0 ? 1 : -1;
    }
    const float_t floored = std::floor(value);
    const auto whole = static_cast<integer_t>(floored);
    return whole != integer ? three_way(integer, whole) : three_way(floored, value);
}

// Whether value lies within the range of target_t.
template <typename target_t, typename integer_t>
bool fits_in(integer_t value) noexcept
{
    using limits = std::numeric_limits<target_t>;
    if constexpr (std::is_signed_v<integer_t>)
    {
        if (value < 0)
        {
            return static_cast<std::intmax_t>(value) >= static_cast<std::intmax_t>(limits::min());
        }
    }
    return static_cast<std::uintmax_t>(value) <= static_cast<std::uintmax_t>(limits::max());
}

template <typename T, typename = void>
struct is_map_like : std::false_type {};

template <typename T>
struct is_map_like<T, std::void_t<typename T::key_type, typename T::mapped_type>> : std::true_type {};

template <typename T, typename = void>
struct is_range : std::false_type {};

template <typename T>
struct is_range<T, std::void_t<typename T::value_type,
                               decltype(std::declval<const T&>().begin()),
                               decltype(std::declval<const T&>().end())>> : std::true_type {};

template <typename T>
struct is_vector : std::false_type {};

template <typename T, typename allocator_t>
struct is_vector<std::vector<T, allocator_t>> : std::true_type {};

constexpr bool is_hex_digit(unsigned char byte) noexcept
{
    return (byte >= '0' and byte <= '9') or (byte >= 'a' and byte <= 'f') or (byte >= 'A' and byte <= 'F');
}

// Whether a byte must be escaped in a JSON string: a control character, a
// double quote or a backslash.
constexpr bool needs_escape(unsigned char byte) noexcept
{
    return byte < 0x20 or byte == '"' or byte == '\\';
}

template <typename char_t>
const char_t* find_escape_in_bytes(const char_t* first, const char_t* last) noexcept
{
    return std::find_if(first, last, [](char_t c) { return needs_escape(static_cast<unsigned char>(c)); });
}

// Whether any of the eight bytes in `word` needs an escape. Each test flags
// every byte that matches, and a byte that does not only beside one that
// does, so the answer for the word as a whole is exact whatever the byte
// order; callers find the byte itself bytewise.
constexpr bool word_needs_escape(std::uint64_t word) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    const std::uint64_t quote = word ^ (ones * '"');
    const std::uint64_t backslash = word ^ (ones * '\\');
    const std::uint64_t hits = ((word - ones * 0x20) & ~word)
                               | ((quote - ones) & ~quote)
                               | ((backslash - ones) & ~backslash);
    return (hits & highs) != 0;
}

#if defined(__SSE2__)
// One bit per byte of the sixteen at `bytes`, set for each byte that needs an
// escape; bit i stands for the byte at offset i.
inline unsigned int escape_mask(const char* bytes) noexcept
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block);
    const __m128i quote = _mm_cmpeq_epi8(block, _mm_set1_epi8('"'));
    const __m128i backslash = _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'));
    return static_cast<unsigned int>(_mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))));
}

constexpr bool have_sse2 = true;
#else
constexpr bool have_sse2 = false;
#endif

// Copies the leading bytes of [from, from + length) that need no escape to
// `to`, which has room for `length` bytes, and returns how many there are.
// Bytes after the first one needing an escape may be copied as well; they
// lie within the room and are overwritten by whatever the caller writes next.
// `vectorized` selects the SSE2 path; the portable one tests eight bytes at a
// time.
template <bool vectorized = have_sse2>
std::size_t copy_plain_bytes(const char* from, std::size_t length, char* to) noexcept
{
    std::size_t done = 0;
#if defined(__SSE2__)
    if constexpr (vectorized)
    {
        for (; length - done >= 16; done += 16)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done)));
            if (const unsigned int mask = escape_mask(from + done); mask != 0)
            {
                return done + static_cast<std::size_t>(__builtin_ctz(mask));
            }
        }
    }
#endif
    for (; length - done >= 8; done += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, from + done, sizeof word);
        std::memcpy(to + done, &word, sizeof word);
        if (word_needs_escape(word))
        {
            return static_cast<std::size_t>(find_escape_in_bytes(from + done, from + done + 8) - from);
        }
    }
    for (; done != length and not needs_escape(static_cast<unsigned char>(from[done])); ++done)
    {
        to[done] = from[done];
    }
    return done;
}

// The first byte in [first, last) that needs an escape, or last.
template <bool vectorized = have_sse2, typename char_t>
const char_t* find_escape(const char_t* first, const char_t* last) noexcept
{
    static_assert(sizeof(char_t) == 1, "a byte scanner");
#if defined(__SSE2__)
    if constexpr (vectorized)
    {
        for (; last - first >= 16; first += 16)
        {
            if (const unsigned int mask = escape_mask(reinterpret_cast<const char*>(first)); mask != 0)
            {
                return first + __builtin_ctz(mask);
            }
        }
    }
#endif
    for (; last - first >= 8; first += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, first, sizeof word);
        if (word_needs_escape(word))
        {
            return find_escape_in_bytes(first, first + 8);
        }
    }
    return find_escape_in_bytes(first, last);
}

// The escaped form of a byte that needs one: two characters, or six for a
// \u escape.
struct escape_text
{
    char text[6];
    std::size_t length;
};

inline escape_text escape_of(unsigned char byte) noexcept
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    switch (byte)
    {
        case '"': return {{'\\', '"'}, 2};
        case '\\': return {{'\\', '\\'}, 2};
        case '\b': return {{'\\', 'b'}, 2};
        case '\f': return {{'\\', 'f'}, 2};
        case '\n': return {{'\\', 'n'}, 2};
        case '\r': return {{'\\', 'r'}, 2};
        case '\t': return {{'\\', 't'}, 2};
        default: return {{'\\', 'u', '0', '0', hex_digits[byte >> 4], hex_digits[byte & 0x0F]}, 6};
    }
}

// The length of [first, last) once escaped.
inline std::size_t escaped_size(const char* first, const char* last) noexcept
{
    std::size_t size = static_cast<std::size_t>(last - first);
    for (first = find_escape(first, last); first != last; first = find_escape(first + 1, last))
    {
        size += escape_of(static_cast<unsigned char>(*first)).length - 1;
    }
    return size;
}

// Collects serialized text and hands it on in large pieces. Text for a
// stream gathers in a chunk: a small one inside the buffer first, so short
// output allocates nothing, then a large one on the heap. Text for a string
// is written into the string itself, sized up front by the caller's
// estimate and grown should that fall short.
class output_buffer
{
public:
    static constexpr std::size_t local_chunk_size = std::size_t(1) << 12;
    static constexpr std::size_t heap_chunk_size = std::size_t(1) << 18;
    // The most any caller asks make_room for.
    static constexpr std::size_t max_room = 64;

    explicit output_buffer(std::ostream& stream) noexcept
        : m_stream(&stream), m_chunk(m_local_chunk), m_position(m_local_chunk),
          m_end(m_local_chunk + local_chunk_size)
    {}

    template <typename string_t, typename = std::enable_if_t<not std::is_base_of_v<std::ios_base, string_t>>>
    output_buffer(string_t& text, std::size_t expected_size)
        : m_text(&text), m_resize(&resize_string<string_t>)
    {
        resize(expected_size + max_room);
    }

    output_buffer(const output_buffer&) = delete;
    output_buffer& operator=(const output_buffer&) = delete;

    // Where the next bytes go, with room for at least `size` (at most
    // max_room) of them before room_end().
    char* make_room(std::size_t size)
    {
        if (static_cast<std::size_t>(m_end - m_position) < size)
        {
            drain(size);
        }
        return m_position;
    }

    char* room_end() const noexcept { return m_end; }

    void advance(std::size_t count) noexcept { m_position += count; }

    void put(char c) { *make_room(1) = c; ++m_position; }

    void write(const char* text, std::size_t length)
    {
        while (length > static_cast<std::size_t>(m_end - m_position))
        {
            const auto part = static_cast<std::size_t>(m_end - m_position);
            std::memcpy(m_position, text, part);
            m_position += part;
            text += part;
            length -= part;
            drain(std::min(length, max_room));
        }
        std::memcpy(m_position, text, length);
        m_position += length;
    }

    template <std::size_t size>
    void write(const char (&literal)[size])
    {
        write(literal, size - 1);
    }

    void write_fill(char c, std::size_t count)
    {
        while (count > 0)
        {
            make_room(1);
            const std::size_t part = std::min(count, static_cast<std::size_t>(m_end - m_position));
            std::memset(m_position, c, part);
            m_position += part;
            count -= part;
        }
    }

    // Hands on what is left; a string gets its final size.
    void finish()
    {
        if (m_text != nullptr)
        {
            resize(written());
        }
        else
        {
            flush_chunk();
        }
    }

    // Set once a float is written: a stream's precision follows it.
    bool wrote_float = false;
    // Whole floats are written as integers and -0 as 0, the form hashing uses.
    bool canonical_numbers = false;

private:
    template <typename string_t>
    static char* resize_string(void* text, std::size_t size)
    {
        auto& target = *static_cast<string_t*>(text);
        target.resize(size);
        return &target[0];
    }

    std::size_t written() const noexcept { return static_cast<std::size_t>(m_position - m_chunk); }

    void resize(std::size_t size)
    {
        const std::size_t offset = written();
        m_chunk = m_resize(m_text, size);
        m_position = m_chunk + offset;
        m_end = m_chunk + size;
    }

    void drain(std::size_t size)
    {
        if (m_text != nullptr)
        {
            resize(2 * written() + size + max_room);
            return;
        }
        flush_chunk();
        if (m_chunk == m_local_chunk)
        {
            m_heap_chunk.reset(new char[heap_chunk_size]);
            m_chunk = m_heap_chunk.get();
            m_position = m_chunk;
            m_end = m_chunk + heap_chunk_size;
        }
    }

    void flush_chunk()
    {
        if (m_position != m_chunk)
        {
            m_stream->write(m_chunk, static_cast<std::streamsize>(m_position - m_chunk));
            m_position = m_chunk;
        }
    }

    std::ostream* m_stream = nullptr;
    void* m_text = nullptr;
    char* (*m_resize)(void*, std::size_t) = nullptr;
    std::unique_ptr<char[]> m_heap_chunk;
    char* m_chunk = nullptr;
    char* m_position = nullptr;
    char* m_end = nullptr;
    char m_local_chunk[local_chunk_size];
};

// Writes the bytes of [first, last) with JSON escapes, scanning and copying
// the plain bytes in one pass. `vectorized` as for copy_plain_bytes.
template <bool vectorized = have_sse2>
void write_escaped(output_buffer& out, const char* first, const char* last)
{
    while (first != last)
    {
        char* to = out.make_room(16);
        const std::size_t length = std::min(static_cast<std::size_t>(last - first),
                                            static_cast<std::size_t>(out.room_end() - to));
        const std::size_t plain = copy_plain_bytes<vectorized>(first, length, to);
        out.advance(plain);
        first += plain;
        if (plain != length)
        {
            const escape_text escape = escape_of(static_cast<unsigned char>(*first++));
            out.write(escape.text, escape.length);
        }
    }
}

// The value of the four hexadecimal digits at `digits`.
inline unsigned hex_value(const char* digits) noexcept
{
    unsigned value = 0;
    std::from_chars(digits, digits + 4, value, 16);
    return value;
}

// Writes the UTF-8 bytes of a code point, or of the code point of the
// surrogate pair code_point, low_surrogate, to `out` (room for four bytes)
// and returns the end of what it wrote.
inline char* encode_utf8(char* out, std::size_t code_point, std::size_t low_surrogate = 0)
{
    if (code_point >= 0xD800 and code_point <= 0xDBFF)
    {
        if (low_surrogate < 0xDC00 or low_surrogate > 0xDFFF)
        {
            throw_error(wrong_low_surrogate);
        }
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low_surrogate - 0xDC00);
    }
    if (code_point > 0x10FFFF)
    {
        throw_error(code_point_too_large);
    }

    const auto byte = [](std::size_t bits) { return static_cast<char>(bits); };
    const auto continuation = [](std::size_t bits) { return static_cast<char>(0x80 | (bits & 0x3F)); };
    if (code_point < 0x80)
    {
        *out++ = byte(code_point);
        return out;
    }
    if (code_point <= 0x7FF)
    {
        *out++ = byte(0xC0 | (code_point >> 6));
    }
    else if (code_point <= 0xFFFF)
    {
        *out++ = byte(0xE0 | (code_point >> 12));
        *out++ = continuation(code_point >> 6);
    }
    else
    {
        *out++ = byte(0xF0 | (code_point >> 18));
        *out++ = continuation(code_point >> 12);
        *out++ = continuation(code_point >> 6);
    }
    *out++ = continuation(code_point);
    return out;
}

// Appends the bytes that the escape at `backslash` stands for and returns the
// position after the escape. The scanner has checked the escape's form; `last`
// ends the string, so a high surrogate's partner must lie before it.
template <typename string_t>
const char* append_escape(string_t& result, const char* backslash, const char* last)
{
    const char letter = backslash[1];
    switch (letter)
    {
        case 'b': result += '\b'; return backslash + 2;
        case 'f': result += '\f'; return backslash + 2;
        case 'n': result += '\n'; return backslash + 2;
        case 'r': result += '\r'; return backslash + 2;
        case 't': result += '\t'; return backslash + 2;
        case 'u': break;
        default: result += letter; return backslash + 2;
    }

    char bytes[4];
    const unsigned code_point = hex_value(backslash + 2);
    const char* next = backslash + 6;
    unsigned low_surrogate = 0;
    if (code_point >= 0xD800 and code_point <= 0xDBFF)
    {
        if (last - next < 6 or next[0] != '\\' or next[1] != 'u')
        {
            throw_error(missing_low_surrogate);
        }
        low_surrogate = hex_value(next + 2);
        next += 6;
    }
    result.append(bytes, static_cast<std::size_t>(encode_utf8(bytes, code_point, low_surrogate) - bytes));
    return next;
}

// Appends the contents [first, last) of a string token with its escapes
// replaced; runs without a backslash are copied in one piece.
template <typename string_t>
void append_unescaped(string_t& result, const char* first, const char* last)
{
    for (;;)
    {
        const void* found = std::memchr(first, '\\', static_cast<std::size_t>(last - first));
        const char* backslash = found == nullptr ? last : static_cast<const char*>(found);
        result.append(first, static_cast<std::size_t>(backslash - first));
        if (backslash == last)
        {
            return;
        }
        first = append_escape(result, backslash, last);
    }
}

// Whether C's reading of numbers would take the bytes after a number token as
// part of the number ("01", "1.", "1.e5", "0x1F"): such a text is refused
// rather than read in part. The text after the token ends with a NUL byte.
inline bool number_continues(const char* first, const char* last) noexcept
{
    const std::string_view token(first, static_cast<std::size_t>(last - first));
    switch (*last)
    {
        case '.':
            return token.find_first_of(".eE") == std::string_view::npos;
        case 'x':
        case 'X':
            return (token == "0" or token == "-0")
                   and (is_hex_digit(static_cast<unsigned char>(last[1]))
                        or (last[1] == '.' and is_hex_digit(static_cast<unsigned char>(last[2]))));
        default:
            // only a lone zero can be followed by a digit the token left out
            return *last >= '0' and *last <= '9';
    }
}

// Whether a number token that no floating-point type can hold is too large
// rather than too small: its leading digit's power of ten is not negative.
inline bool overflows(const char* first, const char* last) noexcept
{
    const std::string_view token(first, static_cast<std::size_t>(last - first));
    const auto mark = std::min(token.find_first_of("eE"), token.size());
    long long exponent = 0;
    if (mark < token.size())
    {
        const char* digits = first + mark + 1 + (token[mark + 1] == '+' ? 1 : 0);
        if (std::from_chars(digits, last, exponent).ec != std::errc())
        {
            return *digits != '-';
        }
    }
    const std::string_view mantissa = token.substr(0, mark);
    const auto leading = mantissa.find_first_of("123456789");
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    if (leading == std::string_view::npos)
    {
        return false;
    }
    const auto position = static_cast<long long>(point) - static_cast<long long>(leading);
    const long long leading_power = position > 0 ? position - 1 : position;
    return exponent >= -leading_power;
}

template <typename integer_t>
constexpr std::size_t max_integer_length = std::numeric_limits<integer_t>::digits10 + 3;

template <typename integer_t>
void write_integer(output_buffer& out, integer_t value)
{
    static_assert(max_integer_length<integer_t> <= output_buffer::max_room, "room for any integer");
    char* to = out.make_room(max_integer_length<integer_t>);
    out.advance(static_cast<std::size_t>(std::to_chars(to, to + max_integer_length<integer_t>, value).ptr - to));
}

template <typename integer_t>
std::size_t integer_size(integer_t value) noexcept
{
    char text[max_integer_length<integer_t>];
    return static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text);
}

inline bool reads_back_as(const char* first, const char* last, double value) noexcept
{
    double back = 0;
    const auto result = std::from_chars(first, last, back);
    return result.ec == std::errc() and result.ptr == last
           and std::memcmp(&back, &value, sizeof value) == 0;
}

constexpr std::size_t max_float_length = 32;

// Writes to `text` the "%.15g" text of a finite number when it reads back as
// the same double, otherwise the shortest text of 16 or 17 significant
// digits that does, and returns its length. JSON has no infinity or NaN, so
// those are written as null.
inline std::size_t format_float(double value, char* text) noexcept
{
    if (not std::isfinite(value))
    {
        std::memcpy(text, "null", 4);
        return 4;
    }
    for (int precision = 15;; ++precision)
    {
        const auto result = std::to_chars(text, text + max_float_length, value,
                                          std::chars_format::general, precision);
        if (precision == 17 or reads_back_as(text, result.ptr, value))
        {
            return static_cast<std::size_t>(result.ptr - text);
        }
    }
}

inline void write_float(output_buffer& out, double value)
{
    out.advance(format_float(value, out.make_room(max_float_length)));
}

inline std::size_t float_size(double value) noexcept
{
    char text[max_float_length];
    return format_float(value, text);
}

} // namespace detail

template <template <typename key_t, typename mapped_t, typename... args_t> class object_container_template = std::map,
          template <typename element_t, typename... args_t> class array_container_template = std::vector,
          class string_param = std::string,
          class boolean_param = bool,
          class number_integer_param = long long,
          class number_float_param = double,
          template <typename allocated_t> class allocator_template = std::allocator>
class basic_json
{
public:
    ///////////////////////////////////////////////////////////////////////////
    // storage
    ///////////////////////////////////////////////////////////////////////////

    using value_type = basic_json;
    using reference = basic_json&;
    using const_reference = const basic_json&;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;

    using string_t = string_param;
    using boolean_t = boolean_param;
    using number_integer_t = number_integer_param;
    using number_float_t = number_float_param;
    using object_t = object_container_template<string_t, basic_json, std::less<string_t>,
                                               allocator_template<std::pair<const string_t, basic_json>>>;
    using array_t = array_container_template<basic_json, allocator_template<basic_json>>;

    enum class value_t : std::uint8_t
    {
        null,
        object,
        array,
        string,
        boolean,
        number_integer,
        number_float,
        discarded
    };

    template <bool is_const> class iter_impl;
    template <typename base_iterator> class reverse_iter_impl;
    using iterator = iter_impl<false>;
    using const_iterator = iter_impl<true>;
    using reverse_iterator = reverse_iter_impl<iterator>;
    using const_reverse_iterator = reverse_iter_impl<const_iterator>;

private:
    // Range constructors and erase take this value's own iterators only.
    template <typename iterator_t>
    static constexpr bool is_own_iterator_v =
        std::is_same_v<iterator_t, iterator> or std::is_same_v<iterator_t, const_iterator>;

public:

    class lexer;
    class parser;

private:
    // Selects the reader that scans the caller's text where it lies instead
    // of a copy. Only parse() uses it, and the text outlives that call.
    struct borrowed_text_t
    {
        explicit borrowed_text_t() = default;
    };

public:

    enum class parse_event_t : std::uint8_t
    {
        object_open,
        object_close,
        array_open,
        array_close,
        member_key,
        primitive_value
    };

    using parse_callback_t = std::function<bool(int depth, parse_event_t event, basic_json& parsed)>;

private:
    template <typename T, typename... args_t>
    static T* create(args_t&&... args)
    {
        allocator_template<T> allocator;
        T* object = std::allocator_traits<allocator_template<T>>::allocate(allocator, 1);
        try
        {
            std::allocator_traits<allocator_template<T>>::construct(allocator, object, std::forward<args_t>(args)...);
        }
        catch (...)
        {
            std::allocator_traits<allocator_template<T>>::deallocate(allocator, object, 1);
            throw;
        }
        return object;
    }

    template <typename T>
    static void destroy(T* object) noexcept
    {
        allocator_template<T> allocator;
        std::allocator_traits<allocator_template<T>>::destroy(allocator, object);
        std::allocator_traits<allocator_template<T>>::deallocate(allocator, object, 1);
    }

public:
    // The storage of a value; `m_type` says which member is live. The default
    // constructor clears the widest member, so null and discarded values
    // never carry indeterminate bytes into a copy, move or swap.
    union json_value
    {
        object_t* object;
        array_t* array;
        string_t* string;
        boolean_t boolean;
        number_integer_t number_integer;
        number_float_t number_float;

        json_value() noexcept : object(nullptr) {}
        json_value(boolean_t v) noexcept : boolean(v) {}
        json_value(number_integer_t v) noexcept : number_integer(v) {}
        json_value(number_float_t v) noexcept : number_float(v) {}
        json_value(const object_t& v) : object(create<object_t>(v)) {}
        json_value(const array_t& v) : array(create<array_t>(v)) {}
        json_value(const string_t& v) : string(create<string_t>(v)) {}

        json_value(value_t t) : json_value()
        {
            switch (t)
            {
                case value_t::object: object = create<object_t>(); break;
                case value_t::array: array = create<array_t>(); break;
                case value_t::string: string = create<string_t>(""); break;
                case value_t::boolean: boolean = boolean_t(false); break;
                case value_t::number_integer: number_integer = number_integer_t(0); break;
                case value_t::number_float: number_float = number_float_t(0.0); break;
                case value_t::null:
                case value_t::discarded: break;
            }
        }
    };

    value_t m_type = value_t::null;
    json_value m_value = {};

    ///////////////////////////////////////////////////////////////////////////
    // construction
    ///////////////////////////////////////////////////////////////////////////

    basic_json() noexcept = default;

    basic_json(std::nullptr_t) noexcept {}

    basic_json(value_t t) : m_type(t), m_value(t) {}

    basic_json(boolean_t value) noexcept : m_type(value_t::boolean), m_value(value) {}

    basic_json(int value) noexcept
        : m_type(value_t::number_integer), m_value(static_cast<number_integer_t>(value))
    {}

    // An unsigned value beyond the integer range becomes the float that its
    // text would read as.
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> and not std::is_same_v<T, int>
                                   and not std::is_same_v<T, bool>, int> = 0>
    basic_json(T value) noexcept
    {
        if (detail::fits_in<number_integer_t>(value))
        {
            m_type = value_t::number_integer;
            m_value = json_value(static_cast<number_integer_t>(value));
        }
        else
        {
            m_type = value_t::number_float;
            m_value = json_value(static_cast<number_float_t>(value));
        }
    }

    // NaN and infinities have no JSON text: they give null.
    basic_json(number_float_t value) noexcept
        : m_type(value_t::number_float), m_value(value)
    {
        if (not std::isfinite(value))
        {
            m_type = value_t::null;
            m_value = json_value();
        }
    }

    template <typename T,
              std::enable_if_t<std::is_floating_point_v<T> and not std::is_same_v<T, number_float_t>, int> = 0>
    basic_json(T value) noexcept : basic_json(static_cast<number_float_t>(value))
    {}

    basic_json(const string_t& value) : m_type(value_t::string), m_value(value) {}

    basic_json(const char* value) : basic_json(string_t(value)) {}

    template <typename T,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<T, string_t>>,
                                   std::negation<std::is_same<std::decay_t<T>, const char*>>,
                                   std::negation<std::is_same<T, std::nullptr_t>>,
                                   std::negation<std::is_same<T, basic_json>>,
                                   std::is_constructible<string_t, const T&>>, int> = 0>
    basic_json(const T& value) : basic_json(string_t(value))
    {}

    basic_json(const object_t& value) : m_type(value_t::object), m_value(value) {}

    basic_json(const array_t& value) : m_type(value_t::array), m_value(value) {}

    // Any other container of key/value pairs gives an object; of equal keys,
    // the first in the container's order stays.
    template <typename map_t,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<map_t, object_t>>,
                                   detail::is_map_like<map_t>,
                                   std::is_constructible<string_t, typename map_t::key_type>,
                                   std::is_constructible<basic_json, typename map_t::mapped_type>>, int> = 0>
    basic_json(const map_t& container)
        : m_type(value_t::object), m_value()
    {
        m_value.object = create<object_t>(container.begin(), container.end());
    }

    // Any other range (sequence or set) gives an array in its iteration order.
    template <typename range_t,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<range_t, basic_json>>,
                                   std::negation<std::is_same<range_t, array_t>>,
                                   std::negation<std::is_same<range_t, string_t>>,
                                   std::negation<detail::is_map_like<range_t>>,
                                   detail::is_range<range_t>,
                                   std::is_constructible<basic_json, typename range_t::value_type>>, int> = 0>
    basic_json(const range_t& container)
        : m_type(value_t::array), m_value()
    {
        m_value.array = create<array_t>(container.begin(), container.end());
    }

    basic_json(std::initializer_list<basic_json> init, bool deduce = true,
               value_t forced_type = value_t::array)
    {
        bool is_object = std::all_of(init.begin(), init.end(), [](const basic_json& element) {
            return element.is_array() and element.m_value.array->size() == 2
                   and (*element.m_value.array)[0].is_string();
        });

        if (not deduce)
        {
            if (forced_type == value_t::array)
            {
                is_object = false;
            }
            else if (forced_type == value_t::object and not is_object)
            {
                detail::throw_error(detail::object_from_list);
            }
        }

        if (is_object)
        {
            // Built in a local value, so that a failure while members are
            // added frees the members added so far.
            basic_json object(value_t::object);
            for (const basic_json& element : init)
            {
                const array_t& pair = *element.m_value.array;
                // The list's elements are const: keys are copied, so the same
                // list can build more than one value.
                object.m_value.object->emplace(*pair[0].m_value.string, pair[1]);
            }
            swap_storage(object);
        }
        else
        {
            m_type = value_t::array;
            m_value.array = create<array_t>(init);
        }
    }

    static basic_json object(std::initializer_list<basic_json> init = {})
    {
        return basic_json(init, false, value_t::object);
    }

    static basic_json array(std::initializer_list<basic_json> init = {})
    {
        return basic_json(init, false, value_t::array);
    }

    basic_json(size_type count, const basic_json& value)
        : m_type(value_t::array), m_value()
    {
        m_value.array = create<array_t>(count, value);
    }

    template <typename iterator_t, std::enable_if_t<is_own_iterator_v<iterator_t>, int> = 0>
    basic_json(iterator_t first, iterator_t last)
    {
        if (first.m_object != last.m_object)
        {
            detail::throw_error(detail::iterators_not_compatible);
        }
        expect_range(first, last);

        m_type = first.m_object->m_type;
        switch (m_type)
        {
            case value_t::object:
                m_value.object = create<object_t>(first.m_it.object_iterator, last.m_it.object_iterator);
                break;
            case value_t::array:
                m_value.array = create<array_t>(first.m_it.array_iterator, last.m_it.array_iterator);
                break;
            case value_t::string:
                m_value = json_value(*first.m_object->m_value.string);
                break;
            case value_t::boolean:
            case value_t::number_integer:
            case value_t::number_float:
                m_value = first.m_object->m_value;
                break;
            case value_t::null:
            case value_t::discarded:
                detail::throw_range_kind_mismatch(first.m_object->type_word());
        }
    }

private:
    // Both ends must be positions of one value with first not after last:
    // the whole one-element range of a string, boolean or number, or a range
    // within the elements or members of an array or object.
    template <typename iterator_t>
    static void expect_range(const iterator_t& first, const iterator_t& last)
    {
        if (first.m_object == nullptr)
        {
            detail::throw_error(detail::iterators_out_of_range);
        }
        const basic_json& value = *first.m_object;
        bool in_range = true;
        switch (value.m_type)
        {
            case value_t::object:
            {
                const auto end = value.m_value.object->end();
                for (auto it = first.m_it.object_iterator; in_range and it != last.m_it.object_iterator; ++it)
                {
                    in_range = it != end;
                }
                break;
            }
            case value_t::array:
            {
                const auto from = first.m_it.array_iterator;
                const auto to = last.m_it.array_iterator;
                in_range = value.m_value.array->begin() <= from and from <= to and to <= value.m_value.array->end();
                break;
            }
            case value_t::string:
            case value_t::boolean:
            case value_t::number_integer:
            case value_t::number_float:
                in_range = first.m_it.primitive_iterator.is_begin() and last.m_it.primitive_iterator.is_end();
                break;
            case value_t::null:
            case value_t::discarded:
                break;
        }
        if (not in_range)
        {
            detail::throw_error(detail::iterators_out_of_range);
        }
    }

public:
    basic_json(const basic_json& other) : m_type(other.m_type), m_value()
    {
        switch (m_type)
        {
            case value_t::object: m_value = json_value(*other.m_value.object); break;
            case value_t::array: m_value = json_value(*other.m_value.array); break;
            case value_t::string: m_value = json_value(*other.m_value.string); break;
            case value_t::boolean:
            case value_t::number_integer:
            case value_t::number_float: m_value = other.m_value; break;
            case value_t::null:
            case value_t::discarded: break;
        }
    }

    basic_json(basic_json&& other) noexcept : m_type(other.m_type), m_value(other.m_value)
    {
        other.m_type = value_t::null;
        other.m_value = json_value();
    }

    basic_json& operator=(basic_json other) noexcept
    {
        swap_storage(other);
        return *this;
    }

    ~basic_json() noexcept
    {
        if (has_nested_containers())
        {
            destroy_nested_containers();
        }
        switch (m_type)
        {
            case value_t::object: destroy(m_value.object); m_value.object = nullptr; break;
            case value_t::array: destroy(m_value.array); m_value.array = nullptr; break;
            case value_t::string: destroy(m_value.string); m_value.string = nullptr; break;
            default: break;
        }
    }

private:
    void swap_storage(basic_json& other) noexcept
    {
        std::swap(m_type, other.m_type);
        std::swap(m_value, other.m_value);
    }

    bool is_nonempty_container() const noexcept { return is_structured() and not empty(); }

    template <typename function_t>
    void for_each_child(function_t function)
    {
        if (is_array())
        {
            std::for_each(m_value.array->begin(), m_value.array->end(), function);
        }
        else if (is_object())
        {
            std::for_each(m_value.object->begin(), m_value.object->end(),
                          [&function](auto& member) { function(member.second); });
        }
    }

    bool has_nested_containers() const noexcept
    {
        const auto nested = [](const basic_json& child) { return child.is_nonempty_container(); };
        switch (m_type)
        {
            case value_t::array: return std::any_of(m_value.array->begin(), m_value.array->end(), nested);
            case value_t::object:
                return std::any_of(m_value.object->begin(), m_value.object->end(),
                                   [&nested](const auto& member) { return nested(member.second); });
            default: return false;
        }
    }

    // Destroying containers inside containers would recurse once per level.
    // Instead, the non-empty containers among the children are moved onto a
    // work list, and each is taken from there, stripped of its own container
    // children the same way and destroyed, so no destructor meets a nested
    // container. If the work list cannot grow, the rest is destroyed by the
    // ordinary recursion.
    void destroy_nested_containers() noexcept
    {
        try
        {
            array_t pending;
            const auto move_out_containers = [&pending](basic_json& child) {
                if (child.is_nonempty_container())
                {
                    pending.push_back(std::move(child));
                }
            };
            for_each_child(move_out_containers);
            while (not pending.empty())
            {
                basic_json container(std::move(pending.back()));
                pending.pop_back();
                container.for_each_child(move_out_containers);
            }
        }
        catch (...)
        {
            // what is left is destroyed by the ordinary recursion
        }
    }

public:

    ///////////////////////////////////////////////////////////////////////////
    // inspection
    ///////////////////////////////////////////////////////////////////////////

    value_t type() const noexcept { return m_type; }

    operator value_t() const noexcept { return m_type; }

    bool is_null() const noexcept { return m_type == value_t::null; }
    bool is_boolean() const noexcept { return m_type == value_t::boolean; }
    bool is_number() const noexcept { return is_number_integer() or is_number_float(); }
    bool is_number_integer() const noexcept { return m_type == value_t::number_integer; }
    bool is_number_float() const noexcept { return m_type == value_t::number_float; }
    bool is_object() const noexcept { return m_type == value_t::object; }
    bool is_array() const noexcept { return m_type == value_t::array; }
    bool is_string() const noexcept { return m_type == value_t::string; }
    bool is_discarded() const noexcept { return m_type == value_t::discarded; }
    bool is_primitive() const noexcept { return is_null() or is_string() or is_boolean() or is_number(); }
    bool is_structured() const noexcept { return is_array() or is_object(); }

    string_t type_name() const
    {
        return type_word();
    }

private:
    // The kind's name in messages, whatever the string type.
    const char* type_word() const noexcept
    {
        switch (m_type)
        {
            case value_t::null: return "null";
            case value_t::object: return "object";
            case value_t::array: return "array";
            case value_t::string: return "string";
            case value_t::boolean: return "boolean";
            case value_t::discarded: return "discarded";
            default: return "number";
        }
    }

    // Kinds in the order values of different kinds sort: negative, zero or
    // positive as lhs sorts before, with or after rhs. The two number kinds
    // share a rank and are compared by value instead; a discarded value is
    // neither before nor after any kind.
    static int compare_kinds(value_t lhs, value_t rhs) noexcept
    {
        static_assert(static_cast<int>(value_t::null) == 0 and static_cast<int>(value_t::object) == 1
                          and static_cast<int>(value_t::array) == 2 and static_cast<int>(value_t::string) == 3
                          and static_cast<int>(value_t::boolean) == 4
                          and static_cast<int>(value_t::number_integer) == 5
                          and static_cast<int>(value_t::number_float) == 6,
                      "order is indexed by value_t");
        if (lhs == value_t::discarded or rhs == value_t::discarded)
        {
            return 0;
        }
        static constexpr std::uint8_t order[] = {0, 3, 4, 5, 1, 2, 2};
        return detail::three_way(order[static_cast<std::size_t>(lhs)], order[static_cast<std::size_t>(rhs)]);
    }

    // An integer and a float, in either order.
    static int compare_mixed_numbers(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        return lhs.is_number_integer()
                   ? detail::compare_exactly(lhs.m_value.number_integer, rhs.m_value.number_float)
                   : -detail::compare_exactly(rhs.m_value.number_integer, lhs.m_value.number_float);
    }

    // Lexicographical order of two sequences under compare_item; a proper
    // prefix sorts first.
    template <typename container_t, typename compare_item_t>
    static int compare_sequences(const container_t& lhs, const container_t& rhs, compare_item_t compare_item) noexcept
    {
        auto right = rhs.begin();
        for (const auto& item : lhs)
        {
            if (right == rhs.end())
            {
                return 1;
            }
            if (const int order = compare_item(item, *right++); order != 0)
            {
                return order;
            }
        }
        return right == rhs.end() ? 0 : -1;
    }

    static int compare_members(const typename object_t::value_type& lhs,
                               const typename object_t::value_type& rhs) noexcept
    {
        const int keys = lhs.first.compare(rhs.first);
        return keys != 0 ? keys : compare_values(lhs.second, rhs.second);
    }

    // The one ordering of values that every ordering operator uses: negative,
    // zero or positive as lhs sorts before, with or after rhs. Each pair of
    // elements is compared once, so the cost is linear in the size of the values.
    static int compare_values(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        if (lhs.m_type == rhs.m_type)
        {
            switch (lhs.m_type)
            {
                case value_t::object:
                    return compare_sequences(*lhs.m_value.object, *rhs.m_value.object, compare_members);
                case value_t::array: return compare_sequences(*lhs.m_value.array, *rhs.m_value.array, compare_values);
                case value_t::string: return lhs.m_value.string->compare(*rhs.m_value.string);
                case value_t::boolean: return detail::three_way(lhs.m_value.boolean, rhs.m_value.boolean);
                case value_t::number_integer:
                    return detail::three_way(lhs.m_value.number_integer, rhs.m_value.number_integer);
                case value_t::number_float:
                    return detail::three_way(lhs.m_value.number_float, rhs.m_value.number_float);
                case value_t::null:
                case value_t::discarded: return 0;
            }
        }
        if (lhs.is_number() and rhs.is_number())
        {
            return compare_mixed_numbers(lhs, rhs);
        }
        return compare_kinds(lhs.m_type, rhs.m_type);
    }

public:
    friend bool operator<(value_t lhs, value_t rhs) noexcept
    {
        return compare_kinds(lhs, rhs) < 0;
    }

    // Deep equality; an integer equals a float that is the same whole number.
    // A discarded value equals nothing, itself included.
    friend bool operator==(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        if (lhs.m_type == rhs.m_type)
        {
            switch (lhs.m_type)
            {
                case value_t::null: return true;
                case value_t::object: return *lhs.m_value.object == *rhs.m_value.object;
                case value_t::array: return *lhs.m_value.array == *rhs.m_value.array;
                case value_t::string: return *lhs.m_value.string == *rhs.m_value.string;
                case value_t::boolean: return lhs.m_value.boolean == rhs.m_value.boolean;
                case value_t::number_integer: return lhs.m_value.number_integer == rhs.m_value.number_integer;
                case value_t::number_float:
                    return detail::equal_or_nan(lhs.m_value.number_float, rhs.m_value.number_float);
                case value_t::discarded: return false;
            }
        }
        return lhs.is_number() and rhs.is_number() and compare_mixed_numbers(lhs, rhs) == 0;
    }

    friend bool operator!=(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        return not(lhs == rhs);
    }

    friend bool operator<(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        return compare_values(lhs, rhs) < 0;
    }

    friend bool operator<=(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        return compare_values(lhs, rhs) <= 0;
    }

    friend bool operator>(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        return compare_values(lhs, rhs) > 0;
    }

    friend bool operator>=(const basic_json& lhs, const basic_json& rhs) noexcept
    {
        return compare_values(lhs, rhs) >= 0;
    }

    ///////////////////////////////////////////////////////////////////////////
    // conversion
    ///////////////////////////////////////////////////////////////////////////

private:
    [[noreturn]] void type_mismatch(const char* expected) const
    {
        detail::throw_type_mismatch(expected, type_word());
    }

    void expect_kind(value_t kind, const char* expected) const
    {
        if (m_type != kind)
        {
            type_mismatch(expected);
        }
    }

    object_t get_impl(object_t*) const
    {
        expect_kind(value_t::object, "object");
        return *m_value.object;
    }

    template <typename map_t,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<map_t, object_t>>,
                                   detail::is_map_like<map_t>,
                                   std::is_constructible<typename map_t::key_type, const string_t&>,
                                   std::is_convertible<const basic_json&, typename map_t::mapped_type>>, int> = 0>
    map_t get_impl(map_t*) const
    {
        expect_kind(value_t::object, "object");
        return map_t(m_value.object->begin(), m_value.object->end());
    }

    array_t get_impl(array_t*) const
    {
        expect_kind(value_t::array, "array");
        return *m_value.array;
    }

    template <typename element_t,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<element_t, basic_json>>,
                                   std::is_convertible<const basic_json&, element_t>>, int> = 0>
    std::vector<element_t> get_impl(std::vector<element_t>*) const
    {
        expect_kind(value_t::array, "array");
        std::vector<element_t> result;
        result.reserve(m_value.array->size());
        std::transform(m_value.array->begin(), m_value.array->end(), std::inserter(result, result.end()),
                       [](const basic_json& element) { return element.template get<element_t>(); });
        return result;
    }

    // Ranges of values (lists, deques) are built from the array's elements.
    template <typename range_t,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<range_t, basic_json>>,
                                   std::negation<std::is_same<range_t, array_t>>,
                                   std::negation<detail::is_map_like<range_t>>,
                                   detail::is_range<range_t>,
                                   std::is_same<typename range_t::value_type, basic_json>>, int> = 0>
    range_t get_impl(range_t*) const
    {
        expect_kind(value_t::array, "array");
        return range_t(m_value.array->begin(), m_value.array->end());
    }

    // Other containers receive each element converted, inserted at the end.
    template <typename range_t,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_same<range_t, string_t>>,
                                   std::negation<detail::is_vector<range_t>>,
                                   std::negation<detail::is_map_like<range_t>>,
                                   detail::is_range<range_t>,
                                   std::negation<std::is_same<typename range_t::value_type, basic_json>>,
                                   std::is_convertible<const basic_json&, typename range_t::value_type>>, int> = 0>
    range_t get_impl(range_t*) const
    {
        using element_t = typename range_t::value_type;
        expect_kind(value_t::array, "array");
        range_t result;
        std::transform(m_value.array->begin(), m_value.array->end(), std::inserter(result, result.end()),
                       [](const basic_json& element) { return element.template get<element_t>(); });
        return result;
    }

    template <typename T, std::enable_if_t<std::is_same_v<T, string_t>, int> = 0>
    T get_impl(T*) const
    {
        expect_kind(value_t::string, "string");
        return *m_value.string;
    }

    boolean_t get_impl(boolean_t*) const
    {
        expect_kind(value_t::boolean, "boolean");
        return m_value.boolean;
    }

    template <typename number_t,
              std::enable_if_t<std::is_arithmetic_v<number_t> and not std::is_same_v<number_t, boolean_t>, int> = 0>
    number_t get_impl(number_t*) const
    {
        switch (m_type)
        {
            case value_t::number_integer: return integer_to<number_t>(m_value.number_integer);
            case value_t::number_float: return float_to<number_t>(m_value.number_float);
            default: type_mismatch("number");
        }
    }

    // An integer converts to another integer type only when it fits.
    template <typename number_t>
    static number_t integer_to(number_integer_t value)
    {
        if constexpr (std::is_integral_v<number_t>)
        {
            if (not detail::fits_in<number_t>(value))
            {
                detail::throw_error(detail::number_out_of_integer_range);
            }
        }
        return static_cast<number_t>(value);
    }

    // A float converts to an integer type only when its truncation fits.
    template <typename number_t>
    static number_t float_to(number_float_t value)
    {
        if constexpr (std::is_integral_v<number_t>)
        {
            const long double below = static_cast<long double>(std::numeric_limits<number_t>::min()) - 1;
            const long double above = static_cast<long double>(std::numeric_limits<number_t>::max()) + 1;
            const auto wide = static_cast<long double>(value);
            if (not(wide > below and wide < above))
            {
                detail::throw_error(detail::number_out_of_integer_range);
            }
        }
        return static_cast<number_t>(value);
    }

    // The object's type names T so that the expression stays dependent until
    // use: some compilers check it while the class is still incomplete.
    template <typename T>
    using get_result_t = decltype(std::declval<const std::conditional_t<true, basic_json, T>&>().get_impl(
        static_cast<T*>(nullptr)));

    template <typename T, typename = void>
    struct is_gettable : std::false_type {};

    template <typename T>
    struct is_gettable<T, std::void_t<get_result_t<T>>> : std::true_type {};

public:
    template <typename T, std::enable_if_t<is_gettable<T>::value, int> = 0>
    T get() const
    {
        return get_impl(static_cast<T*>(nullptr));
    }

    // Binding a const reference deduces a const T. Checking the unqualified
    // type picks the exact get_impl overload; the generic container ones would
    // ask whether a value converts to a value, which C++20's std::pair asks
    // while this very check runs.
    template <typename T,
              std::enable_if_t<std::conjunction_v<
                                   std::negation<std::is_pointer<T>>,
                                   std::negation<std::is_same<T, value_t>>,
                                   is_gettable<std::remove_cv_t<T>>>, int> = 0>
    operator T() const
    {
        return get<std::remove_cv_t<T>>();
    }

#if defined(__cpp_impl_three_way_comparison)
    // Standard containers order their elements through <=> where it exists;
    // through the conversion to value_t, the built-in <=> of the kinds would
    // answer it and order values by kind alone. Refusing <=> makes them use <.
    friend void operator<=>(const basic_json&, const basic_json&) = delete;
#endif

    ///////////////////////////////////////////////////////////////////////////
    // typed pointer access
    ///////////////////////////////////////////////////////////////////////////

private:
    object_t* get_impl_ptr(object_t*) noexcept { return is_object() ? m_value.object : nullptr; }
    const object_t* get_impl_ptr(const object_t*) const noexcept { return is_object() ? m_value.object : nullptr; }
    array_t* get_impl_ptr(array_t*) noexcept { return is_array() ? m_value.array : nullptr; }
    const array_t* get_impl_ptr(const array_t*) const noexcept { return is_array() ? m_value.array : nullptr; }
    string_t* get_impl_ptr(string_t*) noexcept { return is_string() ? m_value.string : nullptr; }
    const string_t* get_impl_ptr(const string_t*) const noexcept { return is_string() ? m_value.string : nullptr; }
    boolean_t* get_impl_ptr(boolean_t*) noexcept { return is_boolean() ? &m_value.boolean : nullptr; }
    const boolean_t* get_impl_ptr(const boolean_t*) const noexcept { return is_boolean() ? &m_value.boolean : nullptr; }
    number_integer_t* get_impl_ptr(number_integer_t*) noexcept
    {
        return is_number_integer() ? &m_value.number_integer : nullptr;
    }
    const number_integer_t* get_impl_ptr(const number_integer_t*) const noexcept
    {
        return is_number_integer() ? &m_value.number_integer : nullptr;
    }
    number_float_t* get_impl_ptr(number_float_t*) noexcept
    {
        return is_number_float() ? &m_value.number_float : nullptr;
    }
    const number_float_t* get_impl_ptr(const number_float_t*) const noexcept
    {
        return is_number_float() ? &m_value.number_float : nullptr;
    }

public:
    template <typename pointer_t, std::enable_if_t<std::is_pointer_v<pointer_t>, int> = 0>
    pointer_t get_ptr() noexcept
    {
        using pointee_t = std::remove_pointer_t<std::remove_cv_t<pointer_t>>;
        if constexpr (std::is_const_v<pointee_t>)
        {
            return std::as_const(*this).get_impl_ptr(static_cast<pointee_t*>(nullptr));
        }
        else
        {
            return get_impl_ptr(static_cast<pointee_t*>(nullptr));
        }
    }

    template <typename pointer_t,
              std::enable_if_t<std::is_pointer_v<pointer_t>
                                   and std::is_const_v<std::remove_pointer_t<std::remove_cv_t<pointer_t>>>, int> = 0>
    pointer_t get_ptr() const noexcept
    {
        return get_impl_ptr(static_cast<std::remove_pointer_t<std::remove_cv_t<pointer_t>>*>(nullptr));
    }

    ///////////////////////////////////////////////////////////////////////////
    // container interface: element access
    ///////////////////////////////////////////////////////////////////////////

private:
    [[noreturn]] void cannot_use(const char* operation) const
    {
        detail::throw_kind_mismatch(operation, type_word());
    }

    void become_if_null(value_t kind)
    {
        if (is_null())
        {
            m_value = json_value(kind);
            m_type = kind;
        }
    }

public:
    reference at(size_type idx)
    {
        if (not is_array())
        {
            cannot_use("at()");
        }
        return m_value.array->at(idx);
    }

    const_reference at(size_type idx) const
    {
        if (not is_array())
        {
            cannot_use("at()");
        }
        return m_value.array->at(idx);
    }

    reference at(const typename object_t::key_type& key)
    {
        if (not is_object())
        {
            cannot_use("at()");
        }
        return m_value.object->at(key);
    }

    const_reference at(const typename object_t::key_type& key) const
    {
        if (not is_object())
        {
            cannot_use("at()");
        }
        return m_value.object->at(key);
    }

    // Grows the array up to the index; an index that no array can hold is
    // refused before a null value becomes an array.
    reference operator[](size_type idx)
    {
        if (not(is_null() or is_array()))
        {
            cannot_use("operator[]");
        }
        if (idx >= array_t().max_size())
        {
            detail::throw_error(detail::index_out_of_range);
        }
        become_if_null(value_t::array);
        if (idx >= m_value.array->size())
        {
            m_value.array->resize(idx + 1);
        }
        return (*m_value.array)[idx];
    }

    const_reference operator[](size_type idx) const
    {
        if (not is_array())
        {
            cannot_use("operator[]");
        }
        if (idx >= m_value.array->size())
        {
            detail::throw_error(detail::index_out_of_range);
        }
        return (*m_value.array)[idx];
    }

    reference operator[](const typename object_t::key_type& key)
    {
        become_if_null(value_t::object);
        if (not is_object())
        {
            cannot_use("operator[]");
        }
        return (*m_value.object)[key];
    }

    // A const value is never changed: an absent key reads as null.
    const_reference operator[](const typename object_t::key_type& key) const
    {
        if (not is_object())
        {
            cannot_use("operator[]");
        }
        const auto member = m_value.object->find(key);
        return member == m_value.object->end() ? null_value() : member->second;
    }

    template <typename char_t, std::size_t n>
    reference operator[](const char_t (&key)[n])
    {
        become_if_null(value_t::object);
        if (not is_object())
        {
            cannot_use("operator[]");
        }
        return (*m_value.object)[string_t(key)];
    }

    template <typename char_t, std::size_t n>
    const_reference operator[](const char_t (&key)[n]) const
    {
        return operator[](string_t(key));
    }

private:
    static const_reference null_value() noexcept
    {
        static const basic_json null;
        return null;
    }

    void expect_element() const
    {
        if ((is_array() or is_object()) and empty())
        {
            detail::throw_error(detail::no_value_at_iterator);
        }
    }

public:
    reference front()
    {
        expect_element();
        return *begin();
    }

    const_reference front() const
    {
        expect_element();
        return *cbegin();
    }

    reference back()
    {
        expect_element();
        return *std::prev(end());
    }

    const_reference back() const
    {
        expect_element();
        return *std::prev(cend());
    }

    iterator find(const typename object_t::key_type& key)
    {
        auto result = end();
        if (is_object())
        {
            result.m_it.object_iterator = m_value.object->find(key);
        }
        return result;
    }

    const_iterator find(const typename object_t::key_type& key) const
    {
        auto result = cend();
        if (is_object())
        {
            result.m_it.object_iterator = m_value.object->find(key);
        }
        return result;
    }

    size_type count(const typename object_t::key_type& key) const
    {
        return is_object() ? m_value.object->count(key) : 0;
    }

    ///////////////////////////////////////////////////////////////////////////
    // container interface: modifiers
    ///////////////////////////////////////////////////////////////////////////

private:
    // A string, boolean or number erased as a whole becomes null; the
    // destructor of the old value frees a string's storage.
    void erase_scalar() noexcept
    {
        *this = basic_json();
    }

public:
    void erase(size_type idx)
    {
        if (not is_array())
        {
            cannot_use("erase()");
        }
        if (idx >= size())
        {
            detail::throw_error(detail::index_out_of_range);
        }
        m_value.array->erase(m_value.array->begin() + static_cast<difference_type>(idx));
    }

    template <typename iterator_t, std::enable_if_t<is_own_iterator_v<iterator_t>, int> = 0>
    iterator_t erase(iterator_t pos)
    {
        if (pos.m_object != this)
        {
            detail::throw_error(detail::iterator_not_of_value);
        }
        iterator_t result = end();
        switch (m_type)
        {
            case value_t::object:
                if (pos.m_it.object_iterator == m_value.object->end())
                {
                    detail::throw_error(detail::iterator_out_of_range);
                }
                result.m_it.object_iterator = m_value.object->erase(pos.m_it.object_iterator);
                break;
            case value_t::array:
                if (pos.m_it.array_iterator < m_value.array->begin() or pos.m_it.array_iterator >= m_value.array->end())
                {
                    detail::throw_error(detail::iterator_out_of_range);
                }
                result.m_it.array_iterator = m_value.array->erase(pos.m_it.array_iterator);
                break;
            case value_t::string:
            case value_t::boolean:
            case value_t::number_integer:
            case value_t::number_float:
                if (not pos.m_it.primitive_iterator.is_begin())
                {
                    detail::throw_error(detail::iterator_out_of_range);
                }
                erase_scalar();
                break;
            case value_t::null:
            case value_t::discarded:
                cannot_use("erase()");
        }
        return result;
    }

    template <typename iterator_t, std::enable_if_t<is_own_iterator_v<iterator_t>, int> = 0>
    iterator_t erase(iterator_t first, iterator_t last)
    {
        if (first.m_object != this or last.m_object != this)
        {
            detail::throw_error(detail::iterators_not_of_value);
        }
        expect_range(first, last);
        iterator_t result = end();
        switch (m_type)
        {
            case value_t::object:
                result.m_it.object_iterator = m_value.object->erase(first.m_it.object_iterator,
                                                                    last.m_it.object_iterator);
                break;
            case value_t::array:
                result.m_it.array_iterator = m_value.array->erase(first.m_it.array_iterator,
                                                                  last.m_it.array_iterator);
                break;
            case value_t::string:
            case value_t::boolean:
            case value_t::number_integer:
            case value_t::number_float:
                erase_scalar();
                break;
            case value_t::null:
            case value_t::discarded:
                cannot_use("erase");
        }
        return result;
    }

    size_type erase(const typename object_t::key_type& key)
    {
        if (not is_object())
        {
            cannot_use("erase()");
        }
        return m_value.object->erase(key);
    }

    void clear() noexcept
    {
        switch (m_type)
        {
            case value_t::object: m_value.object->clear(); break;
            case value_t::array: m_value.array->clear(); break;
            case value_t::string: m_value.string->clear(); break;
            case value_t::boolean: m_value.boolean = boolean_t(false); break;
            case value_t::number_integer: m_value.number_integer = number_integer_t(0); break;
            case value_t::number_float: m_value.number_float = number_float_t(0.0); break;
            case value_t::null:
            case value_t::discarded: break;
        }
    }

    // The move leaves the argument null. The argument may be an element of
    // this array, which the vector's growth handles.
    void push_back(basic_json&& value)
    {
        if (not(is_null() or is_array()))
        {
            cannot_use("push_back()");
        }
        if (&value == this)
        {
            detail::throw_error(detail::push_back_into_itself);
        }
        become_if_null(value_t::array);
        m_value.array->push_back(std::move(value));
    }

    void push_back(const basic_json& value)
    {
        if (not(is_null() or is_array()))
        {
            cannot_use("push_back()");
        }
        become_if_null(value_t::array);
        m_value.array->push_back(value);
    }

    void push_back(const typename object_t::value_type& member)
    {
        if (not(is_null() or is_object()))
        {
            cannot_use("push_back()");
        }
        become_if_null(value_t::object);
        m_value.object->insert(member);
    }

    reference operator+=(basic_json&& value)
    {
        push_back(std::move(value));
        return *this;
    }

    reference operator+=(const basic_json& value)
    {
        push_back(value);
        return *this;
    }

    // Returns the member stored under the key, not the object.
    reference operator+=(const typename object_t::value_type& member)
    {
        push_back(member);
        return operator[](member.first);
    }

    // Exchanges kind and storage. Swapping a value with one of its own
    // elements is not detected: the caller must not do it.
    void swap(reference other) noexcept
    {
        swap_storage(other);
    }

    friend void swap(reference lhs, reference rhs) noexcept
    {
        lhs.swap(rhs);
    }

    void swap(array_t& other)
    {
        if (not is_array())
        {
            cannot_use("swap()");
        }
        std::swap(*m_value.array, other);
    }

    void swap(object_t& other)
    {
        if (not is_object())
        {
            cannot_use("swap()");
        }
        std::swap(*m_value.object, other);
    }

    void swap(string_t& other)
    {
        if (not is_string())
        {
            cannot_use("swap()");
        }
        std::swap(*m_value.string, other);
    }

    ///////////////////////////////////////////////////////////////////////////
    // container interface: capacity
    ///////////////////////////////////////////////////////////////////////////

    size_type size() const noexcept
    {
        switch (m_type)
        {
            case value_t::null: return 0;
            case value_t::object: return m_value.object->size();
            case value_t::array: return m_value.array->size();
            default: return 1;
        }
    }

    bool empty() const noexcept
    {
        switch (m_type)
        {
            case value_t::null: return true;
            case value_t::object: return m_value.object->empty();
            case value_t::array: return m_value.array->empty();
            default: return false;
        }
    }

    size_type max_size() const noexcept
    {
        switch (m_type)
        {
            case value_t::object: return m_value.object->max_size();
            case value_t::array: return m_value.array->max_size();
            default: return size();
        }
    }

    ///////////////////////////////////////////////////////////////////////////
    // iterators
    ///////////////////////////////////////////////////////////////////////////

    // The position in the one-element range of a scalar: 0 is the value
    // itself, 1 is one past it. Positions are bounded only by the range of
    // difference_type: a step beyond it is refused rather than wrapped.
    class primitive_iterator_t
    {
        using limits = std::numeric_limits<difference_type>;

    public:
        difference_type m_position = limits::min();

        void set_begin() noexcept { m_position = 0; }
        void set_end() noexcept { m_position = 1; }
        bool is_begin() const noexcept { return m_position == 0; }
        bool is_end() const noexcept { return m_position == 1; }

        // Reading goes through a const reference, not a copy: a non-const
        // position then converts through the modifiable reference without a
        // conversion warning about the choice between the two.
        operator const difference_type&() const noexcept { return m_position; }
        operator difference_type&() noexcept { return m_position; }

        void advance(difference_type n)
        {
            if (n > 0 ? m_position > limits::max() - n : m_position < limits::min() - n)
            {
                detail::throw_error(detail::iterator_out_of_range);
            }
            m_position += n;
        }

        void retreat(difference_type n)
        {
            if (n < 0 ? m_position > limits::max() + n : m_position < limits::min() + n)
            {
                detail::throw_error(detail::iterator_out_of_range);
            }
            m_position -= n;
        }

        difference_type distance_from(const primitive_iterator_t& other) const
        {
            primitive_iterator_t difference = *this;
            difference.retreat(other.m_position);
            return difference.m_position;
        }

        // Whether the position n places away is the begin position.
        bool is_begin_after(difference_type n) const noexcept
        {
            return n != limits::min() and m_position == -n;
        }
    };

    // Which member is live follows from the kind of the value iterated.
    union internal_iterator
    {
        typename object_t::iterator object_iterator;
        typename array_t::iterator array_iterator;
        primitive_iterator_t primitive_iterator;

        internal_iterator() noexcept {}
    };

    template <bool is_const>
    class iter_impl
    {
        friend class basic_json;

    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = basic_json;
        using difference_type = typename basic_json::difference_type;
        using pointer = std::conditional_t<is_const, const basic_json*, basic_json*>;
        using reference = std::conditional_t<is_const, const basic_json&, basic_json&>;

        pointer m_object = nullptr;
        internal_iterator m_it;

        iter_impl() noexcept = default;

        explicit iter_impl(pointer object) noexcept : m_object(object)
        {
            switch (m_object->m_type)
            {
                case value_t::object: new (&m_it.object_iterator) typename object_t::iterator(); break;
                case value_t::array: new (&m_it.array_iterator) typename array_t::iterator(); break;
                default: m_it.primitive_iterator = primitive_iterator_t(); break;
            }
        }

        template <bool enable = is_const, std::enable_if_t<enable, int> = 0>
        iter_impl(const iter_impl<false>& other) noexcept : m_object(other.m_object), m_it(other.m_it)
        {}

        iter_impl(const iter_impl& other) noexcept = default;

        iter_impl& operator=(iter_impl other) noexcept
        {
            std::swap(m_object, other.m_object);
            std::swap(m_it, other.m_it);
            return *this;
        }

        ~iter_impl() noexcept = default;

        void set_begin() noexcept
        {
            switch (m_object->m_type)
            {
                case value_t::object: m_it.object_iterator = m_object->m_value.object->begin(); break;
                case value_t::array: m_it.array_iterator = m_object->m_value.array->begin(); break;
                case value_t::null: m_it.primitive_iterator.set_end(); break;
                default: m_it.primitive_iterator.set_begin(); break;
            }
        }

        void set_end() noexcept
        {
            switch (m_object->m_type)
            {
                case value_t::object: m_it.object_iterator = m_object->m_value.object->end(); break;
                case value_t::array: m_it.array_iterator = m_object->m_value.array->end(); break;
                default: m_it.primitive_iterator.set_end(); break;
            }
        }

        reference operator*() const
        {
            if (m_object == nullptr)
            {
                detail::throw_error(detail::no_value_at_iterator);
            }
            switch (m_object->m_type)
            {
                case value_t::null: detail::throw_error(detail::no_value_at_iterator);
                case value_t::array: return *m_it.array_iterator;
                case value_t::object: return m_it.object_iterator->second;
                default:
                    if (m_it.primitive_iterator.is_begin())
                    {
                        return *m_object;
                    }
                    detail::throw_error(detail::no_value_at_iterator);
            }
        }

        pointer operator->() const { return &operator*(); }

        reference value() const { return operator*(); }

        string_t key() const
        {
            if (m_object == nullptr or not m_object->is_object())
            {
                detail::throw_error(detail::key_of_non_object_iterator);
            }
            return m_it.object_iterator->first;
        }

        iter_impl& operator++()
        {
            expect_bound();
            switch (m_object->m_type)
            {
                case value_t::object: ++m_it.object_iterator; break;
                case value_t::array: ++m_it.array_iterator; break;
                default: m_it.primitive_iterator.advance(1); break;
            }
            return *this;
        }

        iter_impl operator++(int)
        {
            iter_impl result = *this;
            ++*this;
            return result;
        }

        iter_impl& operator--()
        {
            expect_bound();
            switch (m_object->m_type)
            {
                case value_t::object: --m_it.object_iterator; break;
                case value_t::array: --m_it.array_iterator; break;
                default: m_it.primitive_iterator.retreat(1); break;
            }
            return *this;
        }

        iter_impl operator--(int)
        {
            iter_impl result = *this;
            --*this;
            return result;
        }

        // Unbound iterators are all equal; they have no position to compare.
        friend bool operator==(const iter_impl& lhs, const iter_impl& rhs)
        {
            lhs.expect_same_container(rhs);
            if (lhs.m_object == nullptr)
            {
                return true;
            }
            switch (lhs.m_object->m_type)
            {
                case value_t::object: return lhs.m_it.object_iterator == rhs.m_it.object_iterator;
                case value_t::array: return lhs.m_it.array_iterator == rhs.m_it.array_iterator;
                default: return lhs.m_it.primitive_iterator.m_position == rhs.m_it.primitive_iterator.m_position;
            }
        }

        friend bool operator!=(const iter_impl& lhs, const iter_impl& rhs) { return not(lhs == rhs); }

        friend bool operator<(const iter_impl& lhs, const iter_impl& rhs)
        {
            lhs.expect_same_container(rhs);
            lhs.expect_bound();
            switch (lhs.m_object->m_type)
            {
                case value_t::object: detail::throw_object_iterator_mismatch("operator<");
                case value_t::array: return lhs.m_it.array_iterator < rhs.m_it.array_iterator;
                default: return lhs.m_it.primitive_iterator.m_position < rhs.m_it.primitive_iterator.m_position;
            }
        }

        friend bool operator<=(const iter_impl& lhs, const iter_impl& rhs) { return not(rhs < lhs); }
        friend bool operator>(const iter_impl& lhs, const iter_impl& rhs) { return not(lhs <= rhs); }
        friend bool operator>=(const iter_impl& lhs, const iter_impl& rhs) { return not(lhs < rhs); }

        iter_impl& operator+=(difference_type n)
        {
            expect_movable();
            if (m_object->is_array())
            {
                m_it.array_iterator += n;
            }
            else
            {
                m_it.primitive_iterator.advance(n);
            }
            return *this;
        }

        // Not += with -n: the smallest n has no negation.
        iter_impl& operator-=(difference_type n)
        {
            expect_movable();
            if (m_object->is_array())
            {
                m_it.array_iterator -= n;
            }
            else
            {
                m_it.primitive_iterator.retreat(n);
            }
            return *this;
        }

        iter_impl operator+(difference_type n) const
        {
            iter_impl result = *this;
            result += n;
            return result;
        }

        iter_impl operator-(difference_type n) const
        {
            iter_impl result = *this;
            result -= n;
            return result;
        }

        difference_type operator-(const iter_impl& other) const
        {
            expect_same_container(other);
            expect_bound();
            switch (m_object->m_type)
            {
                case value_t::object: detail::throw_object_iterator_mismatch("operator-");
                case value_t::array: return m_it.array_iterator - other.m_it.array_iterator;
                default: return m_it.primitive_iterator.distance_from(other.m_it.primitive_iterator);
            }
        }

        reference operator[](difference_type n) const
        {
            if (m_object == nullptr)
            {
                detail::throw_error(detail::no_value_at_iterator);
            }
            switch (m_object->m_type)
            {
                case value_t::null: detail::throw_error(detail::no_value_at_iterator);
                case value_t::object: detail::throw_object_iterator_mismatch("operator[]");
                case value_t::array: return m_it.array_iterator[n];
                default:
                    if (m_it.primitive_iterator.is_begin_after(n))
                    {
                        return *m_object;
                    }
                    detail::throw_error(detail::no_value_at_iterator);
            }
        }

    private:
        // An unbound iterator has no position to move, order or measure.
        void expect_bound() const
        {
            if (m_object == nullptr)
            {
                detail::throw_error(detail::iterator_out_of_range);
            }
        }

        void expect_movable() const
        {
            expect_bound();
            if (m_object->is_object())
            {
                detail::throw_object_iterator_mismatch("operator+=");
            }
        }

        void expect_same_container(const iter_impl& other) const
        {
            if (m_object != other.m_object)
            {
                detail::throw_error(detail::iterators_of_different_values);
            }
        }
    };

    // A reverse adaptor that keeps the library's own operations: key() and
    // value(), and a difference with the sign of the bases' difference.
    template <typename base_iterator>
    class reverse_iter_impl : public std::reverse_iterator<base_iterator>
    {
        using base_type = std::reverse_iterator<base_iterator>;

    public:
        using difference_type = typename base_iterator::difference_type;
        using reference = typename base_iterator::reference;

        reverse_iter_impl(const base_iterator& it) noexcept : base_type(it) {}
        reverse_iter_impl(const base_type& it) noexcept : base_type(it) {}
        reverse_iter_impl(const reverse_iter_impl& other) noexcept = default;
        reverse_iter_impl(reverse_iter_impl&& other) noexcept = default;
        reverse_iter_impl& operator=(const reverse_iter_impl& other) noexcept = default;
        reverse_iter_impl& operator=(reverse_iter_impl&& other) noexcept = default;

        reverse_iter_impl& operator++()
        {
            base_type::operator++();
            return *this;
        }

        reverse_iter_impl operator++(int)
        {
            return base_type::operator++(0);
        }

        reverse_iter_impl& operator--()
        {
            base_type::operator--();
            return *this;
        }

        reverse_iter_impl operator--(int)
        {
            return base_type::operator--(0);
        }

        reverse_iter_impl& operator+=(difference_type n)
        {
            base_type::operator+=(n);
            return *this;
        }

        reverse_iter_impl operator+(difference_type n) const
        {
            auto result = *this;
            result += n;
            return result;
        }

        reverse_iter_impl operator-(difference_type n) const
        {
            return base_type::operator-(n);
        }

        difference_type operator-(const reverse_iter_impl& other) const
        {
            return this->base() - other.base();
        }

        reference operator[](difference_type n) const
        {
            return *(*this + n);
        }

        string_t key() const
        {
            return std::prev(this->base()).key();
        }

        reference value() const
        {
            return *std::prev(this->base());
        }
    };

    iterator begin() noexcept
    {
        iterator result(this);
        result.set_begin();
        return result;
    }

    iterator end() noexcept
    {
        iterator result(this);
        result.set_end();
        return result;
    }

    const_iterator begin() const noexcept { return cbegin(); }
    const_iterator end() const noexcept { return cend(); }

    const_iterator cbegin() const noexcept
    {
        const_iterator result(this);
        result.set_begin();
        return result;
    }

    const_iterator cend() const noexcept
    {
        const_iterator result(this);
        result.set_end();
        return result;
    }

    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return crbegin(); }
    const_reverse_iterator rend() const noexcept { return crend(); }
    const_reverse_iterator crbegin() const noexcept { return const_reverse_iterator(cend()); }
    const_reverse_iterator crend() const noexcept { return const_reverse_iterator(cbegin()); }

    ///////////////////////////////////////////////////////////////////////////
    // lexer
    ///////////////////////////////////////////////////////////////////////////

    // Splits JSON text into tokens. The text in hand always ends with a NUL
    // byte (the string's terminator), which stops every token rule; reaching
    // the terminator of a stream's text fetches the next piece first. A lexer
    // keeps its own text, so the argument need not outlive it.
    class lexer
    {
    public:
        enum class token_type
        {
            uninitialized,
            literal_true,
            literal_false,
            literal_null,
            value_string,
            value_number,
            begin_array,
            begin_object,
            end_array,
            end_object,
            name_separator,
            value_separator,
            parse_error,
            end_of_input
        };

        using lexer_char_t = unsigned char;

        explicit lexer(const string_t& text) : lexer(string_t(text)) {}

        explicit lexer(string_t&& text) noexcept : m_buffer(std::move(text))
        {
            set_text(m_buffer.c_str(), m_buffer.size());
        }

        explicit lexer(const char* text) : lexer(string_t(text)) {}

        // The stream is read in pieces as the scan reaches the end of the
        // text in hand.
        explicit lexer(std::istream* stream) noexcept : m_stream(stream)
        {
            set_text("", 0);
        }

        lexer(const lexer&) = delete;
        lexer& operator=(const lexer&) = delete;

        static std::string token_type_name(token_type t)
        {
            switch (t)
            {
                case token_type::uninitialized: return "<uninitialized>";
                case token_type::literal_true: return "true literal";
                case token_type::literal_false: return "false literal";
                case token_type::literal_null: return "null literal";
                case token_type::value_string: return "string literal";
                case token_type::value_number: return "number literal";
                case token_type::begin_array: return "[";
                case token_type::begin_object: return "{";
                case token_type::end_array: return "]";
                case token_type::end_object: return "}";
                case token_type::name_separator: return ":";
                case token_type::value_separator: return ",";
                case token_type::end_of_input: return "<end of input>";
                default: return "<parse error>";
            }
        }

        static string_t to_unicode(std::size_t code_point, std::size_t low_surrogate = 0)
        {
            char bytes[4];
            return string_t(bytes, detail::encode_utf8(bytes, code_point, low_surrogate));
        }

        token_type scan()
        {
            for (;;)
            {
                m_marker = nullptr;
                m_start = m_cursor;
                switch (*m_cursor)
                {
                    case ' ':
                    case '\t':
                    case '\n':
                    case '\r':
                        skip_whitespace();
                        continue;
                    case 0x00:
                        if (m_cursor == m_limit and fill())
                        {
                            continue;
                        }
                        ++m_cursor;
                        return token_type::end_of_input;
                    case '[': ++m_cursor; return token_type::begin_array;
                    case ']': ++m_cursor; return token_type::end_array;
                    case '{': ++m_cursor; return token_type::begin_object;
                    case '}': ++m_cursor; return token_type::end_object;
                    case ':': ++m_cursor; return token_type::name_separator;
                    case ',': ++m_cursor; return token_type::value_separator;
                    case 't': return scan_literal("true", token_type::literal_true);
                    case 'f': return scan_literal("false", token_type::literal_false);
                    case 'n': return scan_literal("null", token_type::literal_null);
                    case '"': return scan_string();
                    case '-':
                    case '0':
                    case '1':
                    case '2':
                    case '3':
                    case '4':
                    case '5':
                    case '6':
                    case '7':
                    case '8':
                    case '9': return scan_number();
                    default: ++m_cursor; return token_type::parse_error;
                }
            }
        }

        string_t get_token() const
        {
            return string_t(reinterpret_cast<const char*>(m_start), reinterpret_cast<const char*>(m_cursor));
        }

        // The contents of the current string token, unescaped.
        string_t get_string() const
        {
            const char* p = reinterpret_cast<const char*>(m_start) + 1;
            const char* const last = reinterpret_cast<const char*>(m_cursor) - 1;
            if (not m_string_escaped)
            {
                return string_t(p, static_cast<std::size_t>(last - p));
            }
            string_t result;
            result.reserve(static_cast<std::size_t>(last - p));
            detail::append_unescaped(result, p, last);
            return result;
        }

        // The value of the current number token, or NaN when C's reading of
        // numbers would take more of the text than the token; independent of
        // the locale. A token beyond the range is infinite, or zero.
        long double get_number() const
        {
            const auto first = reinterpret_cast<const char*>(m_start);
            const auto last = reinterpret_cast<const char*>(m_cursor);
            if (detail::number_continues(first, last))
            {
                return std::numeric_limits<long double>::quiet_NaN();
            }
            long double value = 0;
            const auto result = std::from_chars(first, last, value);
            if (result.ec == std::errc::result_out_of_range)
            {
                const long double magnitude =
                    detail::overflows(first, last) ? std::numeric_limits<long double>::infinity() : 0.0L;
                return *first == '-' ? -magnitude : magnitude;
            }
            return value;
        }

        std::istream* m_stream = nullptr;
        // the text given to the lexer; empty while it reads a stream or
        // scans a borrowed text
        string_t m_buffer;
        const lexer_char_t* m_content = nullptr;
        const lexer_char_t* m_start = nullptr;
        const lexer_char_t* m_marker = nullptr;
        const lexer_char_t* m_cursor = nullptr;
        const lexer_char_t* m_limit = nullptr;

    private:
        friend parser;

        lexer(borrowed_text_t, const string_t& text) noexcept
        {
            set_text(text.c_str(), text.size());
        }

        enum : std::uint8_t
        {
            whitespace = 0x20,
            digit = 0x80
        };

        static constexpr std::array<std::uint8_t, 256> make_byte_classes() noexcept
        {
            std::array<std::uint8_t, 256> table{};
            for (const char c : std::string_view("\t\n\r "))
            {
                table[static_cast<unsigned char>(c)] |= whitespace;
            }
            for (unsigned char c = '0'; c <= '9'; ++c)
            {
                table[c] |= digit;
            }
            return table;
        }

        static std::uint8_t byte_class(lexer_char_t c) noexcept
        {
            static constexpr std::array<std::uint8_t, 256> classes = make_byte_classes();
            return classes[c];
        }

        // Starts the scan at `text`, whose `length` bytes are followed by a NUL.
        void set_text(const char* text, std::size_t length) noexcept
        {
            m_content = reinterpret_cast<const lexer_char_t*>(text);
            m_start = m_content;
            m_cursor = m_content;
            m_limit = m_content + length;
        }

        // The byte at the cursor, after fetching the next piece when the text
        // in hand is used up.
        lexer_char_t current()
        {
            if (m_cursor == m_limit)
            {
                fill();
            }
            return *m_cursor;
        }

        // Moves the current token to the front of the buffer and reads as
        // much of the stream as fits after it; the buffer is reused, and
        // doubles when a long token leaves less than a piece of room, so
        // that each refill reads at least as much as it moves. Returns
        // whether the stream was read. A stream that fails ends the scan
        // with an exception: its own when its exception mask asks for one.
        bool fill()
        {
            if (m_stream == nullptr or m_stream->fail())
            {
                return false;
            }
            const auto kept = static_cast<std::size_t>(m_limit - m_start);
            const auto marker = m_marker == nullptr ? -1 : m_marker - m_start;
            const auto cursor = m_cursor - m_start;
            const auto token = reinterpret_cast<const char*>(m_start);
            if (m_pieces_size < kept + piece_size + 1)
            {
                const std::size_t size = std::max(2 * m_pieces_size, kept + piece_size + 1);
                std::unique_ptr<char[]> larger(new char[size]);
                std::memcpy(larger.get(), token, kept);
                m_pieces = std::move(larger);
                m_pieces_size = size;
            }
            else
            {
                std::memmove(m_pieces.get(), token, kept);
            }
            char* const text = m_pieces.get();
            m_stream->read(text + kept, static_cast<std::streamsize>(m_pieces_size - kept - 1));
            if (m_stream->bad())
            {
                detail::throw_stream_failure();
            }
            const auto length = kept + static_cast<std::size_t>(m_stream->gcount());
            text[length] = '\0';
            set_text(text, length);
            m_marker = marker < 0 ? nullptr : m_start + marker;
            m_cursor = m_start + cursor;
            return true;
        }

        static constexpr std::size_t piece_size = 1 << 16;
        // The text read from a stream, not initialised beyond what was read.
        std::unique_ptr<char[]> m_pieces;
        std::size_t m_pieces_size = 0;

        // Blanks belong to no token, so a refill need not keep those read.
        void skip_whitespace()
        {
            do
            {
                while (byte_class(*m_cursor) & whitespace)
                {
                    ++m_cursor;
                }
                m_start = m_cursor;
            } while (m_cursor == m_limit and fill());
        }

        token_type fail_after_first_byte() noexcept
        {
            m_cursor = m_start + 1;
            return token_type::parse_error;
        }

        token_type scan_literal(const char* literal, token_type type)
        {
            ++m_cursor;
            for (const char* expected = literal + 1; *expected != '\0'; ++expected)
            {
                if (current() != static_cast<lexer_char_t>(*expected))
                {
                    return fail_after_first_byte();
                }
                ++m_cursor;
            }
            return type;
        }

        token_type scan_string()
        {
            ++m_cursor;
            m_string_escaped = false;
            for (;;)
            {
                m_cursor = detail::find_escape(m_cursor, m_limit);
                if (m_cursor == m_limit and fill())
                {
                    continue;
                }
                switch (*m_cursor)
                {
                    case '"':
                        ++m_cursor;
                        return token_type::value_string;
                    case '\\':
                        m_string_escaped = true;
                        if (not scan_escape())
                        {
                            return fail_after_first_byte();
                        }
                        break;
                    default:
                        // a control byte, or the end of the text
                        return fail_after_first_byte();
                }
            }
        }

        bool scan_escape()
        {
            ++m_cursor;
            switch (current())
            {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    ++m_cursor;
                    return true;
                case 'u':
                    ++m_cursor;
                    for (int i = 0; i < 4; ++i, ++m_cursor)
                    {
                        if (not detail::is_hex_digit(current()))
                        {
                            return false;
                        }
                    }
                    return true;
                default:
                    return false;
            }
        }

        void skip_digits()
        {
            while (byte_class(current()) & digit)
            {
                ++m_cursor;
            }
        }

        // The longest prefix matching -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        token_type scan_number()
        {
            if (*m_cursor == '-')
            {
                ++m_cursor;
                if (not(byte_class(current()) & digit))
                {
                    return token_type::parse_error;
                }
            }
            if (*m_cursor++ != '0')
            {
                skip_digits();
            }
            m_marker = m_cursor;

            if (current() == '.')
            {
                ++m_cursor;
                if (not(byte_class(current()) & digit))
                {
                    m_cursor = m_marker;
                    return token_type::value_number;
                }
                skip_digits();
                m_marker = m_cursor;
            }

            if (current() == 'e' or *m_cursor == 'E')
            {
                ++m_cursor;
                if (current() == '+' or *m_cursor == '-')
                {
                    ++m_cursor;
                }
                if (not(byte_class(current()) & digit))
                {
                    m_cursor = m_marker;
                    return token_type::value_number;
                }
                skip_digits();
            }
            return token_type::value_number;
        }

        // Whether the current string token holds an escape; unescaped text is
        // copied in one piece.
        bool m_string_escaped = false;
    };

    ///////////////////////////////////////////////////////////////////////////
    // parser
    ///////////////////////////////////////////////////////////////////////////

    // Reads one JSON value followed by the end of the input.
    class parser
    {
        using token_type = typename lexer::token_type;

    public:
        // Nesting deeper than this is refused: each level costs a stack
        // frame, and no real document comes near it.
        static constexpr int max_depth = 1000;

        // The parser's lexer keeps its own text: a copy, or the text moved in.
        parser(const string_t& text, parse_callback_t callback = parse_callback_t())
            : m_callback(std::move(callback)), m_lexer(text)
        {
            get_token();
        }

        parser(string_t&& text, parse_callback_t callback = parse_callback_t())
            : m_callback(std::move(callback)), m_lexer(std::move(text))
        {
            get_token();
        }

        parser(std::istream& stream, parse_callback_t callback = parse_callback_t())
            : m_callback(std::move(callback)), m_lexer(&stream)
        {
            get_token();
        }

        basic_json parse()
        {
            basic_json result = parse_internal(true);
            expect(token_type::end_of_input);
            if (result.is_discarded())
            {
                return basic_json();
            }
            return result;
        }

        token_type get_token()
        {
            m_last_token = m_lexer.scan();
            return m_last_token;
        }

        int m_depth = 0;
        parse_callback_t m_callback;
        token_type m_last_token = token_type::uninitialized;
        lexer m_lexer;

    private:
        friend basic_json;

        parser(borrowed_text_t, const string_t& text, parse_callback_t callback)
            : m_callback(std::move(callback)), m_lexer(borrowed_text_t(), text)
        {
            get_token();
        }

        basic_json parse_internal(bool keep)
        {
            switch (m_last_token)
            {
                case token_type::begin_object: return parse_container<value_t::object>(keep);
                case token_type::begin_array: return parse_container<value_t::array>(keep);
                case token_type::literal_true: return parse_primitive(keep, basic_json(true));
                case token_type::literal_false: return parse_primitive(keep, basic_json(false));
                case token_type::literal_null: return parse_primitive(keep, basic_json());
                case token_type::value_string: return parse_primitive(keep, string_value(m_lexer.get_string()));
                case token_type::value_number: return parse_primitive(keep, read_number());
                default: unexpected();
            }
        }

        // Reads past the value's token, then offers the value to the callback.
        basic_json parse_primitive(bool keep, basic_json&& value)
        {
            basic_json result = std::move(value);
            get_token();
            if (keep and m_callback and not m_callback(m_depth, parse_event_t::primitive_value, result))
            {
                result = basic_json(value_t::discarded);
            }
            return result;
        }

        template <value_t kind>
        basic_json parse_container(bool keep)
        {
            constexpr bool is_object = kind == value_t::object;
            constexpr auto open_event = is_object ? parse_event_t::object_open : parse_event_t::array_open;
            constexpr auto close_event = is_object ? parse_event_t::object_close : parse_event_t::array_close;
            constexpr auto close_token = is_object ? token_type::end_object : token_type::end_array;

            const nesting_guard guard(*this);
            const std::size_t first_element = m_elements.size();
            basic_json result(value_t::discarded);
            if (keep)
            {
                if (m_callback)
                {
                    keep = m_callback(m_depth++, open_event, result);
                }
                if (keep)
                {
                    result = basic_json(kind);
                }
            }

            if (get_token() != close_token)
            {
                unexpect(token_type::value_separator);
                do
                {
                    if (m_last_token == token_type::value_separator)
                    {
                        get_token();
                    }
                    if constexpr (is_object)
                    {
                        parse_member(keep, result);
                    }
                    else
                    {
                        basic_json element = parse_internal(keep);
                        if (keep and not element.is_discarded())
                        {
                            m_elements.push_back(std::move(element));
                        }
                    }
                } while (m_last_token == token_type::value_separator);
                expect(close_token);
            }
            if constexpr (not is_object)
            {
                if (keep)
                {
                    take_elements(result, first_element);
                }
            }
            get_token();

            if (keep and m_callback and not m_callback(--m_depth, close_event, result))
            {
                result = basic_json(value_t::discarded);
            }
            return result;
        }

        // Moves the elements read since `first` off the stack into the array,
        // which is allocated once at its final size.
        void take_elements(basic_json& array, std::size_t first)
        {
            const auto begin = m_elements.begin() + static_cast<difference_type>(first);
            array.m_value.array->assign(std::make_move_iterator(begin), std::make_move_iterator(m_elements.end()));
            m_elements.erase(begin, m_elements.end());
        }

        void parse_member(bool keep, basic_json& object)
        {
            expect(token_type::value_string);
            string_t key = m_lexer.get_string();
            bool keep_member = keep;
            if (keep and m_callback)
            {
                basic_json key_value(key);
                keep_member = m_callback(m_depth, parse_event_t::member_key, key_value);
            }
            get_token();
            expect(token_type::name_separator);
            get_token();

            basic_json value = parse_internal(keep);
            if (keep and keep_member and not value.is_discarded())
            {
                // of duplicate keys the last one wins
                auto [position, inserted] = object.m_value.object->try_emplace(std::move(key), std::move(value));
                if (not inserted)
                {
                    position->second = std::move(value);
                }
            }
        }

        static basic_json string_value(string_t&& text)
        {
            json_value storage;
            storage.string = create<string_t>(std::move(text));
            return basic_json(value_t::string, storage);
        }

        // A number is an integer when it is whole, within the integer range
        // and a double exactly; otherwise a float, rounded once from the
        // token's text. So a float's own text reads back as a value equal to
        // it, and "9007199254740993.0" is the float 2^53, not an integer.
        basic_json read_number() const
        {
            number_integer_t integer = 0;
            if (read_plain_integer(integer))
            {
                return basic_json(value_t::number_integer, json_value(integer));
            }

            const long double x = m_lexer.get_number();
            if (std::isnan(x))
            {
                detail::throw_not_a_number(token_text());
            }

            constexpr long double lowest = static_cast<long double>(std::numeric_limits<number_integer_t>::min());
            const number_float_t rounded = to_float(x);
            if (x >= lowest and x < -lowest and detail::equal_or_nan(x, std::trunc(x))
                and static_cast<long double>(rounded) == x)
            {
                return basic_json(value_t::number_integer, json_value(static_cast<number_integer_t>(x)));
            }
            return basic_json(value_t::number_float, json_value(rounded));
        }

        // Most numbers are plain integers that fit: those skip the general
        // conversion, unless the text after the token would have continued it.
        bool read_plain_integer(number_integer_t& integer) const
        {
            const auto first = reinterpret_cast<const char*>(m_lexer.m_start);
            const auto last = reinterpret_cast<const char*>(m_lexer.m_cursor);
            const bool plain = std::none_of(first, last, [](char c) { return c == '.' or c == 'e' or c == 'E'; });
            const bool continued = std::string_view(".eExX0123456789").find(*last) != std::string_view::npos;
            if (not plain or continued)
            {
                return false;
            }
            const auto result = std::from_chars(first, last, integer);
            return result.ec == std::errc() and result.ptr == last;
        }

        number_float_t to_float(long double x) const
        {
            const auto first = reinterpret_cast<const char*>(m_lexer.m_start);
            const auto last = reinterpret_cast<const char*>(m_lexer.m_cursor);
            double value = 0;
            const auto result = std::from_chars(first, last, value);
            if (result.ec == std::errc::result_out_of_range)
            {
                const double magnitude = std::fabs(x) > 1 ? std::numeric_limits<double>::infinity() : 0.0;
                value = std::signbit(x) ? -magnitude : magnitude;
            }
            return static_cast<number_float_t>(value);
        }

        void expect(token_type t) const
        {
            if (t != m_last_token)
            {
                unexpected(lexer::token_type_name(t));
            }
        }

        void unexpect(token_type t) const
        {
            if (t == m_last_token)
            {
                unexpected();
            }
        }

        // At the end of the text no token is shown: its text is the byte
        // that ended the scan.
        [[noreturn]] void unexpected(const std::string& expected_name = {}) const
        {
            const bool at_end = m_last_token == token_type::end_of_input;
            detail::throw_unexpected_token(at_end ? std::string() : token_text(), lexer::token_type_name(m_last_token),
                                           expected_name);
        }

        // The current token as message text, whatever the string type.
        std::string token_text() const
        {
            return std::string(reinterpret_cast<const char*>(m_lexer.m_start),
                               reinterpret_cast<const char*>(m_lexer.m_cursor));
        }

        // Counts how deep the containers being read are nested, callback or
        // not, and refuses to go deeper than max_depth.
        class nesting_guard
        {
        public:
            explicit nesting_guard(parser& p) : m_parser(p)
            {
                if (++m_parser.m_nesting > max_depth)
                {
                    detail::throw_nesting_too_deep(max_depth);
                }
            }
            ~nesting_guard() { --m_parser.m_nesting; }
            nesting_guard(const nesting_guard&) = delete;
            nesting_guard& operator=(const nesting_guard&) = delete;

        private:
            parser& m_parser;
        };

        int m_nesting = 0;
        // The elements of the arrays being read, innermost last.
        std::vector<basic_json> m_elements;
    };

    static basic_json parse(std::istream& stream, parse_callback_t callback = parse_callback_t())
    {
        return parser(stream, std::move(callback)).parse();
    }

    // The text is scanned where it lies, without a copy; a callback must not
    // change it.
    static basic_json parse(const string_t& text, parse_callback_t callback = parse_callback_t())
    {
        return parser(borrowed_text_t(), text, std::move(callback)).parse();
    }

    friend std::istream& operator>>(std::istream& stream, basic_json& j)
    {
        j = parser(stream).parse();
        return stream;
    }

    friend std::istream& operator<<(basic_json& j, std::istream& stream)
    {
        return stream >> j;
    }

private:
    basic_json(value_t t, json_value v) noexcept : m_type(t), m_value(v) {}

public:
    ///////////////////////////////////////////////////////////////////////////
    // serializer
    ///////////////////////////////////////////////////////////////////////////

    // Writes the value as JSON text: indented by indent_step spaces per level
    // when pretty, otherwise without any whitespace. Numbers and escapes have
    // JSON's own form whatever the stream's format flags; after a float the
    // stream's precision is 15.
    void dump(std::ostream& o, bool pretty, unsigned int indent_step, unsigned int current_indent) const
    {
        detail::output_buffer out(o);
        write(out, pretty, indent_step, current_indent);
        out.finish();
        if (out.wrote_float)
        {
            o.precision(15);
        }
    }

    static void escape_string(std::ostream& o, const string_t& s)
    {
        detail::output_buffer out(o);
        detail::write_escaped(out, s.data(), s.data() + s.size());
        out.finish();
    }

    // The text is measured first, so the string is allocated once at its
    // final size rather than regrown as it fills.
    string_t dump(int indent = -1) const
    {
        const bool pretty = indent >= 0;
        const unsigned int indent_step = pretty ? static_cast<unsigned int>(indent) : 0;
        string_t text;
        detail::output_buffer out(text, text_size(pretty, indent_step, 0));
        write(out, pretty, indent_step, 0);
        out.finish();
        return text;
    }

    friend std::ostream& operator<<(std::ostream& o, const basic_json& j)
    {
        const auto width = o.width();
        o.width(0);
        j.dump(o, width > 0, width > 0 ? static_cast<unsigned int>(width) : 0, 0);
        return o;
    }

    friend std::ostream& operator>>(const basic_json& j, std::ostream& o)
    {
        return o << j;
    }

private:
    friend struct std::hash<basic_json>;

    // The compact text with each number in the one form that all numbers
    // equal to it share, so that equal values hash alike: a float that
    // equals an integer is written as that integer, -0 as 0.
    string_t canonical_text() const
    {
        string_t text;
        detail::output_buffer out(text, text_size(false, 0, 0));
        out.canonical_numbers = true;
        write(out, false, 0, 0);
        out.finish();
        return text;
    }

    void write(detail::output_buffer& out, bool pretty, unsigned int indent_step, unsigned int current_indent) const
    {
        switch (m_type)
        {
            case value_t::object:
                write_members(out, pretty, indent_step, current_indent);
                break;
            case value_t::array:
                write_elements(out, pretty, indent_step, current_indent);
                break;
            case value_t::string:
                write_string(out, *m_value.string);
                break;
            case value_t::boolean:
                if (m_value.boolean)
                {
                    out.write("true");
                }
                else
                {
                    out.write("false");
                }
                break;
            case value_t::number_integer:
                detail::write_integer(out, m_value.number_integer);
                break;
            case value_t::number_float:
                if (out.canonical_numbers and detail::is_exact_integer<number_integer_t>(m_value.number_float))
                {
                    detail::write_integer(out, static_cast<number_integer_t>(m_value.number_float));
                    break;
                }
                detail::write_float(out, static_cast<double>(m_value.number_float));
                out.wrote_float = true;
                break;
            case value_t::discarded:
                out.write("<discarded>");
                break;
            case value_t::null:
                out.write("null");
                break;
        }
    }

    // The length of the text that write gives for the same arguments.
    std::size_t text_size(bool pretty, unsigned int indent_step, unsigned int current_indent) const noexcept
    {
        switch (m_type)
        {
            case value_t::object:
                return container_size(*m_value.object, pretty, indent_step, current_indent,
                                      [&](const typename object_t::value_type& member, unsigned int indent) {
                                          return string_size(member.first) + (pretty ? 2 : 1)
                                                 + member.second.text_size(pretty, indent_step, indent);
                                      });
            case value_t::array:
                return container_size(*m_value.array, pretty, indent_step, current_indent,
                                      [&](const basic_json& element, unsigned int indent) {
                                          return element.text_size(pretty, indent_step, indent);
                                      });
            case value_t::string:
                return string_size(*m_value.string);
            case value_t::boolean:
                return m_value.boolean ? 4 : 5;
            case value_t::number_integer:
                return detail::integer_size(m_value.number_integer);
            case value_t::number_float:
                return detail::float_size(static_cast<double>(m_value.number_float));
            case value_t::discarded:
                return 11;
            case value_t::null:
                return 4;
        }
        return 0;
    }

    static void write_string(detail::output_buffer& out, const string_t& s)
    {
        out.put('"');
        detail::write_escaped(out, s.data(), s.data() + s.size());
        out.put('"');
    }

    static std::size_t string_size(const string_t& s) noexcept
    {
        return 2 + detail::escaped_size(s.data(), s.data() + s.size());
    }

    // Writes "{" or "[", each item through write_item preceded by its
    // separator and indentation, and the closing bracket.
    template <typename container_t, typename write_item_t>
    static void write_container(detail::output_buffer& out, const container_t& items, char open, char close,
                                bool pretty, unsigned int indent_step, unsigned int current_indent,
                                write_item_t write_item)
    {
        out.put(open);
        if (items.empty())
        {
            out.put(close);
            return;
        }
        const unsigned int indent = pretty ? current_indent + indent_step : current_indent;
        if (pretty)
        {
            out.put('\n');
        }
        bool first = true;
        for (const auto& item : items)
        {
            if (not first)
            {
                pretty ? out.write(",\n") : out.put(',');
            }
            first = false;
            out.write_fill(' ', indent);
            write_item(item, indent);
        }
        if (pretty)
        {
            out.put('\n');
        }
        out.write_fill(' ', current_indent);
        out.put(close);
    }

    // The length of what write_container writes, item_size giving the
    // length of each item's own text.
    template <typename container_t, typename item_size_t>
    static std::size_t container_size(const container_t& items, bool pretty, unsigned int indent_step,
                                      unsigned int current_indent, item_size_t item_size) noexcept
    {
        if (items.empty())
        {
            return 2;
        }
        const unsigned int indent = pretty ? current_indent + indent_step : current_indent;
        const std::size_t separator = pretty ? 2 : 1;
        std::size_t size = 2 + (pretty ? 2 : 0) + current_indent - separator;
        for (const auto& item : items)
        {
            size += separator + indent + item_size(item, indent);
        }
        return size;
    }

    void write_members(detail::output_buffer& out, bool pretty, unsigned int indent_step,
                       unsigned int current_indent) const
    {
        write_container(out, *m_value.object, '{', '}', pretty, indent_step, current_indent,
                        [&](const typename object_t::value_type& member, unsigned int indent) {
                            write_string(out, member.first);
                            pretty ? out.write(": ") : out.put(':');
                            member.second.write(out, pretty, indent_step, indent);
                        });
    }

    void write_elements(detail::output_buffer& out, bool pretty, unsigned int indent_step,
                        unsigned int current_indent) const
    {
        write_container(out, *m_value.array, '[', ']', pretty, indent_step, current_indent,
                        [&](const basic_json& element, unsigned int indent) {
                            element.write(out, pretty, indent_step, indent);
                        });
    }
};

using json = basic_json<std::map, std::vector, std::string, bool, long long, double, std::allocator>;

} // namespace tavro

namespace std
{

template <template <typename, typename, typename...> class object_container_template,
          template <typename, typename...> class array_container_template,
          class string_param, class boolean_param, class number_integer_param, class number_float_param,
          template <typename> class allocator_template>
struct hash<tavro::basic_json<object_container_template, array_container_template, string_param,
                              boolean_param, number_integer_param, number_float_param, allocator_template>>
{
    using json_t = tavro::basic_json<object_container_template, array_container_template, string_param,
                                     boolean_param, number_integer_param, number_float_param, allocator_template>;

    // The hash of the compact text, with numbers in the one form that equal
    // numbers share, so that equal values hash alike.
    std::size_t operator()(const json_t& j) const
    {
        const auto text = j.canonical_text();
        return hash<string_view>()(string_view(text.data(), text.size()));
    }
};

} // namespace std

inline tavro::json operator"" _json(const char* s, std::size_t)
{
    return tavro::json::parse(tavro::json::string_t(s));
}

#endif // TAVRO_HPP
