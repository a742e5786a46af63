// Walks arrays with reverse iterators: steps them, keeps a stepped copy and
// copies the tail of one array into another from the back.

#include <algorithm>
#include <iostream>

#include "tavro.hpp"

using tavro::json;

namespace
{
void progress_mark()
{
    std::cerr << "*" << std::endl;
}
}

int main()
{
    {
        json j = {1, 2, 3};
        ++j.rbegin();
        progress_mark();
    }

    {
        json j = {1, 2, 3};
        json::reverse_iterator it = ++j.rbegin();
        static_cast<void>(it);
        progress_mark();
    }

    {
        json j = {1, 2, 3};
        ++j.rbegin();
        progress_mark();
    }

    {
        json j = {1, 2, 3};
        json::reverse_iterator it = j.rbegin();
        ++it;
        progress_mark();

        json k = {0, 0, 0};
        std::transform(it, j.rend(), k.rbegin(), [](json v) { return v; });
        std::cout << k << std::endl;
        progress_mark();
    }

    {
        json j2 = {1, 2, 3};
        json k2 = {0, 0, 0};
        std::transform(++j2.rbegin(), j2.rend(), k2.rbegin(), [](json v) { return v; });
        std::cout << k2 << std::endl;
        progress_mark();
    }

    return 0;
}
