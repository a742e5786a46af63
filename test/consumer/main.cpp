// Reads a document, changes it and writes it back, checking each step the way
// a program using the library would. Reports every mismatch and exits
// non-zero if there was one.

#include "tavro.hpp"

#include <cstdio>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using tavro::json;

namespace
{

int failures = 0;

void expect(bool holds, const char* what)
{
    if (not holds)
    {
        std::fprintf(stderr, "consumer: %s\n", what);
        ++failures;
    }
}

}  // namespace

int main()
{
    json document = json::parse(R"({"name": "tavro", "sizes": [3, 1, 2], "ratio": 0.5, "open": true})");

    document["sizes"].push_back(4);
    document["owner"] = {{"id", 7}, {"tags", {"a", "b"}}};
    document.erase("open");

    const std::string text = document.dump();
    expect(text == R"({"name":"tavro","owner":{"id":7,"tags":["a","b"]},"ratio":0.5,"sizes":[3,1,2,4]})",
           "compact text");

    const json read_back = json::parse(text);
    expect(read_back == document, "equality after reading back");
    expect(not(read_back != document), "inequality after reading back");
    expect(json(1) == json(1) and json(1) < json(2), "comparison of numbers");
    expect(std::vector<json>{1, 2} < std::vector<json>{"a"}, "order of arrays of values");

    const std::vector<int> sizes = read_back["sizes"];
    expect(sizes == std::vector<int>{3, 1, 2, 4}, "implicit conversion to a vector");
    const std::string name = read_back["name"];
    expect(name == "tavro", "implicit conversion to a string");
    const double ratio = read_back["ratio"];
    expect(ratio == 0.5, "implicit conversion to a double");
    const auto owner = read_back["owner"].get<std::map<std::string, json>>();
    expect(owner.at("id").get<int>() == 7, "conversion to a map");

    int sum = 0;
    for (const auto& size : read_back["sizes"])
    {
        sum += size.get<int>();
    }
    expect(sum == 10, "iteration over an array");

    std::stringstream stream;
    stream << std::setw(2) << json{{"k", {1, 2}}};
    expect(stream.str() == "{\n  \"k\": [\n    1,\n    2\n  ]\n}", "indented text");
    json from_stream;
    stream >> from_stream;
    expect(from_stream == json{{"k", {1, 2}}}, "reading from a stream");

    expect(std::hash<json>{}(read_back) == std::hash<json>{}(document), "hash of equal values");

    try
    {
        json::parse("[1,");
        expect(false, "malformed text is refused");
    }
    catch (const std::invalid_argument&)
    {
    }

    return failures == 0 ? 0 : 1;
}
