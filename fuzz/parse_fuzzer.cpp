// Fuzz target for the JSON reader. Each input is read as JSON text; malformed
// text must be refused with std::invalid_argument or std::out_of_range, and
// text that reads must survive being written and read again, as must the
// double in the input's first eight bytes. The same text is also read from a
// stream, which has to agree with the string reader.

#include <tavro.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

using tavro::json;

namespace
{

[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "parse_fuzzer: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// What reading a text came to: a value, or the kind and text of the refusal.
struct outcome
{
    enum kind_t { value, invalid_argument, out_of_range } kind = value;
    json result;
    std::string message;
};

template <typename read_t>
outcome read_with(read_t read)
{
    outcome o;
    try
    {
        o.result = read();
    }
    catch (const std::invalid_argument& e)
    {
        o.kind = outcome::invalid_argument;
        o.message = e.what();
    }
    catch (const std::out_of_range& e)
    {
        o.kind = outcome::out_of_range;
        o.message = e.what();
    }
    return o;
}

std::string describe(const outcome& o)
{
    switch (o.kind)
    {
        case outcome::value: return "value " + o.result.dump();
        case outcome::invalid_argument: return "invalid_argument: " + o.message;
        case outcome::out_of_range: return "out_of_range: " + o.message;
    }
    return "";
}

// The value that writing j and reading it back should give: j itself, which
// the text read back equals whatever kind of number it reads as, except that
// an infinite float is written as null. The reader never gives NaN.
json expected_reread(const json& j)
{
    if (j.is_number_float())
    {
        const double x = j.get<double>();
        if (std::isnan(x))
        {
            fail("the reader produced a NaN", j.dump());
        }
        return std::isinf(x) ? json() : j;
    }
    if (j.is_array())
    {
        json result = json::array();
        for (const auto& element : j)
        {
            result.push_back(expected_reread(element));
        }
        return result;
    }
    if (j.is_object())
    {
        json result = json::object();
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            result[it.key()] = expected_reread(it.value());
        }
        return result;
    }
    return j;
}

json read_back(const std::string& text)
{
    try
    {
        return json::parse(text);
    }
    catch (const std::exception& e)
    {
        fail("written text does not read back", text + "\n" + e.what());
    }
}

void check_round_trip(const json& j)
{
    const std::string text = j.dump();
    const json expected = expected_reread(j);
    const json reread = read_back(text);
    if (not(reread == expected))
    {
        fail("value changed by writing and reading", text + "\nread back as\n" + reread.dump());
    }
    if (std::hash<json>()(reread) != std::hash<json>()(expected))
    {
        fail("equal values hash apart after writing and reading", text + "\nread back as\n" + reread.dump());
    }

    // Once read back, the text no longer changes.
    const std::string settled = reread.dump();
    if (read_back(settled).dump() != settled)
    {
        fail("text changed by a second writing and reading", settled + "\nbecame\n" + read_back(settled).dump());
    }

    // Indented text reads as the compact text does.
    const std::string pretty = j.dump(2);
    const json reread_pretty = read_back(pretty);
    if (reread_pretty.dump() != settled)
    {
        fail("indented text reads differently", pretty + "\nread back as\n" + reread_pretty.dump());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const outcome from_string = read_with([&] { return json::parse(text); });

    // A stream is read line by line with the line breaks put back, so it must
    // give exactly what the string gives, refusals included.
    const outcome from_stream = read_with([&] {
        std::istringstream stream(text);
        return json::parse(stream);
    });
    if (from_stream.kind != from_string.kind or from_stream.message != from_string.message
        or from_stream.result.dump() != from_string.result.dump())
    {
        fail("stream and string reading disagree",
             "string: " + describe(from_string) + "\nstream: " + describe(from_stream));
    }

    // A callback that keeps everything must not change the result.
    const outcome with_callback = read_with([&] {
        return json::parse(text, [](int, json::parse_event_t, json&) { return true; });
    });
    if (with_callback.kind != from_string.kind or with_callback.message != from_string.message
        or with_callback.result.dump() != from_string.result.dump())
    {
        fail("reading with a keep-all callback differs",
             "plain: " + describe(from_string) + "\ncallback: " + describe(with_callback));
    }

    if (from_string.kind == outcome::value)
    {
        check_round_trip(from_string.result);
    }

    // The input's first eight bytes as a double: every finite double, not
    // only those a text reads as, must survive its own text.
    if (size >= sizeof(double))
    {
        double d = 0;
        std::memcpy(&d, data, sizeof d);
        check_round_trip(json(d));
        check_round_trip(json::array({d, -d}));
    }
    return 0;
}
