// Measures compact serialization of a large value: each call parses the input
// once, then per iteration writes the value's text into a fresh string stream
// and the stream's string to "output.tmp".

#include <cstddef>
#include <fstream>
#include <sstream>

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
        std::stringstream text;
        text << j;
        const std::string compact = text.str();
        output_file << compact;
        ctx->set_bytes(compact.size());
    }
});
}
