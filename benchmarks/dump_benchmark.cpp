// Measures compact serialization of a large value: each call parses the input
// once, then writes the value's text to "output.tmp" once per iteration.

#include <cstddef>
#include <fstream>

#define BENCHPRESS_CONFIG_MAIN
#include "benchpress.hpp"

#include "tavro.hpp"

using tavro::json;

namespace
{
const benchpress::registration dump_jeopardy("dump jeopardy.json", [](benchpress::context* ctx) {
    std::ifstream input_file("files/jeopardy/jeopardy.json", std::ifstream::in);
    std::ofstream output_file("output.tmp", std::ofstream::out);
    json j = json::parse(input_file);

    for (std::size_t i = 0; i < ctx->num_iterations(); ++i)
    {
        // The compact text goes straight to the file: the writer hands it on
        // in large pieces, so no copy of the whole text is built per iteration.
        output_file << j;
    }
});
}
