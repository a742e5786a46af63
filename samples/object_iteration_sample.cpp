// Prints an object whole, then member by member forwards and backwards.

#include <iostream>

#include "tavro.hpp"

using tavro::json;

int main()
{
    json j = {{"111", 111}, {"112", 112}, {"113", 113}};

    std::cout << j << std::endl;

    for (json::iterator it = j.begin(); it != j.end(); ++it)
    {
        std::cout << it.key() << ": " << it.value() << std::endl;
    }

    for (json::reverse_iterator it = j.rbegin(); it != j.rend(); ++it)
    {
        std::cout << it.key() << ": " << it.value() << std::endl;
    }

    return 0;
}
