// The unit tests of tavro, run on Catch. The test cases are registered in
// the order of their declaration, which is the order in which they run.

#define CATCH_CONFIG_MAIN
#include "catch.hpp"

#include "counting_allocator.hpp"
#include "tavro.hpp"

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <forward_list>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using tavro::json;

TEST_CASE("constructors", "")
{
    SECTION("create an empty value with a given type")
    {
        const std::pair<const char*, json::value_t> kinds[] =
        {
            {"null", json::value_t::null},
            {"discarded", json::value_t::discarded},
            {"object", json::value_t::object},
            {"array", json::value_t::array},
            {"boolean", json::value_t::boolean},
            {"string", json::value_t::string},
            {"number_integer", json::value_t::number_integer},
            {"number_float", json::value_t::number_float},
        };

        for (const auto& kind : kinds)
        {
            SECTION(kind.first)
            {
                auto t = kind.second;
                json j(t);
                CHECK(j.type() == t);
            }
        }
    }

    SECTION("create a null object (implicitly)")
    {
        SECTION("no parameter")
        {
            json j{};
            CHECK(j.type() == json::value_t::null);
        }
    }

    SECTION("create a null object (explicitly)")
    {
        SECTION("parameter")
        {
            json j(nullptr);
            CHECK(j.type() == json::value_t::null);
        }
    }

    SECTION("create an object (explicit)")
    {
        SECTION("empty object")
        {
            json::object_t o;
            json j(o);
            CHECK(j.type() == json::value_t::object);
        }

        SECTION("filled object")
        {
            json::object_t o {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            json j(o);
            CHECK(j.type() == json::value_t::object);
        }
    }

    SECTION("create an object (implicit)")
    {
        // reference object
        json::object_t o_reference {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
        json j_reference(o_reference);

        SECTION("std::map<json::string_t, json>")
        {
            std::map<json::string_t, json> o {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            json j(o);
            CHECK(j.type() == json::value_t::object);
            CHECK(j == j_reference);
        }

        SECTION("std::map<const char*, json>")
        {
            // ordered by pointer value, not by key text
            std::map<const char*, json> o {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            json j(o);
            CHECK(j.type() == json::value_t::object);
            CHECK(j == j_reference);
        }

        SECTION("std::multimap<json::string_t, json>")
        {
            std::multimap<json::string_t, json> o {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            json j(o);
            CHECK(j.type() == json::value_t::object);
            CHECK(j == j_reference);
        }

        SECTION("std::unordered_map<json::string_t, json>")
        {
            std::unordered_map<json::string_t, json> o {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            json j(o);
            CHECK(j.type() == json::value_t::object);
            CHECK(j == j_reference);
        }

        SECTION("std::unordered_multimap<json::string_t, json>")
        {
            std::unordered_multimap<json::string_t, json> o {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            json j(o);
            CHECK(j.type() == json::value_t::object);
            CHECK(j == j_reference);
        }

        SECTION("associative container literal")
        {
            json j = {{"a", json(1)}, {"b", json(2.2)}, {"c", json(false)}, {"d", json("string")}, {"e", json()}};
            CHECK(j.type() == json::value_t::object);
            CHECK(j == j_reference);
        }
    }

    SECTION("create an array (explicit)")
    {
        SECTION("empty array")
        {
            json::array_t a;
            json j(a);
            CHECK(j.type() == json::value_t::array);
        }

        SECTION("filled array")
        {
            json::array_t a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
        }
    }

    SECTION("create an array (implicit)")
    {
        // reference array
        json::array_t a_reference {json(1), json(2.2), json(false), json("string"), json()};
        json j_reference(a_reference);

        SECTION("std::list<json>")
        {
            std::list<json> a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
            CHECK(j == j_reference);
        }

        SECTION("std::forward_list<json>")
        {
            std::forward_list<json> a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
            CHECK(j == j_reference);
        }

        SECTION("std::array<json, 5>")
        {
            std::array<json, 5> a {{json(1), json(2.2), json(false), json("string"), json()}};
            json j(a);
            CHECK(j.type() == json::value_t::array);
            CHECK(j == j_reference);
        }

        SECTION("std::vector<json>")
        {
            std::vector<json> a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
            CHECK(j == j_reference);
        }

        SECTION("std::deque<json>")
        {
            std::deque<json> a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
            CHECK(j == j_reference);
        }

        // the sets reorder their elements, so only the kind is checked
        SECTION("std::set<json>")
        {
            std::set<json> a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
        }

        SECTION("std::unordered_set<json>")
        {
            std::unordered_set<json> a {json(1), json(2.2), json(false), json("string"), json()};
            json j(a);
            CHECK(j.type() == json::value_t::array);
        }

        SECTION("sequence container literal")
        {
            json j = {json(1), json(2.2), json(false), json("string"), json()};
            CHECK(j.type() == json::value_t::array);
            CHECK(j == j_reference);
        }
    }

    SECTION("create a string (explicit)")
    {
        SECTION("empty string")
        {
            json::string_t s;
            json j(s);
            CHECK(j.type() == json::value_t::string);
        }

        SECTION("filled string")
        {
            json::string_t s {"Hello world"};
            json j(s);
            CHECK(j.type() == json::value_t::string);
        }
    }

    SECTION("create a string (implicit)")
    {
        // reference string
        json::string_t s_reference {"Hello world"};
        json j_reference(s_reference);

        SECTION("std::string")
        {
            std::string s {"Hello world"};
            json j(s);
            CHECK(j.type() == json::value_t::string);
            CHECK(j == j_reference);
        }

        SECTION("char[]")
        {
            char s[] {"Hello world"};
            json j(s);
            CHECK(j.type() == json::value_t::string);
            CHECK(j == j_reference);
        }

        SECTION("const char*")
        {
            const char* s {"Hello world"};
            json j(s);
            CHECK(j.type() == json::value_t::string);
            CHECK(j == j_reference);
        }

        SECTION("string literal")
        {
            json j("Hello world");
            CHECK(j.type() == json::value_t::string);
            CHECK(j == j_reference);
        }
    }

    SECTION("create a boolean (explicit)")
    {
        SECTION("empty boolean")
        {
            json::boolean_t b{};
            json j(b);
            CHECK(j.type() == json::value_t::boolean);
        }

        SECTION("filled boolean (true)")
        {
            json j(true);
            CHECK(j.type() == json::value_t::boolean);
        }

        SECTION("filled boolean (false)")
        {
            json j(false);
            CHECK(j.type() == json::value_t::boolean);
        }
    }

    SECTION("create an integer number (explicit)")
    {
        SECTION("uninitialized value")
        {
            json::number_integer_t n{};
            json j(n);
            CHECK(j.type() == json::value_t::number_integer);
        }

        SECTION("initialized value")
        {
            json::number_integer_t n(42);
            json j(n);
            CHECK(j.type() == json::value_t::number_integer);
        }
    }

    SECTION("create an integer number (implicit)")
    {
        // reference integer
        json::number_integer_t n_reference = 42;
        json j_reference(n_reference);

        // n keeps the exact type it is given, so each section reaches the
        // constructor for that type
        auto check_integer = [&](auto n)
        {
            json j(n);
            CHECK(j.type() == json::value_t::number_integer);
            CHECK(j == j_reference);
        };

        SECTION("short") { check_integer(static_cast<short>(42)); }
        SECTION("unsigned short") { check_integer(static_cast<unsigned short>(42)); }
        SECTION("int") { check_integer(static_cast<int>(42)); }
        SECTION("unsigned int") { check_integer(static_cast<unsigned int>(42)); }
        SECTION("long") { check_integer(static_cast<long>(42)); }
        SECTION("unsigned long") { check_integer(static_cast<unsigned long>(42)); }
        SECTION("long long") { check_integer(static_cast<long long>(42)); }
        SECTION("unsigned long long") { check_integer(static_cast<unsigned long long>(42)); }
        SECTION("int8_t") { check_integer(static_cast<int8_t>(42)); }
        SECTION("int16_t") { check_integer(static_cast<int16_t>(42)); }
        SECTION("int32_t") { check_integer(static_cast<int32_t>(42)); }
        SECTION("int64_t") { check_integer(static_cast<int64_t>(42)); }
        SECTION("int_fast8_t") { check_integer(static_cast<int_fast8_t>(42)); }
        SECTION("int_fast16_t") { check_integer(static_cast<int_fast16_t>(42)); }
        SECTION("int_fast32_t") { check_integer(static_cast<int_fast32_t>(42)); }
        SECTION("int_fast64_t") { check_integer(static_cast<int_fast64_t>(42)); }
        SECTION("int_least8_t") { check_integer(static_cast<int_least8_t>(42)); }
        SECTION("int_least16_t") { check_integer(static_cast<int_least16_t>(42)); }
        SECTION("int_least32_t") { check_integer(static_cast<int_least32_t>(42)); }
        SECTION("int_least64_t") { check_integer(static_cast<int_least64_t>(42)); }
        SECTION("uint8_t") { check_integer(static_cast<uint8_t>(42)); }
        SECTION("uint16_t") { check_integer(static_cast<uint16_t>(42)); }
        SECTION("uint32_t") { check_integer(static_cast<uint32_t>(42)); }
        SECTION("uint64_t") { check_integer(static_cast<uint64_t>(42)); }
        SECTION("uint_fast8_t") { check_integer(static_cast<uint_fast8_t>(42)); }
        SECTION("uint_fast16_t") { check_integer(static_cast<uint_fast16_t>(42)); }
        SECTION("uint_fast32_t") { check_integer(static_cast<uint_fast32_t>(42)); }
        SECTION("uint_fast64_t") { check_integer(static_cast<uint_fast64_t>(42)); }
        SECTION("uint_least8_t") { check_integer(static_cast<uint_least8_t>(42)); }
        SECTION("uint_least16_t") { check_integer(static_cast<uint_least16_t>(42)); }
        SECTION("uint_least32_t") { check_integer(static_cast<uint_least32_t>(42)); }
        SECTION("uint_least64_t") { check_integer(static_cast<uint_least64_t>(42)); }
        SECTION("integer literal without suffix") { check_integer(42); }
        SECTION("integer literal with u suffix") { check_integer(42u); }
        SECTION("integer literal with l suffix") { check_integer(42l); }
        SECTION("integer literal with ul suffix") { check_integer(42ul); }
        SECTION("integer literal with ll suffix") { check_integer(42ll); }
        SECTION("integer literal with ull suffix") { check_integer(42ull); }
    }

    SECTION("create a floating-point number (explicit)")
    {
        SECTION("uninitialized value")
        {
            json::number_float_t n{};
            json j(n);
            CHECK(j.type() == json::value_t::number_float);
        }

        SECTION("initialized value")
        {
            json::number_float_t n(42.23);
            json j(n);
            CHECK(j.type() == json::value_t::number_float);
        }
    }

    SECTION("create a floating-point number (implicit)")
    {
        // reference number
        json::number_float_t n_reference = 42.23;
        json j_reference(n_reference);

        // 42.23f is not the double 42.23, hence Approx on the stored numbers
        auto check_float = [&](auto n)
        {
            json j(n);
            CHECK(j.type() == json::value_t::number_float);
            CHECK(j.m_value.number_float == Approx(j_reference.m_value.number_float));
        };

        SECTION("float") { check_float(42.23f); }
        SECTION("double") { check_float(42.23); }
        SECTION("long double") { check_float(static_cast<long double>(42.23)); }
        SECTION("floating-point literal without suffix") { check_float(42.23); }
        SECTION("integer literal with f suffix") { check_float(42.23f); }
        SECTION("integer literal with l suffix") { check_float(42.23L); }
    }

    SECTION("create a container (array or object) from an initializer list")
    {
        SECTION("empty initializer list")
        {
            SECTION("explicit")
            {
                std::initializer_list<json> l;
                json j(l);
                CHECK(j.type() == json::value_t::object);
            }

            SECTION("implicit")
            {
                // value-initialisation: the default constructor, not the list one
                json j {};
                CHECK(j.type() == json::value_t::null);
            }
        }

        SECTION("one element")
        {
            SECTION("array")
            {
                SECTION("explicit")
                {
                    std::initializer_list<json> l = {json::array_t()};
                    json j(l);
                    CHECK(j.type() == json::value_t::array);
                }

                SECTION("implicit")
                {
                    json j {json::array_t()};
                    CHECK(j.type() == json::value_t::array);
                }
            }

            SECTION("object")
            {
                SECTION("explicit")
                {
                    std::initializer_list<json> l = {json::object_t()};
                    json j(l);
                    CHECK(j.type() == json::value_t::array);
                }

                SECTION("implicit")
                {
                    json j {json::object_t()};
                    CHECK(j.type() == json::value_t::array);
                }
            }

            SECTION("string")
            {
                SECTION("explicit")
                {
                    std::initializer_list<json> l = {"Hello world"};
                    json j(l);
                    CHECK(j.type() == json::value_t::array);
                }

                SECTION("implicit")
                {
                    json j {"Hello world"};
                    CHECK(j.type() == json::value_t::array);
                }
            }

            SECTION("boolean")
            {
                SECTION("explicit")
                {
                    std::initializer_list<json> l = {true};
                    json j(l);
                    CHECK(j.type() == json::value_t::array);
                }

                SECTION("implicit")
                {
                    json j {true};
                    CHECK(j.type() == json::value_t::array);
                }
            }

            SECTION("number (integer)")
            {
                SECTION("explicit")
                {
                    std::initializer_list<json> l = {1};
                    json j(l);
                    CHECK(j.type() == json::value_t::array);
                }

                SECTION("implicit")
                {
                    json j {1};
                    CHECK(j.type() == json::value_t::array);
                }
            }

            SECTION("number (floating-point)")
            {
                SECTION("explicit")
                {
                    std::initializer_list<json> l = {42.23};
                    json j(l);
                    CHECK(j.type() == json::value_t::array);
                }

                SECTION("implicit")
                {
                    json j {42.23};
                    CHECK(j.type() == json::value_t::array);
                }
            }
        }

        SECTION("more elements")
        {
            SECTION("explicit")
            {
                std::initializer_list<json> l = {1, 42.23, true, nullptr, json::object_t(), json::array_t()};
                json j(l);
                CHECK(j.type() == json::value_t::array);
            }

            SECTION("implicit")
            {
                json j {1, 42.23, true, nullptr, json::object_t(), json::array_t()};
                CHECK(j.type() == json::value_t::array);
            }
        }

        SECTION("implicit type deduction")
        {
            SECTION("object")
            {
                json j { {"one", 1}, {"two", 2.2}, {"three", false} };
                CHECK(j.type() == json::value_t::object);
            }

            SECTION("array")
            {
                json j { {"one", 1}, {"two", 2.2}, {"three", false}, 13 };
                CHECK(j.type() == json::value_t::array);
            }
        }

        SECTION("explicit type deduction")
        {
            SECTION("empty object")
            {
                json j = json::object();
                CHECK(j.type() == json::value_t::object);
            }

            SECTION("object")
            {
                json j = json::object({ {"one", 1}, {"two", 2.2}, {"three", false} });
                CHECK(j.type() == json::value_t::object);
            }

            SECTION("object with error")
            {
                CHECK_THROWS_AS(json::object({ {"one", 1}, {"two", 2.2}, {"three", false}, 13 }), std::logic_error);
            }

            SECTION("empty array")
            {
                json j = json::array();
                CHECK(j.type() == json::value_t::array);
            }

            SECTION("array")
            {
                json j = json::array({ {"one", 1}, {"two", 2.2}, {"three", false} });
                CHECK(j.type() == json::value_t::array);
            }
        }

        SECTION("duplicate keys")
        {
            // the first pair of a key is stored, later ones are dropped
            // (the reader, by contrast, keeps the last)
            json j {{"a", 1}, {"b", true}, {"a", 2}};
            CHECK(j == json({{"a", 1}, {"b", true}}));

            json k = json::object({{"a", {1, 2}}, {"a", "x"}});
            CHECK(k.size() == 1);
            CHECK(k["a"] == json({1, 2}));
        }
    }

    SECTION("create an array of n copies of a given value")
    {
        json v = {1, "foo", 34.23, {1, 2, 3}, {{"A", 1}, {"B", 2}}};
        json arr(3, v);
        CHECK(arr.size() == 3);
        for (auto& x : arr)
        {
            CHECK(x == v);
        }
    }

    SECTION("create a JSON container from an iterator range")
    {
        SECTION("object")
        {
            SECTION("json(begin(), end())")
            {
                {
                    json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                    json j_new(jobject.begin(), jobject.end());
                    CHECK(j_new == jobject);
                }
                {
                    json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                    json j_new(jobject.cbegin(), jobject.cend());
                    CHECK(j_new == jobject);
                }
            }

            SECTION("json(begin(), begin())")
            {
                {
                    json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                    json j_new(jobject.begin(), jobject.begin());
                    CHECK(j_new == json::object());
                }
                {
                    json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                    json j_new(jobject.cbegin(), jobject.cbegin());
                    CHECK(j_new == json::object());
                }
            }

            SECTION("construct from subrange")
            {
                json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                json j_new(jobject.find("b"), jobject.find("e"));
                CHECK(j_new == json({{"b", 1}, {"c", 17}, {"d", false}}));
            }

            SECTION("incompatible iterators")
            {
                {
                    json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                    json jobject2 = {{"a", "a"}, {"b", 1}, {"c", 17}};
                    CHECK_THROWS_AS(json(jobject.begin(), jobject2.end()), std::domain_error);
                    CHECK_THROWS_AS(json(jobject2.begin(), jobject.end()), std::domain_error);
                }
                {
                    json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                    json jobject2 = {{"a", "a"}, {"b", 1}, {"c", 17}};
                    CHECK_THROWS_AS(json(jobject.cbegin(), jobject2.cend()), std::domain_error);
                    CHECK_THROWS_AS(json(jobject2.cbegin(), jobject.cend()), std::domain_error);
                }
            }
        }

        SECTION("array")
        {
            SECTION("json(begin(), end())")
            {
                {
                    json jarray = {1, 2, 3, 4, 5};
                    json j_new(jarray.begin(), jarray.end());
                    CHECK(j_new == jarray);
                }
                {
                    json jarray = {1, 2, 3, 4, 5};
                    json j_new(jarray.cbegin(), jarray.cend());
                    CHECK(j_new == jarray);
                }
            }

            SECTION("json(begin(), begin())")
            {
                {
                    json jarray = {1, 2, 3, 4, 5};
                    json j_new(jarray.begin(), jarray.begin());
                    CHECK(j_new == json::array());
                }
                {
                    json jarray = {1, 2, 3, 4, 5};
                    json j_new(jarray.cbegin(), jarray.cbegin());
                    CHECK(j_new == json::array());
                }
            }

            SECTION("construct from subrange")
            {
                {
                    json jarray = {1, 2, 3, 4, 5};
                    json j_new(jarray.begin() + 1, jarray.begin() + 3);
                    CHECK(j_new == json({2, 3}));
                }
                {
                    json jarray = {1, 2, 3, 4, 5};
                    json j_new(jarray.cbegin() + 1, jarray.cbegin() + 3);
                    CHECK(j_new == json({2, 3}));
                }
            }

            SECTION("incompatible iterators")
            {
                {
                    json jarray = {1, 2, 3, 4};
                    json jarray2 = {2, 3, 4, 5};
                    CHECK_THROWS_AS(json(jarray.begin(), jarray2.end()), std::domain_error);
                    CHECK_THROWS_AS(json(jarray2.begin(), jarray.end()), std::domain_error);
                }
                {
                    json jarray = {1, 2, 3, 4};
                    json jarray2 = {2, 3, 4, 5};
                    CHECK_THROWS_AS(json(jarray.cbegin(), jarray2.cend()), std::domain_error);
                    CHECK_THROWS_AS(json(jarray2.cbegin(), jarray.cend()), std::domain_error);
                }
            }
        }

        SECTION("other values")
        {
            SECTION("construct with two valid iterators")
            {
                // only the value's own (begin, end) pair copies it
                auto check_copy = [](const json& first_value, const json& second_value)
                {
                    {
                        json j = first_value;
                        json j_new(j.begin(), j.end());
                        CHECK(j == j_new);
                    }
                    {
                        json j = second_value;
                        json j_new(j.cbegin(), j.cend());
                        CHECK(j == j_new);
                    }
                };

                SECTION("null")
                {
                    {
                        json j;
                        CHECK_THROWS_AS(json(j.begin(), j.end()), std::domain_error);
                    }
                    {
                        json j;
                        CHECK_THROWS_AS(json(j.cbegin(), j.cend()), std::domain_error);
                    }
                }

                SECTION("string") { check_copy("foo", "bar"); }
                SECTION("number (boolean)") { check_copy(false, true); }
                SECTION("number (integer)") { check_copy(17, 17); }
                SECTION("number (floating point)") { check_copy(23.42, 23.42); }
            }

            SECTION("construct with two invalid iterators")
            {
                auto check_refused = [](const json& first_value, const json& second_value)
                {
                    {
                        json j = first_value;
                        CHECK_THROWS_AS(json(j.end(), j.end()), std::out_of_range);
                        CHECK_THROWS_AS(json(j.begin(), j.begin()), std::out_of_range);
                    }
                    {
                        json j = second_value;
                        CHECK_THROWS_AS(json(j.cend(), j.cend()), std::out_of_range);
                        CHECK_THROWS_AS(json(j.cbegin(), j.cbegin()), std::out_of_range);
                    }
                };

                SECTION("string") { check_refused("foo", "bar"); }
                SECTION("number (boolean)") { check_refused(false, true); }
                SECTION("number (integer)") { check_refused(17, 17); }
                SECTION("number (floating point)") { check_refused(23.42, 23.42); }
            }
        }
    }

    SECTION("initializer list keys are copied")
    {
        // the list's elements are const and may be read again: building a
        // value from them must leave their keys in place
        std::initializer_list<json> l = {{"one", 1}, {"two", 2.2}};
        json j1(l);
        json j2(l);

        for (const auto& j : {j1, j2})
        {
            CHECK(j.type() == json::value_t::object);
            CHECK(j.size() == 2);
            CHECK(j.count("one") == 1);
            CHECK(j.count("two") == 1);
        }
        CHECK(j2 == j1);
    }

    SECTION("unsigned integers beyond the integer range")
    {
        // such a value used to wrap around to a negative integer; it becomes
        // the float that its text reads as
        for (const unsigned long long u : {18446744073709551615ULL, 9223372036854775808ULL})
        {
            const json j(u);
            CAPTURE(u);
            CHECK(j.type() == json::value_t::number_float);
            CHECK(j.get<double>() == static_cast<double>(u));
            CHECK(j == json::parse(std::to_string(u)));
            CHECK(j > json(std::numeric_limits<long long>::max()));
        }
        CHECK(json(std::uint64_t(18446744073709551615ULL)).dump() == "1.8446744073709552e+19");
        CHECK(json(9223372036854775807ULL).type() == json::value_t::number_integer);
        CHECK(json(9223372036854775807ULL).get<long long>() == 9223372036854775807LL);
        CHECK(json(4294967295u).get<long long>() == 4294967295LL);

        const json list {18446744073709551615ULL};
        CHECK(list[0].type() == json::value_t::number_float);
    }
}

namespace
{
using tavro_test::allocation_log;
using counted_json =
    tavro::basic_json<std::map, std::vector, std::string, bool, long long, double, tavro_test::counting_allocator>;
} // namespace

TEST_CASE("other constructors and destructor", "")
{
    SECTION("copy constructor")
    {
        SECTION("object")
        {
            json j {{"foo", 1}, {"bar", false}};
            json k(j);
            CHECK(j == k);
        }

        SECTION("array")
        {
            json j {"foo", 1, 42.23, false};
            json k(j);
            CHECK(j == k);
        }

        SECTION("null")
        {
            json j(nullptr);
            json k(j);
            CHECK(j == k);
        }

        SECTION("boolean")
        {
            json j(true);
            json k(j);
            CHECK(j == k);
        }

        SECTION("string")
        {
            json j("Hello world");
            json k(j);
            CHECK(j == k);
        }

        SECTION("number (integer)")
        {
            json j(42);
            json k(j);
            CHECK(j == k);
        }

        SECTION("number (floating-point)")
        {
            json j(42.23);
            json k(j);
            CHECK(j == k);
        }
    }

    SECTION("move constructor")
    {
        json j {{"foo", "bar"}, {"baz", {1, 2, 3, 4}}, {"a", 42.23}, {"b", nullptr}};
        CHECK(j.type() == json::value_t::object);
        json k(std::move(j));
        CHECK(k.type() == json::value_t::object);
        CHECK(j.type() == json::value_t::null);
    }

    SECTION("copy assignment")
    {
        SECTION("object")
        {
            json j {{"foo", 1}, {"bar", false}};
            json k;
            k = j;
            CHECK(j == k);
        }

        SECTION("array")
        {
            json j {"foo", 1, 42.23, false};
            json k;
            k = j;
            CHECK(j == k);
        }

        SECTION("null")
        {
            json j(nullptr);
            json k;
            k = j;
            CHECK(j == k);
        }

        SECTION("boolean")
        {
            json j(true);
            json k;
            k = j;
            CHECK(j == k);
        }

        SECTION("string")
        {
            json j("Hello world");
            json k;
            k = j;
            CHECK(j == k);
        }

        SECTION("number (integer)")
        {
            json j(42);
            json k;
            k = j;
            CHECK(j == k);
        }

        SECTION("number (floating-point)")
        {
            json j(42.23);
            json k;
            k = j;
            CHECK(j == k);
        }
    }

    SECTION("destructor")
    {
        // no checks: ASan reports a leak or double free if the owned storage is mishandled
        SECTION("object")
        {
            auto j = new json {{"foo", 1}, {"bar", false}};
            delete j;
        }

        SECTION("array")
        {
            auto j = new json {"foo", 1, false, 23.42};
            delete j;
        }

        SECTION("string")
        {
            auto j = new json("Hello world");
            delete j;
        }
    }

    SECTION("construction from a range out of order")
    {
        json jarray = {1, 2, 3};
        CHECK_THROWS_WITH(json(jarray.begin() + 2, jarray.begin()), "iterators out of range");
        CHECK_THROWS_AS(json(jarray.cbegin(), jarray.cend() + 1), std::out_of_range);

        json jobject = {{"a", 1}, {"b", 2}, {"c", 3}};
        CHECK_THROWS_AS(json(jobject.find("c"), jobject.find("a")), std::out_of_range);
        CHECK_THROWS_AS(json(jobject.cend(), jobject.cbegin()), std::out_of_range);
        CHECK(json(jobject.find("b"), jobject.end()) == json({{"b", 2}, {"c", 3}}));

        CHECK_THROWS_AS(json(json::iterator(), json::iterator()), std::out_of_range);
        CHECK_THROWS_AS(json(json::const_iterator(), json::const_iterator()), std::out_of_range);
    }

    SECTION("destruction of deeply nested values")
    {
        // deeper than the stack could hold with one destructor frame per level;
        // built by code, since the reader refuses such depths
        const auto nest = [](std::size_t depth, bool with_objects)
        {
            json j;
            for (std::size_t level = 0; level < depth; ++level)
            {
                json parent;
                if (with_objects and level % 2 == 0)
                {
                    parent["next"] = std::move(j);
                }
                else
                {
                    parent.push_back(std::move(j));
                }
                j = std::move(parent);
            }
            return j;
        };

        SECTION("arrays, destroyed at the end of their scope")
        {
            const std::size_t depth = 1000000;
            json j = nest(depth, false);
            std::size_t levels = 0;
            for (const json* level = &j; level->is_array(); level = &level->front())
            {
                ++levels;
            }
            CHECK(levels == depth);
        }

        SECTION("arrays and objects, replaced by assignment")
        {
            json j = nest(200000, true);
            j = 1;
            CHECK(j == json(1));
        }

        SECTION("removed from a container")
        {
            json j;
            j.push_back(nest(200000, false));
            j.push_back(1);
            j.erase(0);
            CHECK(j.size() == 1);
            CHECK(j[0] == json(1));
            j[0] = nest(200000, true);
            j.clear();
            CHECK(j.empty());
        }
    }

    SECTION("failed allocations")
    {
        const auto unlimited = std::numeric_limits<std::size_t>::max();
        const std::size_t live_before = allocation_log::counts.live;

        SECTION("a failed initializer-list construction frees what it allocated")
        {
            const std::initializer_list<counted_json> members = {{"one", 1}, {"two", 2}, {"three", 3}};
            const std::size_t live_with_members = allocation_log::counts.live;
            bool built = false;
            for (std::size_t budget = 0; not built and budget < 100; ++budget)
            {
                CAPTURE(budget);
                allocation_log::budget = budget;
                try
                {
                    const counted_json j(members);
                    allocation_log::budget = unlimited;
                    CHECK(j.size() == 3);
                    built = true;
                }
                catch (const std::bad_alloc&)
                {
                    allocation_log::budget = unlimited;
                    CHECK(allocation_log::counts.live == live_with_members);
                }
            }
            CHECK(built);
        }

        SECTION("destroying a nested value needs no allocation")
        {
            {
                counted_json j;
                for (int level = 0; level < 100; ++level)
                {
                    counted_json parent;
                    parent.push_back(std::move(j));
                    j = std::move(parent);
                }
                allocation_log::budget = 0;
            }
            allocation_log::budget = unlimited;
            CHECK(allocation_log::counts.live == live_before);
        }
    }
}

TEST_CASE("object inspection", "")
{
    SECTION("convenience type checker")
    {
        // every predicate in this order: those named for the kind hold, the
        // others do not
        const std::pair<const char*, bool (json::*)() const noexcept> predicates[] =
        {
            {"is_null", &json::is_null},
            {"is_boolean", &json::is_boolean},
            {"is_number", &json::is_number},
            {"is_number_integer", &json::is_number_integer},
            {"is_number_float", &json::is_number_float},
            {"is_object", &json::is_object},
            {"is_array", &json::is_array},
            {"is_string", &json::is_string},
            {"is_discarded", &json::is_discarded},
            {"is_primitive", &json::is_primitive},
            {"is_structured", &json::is_structured},
        };
        const auto check_predicates = [&predicates](const json& j, const std::set<std::string>& holding)
        {
            for (const auto& predicate : predicates)
            {
                CAPTURE(predicate.first);
                CHECK((j.*predicate.second)() == (holding.count(predicate.first) == 1));
            }
        };

        SECTION("object")
        {
            json j {{"foo", 1}, {"bar", false}};
            check_predicates(j, {"is_object", "is_structured"});
        }

        SECTION("array")
        {
            json j {"foo", 1, 42.23, false};
            check_predicates(j, {"is_array", "is_structured"});
        }

        SECTION("null")
        {
            json j(nullptr);
            check_predicates(j, {"is_null", "is_primitive"});
        }

        SECTION("boolean")
        {
            json j(true);
            check_predicates(j, {"is_boolean", "is_primitive"});
        }

        SECTION("string")
        {
            json j("Hello world");
            check_predicates(j, {"is_string", "is_primitive"});
        }

        SECTION("number (integer)")
        {
            json j(42);
            check_predicates(j, {"is_number", "is_number_integer", "is_primitive"});
        }

        SECTION("number (floating-point)")
        {
            json j(42.23);
            check_predicates(j, {"is_number", "is_number_float", "is_primitive"});
        }

        SECTION("discarded")
        {
            json j(json::value_t::discarded);
            check_predicates(j, {"is_discarded"});
        }
    }

    SECTION("serialization")
    {
        json j {{"object", json::object()}, {"array", {1, 2, 3, 4}}, {"number", 42}, {"boolean", false}, {"null", nullptr}, {"string", "Hello world"} };

        SECTION("no indent / indent=-1")
        {
            CHECK(j.dump() ==
                  "{\"array\":[1,2,3,4],\"boolean\":false,\"null\":null,\"number\":42,\"object\":{},\"string\":\"Hello world\"}");

            CHECK(j.dump() == j.dump(-1));
        }

        SECTION("indent=0")
        {
            CHECK(j.dump(0) ==
                  "{\n\"array\": [\n1,\n2,\n3,\n4\n],\n\"boolean\": false,\n\"null\": null,\n\"number\": 42,\n\"object\": {},\n\"string\": \"Hello world\"\n}");
        }

        SECTION("indent=4")
        {
            CHECK(j.dump(4) ==
                  "{\n    \"array\": [\n        1,\n        2,\n        3,\n        4\n    ],\n    \"boolean\": false,\n    \"null\": null,\n    \"number\": 42,\n    \"object\": {},\n    \"string\": \"Hello world\"\n}");
        }

        SECTION("dump and floating-point numbers")
        {
            auto s = json(42.23).dump();
            CHECK(s.find("42.23") != std::string::npos);
        }

        SECTION("dump and small floating-point numbers")
        {
            auto s = json(1.23456e-78).dump();
            CHECK(s.find("1.23456e-78") != std::string::npos);
        }

        SECTION("dump and non-ASCII characters")
        {
            CHECK(json("ä").dump() == "\"ä\"");
            CHECK(json("Ö").dump() == "\"Ö\"");
            CHECK(json("❤️").dump() == "\"❤️\"");
        }

        SECTION("serialization of discarded element")
        {
            json j_discarded(json::value_t::discarded);
            CHECK(j_discarded.dump() == "<discarded>");
        }
    }

    SECTION("return the type of the object (explicit)")
    {
        SECTION("null")
        {
            json j = nullptr;
            CHECK(j.type() == json::value_t::null);
        }

        SECTION("object")
        {
            json j = {{"foo", "bar"}};
            CHECK(j.type() == json::value_t::object);
        }

        SECTION("array")
        {
            json j = {1, 2, 3, 4};
            CHECK(j.type() == json::value_t::array);
        }

        SECTION("boolean")
        {
            json j = true;
            CHECK(j.type() == json::value_t::boolean);
        }

        SECTION("string")
        {
            json j = "Hello world";
            CHECK(j.type() == json::value_t::string);
        }

        SECTION("number (integer)")
        {
            json j = 23;
            CHECK(j.type() == json::value_t::number_integer);
        }

        SECTION("number (floating-point)")
        {
            json j = 42.23;
            CHECK(j.type() == json::value_t::number_float);
        }
    }

    SECTION("return the type of the object (implicit)")
    {
        SECTION("null")
        {
            json j = nullptr;
            json::value_t t = j;
            CHECK(t == j.type());
        }

        SECTION("object")
        {
            json j = {{"foo", "bar"}};
            json::value_t t = j;
            CHECK(t == j.type());
        }

        SECTION("array")
        {
            json j = {1, 2, 3, 4};
            json::value_t t = j;
            CHECK(t == j.type());
        }

        SECTION("boolean")
        {
            json j = true;
            json::value_t t = j;
            CHECK(t == j.type());
        }

        SECTION("string")
        {
            json j = "Hello world";
            json::value_t t = j;
            CHECK(t == j.type());
        }

        SECTION("number (integer)")
        {
            json j = 23;
            json::value_t t = j;
            CHECK(t == j.type());
        }

        SECTION("number (floating-point)")
        {
            json j = 42.23;
            json::value_t t = j;
            CHECK(t == j.type());
        }
    }

    SECTION("serialization of numbers")
    {
        SECTION("shortest text that reads back")
        {
            // "%.15g" whenever it reads back exactly, else 16 or 17 significant digits
            const std::vector<std::pair<double, std::string>> cases =
            {
                {0.1 + 0.2, "0.30000000000000004"},
                {static_cast<double>(42.23f), "42.22999954223633"},
                {1.7976931348623157e308, "1.7976931348623157e+308"},
                {1.0 / 3.0, "0.3333333333333333"},
                {2.0, "2"},
                {0.1, "0.1"},
                {23.42, "23.42"},
                {42.23, "42.23"},
                {1e308, "1e+308"},
                {1.23456e-78, "1.23456e-78"},
                {-0.0, "-0"},
            };
            for (const auto& c : cases)
            {
                CAPTURE(c.second);
                CHECK(json(c.first).dump() == c.second);
            }

            // nested values take the same path as top-level ones
            const json jarray {0.1 + 0.2, 42.23};
            CHECK(jarray.dump() == "[0.30000000000000004,42.23]");
        }

        SECTION("round trip through strtod")
        {
            const std::vector<double> values =
            {
                0.1 + 0.2, static_cast<double>(42.23f), static_cast<double>(0.1f),
                1.7976931348623157e308, -1.7976931348623157e308,
                2.2250738585072014e-308,  // smallest normal
                2.225073858507201e-308,   // largest denormal
                4.9406564584124654e-324,  // smallest denormal
                -4.9406564584124654e-324,
                2.220446049250313e-16, 1.0 / 3.0, 2.0 / 3.0, 3.141592653589793,
                9007199254740993.0, 123456789012345678.0, 1e21, 1e22, 1e23,
                2.0, 0.1, 23.42, 42.23, 1e308, 1.23456e-78, 1e-7, -2.5, 0.0, -0.0,
            };
            for (double d : values)
            {
                const std::string s = json(d).dump();
                const double back = std::strtod(s.c_str(), nullptr);
                CAPTURE(s);
                CHECK(back == d);
                // tells -0 from 0, which compare equal
                CHECK(std::signbit(back) == std::signbit(d));
            }
        }

        SECTION("infinity and NaN are written as null")
        {
            // the constructors already turn these into null, so plant them in the storage
            for (double d : {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
            {
                json j(json::value_t::number_float);
                j.m_value.number_float = d;
                CAPTURE(d);
                CHECK(j.dump() == "null");

                json jarray {1, j};
                jarray[1].m_value.number_float = d;
                CHECK(jarray.dump() == "[1,null]");
            }
        }
    }

    SECTION("stream formatting flags do not leak into the text")
    {
        SECTION("integers, floats and escapes")
        {
            std::stringstream ss;
            ss << std::hex << std::showpos << std::uppercase << std::fixed;
            ss << json {{"a", 255}, {"b", 1.5}, {"c", "\x01"}};
            CHECK(ss.str() == "{\"a\":255,\"b\":1.5,\"c\":\"\\u0001\"}");
        }

        SECTION("scientific notation")
        {
            std::stringstream ss;
            ss << std::scientific << std::uppercase << std::showpos;
            ss << json {1e308, 0.1 + 0.2, 1.5, -7};
            CHECK(ss.str() == "[1e+308,0.30000000000000004,1.5,-7]");
        }

        SECTION("width is reset, precision is left at 15")
        {
            std::stringstream ss;
            ss.precision(3);
            ss << std::setw(2) << json {{"a", 1.5}};
            CHECK(ss.str() == "{\n  \"a\": 1.5\n}");
            CHECK(ss.width() == 0);
            CHECK(ss.precision() == 15);
        }
    }

    SECTION("ordering of discarded values")
    {
        const json j_discarded(json::value_t::discarded);
        CHECK(not (j_discarded < j_discarded));

        for (const json& other : {json(nullptr), json {{"a", 1}}, json {1, 2}, json("foo"),
                                  json(true), json(1), json(1.5), json(json::value_t::discarded)})
        {
            CAPTURE(other);
            CHECK(not (j_discarded < other));
            CHECK(not (other < j_discarded));
        }
    }

    SECTION("copying null and discarded values")
    {
        SECTION("kinds are kept")
        {
            json a(json::value_t::discarded);
            json b(a);
            CHECK(b.is_discarded());

            json n;
            json m(n);
            CHECK(m.is_null());

            json c(std::move(b));
            CHECK(c.is_discarded());
            CHECK(b.is_null());

            m.swap(c);
            CHECK(m.is_discarded());
            CHECK(c.is_null());

            n = m;
            CHECK(n.is_discarded());
        }

        SECTION("storage is zeroed")
        {
            // built over garbage so that storage left unset shows as non-zero
            alignas(json) unsigned char buffer[sizeof(json)];
            const json j_null;
            const json j_discarded(json::value_t::discarded);
            const std::vector<std::function<json*(void*)>> makers =
            {
                [](void* p) { return new (p) json(); },
                [](void* p) { return new (p) json(nullptr); },
                [](void* p) { return new (p) json(json::value_t::null); },
                [](void* p) { return new (p) json(json::value_t::discarded); },
                [&j_null](void* p) { return new (p) json(j_null); },
                [&j_discarded](void* p) { return new (p) json(j_discarded); },
            };
            for (std::size_t i = 0; i < makers.size(); ++i)
            {
                std::fill(std::begin(buffer), std::end(buffer), static_cast<unsigned char>(0xA5));
                json* j = makers[i](buffer);
                CAPTURE(i);
                CHECK(j->m_value.number_integer == 0);
                j->~json();
            }
        }
    }
}

namespace
{
// j converted to T, by get<T>() or by the implicit conversion, builds back
// into a value equal to j
template <typename T>
void check_get_integer(const json& j)
{
    T n = j.get<T>();
    CHECK(json(n) == j);
}

template <typename T>
void check_convert_integer(const json& j)
{
    T n = j;
    CHECK(json(n) == j);
}
}

TEST_CASE("value conversion", "")
{
    SECTION("get an object (explicit)")
    {
        json::object_t o_reference = {{"object", json::object()}, {"array", {1, 2, 3, 4}}, {"number", 42}, {"boolean", false}, {"null", nullptr}, {"string", "Hello world"}};
        json j(o_reference);

        SECTION("json::object_t")
        {
            json::object_t o = j.get<json::object_t>();
            CHECK(json(o) == j);
        }

        SECTION("std::map<json::string_t, json>")
        {
            std::map<json::string_t, json> o = j.get<json::object_t>();
            CHECK(json(o) == j);
        }

        SECTION("std::multimap<json::string_t, json>")
        {
            std::multimap<json::string_t, json> o = j.get<std::multimap<json::string_t, json>>();
            CHECK(json(o) == j);
        }

        SECTION("std::unordered_map<json::string_t, json>")
        {
            std::unordered_map<json::string_t, json> o = j.get<std::unordered_map<json::string_t, json>>();
            CHECK(json(o) == j);
        }

        SECTION("std::unordered_multimap<json::string_t, json>")
        {
            std::unordered_multimap<json::string_t, json> o = j.get<std::unordered_multimap<json::string_t, json>>();
            CHECK(json(o) == j);
        }

        SECTION("exception in case of a non-object type")
        {
            CHECK_THROWS_AS(json(json::value_t::null).get<json::object_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::array).get<json::object_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::string).get<json::object_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::boolean).get<json::object_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_integer).get<json::object_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_float).get<json::object_t>(), std::logic_error);
        }
    }

    SECTION("get an object (implicit)")
    {
        json::object_t o_reference = {{"object", json::object()}, {"array", {1, 2, 3, 4}}, {"number", 42}, {"boolean", false}, {"null", nullptr}, {"string", "Hello world"}};
        json j(o_reference);

        SECTION("json::object_t")
        {
            json::object_t o = j;
            CHECK(json(o) == j);
        }

        SECTION("std::map<json::string_t, json>")
        {
            std::map<json::string_t, json> o = j;
            CHECK(json(o) == j);
        }

        SECTION("std::multimap<json::string_t, json>")
        {
            std::multimap<json::string_t, json> o = j;
            CHECK(json(o) == j);
        }

        SECTION("std::unordered_map<json::string_t, json>")
        {
            std::unordered_map<json::string_t, json> o = j;
            CHECK(json(o) == j);
        }

        SECTION("std::unordered_multimap<json::string_t, json>")
        {
            std::unordered_multimap<json::string_t, json> o = j;
            CHECK(json(o) == j);
        }
    }

    SECTION("get an array (explicit)")
    {
        json::array_t a_reference {json(1), json(2.2), json(false), json("string"), json()};
        json j(a_reference);

        SECTION("json::array_t")
        {
            json::array_t a = j.get<json::array_t>();
            CHECK(json(a) == j);
        }

        SECTION("std::list<json>")
        {
            std::list<json> a = j.get<std::list<json>>();
            CHECK(json(a) == j);
        }

        SECTION("std::forward_list<json>")
        {
            std::forward_list<json> a = j.get<std::forward_list<json>>();
            CHECK(json(a) == j);
        }

        SECTION("std::vector<json>")
        {
            std::vector<json> a = j.get<json::array_t>();
            CHECK(json(a) == j);
        }

        SECTION("std::deque<json>")
        {
            std::deque<json> a = j.get<std::deque<json>>();
            CHECK(json(a) == j);
        }

        SECTION("exception in case of a non-array type")
        {
            CHECK_THROWS_AS(json(json::value_t::null).get<json::array_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::object).get<json::array_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::string).get<json::array_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::boolean).get<json::array_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_integer).get<json::array_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_float).get<json::array_t>(), std::logic_error);
        }
    }

    SECTION("get an array (implicit)")
    {
        json::array_t a_reference {json(1), json(2.2), json(false), json("string"), json()};
        json j(a_reference);

        SECTION("json::array_t")
        {
            json::array_t a = j;
            CHECK(json(a) == j);
        }

        SECTION("std::list<json>")
        {
            std::list<json> a = j;
            CHECK(json(a) == j);
        }

        SECTION("std::forward_list<json>")
        {
            std::forward_list<json> a = j;
            CHECK(json(a) == j);
        }

        SECTION("std::vector<json>")
        {
            std::vector<json> a = j;
            CHECK(json(a) == j);
        }

        SECTION("std::deque<json>")
        {
            std::deque<json> a = j;
            CHECK(json(a) == j);
        }
    }

    SECTION("get a string (explicit)")
    {
        json::string_t s_reference {"Hello world"};
        json j(s_reference);

        SECTION("string_t")
        {
            json::string_t s = j.get<json::string_t>();
            CHECK(json(s) == j);
        }

        SECTION("std::string")
        {
            std::string s = j.get<json::string_t>();
            CHECK(json(s) == j);
        }

        SECTION("exception in case of a non-string type")
        {
            CHECK_THROWS_AS(json(json::value_t::null).get<json::string_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::object).get<json::string_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::array).get<json::string_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::boolean).get<json::string_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_integer).get<json::string_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_float).get<json::string_t>(), std::logic_error);
        }
    }

    SECTION("get a string (implicit)")
    {
        json::string_t s_reference {"Hello world"};
        json j(s_reference);

        SECTION("string_t")
        {
            json::string_t s = j;
            CHECK(json(s) == j);
        }

        SECTION("std::string")
        {
            std::string s = j;
            CHECK(json(s) == j);
        }
    }

    SECTION("get a boolean (explicit)")
    {
        json::boolean_t b_reference {true};
        json j(b_reference);

        SECTION("boolean_t")
        {
            json::boolean_t b = j.get<bool>();
            CHECK(json(b) == j);
        }

        SECTION("bool")
        {
            bool b = j.get<bool>();
            CHECK(json(b) == j);
        }

        SECTION("exception in case of a non-string type")
        {
            CHECK_THROWS_AS(json(json::value_t::null).get<json::boolean_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::object).get<json::boolean_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::array).get<json::boolean_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::string).get<json::boolean_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_integer).get<json::boolean_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::number_float).get<json::boolean_t>(), std::logic_error);
        }
    }

    SECTION("get a boolean (implicit)")
    {
        json::boolean_t b_reference {true};
        json j(b_reference);

        SECTION("boolean_t")
        {
            json::boolean_t b = j;
            CHECK(json(b) == j);
        }

        SECTION("bool")
        {
            bool b = j;
            CHECK(json(b) == j);
        }
    }

    SECTION("get an integer number (explicit)")
    {
        json::number_integer_t n_reference {42};
        json j(n_reference);

        SECTION("number_integer_t") { check_get_integer<json::number_integer_t>(j); }
        SECTION("short") { check_get_integer<short>(j); }
        SECTION("unsigned short") { check_get_integer<unsigned short>(j); }
        SECTION("int") { check_get_integer<int>(j); }
        SECTION("unsigned int") { check_get_integer<unsigned int>(j); }
        SECTION("long") { check_get_integer<long>(j); }
        SECTION("unsigned long") { check_get_integer<unsigned long>(j); }
        SECTION("long long") { check_get_integer<long long>(j); }
        SECTION("unsigned long long") { check_get_integer<unsigned long long>(j); }
        SECTION("int8_t") { check_get_integer<int8_t>(j); }
        SECTION("int16_t") { check_get_integer<int16_t>(j); }
        SECTION("int32_t") { check_get_integer<int32_t>(j); }
        SECTION("int64_t") { check_get_integer<int64_t>(j); }
        SECTION("int8_fast_t") { check_get_integer<int_fast8_t>(j); }
        SECTION("int16_fast_t") { check_get_integer<int_fast16_t>(j); }
        SECTION("int32_fast_t") { check_get_integer<int_fast32_t>(j); }
        SECTION("int64_fast_t") { check_get_integer<int_fast64_t>(j); }
        SECTION("int8_least_t") { check_get_integer<int_least8_t>(j); }
        SECTION("int16_least_t") { check_get_integer<int_least16_t>(j); }
        SECTION("int32_least_t") { check_get_integer<int_least32_t>(j); }
        SECTION("int64_least_t") { check_get_integer<int_least64_t>(j); }
        SECTION("uint8_t") { check_get_integer<uint8_t>(j); }
        SECTION("uint16_t") { check_get_integer<uint16_t>(j); }
        SECTION("uint32_t") { check_get_integer<uint32_t>(j); }
        SECTION("uint64_t") { check_get_integer<uint64_t>(j); }
        SECTION("uint8_fast_t") { check_get_integer<uint_fast8_t>(j); }
        SECTION("uint16_fast_t") { check_get_integer<uint_fast16_t>(j); }
        SECTION("uint32_fast_t") { check_get_integer<uint_fast32_t>(j); }
        SECTION("uint64_fast_t") { check_get_integer<uint_fast64_t>(j); }
        SECTION("uint8_least_t") { check_get_integer<uint_least8_t>(j); }
        SECTION("uint16_least_t") { check_get_integer<uint_least16_t>(j); }
        SECTION("uint32_least_t") { check_get_integer<uint_least32_t>(j); }
        SECTION("uint64_least_t") { check_get_integer<uint_least64_t>(j); }

        SECTION("exception in case of a non-number type")
        {
            CHECK_THROWS_AS(json(json::value_t::null).get<json::number_integer_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::object).get<json::number_integer_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::array).get<json::number_integer_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::string).get<json::number_integer_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::boolean).get<json::number_integer_t>(), std::logic_error);
            CHECK_NOTHROW(json(json::value_t::number_float).get<json::number_integer_t>());
        }
    }

    SECTION("get an integer number (implicit)")
    {
        json::number_integer_t n_reference {42};
        json j(n_reference);

        SECTION("number_integer_t") { check_convert_integer<json::number_integer_t>(j); }
        SECTION("short") { check_convert_integer<short>(j); }
        SECTION("unsigned short") { check_convert_integer<unsigned short>(j); }
        SECTION("int") { check_convert_integer<int>(j); }
        SECTION("unsigned int") { check_convert_integer<unsigned int>(j); }
        SECTION("long") { check_convert_integer<long>(j); }
        SECTION("unsigned long") { check_convert_integer<unsigned long>(j); }
        SECTION("long long") { check_convert_integer<long long>(j); }
        SECTION("unsigned long long") { check_convert_integer<unsigned long long>(j); }
        SECTION("int8_t") { check_convert_integer<int8_t>(j); }
        SECTION("int16_t") { check_convert_integer<int16_t>(j); }
        SECTION("int32_t") { check_convert_integer<int32_t>(j); }
        SECTION("int64_t") { check_convert_integer<int64_t>(j); }
        SECTION("int8_fast_t") { check_convert_integer<int_fast8_t>(j); }
        SECTION("int16_fast_t") { check_convert_integer<int_fast16_t>(j); }
        SECTION("int32_fast_t") { check_convert_integer<int_fast32_t>(j); }
        SECTION("int64_fast_t") { check_convert_integer<int_fast64_t>(j); }
        SECTION("int8_least_t") { check_convert_integer<int_least8_t>(j); }
        SECTION("int16_least_t") { check_convert_integer<int_least16_t>(j); }
        SECTION("int32_least_t") { check_convert_integer<int_least32_t>(j); }
        SECTION("int64_least_t") { check_convert_integer<int_least64_t>(j); }
        SECTION("uint8_t") { check_convert_integer<uint8_t>(j); }
        SECTION("uint16_t") { check_convert_integer<uint16_t>(j); }
        SECTION("uint32_t") { check_convert_integer<uint32_t>(j); }
        SECTION("uint64_t") { check_convert_integer<uint64_t>(j); }
        SECTION("uint8_fast_t") { check_convert_integer<uint_fast8_t>(j); }
        SECTION("uint16_fast_t") { check_convert_integer<uint_fast16_t>(j); }
        SECTION("uint32_fast_t") { check_convert_integer<uint_fast32_t>(j); }
        SECTION("uint64_fast_t") { check_convert_integer<uint_fast64_t>(j); }
        SECTION("uint8_least_t") { check_convert_integer<uint_least8_t>(j); }
        SECTION("uint16_least_t") { check_convert_integer<uint_least16_t>(j); }
        SECTION("uint32_least_t") { check_convert_integer<uint_least32_t>(j); }
        SECTION("uint64_least_t") { check_convert_integer<uint_least64_t>(j); }
    }

    SECTION("get a floating-point number (explicit)")
    {
        json::number_float_t n_reference {42.23};
        json j(n_reference);

        SECTION("number_float_t")
        {
            json::number_float_t n = j.get<double>();
            CHECK(json(n).m_value.number_float == Approx(j.m_value.number_float));
        }

        SECTION("float")
        {
            float n = j.get<float>();
            CHECK(json(n).m_value.number_float == Approx(j.m_value.number_float));
        }

        SECTION("double")
        {
            double n = j.get<double>();
            CHECK(json(n).m_value.number_float == Approx(j.m_value.number_float));
        }

        SECTION("exception in case of a non-string type")
        {
            CHECK_THROWS_AS(json(json::value_t::null).get<json::number_float_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::object).get<json::number_float_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::array).get<json::number_float_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::string).get<json::number_float_t>(), std::logic_error);
            CHECK_THROWS_AS(json(json::value_t::boolean).get<json::number_float_t>(), std::logic_error);
            CHECK_NOTHROW(json(json::value_t::number_integer).get<json::number_float_t>());
        }
    }

    SECTION("get a floating-point number (implicit)")
    {
        json::number_float_t n_reference {42.23};
        json j(n_reference);

        SECTION("number_float_t")
        {
            json::number_float_t n = j;
            CHECK(json(n).m_value.number_float == Approx(j.m_value.number_float));
        }

        SECTION("float")
        {
            float n = j;
            CHECK(json(n).m_value.number_float == Approx(j.m_value.number_float));
        }

        SECTION("double")
        {
            double n = j;
            CHECK(json(n).m_value.number_float == Approx(j.m_value.number_float));
        }
    }

    SECTION("more involved conversions")
    {
        SECTION("object-like STL containers")
        {
            json j1 = {{"one", 1}, {"two", 2}, {"three", 3}};
            json j2 = {{"one", 1.1}, {"two", 2.2}, {"three", 3.3}};
            json j3 = {{"one", true}, {"two", false}, {"three", true}};

            SECTION("std::map")
            {
                auto m1 = j1.get<std::map<std::string, int>>();
                auto m2 = j2.get<std::map<std::string, double>>();
                auto m3 = j3.get<std::map<std::string, bool>>();
            }

            SECTION("std::unordered_map")
            {
                auto m1 = j1.get<std::unordered_map<std::string, int>>();
                auto m2 = j2.get<std::unordered_map<std::string, double>>();
                auto m3 = j3.get<std::unordered_map<std::string, bool>>();
            }

            SECTION("std::multimap")
            {
                auto m1 = j1.get<std::multimap<std::string, int>>();
                auto m2 = j2.get<std::multimap<std::string, double>>();
                auto m3 = j3.get<std::multimap<std::string, bool>>();
            }

            SECTION("std::unordered_multimap")
            {
                auto m1 = j1.get<std::unordered_multimap<std::string, int>>();
                auto m2 = j2.get<std::unordered_multimap<std::string, double>>();
                auto m3 = j3.get<std::unordered_multimap<std::string, bool>>();
            }

            SECTION("exception in case of a non-object type")
            {
                CHECK_THROWS_AS((json().get<std::map<std::string, int>>()), std::logic_error);
            }
        }

        SECTION("array-like STL containers")
        {
            json j1 = {1, 2, 3, 4};
            json j2 = {1.2, 2.3, 3.4, 4.5};
            json j3 = {true, false, true};
            json j4 = {"one", "two", "three"};

            SECTION("std::list")
            {
                auto m1 = j1.get<std::list<int>>();
                auto m2 = j2.get<std::list<double>>();
                auto m3 = j3.get<std::list<bool>>();
                auto m4 = j4.get<std::list<std::string>>();
            }

            SECTION("std::vector")
            {
                auto m1 = j1.get<std::vector<int>>();
                auto m2 = j2.get<std::vector<double>>();
                auto m3 = j3.get<std::vector<bool>>();
                auto m4 = j4.get<std::vector<std::string>>();
            }

            SECTION("std::deque")
            {
                auto m1 = j1.get<std::deque<int>>();
                auto m2 = j2.get<std::deque<double>>();
                auto m3 = j3.get<std::deque<bool>>();
                auto m4 = j4.get<std::deque<std::string>>();
            }

            SECTION("std::set")
            {
                auto m1 = j1.get<std::set<int>>();
                auto m2 = j2.get<std::set<double>>();
                auto m3 = j3.get<std::set<bool>>();
                auto m4 = j4.get<std::set<std::string>>();
            }

            SECTION("std::unordered_set")
            {
                auto m1 = j1.get<std::unordered_set<int>>();
                auto m2 = j2.get<std::unordered_set<double>>();
                auto m3 = j3.get<std::unordered_set<bool>>();
                auto m4 = j4.get<std::unordered_set<std::string>>();
            }

            SECTION("exception in case of a non-object type")
            {
                CHECK_THROWS_AS((json().get<std::list<int>>()), std::logic_error);
                CHECK_THROWS_AS((json().get<std::vector<int>>()), std::logic_error);
                CHECK_THROWS_AS((json().get<std::vector<json>>()), std::logic_error);
                CHECK_THROWS_AS((json().get<std::list<json>>()), std::logic_error);
            }
        }
    }

    SECTION("out-of-range float to integer")
    {
        // a float outside the target's range (after truncation toward zero)
        // has no defined integer value, so the conversion must refuse it
        CHECK_THROWS_AS(json(1e300).get<int>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1e300).get<int>(), std::out_of_range);
        CHECK_THROWS_AS(json(2147483648.0).get<int>(), std::out_of_range);
        CHECK_THROWS_AS(json(-2147483649.0).get<int>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1.0).get<unsigned>(), std::out_of_range);
        CHECK_THROWS_AS(json(4294967296.0).get<unsigned>(), std::out_of_range);
        CHECK_THROWS_AS(json(300.0).get<unsigned char>(), std::out_of_range);
        CHECK_THROWS_AS(json(256.0).get<unsigned char>(), std::out_of_range);
        CHECK_THROWS_AS(json(128.0).get<signed char>(), std::out_of_range);
        CHECK_THROWS_AS(json(-129.0).get<signed char>(), std::out_of_range);
        CHECK_THROWS_AS(json(32768.0).get<short>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1.0).get<unsigned short>(), std::out_of_range);
        CHECK_THROWS_AS(json(1e19).get<long long>(), std::out_of_range);
        // 2^63 and 2^64: the integer limits round up to these when compared as doubles
        CHECK_THROWS_AS(json(9223372036854775808.0).get<long long>(), std::out_of_range);
        CHECK_THROWS_AS(json(9223372036854775808.0).get<long>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1e19).get<long long>(), std::out_of_range);
        CHECK_THROWS_AS(json(18446744073709551616.0).get<unsigned long long>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1.0).get<unsigned long long>(), std::out_of_range);
        CHECK_THROWS_AS(static_cast<int>(json(1e300)), std::out_of_range);

        // NaN and infinity become null when passed to the constructor, so they
        // can only reach the conversion through the storage
        json j(0.0);
        j.m_value.number_float = std::numeric_limits<double>::quiet_NaN();
        CHECK_THROWS_AS(j.get<int>(), std::out_of_range);
        CHECK_THROWS_AS(j.get<unsigned char>(), std::out_of_range);
        CHECK_THROWS_AS(j.get<long long>(), std::out_of_range);
        CHECK_THROWS_AS(j.get<unsigned long long>(), std::out_of_range);
        j.m_value.number_float = std::numeric_limits<double>::infinity();
        CHECK_THROWS_AS(j.get<long long>(), std::out_of_range);
        j.m_value.number_float = -std::numeric_limits<double>::infinity();
        CHECK_THROWS_AS(j.get<int>(), std::out_of_range);

        CHECK(json(255.9).get<unsigned char>() == 255);
        CHECK(json(-128.9).get<signed char>() == -128);
        CHECK(json(127.9).get<signed char>() == 127);
        CHECK(json(-0.5).get<unsigned>() == 0u);
        CHECK(json(-0.9).get<unsigned char>() == 0);
        CHECK(json(65535.5).get<unsigned short>() == 65535);
        CHECK(json(-32768.9).get<short>() == -32768);
        CHECK(json(2147483647.9).get<int>() == 2147483647);
        CHECK(json(-2147483648.9).get<int>() == -2147483647 - 1);
        CHECK(json(4294967295.5).get<unsigned>() == 4294967295u);
        CHECK(json(9.2e18).get<long long>() == 9200000000000000000LL);
        CHECK(json(-9223372036854775808.0).get<long long>() == std::numeric_limits<long long>::min());
        CHECK(json(18446744073709549568.0).get<unsigned long long>() == 18446744073709549568ULL);
    }

    SECTION("out-of-range integer to integer")
    {
        // an integer that the target type cannot hold used to wrap around
        const long long max = std::numeric_limits<long long>::max();
        const long long min = std::numeric_limits<long long>::min();
        CHECK_THROWS_AS(json(300).get<unsigned char>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1).get<unsigned char>(), std::out_of_range);
        CHECK_THROWS_AS(json(128).get<signed char>(), std::out_of_range);
        CHECK_THROWS_AS(json(-129).get<signed char>(), std::out_of_range);
        CHECK_THROWS_AS(json(std::numeric_limits<char>::max() + 1).get<char>(), std::out_of_range);
        CHECK_THROWS_AS(json(32768).get<short>(), std::out_of_range);
        CHECK_THROWS_AS(json(65536).get<unsigned short>(), std::out_of_range);
        CHECK_THROWS_AS(json(70000).get<char16_t>(), std::out_of_range);
        CHECK_THROWS_AS(json(2147483648LL).get<int>(), std::out_of_range);
        CHECK_THROWS_AS(json(-2147483649LL).get<int>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1).get<unsigned>(), std::out_of_range);
        CHECK_THROWS_AS(json(4294967296LL).get<unsigned>(), std::out_of_range);
        CHECK_THROWS_AS(json(-1).get<unsigned long long>(), std::out_of_range);
        CHECK_THROWS_AS(json(min).get<unsigned long>(), std::out_of_range);
        CHECK_THROWS_AS(static_cast<unsigned char>(json(256)), std::out_of_range);

        // one wording for integers and floats
        CHECK_THROWS_WITH(json(300).get<unsigned char>(), "number out of range for the target integer type");
        CHECK_THROWS_WITH(json(300.0).get<unsigned char>(), "number out of range for the target integer type");

        // the limits themselves convert
        CHECK(json(255).get<unsigned char>() == 255);
        CHECK(json(0).get<unsigned char>() == 0);
        CHECK(json(-128).get<signed char>() == -128);
        CHECK(json(127).get<signed char>() == 127);
        CHECK(json(-32768).get<short>() == -32768);
        CHECK(json(4294967295LL).get<unsigned>() == 4294967295u);
        CHECK(json(max).get<unsigned long long>() == 9223372036854775807ULL);
        CHECK(json(max).get<long long>() == max);
        CHECK(json(min).get<long long>() == min);
        CHECK(json(min).get<long>() == min);
        CHECK(static_cast<int>(json(65535).get<char16_t>()) == 65535);
        // floating-point targets take any integer
        CHECK(json(max).get<float>() == static_cast<float>(max));
    }
}

TEST_CASE("pointer access", "")
{
    SECTION("pointer access to object_t")
    {
        using test_type = json::object_t;
        json value = {{"one", 1}, {"two", 2}};

        test_type* p1 = value.get_ptr<test_type*>();
        CHECK(p1 == value.get_ptr<test_type*>());
        CHECK(*p1 == value.get<test_type>());

        const test_type* p2 = value.get_ptr<const test_type*>();
        CHECK(p1 == value.get_ptr<const test_type*>());
        CHECK(*p2 == value.get<test_type>());

        const test_type* const p3 = value.get_ptr<const test_type* const>();
        CHECK(p1 == value.get_ptr<const test_type* const>());
        CHECK(*p3 == value.get<test_type>());

        CHECK(value.get_ptr<json::object_t*>() != nullptr);
        CHECK(value.get_ptr<json::array_t*>() == nullptr);
        CHECK(value.get_ptr<json::string_t*>() == nullptr);
        CHECK(value.get_ptr<json::boolean_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_integer_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_float_t*>() == nullptr);
    }

    SECTION("pointer access to array_t")
    {
        using test_type = json::array_t;
        json value = {1, 2, 3, 4};

        test_type* p1 = value.get_ptr<test_type*>();
        CHECK(p1 == value.get_ptr<test_type*>());
        CHECK(*p1 == value.get<test_type>());

        const test_type* p2 = value.get_ptr<const test_type*>();
        CHECK(p1 == value.get_ptr<const test_type*>());
        CHECK(*p2 == value.get<test_type>());

        const test_type* const p3 = value.get_ptr<const test_type* const>();
        CHECK(p1 == value.get_ptr<const test_type* const>());
        CHECK(*p3 == value.get<test_type>());

        CHECK(value.get_ptr<json::object_t*>() == nullptr);
        CHECK(value.get_ptr<json::array_t*>() != nullptr);
        CHECK(value.get_ptr<json::string_t*>() == nullptr);
        CHECK(value.get_ptr<json::boolean_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_integer_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_float_t*>() == nullptr);
    }

    SECTION("pointer access to string_t")
    {
        using test_type = json::string_t;
        json value = "hello";

        test_type* p1 = value.get_ptr<test_type*>();
        CHECK(p1 == value.get_ptr<test_type*>());
        CHECK(*p1 == value.get<test_type>());

        const test_type* p2 = value.get_ptr<const test_type*>();
        CHECK(p1 == value.get_ptr<const test_type*>());
        CHECK(*p2 == value.get<test_type>());

        const test_type* const p3 = value.get_ptr<const test_type* const>();
        CHECK(p1 == value.get_ptr<const test_type* const>());
        CHECK(*p3 == value.get<test_type>());

        CHECK(value.get_ptr<json::object_t*>() == nullptr);
        CHECK(value.get_ptr<json::array_t*>() == nullptr);
        CHECK(value.get_ptr<json::string_t*>() != nullptr);
        CHECK(value.get_ptr<json::boolean_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_integer_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_float_t*>() == nullptr);
    }

    SECTION("pointer access to boolean_t")
    {
        using test_type = json::boolean_t;
        json value = false;

        test_type* p1 = value.get_ptr<test_type*>();
        CHECK(p1 == value.get_ptr<test_type*>());
        CHECK(*p1 == value.get<test_type>());

        const test_type* p2 = value.get_ptr<const test_type*>();
        CHECK(p1 == value.get_ptr<const test_type*>());
        CHECK(*p2 == value.get<test_type>());

        const test_type* const p3 = value.get_ptr<const test_type* const>();
        CHECK(p1 == value.get_ptr<const test_type* const>());
        CHECK(*p3 == value.get<test_type>());

        CHECK(value.get_ptr<json::object_t*>() == nullptr);
        CHECK(value.get_ptr<json::array_t*>() == nullptr);
        CHECK(value.get_ptr<json::string_t*>() == nullptr);
        CHECK(value.get_ptr<json::boolean_t*>() != nullptr);
        CHECK(value.get_ptr<json::number_integer_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_float_t*>() == nullptr);
    }

    SECTION("pointer access to number_integer_t")
    {
        using test_type = json::number_integer_t;
        json value = 23;

        test_type* p1 = value.get_ptr<test_type*>();
        CHECK(p1 == value.get_ptr<test_type*>());
        CHECK(*p1 == value.get<test_type>());

        const test_type* p2 = value.get_ptr<const test_type*>();
        CHECK(p1 == value.get_ptr<const test_type*>());
        CHECK(*p2 == value.get<test_type>());

        const test_type* const p3 = value.get_ptr<const test_type* const>();
        CHECK(p1 == value.get_ptr<const test_type* const>());
        CHECK(*p3 == value.get<test_type>());

        CHECK(value.get_ptr<json::object_t*>() == nullptr);
        CHECK(value.get_ptr<json::array_t*>() == nullptr);
        CHECK(value.get_ptr<json::string_t*>() == nullptr);
        CHECK(value.get_ptr<json::boolean_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_integer_t*>() != nullptr);
        CHECK(value.get_ptr<json::number_float_t*>() == nullptr);
    }

    SECTION("pointer access to number_float_t")
    {
        using test_type = json::number_float_t;
        json value = 42.23;

        test_type* p1 = value.get_ptr<test_type*>();
        CHECK(p1 == value.get_ptr<test_type*>());
        CHECK(*p1 == Approx(value.get<test_type>()));

        const test_type* p2 = value.get_ptr<const test_type*>();
        CHECK(p1 == value.get_ptr<const test_type*>());
        CHECK(*p2 == Approx(value.get<test_type>()));

        const test_type* const p3 = value.get_ptr<const test_type* const>();
        CHECK(p1 == value.get_ptr<const test_type* const>());
        CHECK(*p3 == Approx(value.get<test_type>()));

        CHECK(value.get_ptr<json::object_t*>() == nullptr);
        CHECK(value.get_ptr<json::array_t*>() == nullptr);
        CHECK(value.get_ptr<json::string_t*>() == nullptr);
        CHECK(value.get_ptr<json::boolean_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_integer_t*>() == nullptr);
        CHECK(value.get_ptr<json::number_float_t*>() != nullptr);
    }
}

namespace
{
namespace swap_probe
{
// A generic competitor for std::swap: an unqualified call made here is only
// well-formed when a non-template swap for T (the hidden friend) beats both.
template <typename T>
void swap(T&, T&);

template <typename T, typename = void>
struct has_own_swap : std::false_type {};

template <typename T>
struct has_own_swap<T, std::void_t<decltype(swap(std::declval<T&>(), std::declval<T&>()))>>
    : std::true_type {};
}
}

TEST_CASE("element access", "")
{
    struct kind_section
    {
        const char* name;
        json::value_t kind;
    };

    SECTION("array")
    {
        json j = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
        const json j_const(j);

        SECTION("access specified element with bounds checking")
        {
            SECTION("access within bounds")
            {
                CHECK(j.at(0) == json(1));
                CHECK(j.at(1) == json(true));
                CHECK(j.at(2) == json(nullptr));
                CHECK(j.at(3) == json("string"));
                CHECK(j.at(4) == json(42.23));
                CHECK(j.at(5) == json(json::object()));
                CHECK(j.at(6) == json({1, 2, 3}));

                CHECK(j_const.at(0) == json(1));
                CHECK(j_const.at(1) == json(true));
                CHECK(j_const.at(2) == json(nullptr));
                CHECK(j_const.at(3) == json("string"));
                CHECK(j_const.at(4) == json(42.23));
                CHECK(j_const.at(5) == json(json::object()));
                CHECK(j_const.at(6) == json({1, 2, 3}));
            }

            SECTION("access outside bounds")
            {
                CHECK_THROWS_AS(j.at(7), std::out_of_range);
                CHECK_THROWS_AS(j_const.at(7), std::out_of_range);
            }

            SECTION("access on non-array type")
            {
                const kind_section kinds[] = {
                    {"null", json::value_t::null},
                    {"boolean", json::value_t::boolean},
                    {"string", json::value_t::string},
                    {"object", json::value_t::object},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonarray(row.kind);
                        const json j_nonarray_const(j_nonarray);
                        CHECK_THROWS_AS(j_nonarray.at(0), std::domain_error);
                        CHECK_THROWS_AS(j_nonarray_const.at(0), std::domain_error);
                    }
                }
            }
        }

        SECTION("front and back")
        {
            CHECK(j.front() == json(1));
            CHECK(j_const.front() == json(1));
            CHECK(j.back() == json({1, 2, 3}));
            CHECK(j_const.back() == json({1, 2, 3}));
        }

        SECTION("access specified element")
        {
            SECTION("access within bounds")
            {
                CHECK(j[0] == json(1));
                CHECK(j[1] == json(true));
                CHECK(j[2] == json(nullptr));
                CHECK(j[3] == json("string"));
                CHECK(j[4] == json(42.23));
                CHECK(j[5] == json(json::object()));
                CHECK(j[6] == json({1, 2, 3}));

                CHECK(j_const[0] == json(1));
                CHECK(j_const[1] == json(true));
                CHECK(j_const[2] == json(nullptr));
                CHECK(j_const[3] == json("string"));
                CHECK(j_const[4] == json(42.23));
                CHECK(j_const[5] == json(json::object()));
                CHECK(j_const[6] == json({1, 2, 3}));
            }

            SECTION("access on non-array type")
            {
                SECTION("null")
                {
                    SECTION("standard tests")
                    {
                        json j_nonarray(json::value_t::null);
                        const json j_nonarray_const(j_nonarray);
                        CHECK_NOTHROW(j_nonarray[0]);
                        CHECK_THROWS_AS(j_nonarray_const[0], std::domain_error);
                    }

                    SECTION("implicit transformation to properly filled array")
                    {
                        json j_nonarray;
                        j_nonarray[3] = 42;
                        CHECK(j_nonarray == json({nullptr, nullptr, nullptr, 42}));
                    }
                }

                const kind_section kinds[] = {
                    {"boolean", json::value_t::boolean},
                    {"string", json::value_t::string},
                    {"object", json::value_t::object},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonarray(row.kind);
                        const json j_nonarray_const(j_nonarray);
                        CHECK_THROWS_AS(j_nonarray[0], std::domain_error);
                        CHECK_THROWS_AS(j_nonarray_const[0], std::domain_error);
                    }
                }
            }
        }

        SECTION("remove specified element")
        {
            SECTION("remove element by index")
            {
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(0);
                    CHECK(jarray == json({true, nullptr, "string", 42.23, json::object(), {1, 2, 3}}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(1);
                    CHECK(jarray == json({1, nullptr, "string", 42.23, json::object(), {1, 2, 3}}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(2);
                    CHECK(jarray == json({1, true, "string", 42.23, json::object(), {1, 2, 3}}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(3);
                    CHECK(jarray == json({1, true, nullptr, 42.23, json::object(), {1, 2, 3}}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(4);
                    CHECK(jarray == json({1, true, nullptr, "string", json::object(), {1, 2, 3}}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(5);
                    CHECK(jarray == json({1, true, nullptr, "string", 42.23, {1, 2, 3}}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    jarray.erase(6);
                    CHECK(jarray == json({1, true, nullptr, "string", 42.23, json::object()}));
                }
                {
                    json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                    CHECK_THROWS_AS(jarray.erase(7), std::out_of_range);
                }
            }

            SECTION("remove element by iterator")
            {
                SECTION("erase(begin())")
                {
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::iterator it2 = jarray.erase(jarray.begin());
                        CHECK(jarray == json({true, nullptr, "string", 42.23, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json(true));
                    }
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::const_iterator it2 = jarray.erase(jarray.cbegin());
                        CHECK(jarray == json({true, nullptr, "string", 42.23, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json(true));
                    }
                }

                SECTION("erase(begin(), end())")
                {
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::iterator it2 = jarray.erase(jarray.begin(), jarray.end());
                        CHECK(jarray == json::array());
                        CHECK(it2 == jarray.end());
                    }
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::const_iterator it2 = jarray.erase(jarray.cbegin(), jarray.cend());
                        CHECK(jarray == json::array());
                        CHECK(it2 == jarray.cend());
                    }
                }

                SECTION("erase(begin(), begin())")
                {
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::iterator it2 = jarray.erase(jarray.begin(), jarray.begin());
                        CHECK(jarray == json({1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json(1));
                    }
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::const_iterator it2 = jarray.erase(jarray.cbegin(), jarray.cbegin());
                        CHECK(jarray == json({1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json(1));
                    }
                }

                SECTION("erase at offset")
                {
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::iterator it = jarray.begin() + 3;
                        json::iterator it2 = jarray.erase(it);
                        CHECK(jarray == json({1, true, nullptr, 42.23, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json(42.23));
                    }
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::const_iterator it = jarray.cbegin() + 3;
                        json::const_iterator it2 = jarray.erase(it);
                        CHECK(jarray == json({1, true, nullptr, 42.23, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json(42.23));
                    }
                }

                SECTION("erase subrange")
                {
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::iterator it2 = jarray.erase(jarray.begin() + 2, jarray.begin() + 5);
                        CHECK(jarray == json({1, true, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json::object());
                    }
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json::const_iterator it2 = jarray.erase(jarray.cbegin() + 2, jarray.cbegin() + 5);
                        CHECK(jarray == json({1, true, json::object(), {1, 2, 3}}));
                        CHECK(*it2 == json::object());
                    }
                }

                SECTION("different arrays")
                {
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json jarray2 = {"foo", "bar"};
                        CHECK_THROWS_AS(jarray.erase(jarray2.begin()), std::domain_error);
                        CHECK_THROWS_AS(jarray.erase(jarray.begin(), jarray2.end()), std::domain_error);
                        CHECK_THROWS_AS(jarray.erase(jarray2.begin(), jarray.end()), std::domain_error);
                        CHECK_THROWS_AS(jarray.erase(jarray2.begin(), jarray2.end()), std::domain_error);
                    }
                    {
                        json jarray = {1, true, nullptr, "string", 42.23, json::object(), {1, 2, 3}};
                        json jarray2 = {"foo", "bar"};
                        CHECK_THROWS_AS(jarray.erase(jarray2.cbegin()), std::domain_error);
                        CHECK_THROWS_AS(jarray.erase(jarray.cbegin(), jarray2.cend()), std::domain_error);
                        CHECK_THROWS_AS(jarray.erase(jarray2.cbegin(), jarray.cend()), std::domain_error);
                        CHECK_THROWS_AS(jarray.erase(jarray2.cbegin(), jarray2.cend()), std::domain_error);
                    }
                }
            }

            SECTION("remove element by index in non-array type")
            {
                const kind_section kinds[] = {
                    {"null", json::value_t::null},
                    {"boolean", json::value_t::boolean},
                    {"string", json::value_t::string},
                    {"object", json::value_t::object},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonobject(row.kind);
                        CHECK_THROWS_AS(j_nonobject.erase(0), std::domain_error);
                    }
                }
            }
        }
    }

    SECTION("object")
    {
        json j = {{"integer", 1}, {"floating", 42.23}, {"null", nullptr}, {"string", "hello world"},
                  {"boolean", true}, {"object", json::object()}, {"array", {1, 2, 3}}};
        const json j_const(j);

        SECTION("access specified element with bounds checking")
        {
            SECTION("access within bounds")
            {
                CHECK(j.at("integer") == json(1));
                CHECK(j.at("boolean") == json(true));
                CHECK(j.at("null") == json(nullptr));
                CHECK(j.at("string") == json("hello world"));
                CHECK(j.at("floating") == json(42.23));
                CHECK(j.at("object") == json(json::object()));
                CHECK(j.at("array") == json({1, 2, 3}));

                CHECK(j_const.at("integer") == json(1));
                CHECK(j_const.at("boolean") == json(true));
                CHECK(j_const.at("null") == json(nullptr));
                CHECK(j_const.at("string") == json("hello world"));
                CHECK(j_const.at("floating") == json(42.23));
                CHECK(j_const.at("object") == json(json::object()));
                CHECK(j_const.at("array") == json({1, 2, 3}));
            }

            SECTION("access outside bounds")
            {
                CHECK_THROWS_AS(j.at("foo"), std::out_of_range);
                CHECK_THROWS_AS(j_const.at("foo"), std::out_of_range);
            }

            SECTION("access on non-object type")
            {
                const kind_section kinds[] = {
                    {"null", json::value_t::null},
                    {"boolean", json::value_t::boolean},
                    {"string", json::value_t::string},
                    {"array", json::value_t::array},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonobject(row.kind);
                        const json j_nonobject_const(j_nonobject);
                        CHECK_THROWS_AS(j_nonobject.at("foo"), std::domain_error);
                        CHECK_THROWS_AS(j_nonobject_const.at("foo"), std::domain_error);
                    }
                }
            }
        }

        SECTION("front and back")
        {
            // members are kept in key order: "array" comes first, "string" last
            CHECK(j.front() == json({1, 2, 3}));
            CHECK(j_const.front() == json({1, 2, 3}));
            CHECK(j.back() == json("hello world"));
            CHECK(j_const.back() == json("hello world"));
        }

        SECTION("access specified element")
        {
            SECTION("access within bounds")
            {
                CHECK(j["integer"] == json(1));
                CHECK(j[json::object_t::key_type("integer")] == j["integer"]);
                CHECK(j_const["integer"] == json(1));
                CHECK(j_const[json::object_t::key_type("integer")] == j["integer"]);

                CHECK(j["boolean"] == json(true));
                CHECK(j[json::object_t::key_type("boolean")] == j["boolean"]);
                CHECK(j_const["boolean"] == json(true));
                CHECK(j_const[json::object_t::key_type("boolean")] == j["boolean"]);

                CHECK(j["null"] == json(nullptr));
                CHECK(j[json::object_t::key_type("null")] == j["null"]);
                CHECK(j_const["null"] == json(nullptr));
                CHECK(j_const[json::object_t::key_type("null")] == j["null"]);

                CHECK(j["string"] == json("hello world"));
                CHECK(j[json::object_t::key_type("string")] == j["string"]);
                CHECK(j_const["string"] == json("hello world"));
                CHECK(j_const[json::object_t::key_type("string")] == j["string"]);

                CHECK(j["floating"] == json(42.23));
                CHECK(j[json::object_t::key_type("floating")] == j["floating"]);
                CHECK(j_const["floating"] == json(42.23));
                CHECK(j_const[json::object_t::key_type("floating")] == j["floating"]);

                CHECK(j["object"] == json(json::object()));
                CHECK(j[json::object_t::key_type("object")] == j["object"]);
                CHECK(j_const["object"] == json(json::object()));
                CHECK(j_const[json::object_t::key_type("object")] == j["object"]);

                CHECK(j["array"] == json({1, 2, 3}));
                CHECK(j[json::object_t::key_type("array")] == j["array"]);
                CHECK(j_const["array"] == json({1, 2, 3}));
                CHECK(j_const[json::object_t::key_type("array")] == j["array"]);
            }

            SECTION("access on non-object type")
            {
                SECTION("null")
                {
                    json j_nonobject(json::value_t::null);
                    json j_nonobject2(json::value_t::null);
                    const json j_const_nonobject(j_nonobject);
                    CHECK_NOTHROW(j_nonobject["foo"]);
                    CHECK_NOTHROW(j_nonobject2[json::object_t::key_type("foo")]);
                    CHECK_THROWS_AS(j_const_nonobject["foo"], std::domain_error);
                    CHECK_THROWS_AS(j_const_nonobject[json::object_t::key_type("foo")], std::domain_error);
                }

                const kind_section kinds[] = {
                    {"boolean", json::value_t::boolean},
                    {"string", json::value_t::string},
                    {"array", json::value_t::array},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonobject(row.kind);
                        const json j_const_nonobject(j_nonobject);
                        CHECK_THROWS_AS(j_nonobject["foo"], std::domain_error);
                        CHECK_THROWS_AS(j_nonobject[json::object_t::key_type("foo")], std::domain_error);
                        CHECK_THROWS_AS(j_const_nonobject["foo"], std::domain_error);
                        CHECK_THROWS_AS(j_const_nonobject[json::object_t::key_type("foo")], std::domain_error);
                    }
                }
            }
        }

        SECTION("remove specified element")
        {
            SECTION("remove element by key")
            {
                // the removals accumulate, in an order unlike the key order
                for (const char* key : {"integer", "boolean", "null", "string", "floating", "object", "array"})
                {
                    CAPTURE(key);
                    CHECK(j.find(key) != j.end());
                    CHECK(j.erase(key) == 1);
                    CHECK(j.find(key) == j.end());
                    CHECK(j.erase(key) == 0);
                }
                CHECK(j.empty());
            }

            SECTION("remove element by iterator")
            {
                SECTION("erase(begin())")
                {
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::iterator it2 = jobject.erase(jobject.begin());
                        CHECK(jobject == json({{"b", 1}, {"c", 17}}));
                        CHECK(*it2 == json(1));
                    }
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::const_iterator it2 = jobject.erase(jobject.cbegin());
                        CHECK(jobject == json({{"b", 1}, {"c", 17}}));
                        CHECK(*it2 == json(1));
                    }
                }

                SECTION("erase(begin(), end())")
                {
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::iterator it2 = jobject.erase(jobject.begin(), jobject.end());
                        CHECK(jobject == json::object());
                        CHECK(it2 == jobject.end());
                    }
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::const_iterator it2 = jobject.erase(jobject.cbegin(), jobject.cend());
                        CHECK(jobject == json::object());
                        CHECK(it2 == jobject.cend());
                    }
                }

                SECTION("erase(begin(), begin())")
                {
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::iterator it2 = jobject.erase(jobject.begin(), jobject.begin());
                        CHECK(jobject == json({{"a", "a"}, {"b", 1}, {"c", 17}}));
                        CHECK(*it2 == json("a"));
                    }
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::const_iterator it2 = jobject.erase(jobject.cbegin(), jobject.cbegin());
                        CHECK(jobject == json({{"a", "a"}, {"b", 1}, {"c", 17}}));
                        CHECK(*it2 == json("a"));
                    }
                }

                SECTION("erase at offset")
                {
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::iterator it = jobject.find("b");
                        json::iterator it2 = jobject.erase(it);
                        CHECK(jobject == json({{"a", "a"}, {"c", 17}}));
                        CHECK(*it2 == json(17));
                    }
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        json::const_iterator it = jobject.find("b");
                        json::const_iterator it2 = jobject.erase(it);
                        CHECK(jobject == json({{"a", "a"}, {"c", 17}}));
                        CHECK(*it2 == json(17));
                    }
                }

                SECTION("erase subrange")
                {
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                        json::iterator it2 = jobject.erase(jobject.find("b"), jobject.find("e"));
                        CHECK(jobject == json({{"a", "a"}, {"e", true}}));
                        CHECK(*it2 == json(true));
                    }
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                        json::const_iterator it2 = jobject.erase(jobject.find("b"), jobject.find("e"));
                        CHECK(jobject == json({{"a", "a"}, {"e", true}}));
                        CHECK(*it2 == json(true));
                    }
                }

                SECTION("different objects")
                {
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                        json jobject2 = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        CHECK_THROWS_AS(jobject.erase(jobject2.begin()), std::domain_error);
                        CHECK_THROWS_AS(jobject.erase(jobject.begin(), jobject2.end()), std::domain_error);
                        CHECK_THROWS_AS(jobject.erase(jobject2.begin(), jobject.end()), std::domain_error);
                        CHECK_THROWS_AS(jobject.erase(jobject2.begin(), jobject2.end()), std::domain_error);
                    }
                    {
                        json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}, {"d", false}, {"e", true}};
                        json jobject2 = {{"a", "a"}, {"b", 1}, {"c", 17}};
                        CHECK_THROWS_AS(jobject.erase(jobject2.cbegin()), std::domain_error);
                        CHECK_THROWS_AS(jobject.erase(jobject.cbegin(), jobject2.cend()), std::domain_error);
                        CHECK_THROWS_AS(jobject.erase(jobject2.cbegin(), jobject.cend()), std::domain_error);
                        CHECK_THROWS_AS(jobject.erase(jobject2.cbegin(), jobject2.cend()), std::domain_error);
                    }
                }
            }

            SECTION("remove element by key in non-object type")
            {
                const kind_section kinds[] = {
                    {"null", json::value_t::null},
                    {"boolean", json::value_t::boolean},
                    {"string", json::value_t::string},
                    {"array", json::value_t::array},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonobject(row.kind);
                        CHECK_THROWS_AS(j_nonobject.erase("foo"), std::domain_error);
                    }
                }
            }
        }

        SECTION("find an element in an object")
        {
            SECTION("existing element")
            {
                for (auto key : {"integer", "floating", "null", "string", "boolean", "object", "array"})
                {
                    CHECK(j.find(key) != j.end());
                    CHECK(*j.find(key) == j.at(key));
                    CHECK(j_const.find(key) != j_const.end());
                    CHECK(*j_const.find(key) == j_const.at(key));
                }
            }

            SECTION("nonexisting element")
            {
                CHECK(j.find("foo") == j.end());
                CHECK(j_const.find("foo") == j_const.end());
            }

            SECTION("all types")
            {
                const kind_section kinds[] = {
                    {"null", json::value_t::null},
                    {"string", json::value_t::string},
                    {"object", json::value_t::object},
                    {"array", json::value_t::array},
                    {"boolean", json::value_t::boolean},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonarray(row.kind);
                        const json j_nonarray_const(j_nonarray);
                        CHECK(j_nonarray.find("foo") == j_nonarray.end());
                        CHECK(j_nonarray_const.find("foo") == j_nonarray_const.end());
                    }
                }
            }
        }

        SECTION("count keys in an object")
        {
            SECTION("existing element")
            {
                for (auto key : {"integer", "floating", "null", "string", "boolean", "object", "array"})
                {
                    CHECK(j.count(key) == 1);
                    CHECK(j_const.count(key) == 1);
                }
            }

            SECTION("nonexisting element")
            {
                CHECK(j.count("foo") == 0);
                CHECK(j_const.count("foo") == 0);
            }

            SECTION("all types")
            {
                const kind_section kinds[] = {
                    {"null", json::value_t::null},
                    {"string", json::value_t::string},
                    {"object", json::value_t::object},
                    {"array", json::value_t::array},
                    {"boolean", json::value_t::boolean},
                    {"number (integer)", json::value_t::number_integer},
                    {"number (floating-point)", json::value_t::number_float},
                };
                for (const auto& row : kinds)
                {
                    SECTION(row.name)
                    {
                        json j_nonobject(row.kind);
                        const json j_nonobject_const(j_nonobject);
                        CHECK(j_nonobject.count("foo") == 0);
                        CHECK(j_nonobject_const.count("foo") == 0);
                    }
                }
            }
        }
    }

    SECTION("other values")
    {
        // a string, boolean or number is a one-element range holding itself;
        // each sample row gives the values of the two blocks of a kind section
        struct scalar_sample
        {
            const char* name;
            json first;
            json second;
        };
        const scalar_sample samples[] = {
            {"string", json("foo"), json("bar")},
            {"number (boolean)", json(false), json(true)},
            {"number (integer)", json(17), json(17)},
            {"number (floating point)", json(23.42), json(23.42)},
        };

        SECTION("front and back")
        {
            SECTION("null")
            {
                {
                    json j;
                    CHECK_THROWS_AS(j.front(), std::out_of_range);
                    CHECK_THROWS_AS(j.back(), std::out_of_range);
                }
                {
                    const json j{};
                    CHECK_THROWS_AS(j.front(), std::out_of_range);
                    CHECK_THROWS_AS(j.back(), std::out_of_range);
                }
            }

            for (const auto& sample : samples)
            {
                SECTION(sample.name)
                {
                    {
                        json j = sample.first;
                        CHECK(j.front() == j);
                        CHECK(j.back() == j);
                    }
                    {
                        const json j = sample.second;
                        CHECK(j.front() == j);
                        CHECK(j.back() == j);
                    }
                }
            }
        }

        SECTION("erase with one valid iterator")
        {
            SECTION("null")
            {
                {
                    json j;
                    CHECK_THROWS_AS(j.erase(j.begin()), std::domain_error);
                }
                {
                    json j;
                    CHECK_THROWS_AS(j.erase(j.cbegin()), std::domain_error);
                }
            }

            for (const auto& sample : samples)
            {
                SECTION(sample.name)
                {
                    {
                        json j = sample.first;
                        json::iterator it = j.erase(j.begin());
                        CHECK(j.type() == json::value_t::null);
                        CHECK(it == j.end());
                    }
                    {
                        json j = sample.second;
                        json::const_iterator it = j.erase(j.cbegin());
                        CHECK(j.type() == json::value_t::null);
                        CHECK(it == j.end());
                    }
                }
            }
        }

        SECTION("erase with one invalid iterator")
        {
            for (const auto& sample : samples)
            {
                SECTION(sample.name)
                {
                    {
                        json j = sample.first;
                        CHECK_THROWS_AS(j.erase(j.end()), std::out_of_range);
                    }
                    {
                        json j = sample.second;
                        CHECK_THROWS_AS(j.erase(j.cend()), std::out_of_range);
                    }
                }
            }
        }

        SECTION("erase with two valid iterators")
        {
            SECTION("null")
            {
                {
                    json j;
                    CHECK_THROWS_AS(j.erase(j.begin(), j.end()), std::domain_error);
                }
                {
                    json j;
                    CHECK_THROWS_AS(j.erase(j.cbegin(), j.cend()), std::domain_error);
                }
            }

            for (const auto& sample : samples)
            {
                SECTION(sample.name)
                {
                    {
                        json j = sample.first;
                        json::iterator it = j.erase(j.begin(), j.end());
                        CHECK(j.type() == json::value_t::null);
                        CHECK(it == j.end());
                    }
                    {
                        json j = sample.second;
                        json::const_iterator it = j.erase(j.cbegin(), j.cend());
                        CHECK(j.type() == json::value_t::null);
                        CHECK(it == j.end());
                    }
                }
            }
        }

        SECTION("erase with two invalid iterators")
        {
            for (const auto& sample : samples)
            {
                SECTION(sample.name)
                {
                    {
                        json j = sample.first;
                        CHECK_THROWS_AS(j.erase(j.end(), j.end()), std::out_of_range);
                        CHECK_THROWS_AS(j.erase(j.begin(), j.begin()), std::out_of_range);
                    }
                    {
                        json j = sample.second;
                        CHECK_THROWS_AS(j.erase(j.cend(), j.cend()), std::out_of_range);
                        CHECK_THROWS_AS(j.erase(j.cbegin(), j.cbegin()), std::out_of_range);
                    }
                }
            }
        }
    }

    SECTION("misuse of empty containers and iterators")
    {
        SECTION("unbound iterators")
        {
            CHECK(json::iterator{} == json::iterator{});
            CHECK(not (json::iterator{} != json::iterator{}));
            CHECK(json::const_iterator{} == json::const_iterator{});
            CHECK(not (json::const_iterator{} != json::const_iterator{}));
        }

        SECTION("difference of iterators over different values")
        {
            // equal contents, different values: only identity counts
            json jarray = {1, 2, 3};
            json jarray2 = {1, 2, 3};
            json jstring = "foo";
            CHECK_THROWS_AS(jarray.begin() - jarray2.begin(), std::domain_error);
            CHECK_THROWS_AS(jarray.cbegin() - jarray2.cbegin(), std::domain_error);
            CHECK_THROWS_AS(jarray.begin() - jstring.begin(), std::domain_error);
            CHECK_THROWS_AS(jarray.cbegin() - jstring.cbegin(), std::domain_error);
            CHECK_THROWS_AS(jstring.begin() - jarray.begin(), std::domain_error);
            CHECK(jarray.end() - jarray.begin() == 3);
        }

        SECTION("front and back of empty containers")
        {
            const kind_section kinds[] = {
                {"array", json::value_t::array},
                {"object", json::value_t::object},
            };
            for (const auto& row : kinds)
            {
                SECTION(row.name)
                {
                    json j(row.kind);
                    const json j_const(j);
                    CHECK_THROWS_AS(j.front(), std::out_of_range);
                    CHECK_THROWS_AS(j.back(), std::out_of_range);
                    CHECK_THROWS_AS(j_const.front(), std::out_of_range);
                    CHECK_THROWS_AS(j_const.back(), std::out_of_range);
                    CHECK(j == json(row.kind));
                }
            }
        }

        SECTION("erase at the end position")
        {
            SECTION("array")
            {
                json jarray = {1, 2, 3};
                CHECK_THROWS_AS(jarray.erase(jarray.end()), std::out_of_range);
                CHECK_THROWS_AS(jarray.erase(jarray.cend()), std::out_of_range);
                CHECK(jarray == json({1, 2, 3}));

                json jarray2 = json::array();
                CHECK_THROWS_AS(jarray2.erase(jarray2.begin()), std::out_of_range);
                CHECK(jarray2 == json::array());
            }

            SECTION("object")
            {
                json jobject = {{"a", "a"}, {"b", 1}, {"c", 17}};
                CHECK_THROWS_AS(jobject.erase(jobject.end()), std::out_of_range);
                CHECK_THROWS_AS(jobject.erase(jobject.cend()), std::out_of_range);
                CHECK(jobject == json({{"a", "a"}, {"b", 1}, {"c", 17}}));

                json jobject2 = json::object();
                CHECK_THROWS_AS(jobject2.erase(jobject2.begin()), std::out_of_range);
                CHECK(jobject2 == json::object());
            }
        }

        SECTION("swap found by argument-dependent lookup")
        {
            json a = {1, 2, 3};
            json b = "foo";
            {
                using std::swap;
                swap(a, b);
            }
            CHECK(a == json("foo"));
            CHECK(b == json({1, 2, 3}));

            swap(a, b);
            CHECK(a == json({1, 2, 3}));
            CHECK(b == json("foo"));

            // std::swap would do the same work; only the library's own
            // non-template swap makes this lookup unambiguous
            CHECK(swap_probe::has_own_swap<json>::value);
        }
    }

    SECTION("indices an array cannot reach")
    {
        const std::size_t last_index = std::numeric_limits<std::size_t>::max();

        SECTION("the subscript refuses to grow past the largest size")
        {
            json j = {1, 2};
            const std::size_t none = 0;
            CHECK_THROWS_WITH(j[last_index] = 5, "index out of range");
            CHECK_THROWS_AS(j[none - 1], std::out_of_range);
            CHECK_THROWS_AS(j[j.max_size()], std::out_of_range);
            CHECK(j == json({1, 2}));

            json j_null;
            CHECK_THROWS_AS(j_null[last_index], std::out_of_range);
            CHECK(j_null.is_null());
        }

        SECTION("the const subscript refuses indices past the end")
        {
            const json j = {1, 2};
            const json j_empty = json::array();
            CHECK(j[1] == json(2));
            CHECK_THROWS_WITH(j[2], "index out of range");
            CHECK_THROWS_AS(j[last_index], std::out_of_range);
            CHECK_THROWS_AS(j_empty[0], std::out_of_range);
            CHECK(j == json({1, 2}));
        }
    }

    SECTION("the const subscript of an absent key")
    {
        json j = {{"a", 1}};
        const json& j_const = j;
        CHECK(j_const["missing"].is_null());
        CHECK(j_const[json::object_t::key_type("missing")].is_null());
        CHECK(j_const["a"] == json(1));
        CHECK(j == json({{"a", 1}}));

        // the non-const subscript still adds the member
        CHECK(j["missing"].is_null());
        CHECK(j.size() == 2);
        CHECK(j.count("missing") == 1);
    }

    SECTION("erase outside a range")
    {
        SECTION("array")
        {
            json jarray = {1, 2, 3};
            CHECK_THROWS_WITH(jarray.erase(jarray.begin() + 2, jarray.begin()), "iterators out of range");
            CHECK_THROWS_AS(jarray.erase(jarray.cbegin() + 2, jarray.cbegin() + 1), std::out_of_range);
            CHECK_THROWS_AS(jarray.erase(jarray.begin(), jarray.end() + 1), std::out_of_range);
            CHECK_THROWS_WITH(jarray.erase(jarray.end() + 1), "iterator out of range");
            CHECK(jarray == json({1, 2, 3}));
        }

        SECTION("object")
        {
            json jobject = {{"a", 1}, {"b", 2}, {"c", 3}};
            CHECK_THROWS_WITH(jobject.erase(jobject.find("c"), jobject.find("a")), "iterators out of range");
            CHECK_THROWS_AS(jobject.erase(jobject.cend(), jobject.cbegin()), std::out_of_range);
            CHECK(jobject == json({{"a", 1}, {"b", 2}, {"c", 3}}));

            jobject.erase(jobject.find("b"), jobject.end());
            CHECK(jobject == json({{"a", 1}}));
        }
    }

    SECTION("refused iterator operations")
    {
        SECTION("unbound iterators")
        {
            const auto check_unbound = [](auto it)
            {
                const auto other = it;
                CHECK_THROWS_WITH(*it, "cannot get value");
                CHECK_THROWS_AS(it.operator->(), std::out_of_range);
                CHECK_THROWS_AS(it.value(), std::out_of_range);
                CHECK_THROWS_AS(it[0], std::out_of_range);
                CHECK_THROWS_AS(it.key(), std::domain_error);
                CHECK_THROWS_WITH(++it, "iterator out of range");
                CHECK_THROWS_AS(--it, std::out_of_range);
                CHECK_THROWS_AS(it++, std::out_of_range);
                CHECK_THROWS_AS(it += 1, std::out_of_range);
                CHECK_THROWS_AS(it - 1, std::out_of_range);
                CHECK_THROWS_AS(it < other, std::out_of_range);
                CHECK_THROWS_AS(it >= other, std::out_of_range);
                CHECK_THROWS_AS(it - other, std::out_of_range);
                CHECK(it.m_object == nullptr);
                CHECK(it == other);
            };
            check_unbound(json::iterator());
            check_unbound(json::const_iterator());

            const json::reverse_iterator rit(json::iterator{});
            CHECK_THROWS_AS(*rit, std::out_of_range);
            CHECK_THROWS_AS(rit - rit, std::out_of_range);
        }

        SECTION("scalar positions do not overflow")
        {
            using limits = std::numeric_limits<json::difference_type>;
            json j = 42;
            CHECK_THROWS_WITH(j.begin()[limits::min()], "cannot get value");
            CHECK_THROWS_AS(j.cbegin()[limits::min()], std::out_of_range);
            CHECK_THROWS_AS(j.rbegin()[limits::min()], std::out_of_range);
            CHECK(j.end()[-1] == json(42));

            // bound but not positioned: the smallest position
            json::iterator fresh(&j);
            CHECK_THROWS_WITH(--fresh, "iterator out of range");
            CHECK_THROWS_AS(fresh -= 1, std::out_of_range);
            CHECK_THROWS_AS(fresh + limits::min(), std::out_of_range);
            CHECK_THROWS_AS(j.begin() - fresh, std::out_of_range);
            CHECK(fresh.m_it.primitive_iterator == limits::min());

            auto it = j.end();
            CHECK_THROWS_AS(it += limits::max(), std::out_of_range);
            CHECK_THROWS_AS(it -= limits::min(), std::out_of_range);
            CHECK_THROWS_AS(j.rbegin() + limits::min(), std::out_of_range);
            CHECK(it == j.end());
            CHECK(it - limits::max() + limits::max() == j.end());
        }
    }
}

TEST_CASE("iterators", "")
{
    // The six comparison operators on iterators at the first three positions
    // of j, from first and from cfirst. Ordering object iterators is refused;
    // equality works for every kind.
    auto check_orderings = [](const json& j, auto first, auto cfirst)
    {
        CAPTURE(j);
        auto it1 = first;
        auto it2 = first;
        auto it3 = first;
        ++it2;
        ++it3;
        ++it3;
        auto it1_c = cfirst;
        auto it2_c = cfirst;
        auto it3_c = cfirst;
        ++it2_c;
        ++it3_c;
        ++it3_c;

        CHECK(it1 == it1);
        CHECK(not (it1 == it2));
        CHECK(not (it1 == it3));
        CHECK(not (it2 == it3));
        CHECK(it1_c == it1_c);
        CHECK(not (it1_c == it2_c));
        CHECK(not (it1_c == it3_c));
        CHECK(not (it2_c == it3_c));

        CHECK((it1 != it1) == not(it1 == it1));
        CHECK((it1 != it2) == not(it1 == it2));
        CHECK((it1 != it3) == not(it1 == it3));
        CHECK((it2 != it3) == not(it2 == it3));
        CHECK((it1_c != it1_c) == not(it1_c == it1_c));
        CHECK((it1_c != it2_c) == not(it1_c == it2_c));
        CHECK((it1_c != it3_c) == not(it1_c == it3_c));
        CHECK((it2_c != it3_c) == not(it2_c == it3_c));

        if (j.type() == json::value_t::object)
        {
            CHECK_THROWS_AS(it1 < it1, std::domain_error);
            CHECK_THROWS_AS(it1 < it2, std::domain_error);
            CHECK_THROWS_AS(it2 < it3, std::domain_error);
            CHECK_THROWS_AS(it1 < it3, std::domain_error);
            CHECK_THROWS_AS(it1_c < it1_c, std::domain_error);
            CHECK_THROWS_AS(it1_c < it2_c, std::domain_error);
            CHECK_THROWS_AS(it2_c < it3_c, std::domain_error);
            CHECK_THROWS_AS(it1_c < it3_c, std::domain_error);
        }
        else
        {
            CHECK(not (it1 < it1));
            CHECK(it1 < it2);
            CHECK(it1 < it3);
            CHECK(it2 < it3);
            CHECK(not (it1_c < it1_c));
            CHECK(it1_c < it2_c);
            CHECK(it1_c < it3_c);
            CHECK(it2_c < it3_c);
        }

        if (j.type() == json::value_t::object)
        {
            CHECK_THROWS_AS(it1 <= it1, std::domain_error);
            CHECK_THROWS_AS(it1 <= it2, std::domain_error);
            CHECK_THROWS_AS(it2 <= it3, std::domain_error);
            CHECK_THROWS_AS(it1 <= it3, std::domain_error);
            CHECK_THROWS_AS(it1_c <= it1_c, std::domain_error);
            CHECK_THROWS_AS(it1_c <= it2_c, std::domain_error);
            CHECK_THROWS_AS(it2_c <= it3_c, std::domain_error);
            CHECK_THROWS_AS(it1_c <= it3_c, std::domain_error);
        }
        else
        {
            CHECK((it1 <= it1) == not(it1 < it1));
            CHECK((it1 <= it2) == not(it2 < it1));
            CHECK((it1 <= it3) == not(it3 < it1));
            CHECK((it2 <= it3) == not(it3 < it2));
            CHECK((it1_c <= it1_c) == not(it1_c < it1_c));
            CHECK((it1_c <= it2_c) == not(it2_c < it1_c));
            CHECK((it1_c <= it3_c) == not(it3_c < it1_c));
            CHECK((it2_c <= it3_c) == not(it3_c < it2_c));
        }

        if (j.type() == json::value_t::object)
        {
            CHECK_THROWS_AS(it1 > it1, std::domain_error);
            CHECK_THROWS_AS(it1 > it2, std::domain_error);
            CHECK_THROWS_AS(it2 > it3, std::domain_error);
            CHECK_THROWS_AS(it1 > it3, std::domain_error);
            CHECK_THROWS_AS(it1_c > it1_c, std::domain_error);
            CHECK_THROWS_AS(it1_c > it2_c, std::domain_error);
            CHECK_THROWS_AS(it2_c > it3_c, std::domain_error);
            CHECK_THROWS_AS(it1_c > it3_c, std::domain_error);
        }
        else
        {
            CHECK((it1 > it1) == (it1 < it1));
            CHECK((it1 > it2) == (it2 < it1));
            CHECK((it1 > it3) == (it3 < it1));
            CHECK((it2 > it3) == (it3 < it2));
            CHECK((it1_c > it1_c) == (it1_c < it1_c));
            CHECK((it1_c > it2_c) == (it2_c < it1_c));
            CHECK((it1_c > it3_c) == (it3_c < it1_c));
            CHECK((it2_c > it3_c) == (it3_c < it2_c));
        }

        if (j.type() == json::value_t::object)
        {
            CHECK_THROWS_AS(it1 >= it1, std::domain_error);
            CHECK_THROWS_AS(it1 >= it2, std::domain_error);
            CHECK_THROWS_AS(it2 >= it3, std::domain_error);
            CHECK_THROWS_AS(it1 >= it3, std::domain_error);
            CHECK_THROWS_AS(it1_c >= it1_c, std::domain_error);
            CHECK_THROWS_AS(it1_c >= it2_c, std::domain_error);
            CHECK_THROWS_AS(it2_c >= it3_c, std::domain_error);
            CHECK_THROWS_AS(it1_c >= it3_c, std::domain_error);
        }
        else
        {
            CHECK((it1 >= it1) == not(it1 < it1));
            CHECK((it1 >= it2) == not(it1 < it2));
            CHECK((it1 >= it3) == not(it1 < it3));
            CHECK((it2 >= it3) == not(it2 < it3));
            CHECK((it1_c >= it1_c) == not(it1_c < it1_c));
            CHECK((it1_c >= it2_c) == not(it1_c < it2_c));
            CHECK((it1_c >= it3_c) == not(it1_c < it3_c));
            CHECK((it2_c >= it3_c) == not(it2_c < it3_c));
        }
    };

    // Iterators over two different values are refused in comparisons; the
    // values are copies, so that first_of and cfirst_of may take them non-const.
    auto refuse_across_values = [](const json& j_values, auto first_of, auto cfirst_of)
    {
        for (json j : j_values)
        {
            for (json k : j_values)
            {
                if (j != k)
                {
                    CAPTURE(j);
                    CAPTURE(k);
                    CHECK_THROWS_AS(first_of(j) == first_of(k), std::domain_error);
                    CHECK_THROWS_AS(cfirst_of(j) == cfirst_of(k), std::domain_error);
                    CHECK_THROWS_AS(first_of(j) < first_of(k), std::domain_error);
                    CHECK_THROWS_AS(cfirst_of(j) < cfirst_of(k), std::domain_error);
                }
            }
        }
    };

    // it += 3 from first, then it -= back. The moves by a count agree with it,
    // and distance(it, first) counts the three steps; at_three and at_back
    // check where it stands after each move. A failure names the call that
    // gave first and the move it followed.
    auto check_moves = [](const char* start, auto first, auto distance, auto at_three, int back, auto at_back)
    {
        CAPTURE(start);
        auto it = first;
        it += 3;
        {
            INFO("after it += 3");
            CHECK((first + 3) == it);
            CHECK((it - 3) == first);
            CHECK(distance(it, first) == 3);
            at_three(it);
        }
        it -= back;
        INFO("after it -= " << back);
        at_back(it);
    };
    const auto holds = [](int n)
    {
        return [n](auto it) { CHECK(*it == json(n)); };
    };
    const auto off = [](auto end)
    {
        return [end](auto it) { CHECK(it != end); };
    };
    const auto on = [](auto end)
    {
        return [end](auto it) { CHECK(it == end); };
    };

    // Every move of an object iterator is refused, from first and from cfirst.
    auto refuse_object_moves = [](auto first, auto cfirst)
    {
        {
            auto it = first;
            CHECK_THROWS_AS(it += 1, std::domain_error);
        }
        {
            auto it = cfirst;
            CHECK_THROWS_AS(it += 1, std::domain_error);
        }
        {
            auto it = first;
            CHECK_THROWS_AS(it + 1, std::domain_error);
        }
        {
            auto it = cfirst;
            CHECK_THROWS_AS(it + 1, std::domain_error);
        }
        {
            auto it = first;
            CHECK_THROWS_AS(it -= 1, std::domain_error);
        }
        {
            auto it = cfirst;
            CHECK_THROWS_AS(it -= 1, std::domain_error);
        }
        {
            auto it = first;
            CHECK_THROWS_AS(it - 1, std::domain_error);
        }
        {
            auto it = cfirst;
            CHECK_THROWS_AS(it - 1, std::domain_error);
        }
        {
            auto it = first;
            CHECK_THROWS_AS(it - it, std::domain_error);
        }
        {
            auto it = cfirst;
            CHECK_THROWS_AS(it - it, std::domain_error);
        }
    };

    // The subscript over each kind of value, from the positions that
    // first_of and cfirst_of give; element(n) is the array element it[n]
    // designates.
    auto check_subscripts = [](json& j_object, json& j_array, json& j_null, json& j_value,
                               auto first_of, auto cfirst_of, auto element)
    {
        SECTION("object")
        {
            {
                auto it = first_of(j_object);
                CHECK_THROWS_AS(it[0], std::domain_error);
                CHECK_THROWS_AS(it[1], std::domain_error);
            }
            {
                auto it = cfirst_of(j_object);
                CHECK_THROWS_AS(it[0], std::domain_error);
                CHECK_THROWS_AS(it[1], std::domain_error);
            }
        }

        SECTION("array")
        {
            {
                auto it = first_of(j_array);
                for (int n = 0; n < 6; ++n)
                {
                    CAPTURE(n);
                    CHECK(it[n] == element(n));
                }
            }
            {
                auto it = cfirst_of(j_array);
                for (int n = 0; n < 6; ++n)
                {
                    CAPTURE(n);
                    CHECK(it[n] == element(n));
                }
            }
        }

        SECTION("null")
        {
            {
                auto it = first_of(j_null);
                CHECK_THROWS_AS(it[0], std::out_of_range);
                CHECK_THROWS_AS(it[1], std::out_of_range);
            }
            {
                auto it = cfirst_of(j_null);
                CHECK_THROWS_AS(it[0], std::out_of_range);
                CHECK_THROWS_AS(it[1], std::out_of_range);
            }
        }

        SECTION("value")
        {
            {
                auto it = first_of(j_value);
                CHECK(it[0] == json(42));
                CHECK_THROWS_AS(it[1], std::out_of_range);
            }
            {
                auto it = cfirst_of(j_value);
                CHECK(it[0] == json(42));
                CHECK_THROWS_AS(it[1], std::out_of_range);
            }
        }
    };

    SECTION("basic behavior")
    {
        // A scalar is a one-element range. begin() and end() are fetched
        // afresh for every comparison, so an iterator on the right of a
        // const_iterator is converted in the comparison itself.
        auto walk_one = [](auto it, auto begin, auto end, const json& walked)
        {
            CHECK(it != end());
            CHECK(*it == walked);
            it++;
            CHECK(it != begin());
            CHECK(it == end());
            it--;
            CHECK(it == begin());
            CHECK(it != end());
            CHECK(*it == walked);
            ++it;
            CHECK(it != begin());
            CHECK(it == end());
            --it;
            CHECK(it == begin());
            CHECK(it != end());
            CHECK(*it == walked);
        };

        // The sections of a boolean, a string and the two kinds of number only
        // differ in the value walked.
        auto scalar_sections = [&walk_one](auto value)
        {
            json j(value);
            json j_const(j);

            SECTION("json + begin/end")
            {
                walk_one(j.begin(), [&] { return j.begin(); }, [&] { return j.end(); }, j);
            }

            SECTION("const json + begin/end")
            {
                walk_one(json::const_iterator(j_const.begin()), [&] { return j_const.begin(); },
                         [&] { return j_const.end(); }, j_const);
            }

            SECTION("json + cbegin/cend")
            {
                walk_one(j.cbegin(), [&] { return j.cbegin(); }, [&] { return j.cend(); }, j);
            }

            SECTION("const json + cbegin/cend")
            {
                walk_one(j_const.cbegin(), [&] { return j_const.cbegin(); }, [&] { return j_const.cend(); },
                         j_const);
            }

            SECTION("json + rbegin/rend")
            {
                walk_one(j.rbegin(), [&] { return j.rbegin(); }, [&] { return j.rend(); }, j);
            }

            SECTION("json + crbegin/crend")
            {
                walk_one(j.crbegin(), [&] { return j.crbegin(); }, [&] { return j.crend(); }, j);
            }

            SECTION("const json + crbegin/crend")
            {
                walk_one(j_const.crbegin(), [&] { return j_const.crbegin(); }, [&] { return j_const.crend(); },
                         j_const);
            }

            SECTION("key/value")
            {
                json::iterator it = j.begin();
                json::const_iterator cit = j_const.cbegin();
                CHECK_THROWS_AS(it.key(), std::domain_error);
                CHECK(it.value() == json(value));
                CHECK_THROWS_AS(cit.key(), std::domain_error);
                CHECK(cit.value() == json(value));

                // The reverse ends step their base back to -1, which has no value.
                json::reverse_iterator rit = j.rend();
                json::const_reverse_iterator crit = j.crend();
                CHECK_THROWS_AS(rit.key(), std::domain_error);
                CHECK_THROWS_AS(rit.value(), std::out_of_range);
                CHECK_THROWS_AS(crit.key(), std::domain_error);
                CHECK_THROWS_AS(crit.value(), std::out_of_range);
            }
        };

        // A three-element walk compared only with the two stored ends.
        auto walk_three = [](auto it_begin, auto it_end, const json& first, const json& second, const json& third)
        {
            auto it = it_begin;
            CHECK(it != it_end);
            CHECK(*it == first);
            it++;
            CHECK(it != it_begin);
            CHECK(it != it_end);
            CHECK(*it == second);
            ++it;
            CHECK(it != it_begin);
            CHECK(it != it_end);
            CHECK(*it == third);
            ++it;
            CHECK(it != it_begin);
            CHECK(it == it_end);
        };

        SECTION("uninitialized")
        {
            json::iterator it;
            CHECK(it.m_object == nullptr);

            json::const_iterator cit;
            CHECK(cit.m_object == nullptr);
        }

        SECTION("boolean")
        {
            scalar_sections(true);
        }

        SECTION("string")
        {
            scalar_sections("hello world");
        }

        SECTION("array")
        {
            json j = {1, 2, 3};
            json j_const(j);

            SECTION("json + begin/end")
            {
                walk_three(j.begin(), j.end(), j[0], j[1], j[2]);
            }

            SECTION("const json + begin/end")
            {
                walk_three(json::const_iterator(j_const.begin()), json::const_iterator(j_const.end()), j_const[0],
                           j_const[1], j_const[2]);
            }

            SECTION("json + cbegin/cend")
            {
                walk_three(j.cbegin(), j.cend(), j[0], j[1], j[2]);
            }

            SECTION("const json + cbegin/cend")
            {
                walk_three(j_const.cbegin(), j_const.cend(), j[0], j[1], j[2]);
            }

            SECTION("json + rbegin/rend")
            {
                walk_three(j.rbegin(), j.rend(), j[2], j[1], j[0]);
            }

            SECTION("json + crbegin/crend")
            {
                walk_three(j.crbegin(), j.crend(), j[2], j[1], j[0]);
            }

            SECTION("const json + crbegin/crend")
            {
                walk_three(j_const.crbegin(), j_const.crend(), j[2], j[1], j[0]);
            }

            SECTION("key/value")
            {
                json::iterator it = j.begin();
                json::const_iterator cit = j_const.cbegin();
                CHECK_THROWS_AS(it.key(), std::domain_error);
                CHECK(it.value() == json(1));
                CHECK_THROWS_AS(cit.key(), std::domain_error);
                CHECK(cit.value() == json(1));
            }
        }

        SECTION("object")
        {
            json j = {{"A", 1}, {"B", 2}, {"C", 3}};
            json j_const(j);

            SECTION("json + begin/end")
            {
                walk_three(j.begin(), j.end(), j["A"], j["B"], j["C"]);
            }

            SECTION("const json + begin/end")
            {
                walk_three(json::const_iterator(j_const.begin()), json::const_iterator(j_const.end()), j_const["A"],
                           j_const["B"], j_const["C"]);
            }

            SECTION("json + cbegin/cend")
            {
                walk_three(j.cbegin(), j.cend(), j["A"], j["B"], j["C"]);
            }

            SECTION("const json + cbegin/cend")
            {
                walk_three(j_const.cbegin(), j_const.cend(), j_const["A"], j_const["B"], j_const["C"]);
            }

            SECTION("json + rbegin/rend")
            {
                walk_three(j.rbegin(), j.rend(), j["C"], j["B"], j["A"]);
            }

            SECTION("json + crbegin/crend")
            {
                walk_three(j.crbegin(), j.crend(), j["C"], j["B"], j["A"]);
            }

            SECTION("const json + crbegin/crend")
            {
                walk_three(j_const.crbegin(), j_const.crend(), j["C"], j["B"], j["A"]);
            }

            SECTION("key/value")
            {
                json::iterator it = j.begin();
                json::const_iterator cit = j_const.cbegin();
                CHECK(it.key() == "A");
                CHECK(it.value() == json(1));
                CHECK(cit.key() == "A");
                CHECK(cit.value() == json(1));
            }
        }

        SECTION("number (integer)")
        {
            scalar_sections(23);
        }

        SECTION("number (float)")
        {
            scalar_sections(23.42);
        }

        SECTION("null")
        {
            json j(nullptr);
            json j_const(j);

            // null is an empty range: its begin is already its end.
            SECTION("json + begin/end")
            {
                json::iterator it = j.begin();
                CHECK(it == j.end());
            }

            SECTION("const json + begin/end")
            {
                json::const_iterator it_begin = j_const.begin();
                json::const_iterator it_end = j_const.end();
                CHECK(it_begin == it_end);
            }

            SECTION("json + cbegin/cend")
            {
                json::const_iterator it_begin = j.cbegin();
                json::const_iterator it_end = j.cend();
                CHECK(it_begin == it_end);
            }

            SECTION("const json + cbegin/cend")
            {
                json::const_iterator it_begin = j_const.cbegin();
                json::const_iterator it_end = j_const.cend();
                CHECK(it_begin == it_end);
            }

            SECTION("json + rbegin/rend")
            {
                json::reverse_iterator it = j.rbegin();
                CHECK(it == j.rend());
            }

            SECTION("json + crbegin/crend")
            {
                json::const_reverse_iterator it = j.crbegin();
                CHECK(it == j.crend());
            }

            SECTION("const json + crbegin/crend")
            {
                json::const_reverse_iterator it = j_const.crbegin();
                CHECK(it == j_const.crend());
            }

            SECTION("key/value")
            {
                json::iterator it = j.begin();
                json::const_iterator cit = j_const.cbegin();
                CHECK_THROWS_AS(it.key(), std::domain_error);
                CHECK_THROWS_AS(it.value(), std::out_of_range);
                CHECK_THROWS_AS(cit.key(), std::domain_error);
                CHECK_THROWS_AS(cit.value(), std::out_of_range);

                json::reverse_iterator rit = j.rend();
                json::const_reverse_iterator crit = j.crend();
                CHECK_THROWS_AS(rit.key(), std::domain_error);
                CHECK_THROWS_AS(rit.value(), std::out_of_range);
                CHECK_THROWS_AS(crit.key(), std::domain_error);
                CHECK_THROWS_AS(crit.value(), std::out_of_range);
            }
        }
    }

    SECTION("iterator comparisons")
    {
        json j_values = {nullptr, true, 42, 23.23, {{"one", 1}, {"two", 2}}, {1, 2, 3, 4, 5}, "Hello, world"};

        // null's begin is its end, so its positions are 1, 2 and 3; stepping
        // past the end of a primitive is not an error.
        for (json& j : j_values)
        {
            check_orderings(j, j.begin(), j.cbegin());
        }

        // Iterators of different values are refused before their kind is
        // looked at, so the object throws here like every other kind.
        refuse_across_values(j_values, [](json& j) { return j.begin(); }, [](json& j) { return j.cbegin(); });
    }

    SECTION("iterator arithmetic")
    {
        json j_object = {{"one", 1}, {"two", 2}, {"three", 3}};
        json j_array = {1, 2, 3, 4, 5, 6};
        json j_null = nullptr;
        json j_value = 42;

        SECTION("addition and subtraction")
        {
            const auto steps = [](auto it, auto first) { return it - first; };

            // Every move reaches operator+=, whose message all four share;
            // only the difference has one of its own.
            SECTION("object")
            {
                refuse_object_moves(j_object.begin(), j_object.cbegin());
            }

            SECTION("array")
            {
                check_moves("begin()", j_array.begin(), steps, holds(4), 2, holds(2));
                check_moves("cbegin()", j_array.cbegin(), steps, holds(4), 2, holds(2));
            }

            // Primitive positions are unbounded: null moves from its end
            // position 1 to 4 and back without error.
            SECTION("null")
            {
                check_moves("begin()", j_null.begin(), steps, off(j_null.end()), 3, on(j_null.end()));
                check_moves("cbegin()", j_null.cbegin(), steps, off(j_null.cend()), 3, on(j_null.cend()));
            }

            SECTION("value")
            {
                check_moves("begin()", j_value.begin(), steps, off(j_value.end()), 3, holds(42));
                check_moves("cbegin()", j_value.cbegin(), steps, off(j_value.cend()), 3, holds(42));
            }
        }

        SECTION("subscript operator")
        {
            check_subscripts(j_object, j_array, j_null, j_value,
                             [](json& j) { return j.begin(); }, [](const json& j) { return j.cbegin(); },
                             [](int n) { return json(n + 1); });
        }
    }

    SECTION("reverse iterator comparisons")
    {
        json j_values = {nullptr, true, 42, 23.23, {{"one", 1}, {"two", 2}}, {1, 2, 3, 4, 5}, "Hello, world"};

        // Each step moves the base back, so the bases of it1, it2 and it3
        // decrease and the reverse iterators increase; over null and the
        // scalars the bases are 1, 0 and -1.
        for (json& j : j_values)
        {
            check_orderings(j, j.rbegin(), j.crbegin());
        }

        refuse_across_values(j_values, [](json& j) { return j.rbegin(); }, [](json& j) { return j.crbegin(); });
    }

    SECTION("reverse iterator arithmetic")
    {
        json j_object = {{"one", 1}, {"two", 2}, {"three", 3}};
        json j_array = {1, 2, 3, 4, 5, 6};
        json j_null = nullptr;
        json j_value = 42;

        SECTION("addition and subtraction")
        {
            // The difference of reverse iterators is the left base minus the
            // right base, the opposite sign of the standard adaptor's.
            const auto steps = [](auto it, auto first) { return first - it; };

            // += and + move the base back, -= and - move it forward; either
            // way the object's base refuses with the message of operator+=.
            SECTION("object")
            {
                refuse_object_moves(j_object.rbegin(), j_object.crbegin());
            }

            SECTION("array")
            {
                check_moves("rbegin()", j_array.rbegin(), steps, holds(3), 2, holds(5));
                check_moves("crbegin()", j_array.crbegin(), steps, holds(3), 2, holds(5));
            }

            SECTION("null")
            {
                check_moves("rbegin()", j_null.rbegin(), steps, off(j_null.rend()), 3, on(j_null.rend()));
                check_moves("crbegin()", j_null.crbegin(), steps, off(j_null.crend()), 3, on(j_null.crend()));
            }

            SECTION("value")
            {
                check_moves("rbegin()", j_value.rbegin(), steps, off(j_value.rend()), 3, holds(42));
                check_moves("crbegin()", j_value.crbegin(), steps, off(j_value.crend()), 3, holds(42));
            }
        }

        SECTION("subscript operator")
        {
            // The subscript goes through operator+, so even it[0] reports the
            // message of operator+= rather than that of operator[].
            check_subscripts(j_object, j_array, j_null, j_value,
                             [](json& j) { return j.rbegin(); }, [](const json& j) { return j.crbegin(); },
                             [](int n) { return json(6 - n); });
        }
    }

    SECTION("subscript of a scalar from its end")
    {
        // position plus count must be 0: end() is position 1, so [-1] is the value
        json j_value = 42;
        const json j_const = "text";
        CHECK(j_value.end()[-1] == json(42));
        CHECK(j_value.cend()[-1] == json(42));
        CHECK(j_const.end()[-1] == json("text"));
        CHECK((j_value.begin() + 3)[-3] == json(42));
        CHECK_THROWS_AS(j_value.end()[0], std::out_of_range);
        CHECK_THROWS_AS(j_value.end()[-2], std::out_of_range);

        // writing through the position changes the value
        j_value.end()[-1] = 43;
        CHECK(j_value == json(43));
    }

    SECTION("begin, end, rbegin and rend of a const value")
    {
        const json j_array = {1, 2, 3};
        json::const_iterator first = j_array.begin();
        CHECK(first == j_array.cbegin());
        CHECK(*first == json(1));
        CHECK(j_array.end() == j_array.cend());

        json::const_reverse_iterator rfirst = j_array.rbegin();
        CHECK(rfirst == j_array.crbegin());
        CHECK(j_array.rend() == j_array.crend());
        json reversed = json::array();
        for (auto it = j_array.rbegin(); it != j_array.rend(); ++it)
        {
            reversed.push_back(*it);
        }
        CHECK(reversed == json({3, 2, 1}));

        const json j_object = {{"a", 1}, {"b", 2}};
        CHECK(j_object.begin().key() == "a");
        CHECK(j_object.rbegin().key() == "b");
        json::const_reverse_iterator rlast = j_object.rend();
        --rlast;
        CHECK(rlast.key() == "a");
    }
}

TEST_CASE("capacity", "")
{
    SECTION("empty()")
    {
        SECTION("boolean")
        {
            json j = true;
            json j_const(j);

            SECTION("result of empty")
            {
                CHECK(j.empty() == false);
                CHECK(j_const.empty() == false);
            }

            SECTION("definition of empty")
            {
                CHECK(j.begin() != j.end());
                CHECK(j_const.begin() != j_const.end());
            }
        }

        SECTION("string")
        {
            json j = "hello world";
            json j_const(j);

            SECTION("result of empty")
            {
                CHECK(j.empty() == false);
                CHECK(j_const.empty() == false);
            }

            SECTION("definition of empty")
            {
                CHECK(j.begin() != j.end());
                CHECK(j_const.begin() != j_const.end());
            }
        }

        SECTION("array")
        {
            SECTION("empty array")
            {
                json j = json::array();
                json j_const(j);

                SECTION("result of empty")
                {
                    CHECK(j.empty() == true);
                    CHECK(j_const.empty() == true);
                }

                SECTION("definition of empty")
                {
                    CHECK(j.begin() == j.end());
                    CHECK(j_const.begin() == j_const.end());
                }
            }

            SECTION("filled array")
            {
                json j = {1, 2, 3};
                json j_const(j);

                SECTION("result of empty")
                {
                    CHECK(j.empty() == false);
                    CHECK(j_const.empty() == false);
                }

                SECTION("definition of empty")
                {
                    CHECK(j.begin() != j.end());
                    CHECK(j_const.begin() != j_const.end());
                }
            }
        }

        SECTION("object")
        {
            SECTION("empty object")
            {
                json j = json::object();
                json j_const(j);

                SECTION("result of empty")
                {
                    CHECK(j.empty() == true);
                    CHECK(j_const.empty() == true);
                }

                SECTION("definition of empty")
                {
                    CHECK(j.begin() == j.end());
                    CHECK(j_const.begin() == j_const.end());
                }
            }

            SECTION("filled object")
            {
                json j = {{"one", 1}, {"two", 2}, {"three", 3}};
                json j_const(j);

                SECTION("result of empty")
                {
                    CHECK(j.empty() == false);
                    CHECK(j_const.empty() == false);
                }

                SECTION("definition of empty")
                {
                    CHECK(j.begin() != j.end());
                    CHECK(j_const.begin() != j_const.end());
                }
            }
        }

        SECTION("number (integer)")
        {
            json j = 23;
            json j_const(j);

            SECTION("result of empty")
            {
                CHECK(j.empty() == false);
                CHECK(j_const.empty() == false);
            }

            SECTION("definition of empty")
            {
                CHECK(j.begin() != j.end());
                CHECK(j_const.begin() != j_const.end());
            }
        }

        SECTION("number (float)")
        {
            json j = 23.42;
            json j_const(j);

            SECTION("result of empty")
            {
                CHECK(j.empty() == false);
                CHECK(j_const.empty() == false);
            }

            SECTION("definition of empty")
            {
                CHECK(j.begin() != j.end());
                CHECK(j_const.begin() != j_const.end());
            }
        }

        SECTION("null")
        {
            json j = nullptr;
            json j_const(j);

            SECTION("result of empty")
            {
                CHECK(j.empty() == true);
                CHECK(j_const.empty() == true);
            }

            SECTION("definition of empty")
            {
                CHECK(j.begin() == j.end());
                CHECK(j_const.begin() == j_const.end());
            }
        }
    }

    SECTION("size()")
    {
        SECTION("boolean")
        {
            json j = true;
            json j_const(j);

            SECTION("result of size")
            {
                CHECK(j.size() == 1);
                CHECK(j_const.size() == 1);
            }

            SECTION("definition of size")
            {
                CHECK(std::distance(j.begin(), j.end()) == j.size());
                CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
            }
        }

        SECTION("string")
        {
            json j = "hello world";
            json j_const(j);

            SECTION("result of size")
            {
                CHECK(j.size() == 1);
                CHECK(j_const.size() == 1);
            }

            SECTION("definition of size")
            {
                CHECK(std::distance(j.begin(), j.end()) == j.size());
                CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
            }
        }

        SECTION("array")
        {
            SECTION("empty array")
            {
                json j = json::array();
                json j_const(j);

                SECTION("result of size")
                {
                    CHECK(j.size() == 0);
                    CHECK(j_const.size() == 0);
                }

                SECTION("definition of size")
                {
                    CHECK(std::distance(j.begin(), j.end()) == j.size());
                    CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                    CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                    CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
                }
            }

            SECTION("filled array")
            {
                json j = {1, 2, 3};
                json j_const(j);

                SECTION("result of size")
                {
                    CHECK(j.size() == 3);
                    CHECK(j_const.size() == 3);
                }

                SECTION("definition of size")
                {
                    CHECK(std::distance(j.begin(), j.end()) == j.size());
                    CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                    CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                    CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
                }
            }
        }

        SECTION("object")
        {
            SECTION("empty object")
            {
                json j = json::object();
                json j_const(j);

                SECTION("result of size")
                {
                    CHECK(j.size() == 0);
                    CHECK(j_const.size() == 0);
                }

                SECTION("definition of size")
                {
                    CHECK(std::distance(j.begin(), j.end()) == j.size());
                    CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                    CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                    CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
                }
            }

            SECTION("filled object")
            {
                json j = {{"one", 1}, {"two", 2}, {"three", 3}};
                json j_const(j);

                SECTION("result of size")
                {
                    CHECK(j.size() == 3);
                    CHECK(j_const.size() == 3);
                }

                SECTION("definition of size")
                {
                    CHECK(std::distance(j.begin(), j.end()) == j.size());
                    CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                    CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                    CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
                }
            }
        }

        SECTION("number (integer)")
        {
            json j = 23;
            json j_const(j);

            SECTION("result of size")
            {
                CHECK(j.size() == 1);
                CHECK(j_const.size() == 1);
            }

            SECTION("definition of size")
            {
                CHECK(std::distance(j.begin(), j.end()) == j.size());
                CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
            }
        }

        SECTION("number (float)")
        {
            json j = 23.42;
            json j_const(j);

            SECTION("result of size")
            {
                CHECK(j.size() == 1);
                CHECK(j_const.size() == 1);
            }

            SECTION("definition of size")
            {
                CHECK(std::distance(j.begin(), j.end()) == j.size());
                CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
            }
        }

        SECTION("null")
        {
            json j = nullptr;
            json j_const(j);

            SECTION("result of size")
            {
                CHECK(j.size() == 0);
                CHECK(j_const.size() == 0);
            }

            SECTION("definition of size")
            {
                CHECK(std::distance(j.begin(), j.end()) == j.size());
                CHECK(std::distance(j_const.begin(), j_const.end()) == j_const.size());
                CHECK(std::distance(j.rbegin(), j.rend()) == j.size());
                CHECK(std::distance(j_const.crbegin(), j_const.crend()) == j_const.size());
            }
        }
    }

    SECTION("max_size()")
    {
        SECTION("boolean")
        {
            json j = true;
            json j_const(j);

            SECTION("result of max_size")
            {
                CHECK(j.max_size() == 1);
                CHECK(j_const.max_size() == 1);
            }
        }

        SECTION("string")
        {
            json j = "hello world";
            json j_const(j);

            SECTION("result of max_size")
            {
                CHECK(j.max_size() == 1);
                CHECK(j_const.max_size() == 1);
            }
        }

        SECTION("array")
        {
            SECTION("empty array")
            {
                json j = json::array();
                json j_const(j);

                SECTION("result of max_size")
                {
                    CHECK(j.max_size() >= j.size());
                    CHECK(j_const.max_size() >= j_const.size());
                }
            }

            SECTION("filled array")
            {
                json j = {1, 2, 3};
                json j_const(j);

                SECTION("result of max_size")
                {
                    CHECK(j.max_size() >= j.size());
                    CHECK(j_const.max_size() >= j_const.size());
                }
            }
        }

        SECTION("object")
        {
            SECTION("empty object")
            {
                json j = json::object();
                json j_const(j);

                SECTION("result of max_size")
                {
                    CHECK(j.max_size() >= j.size());
                    CHECK(j_const.max_size() >= j_const.size());
                }
            }

            SECTION("filled object")
            {
                json j = {{"one", 1}, {"two", 2}, {"three", 3}};
                json j_const(j);

                SECTION("result of max_size")
                {
                    CHECK(j.max_size() >= j.size());
                    CHECK(j_const.max_size() >= j_const.size());
                }
            }
        }

        SECTION("number (integer)")
        {
            json j = 23;
            json j_const(j);

            SECTION("result of max_size")
            {
                CHECK(j.max_size() == 1);
                CHECK(j_const.max_size() == 1);
            }
        }

        SECTION("number (float)")
        {
            json j = 23.42;
            json j_const(j);

            SECTION("result of max_size")
            {
                CHECK(j.max_size() == 1);
                CHECK(j_const.max_size() == 1);
            }
        }

        SECTION("null")
        {
            json j = nullptr;
            json j_const(j);

            SECTION("result of max_size")
            {
                CHECK(j.max_size() == 0);
                CHECK(j_const.max_size() == 0);
            }
        }
    }
}

TEST_CASE("modifiers", "")
{
    SECTION("clear()")
    {
        SECTION("boolean")
        {
            json j = true;

            j.clear();
            CHECK(j == json(json::value_t::boolean));
        }

        SECTION("string")
        {
            json j = "hello world";

            j.clear();
            CHECK(j == json(json::value_t::string));
        }

        SECTION("array")
        {
            SECTION("empty array")
            {
                json j = json::array();

                j.clear();
                CHECK(j.empty());
                CHECK(j == json(json::value_t::array));
            }

            SECTION("filled array")
            {
                json j = {1, 2, 3};

                j.clear();
                CHECK(j.empty());
                CHECK(j == json(json::value_t::array));
            }
        }

        SECTION("object")
        {
            SECTION("empty object")
            {
                json j = json::object();

                j.clear();
                CHECK(j.empty());
                CHECK(j == json(json::value_t::object));
            }

            SECTION("filled object")
            {
                json j = {{"one", 1}, {"two", 2}, {"three", 3}};

                j.clear();
                CHECK(j.empty());
                CHECK(j == json(json::value_t::object));
            }
        }

        SECTION("number (integer)")
        {
            json j = 23;

            j.clear();
            CHECK(j == json(json::value_t::number_integer));
        }

        SECTION("number (float)")
        {
            json j = 23.42;

            j.clear();
            CHECK(j == json(json::value_t::number_float));
        }

        SECTION("null")
        {
            json j = nullptr;

            j.clear();
            CHECK(j == json(json::value_t::null));
        }
    }

    SECTION("push_back()")
    {
        SECTION("to array")
        {
            SECTION("json&&")
            {
                SECTION("null")
                {
                    json j;
                    j.push_back(json(1));
                    j.push_back(json(2));
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 2}));
                }

                SECTION("array")
                {
                    json j = {1, 2, 3};
                    j.push_back(json("Hello"));
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 2, 3, "Hello"}));
                }

                SECTION("other type")
                {
                    json j = 1;
                    CHECK_THROWS_AS(j.push_back("Hello"), std::domain_error);
                }
            }

            SECTION("const json&")
            {
                SECTION("null")
                {
                    json j;
                    json k(1);
                    j.push_back(k);
                    j.push_back(k);
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 1}));
                }

                SECTION("array")
                {
                    json j = {1, 2, 3};
                    json k("Hello");
                    j.push_back(k);
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 2, 3, "Hello"}));
                }

                SECTION("other type")
                {
                    json j = 1;
                    json k("Hello");
                    CHECK_THROWS_AS(j.push_back(k), std::domain_error);
                }
            }
        }

        SECTION("to object")
        {
            SECTION("null")
            {
                json j;
                j.push_back(json::object_t::value_type("one", 1));
                j.push_back(json::object_t::value_type("two", 2));
                CHECK(j.type() == json::value_t::object);
                CHECK(j.size() == 2);
                CHECK(j["one"] == json(1));
                CHECK(j["two"] == json(2));
            }

            SECTION("object")
            {
                json j(json::value_t::object);
                j.push_back(json::object_t::value_type("one", 1));
                j.push_back(json::object_t::value_type("two", 2));
                CHECK(j.size() == 2);
                CHECK(j["one"] == json(1));
                CHECK(j["two"] == json(2));
            }

            SECTION("other type")
            {
                json j = 1;
                CHECK_THROWS_AS(j.push_back(json::object_t::value_type({"one", 1})), std::domain_error);
            }

            SECTION("existing key")
            {
                // the stored member stays; the pair is dropped
                json j = {{"one", 1}, {"two", 2}};
                j.push_back(json::object_t::value_type("one", "replaced?"));
                CHECK(j == json({{"one", 1}, {"two", 2}}));
            }
        }
    }

    SECTION("operator+=")
    {
        SECTION("to array")
        {
            SECTION("json&&")
            {
                SECTION("null")
                {
                    json j;
                    j += json(1);
                    j += json(2);
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 2}));
                }

                SECTION("array")
                {
                    json j = {1, 2, 3};
                    j += json("Hello");
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 2, 3, "Hello"}));
                }

                SECTION("other type")
                {
                    json j = 1;
                    CHECK_THROWS_AS(j += "Hello", std::domain_error);
                }
            }

            SECTION("const json&")
            {
                SECTION("null")
                {
                    json j;
                    json k(1);
                    j += k;
                    j += k;
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 1}));
                }

                SECTION("array")
                {
                    json j = {1, 2, 3};
                    json k("Hello");
                    j += k;
                    CHECK(j.type() == json::value_t::array);
                    CHECK(j == json({1, 2, 3, "Hello"}));
                }

                SECTION("other type")
                {
                    json j = 1;
                    json k("Hello");
                    CHECK_THROWS_AS(j += k, std::domain_error);
                }
            }
        }

        SECTION("to object")
        {
            SECTION("null")
            {
                json j;
                j += json::object_t::value_type("one", 1);
                j += json::object_t::value_type("two", 2);
                CHECK(j.type() == json::value_t::object);
                CHECK(j.size() == 2);
                CHECK(j["one"] == json(1));
                CHECK(j["two"] == json(2));
            }

            SECTION("object")
            {
                json j(json::value_t::object);
                j += json::object_t::value_type("one", 1);
                j += json::object_t::value_type("two", 2);
                CHECK(j.size() == 2);
                CHECK(j["one"] == json(1));
                CHECK(j["two"] == json(2));
            }

            SECTION("other type")
            {
                json j = 1;
                CHECK_THROWS_AS(j += json::object_t::value_type({"one", 1}), std::domain_error);
            }

            SECTION("the member is returned")
            {
                // unlike += of a value, which returns the array itself
                json j = {{"one", 1}};
                json& added = (j += json::object_t::value_type("two", 2));
                CHECK(&added == &j["two"]);
                CHECK(added == json(2));

                // an existing key keeps its value, and that member is returned
                json& kept = (j += json::object_t::value_type("one", 3));
                CHECK(&kept == &j["one"]);
                CHECK(kept == json(1));
                CHECK(j.size() == 2);

                json k;
                CHECK((k += json::object_t::value_type("a", true)) == json(true));
                CHECK(k == json({{"a", true}}));

                json a;
                CHECK(&(a += json(1)) == &a);
            }
        }
    }

    SECTION("swap()")
    {
        SECTION("json")
        {
            SECTION("member swap")
            {
                json j("hello world");
                json k(42.23);

                // constant time and never throwing, whatever the values hold
                CHECK(noexcept(j.swap(k)));
                CHECK(std::is_nothrow_swappable<json>::value);
                j.swap(k);

                CHECK(j == json(42.23));
                CHECK(k == json("hello world"));
            }

            SECTION("nonmember swap")
            {
                json j("hello world");
                json k(42.23);

                // unqualified, so that lookup finds the library's own swap
                swap(j, k);

                CHECK(j == json(42.23));
                CHECK(k == json("hello world"));
            }
        }

        SECTION("array_t")
        {
            SECTION("array_t type")
            {
                json j = {1, 2, 3, 4};
                json::array_t a = {"foo", "bar", "baz"};

                j.swap(a);
                CHECK(j == json({"foo", "bar", "baz"}));

                j.swap(a);
                CHECK(j == json({1, 2, 3, 4}));
            }

            SECTION("non-array_t type")
            {
                json j = 17;
                json::array_t a = {"foo", "bar", "baz"};

                CHECK_THROWS_AS(j.swap(a), std::domain_error);
            }
        }

        SECTION("object_t")
        {
            SECTION("object_t type")
            {
                json j = {{"one", 1}, {"two", 2}};
                json::object_t o = {{"cow", json("Kuh")}, {"chicken", json("Huhn")}};

                j.swap(o);
                CHECK(j == json({{"cow", "Kuh"}, {"chicken", "Huhn"}}));

                j.swap(o);
                CHECK(j == json({{"one", 1}, {"two", 2}}));
            }

            SECTION("non-object_t type")
            {
                json j = 17;
                json::object_t o = {{"cow", json("Kuh")}, {"chicken", json("Huhn")}};

                CHECK_THROWS_AS(j.swap(o), std::domain_error);
            }
        }

        SECTION("string_t")
        {
            SECTION("string_t type")
            {
                json j = "Hello world";
                json::string_t s = "Hallo Welt";

                j.swap(s);
                CHECK(j == json("Hallo Welt"));

                j.swap(s);
                CHECK(j == json("Hello world"));
            }

            SECTION("non-string_t type")
            {
                json j = 17;
                json::string_t s = "Hallo Welt";

                CHECK_THROWS_AS(j.swap(s), std::domain_error);
            }
        }
    }

    SECTION("appending an element of the same array")
    {
        // the array is full, so the append moves the elements to a new buffer
        const auto full_array = [] {
            json j = {"first", {1, 2}, 3};
            j.get_ptr<json::array_t*>()->shrink_to_fit();
            return j;
        };

        json j = full_array();
        j.push_back(std::move(j[0]));
        CHECK(j == json({nullptr, {1, 2}, 3, "first"}));

        json k = full_array();
        k += std::move(k[1]);
        CHECK(k == json({"first", nullptr, 3, {1, 2}}));
    }

    SECTION("a value pushed into itself is refused")
    {
        const json original = {1, {2, {3}}};
        json j = original;

        CHECK_THROWS_WITH(j.push_back(std::move(j)), "cannot use push_back() to put a value into itself");
        CHECK_THROWS_AS(j += std::move(j), std::domain_error);
        CHECK(j == original);

        // a copy of the value itself, and values outside each other, are fine
        j.push_back(j);
        CHECK(j == json({1, {2, {3}}, {1, {2, {3}}}}));
        j[0].swap(j[1][1]);
        CHECK(j == json({{3}, {2, 1}, {1, {2, {3}}}}));
        j.swap(j);
        CHECK(j == json({{3}, {2, 1}, {1, {2, {3}}}}));
    }
}

TEST_CASE("lexicographical comparison operators", "")
{
    SECTION("types")
    {
        std::vector<json::value_t> j_types =
        {
            json::value_t::null,
            json::value_t::boolean,
            json::value_t::number_integer,
            json::value_t::number_float,
            json::value_t::object,
            json::value_t::array,
            json::value_t::string
        };

        SECTION("comparison: less")
        {
            std::vector<std::vector<bool>> expected =
            {
                {false, true, true, true, true, true, true},
                {false, false, true, true, true, true, true},
                {false, false, false, false, true, true, true},
                {false, false, false, false, true, true, true},
                {false, false, false, false, false, true, true},
                {false, false, false, false, false, false, true},
                {false, false, false, false, false, false, false}
            };

            for (size_t i = 0; i < j_types.size(); ++i)
            {
                for (size_t j = 0; j < j_types.size(); ++j)
                {
                    CAPTURE(i);
                    CAPTURE(j);
                    // the operator< of value_t, not the built-in one on enumerators
                    CHECK((j_types[i] < j_types[j]) == expected[i][j]);
                }
            }
        }
    }

    SECTION("values")
    {
        json j_values =
        {
            nullptr, nullptr,
            17, 42,
            3.14159, 23.42,
            "foo", "bar",
            true, false,
            {1, 2, 3}, {"one", "two", "three"},
            {{"first", 1}, {"second", 2}}, {{"a", "A"}, {"b", {"B"}}}
        };

        SECTION("comparison: equal")
        {
            std::vector<std::vector<bool>> expected =
            {
                {true, true, false, false, false, false, false, false, false, false, false, false, false, false},
                {true, true, false, false, false, false, false, false, false, false, false, false, false, false},
                {false, false, true, false, false, false, false, false, false, false, false, false, false, false},
                {false, false, false, true, false, false, false, false, false, false, false, false, false, false},
                {false, false, false, false, true, false, false, false, false, false, false, false, false, false},
                {false, false, false, false, false, true, false, false, false, false, false, false, false, false},
                {false, false, false, false, false, false, true, false, false, false, false, false, false, false},
                {false, false, false, false, false, false, false, true, false, false, false, false, false, false},
                {false, false, false, false, false, false, false, false, true, false, false, false, false, false},
                {false, false, false, false, false, false, false, false, false, true, false, false, false, false},
                {false, false, false, false, false, false, false, false, false, false, true, false, false, false},
                {false, false, false, false, false, false, false, false, false, false, false, true, false, false},
                {false, false, false, false, false, false, false, false, false, false, false, false, true, false},
                {false, false, false, false, false, false, false, false, false, false, false, false, false, true}
            };

            for (size_t i = 0; i < j_values.size(); ++i)
            {
                for (size_t j = 0; j < j_values.size(); ++j)
                {
                    CHECK((j_values[i] == j_values[j]) == expected[i][j]);
                }
            }

            // a discarded value equals nothing, not even itself
            json j_discarded(json::value_t::discarded);
            for (size_t i = 0; i < j_values.size(); ++i)
            {
                CHECK((j_values[i] == j_discarded) == false);
                CHECK((j_discarded == j_values[i]) == false);
                CHECK((j_discarded == j_discarded) == false);
            }
        }

        SECTION("comparison: not equal")
        {
            for (size_t i = 0; i < j_values.size(); ++i)
            {
                for (size_t j = 0; j < j_values.size(); ++j)
                {
                    CHECK((j_values[i] != j_values[j]) == not(j_values[i] == j_values[j]));
                }
            }
        }

        SECTION("comparison: less")
        {
            std::vector<std::vector<bool>> expected =
            {
                {false, false, true, true, true, true, true, true, true, true, true, true, true, true},
                {false, false, true, true, true, true, true, true, true, true, true, true, true, true},
                {false, false, false, true, false, true, true, true, false, false, true, true, true, true},
                {false, false, false, false, false, false, true, true, false, false, true, true, true, true},
                {false, false, true, true, false, true, true, true, false, false, true, true, true, true},
                {false, false, false, true, false, false, true, true, false, false, true, true, true, true},
                {false, false, false, false, false, false, false, false, false, false, false, false, false, false},
                {false, false, false, false, false, false, true, false, false, false, false, false, false, false},
                {false, false, true, true, true, true, true, true, false, false, true, true, true, true},
                {false, false, true, true, true, true, true, true, true, false, true, true, true, true},
                {false, false, false, false, false, false, true, true, false, false, false, true, false, false},
                {false, false, false, false, false, false, true, true, false, false, false, false, false, false},
                {false, false, false, false, false, false, true, true, false, false, true, true, false, false},
                {false, false, false, false, false, false, true, true, false, false, true, true, true, false}
            };

            for (size_t i = 0; i < j_values.size(); ++i)
            {
                for (size_t j = 0; j < j_values.size(); ++j)
                {
                    CHECK((j_values[i] < j_values[j]) == expected[i][j]);
                }
            }

            // a discarded value is unordered against everything, itself included
            json j_discarded(json::value_t::discarded);
            for (size_t i = 0; i < j_values.size(); ++i)
            {
                CHECK((j_values[i] < j_discarded) == false);
                CHECK((j_discarded < j_values[i]) == false);
                CHECK((j_discarded < j_discarded) == false);
            }
        }

        SECTION("comparison: less than or equal equal")
        {
            for (size_t i = 0; i < j_values.size(); ++i)
            {
                for (size_t j = 0; j < j_values.size(); ++j)
                {
                    CHECK((j_values[i] <= j_values[j]) == not(j_values[j] < j_values[i]));
                }
            }
        }

        SECTION("comparison: greater than")
        {
            for (size_t i = 0; i < j_values.size(); ++i)
            {
                for (size_t j = 0; j < j_values.size(); ++j)
                {
                    CHECK((j_values[i] > j_values[j]) == (j_values[j] < j_values[i]));
                }
            }
        }

        SECTION("comparison: greater than or equal")
        {
            for (size_t i = 0; i < j_values.size(); ++i)
            {
                for (size_t j = 0; j < j_values.size(); ++j)
                {
                    CHECK((j_values[i] >= j_values[j]) == not(j_values[i] < j_values[j]));
                }
            }
        }
    }

    SECTION("deeply nested values")
    {
        // Arrays and objects one element wide, alternating, around a number.
        // Comparing each element pair both ways once doubled the work per
        // level, so these took about 2^60 steps.
        const auto nest = [](json value) {
            for (int level = 0; level < 60; ++level)
            {
                value = level % 2 == 0 ? json(json::array_t{value}) : json(json::object_t{{"key", value}});
            }
            return value;
        };
        const json one = nest(1);
        const json same = nest(1);
        const json two = nest(2);

        CHECK_FALSE(one < same);
        CHECK(one <= same);
        CHECK_FALSE(one > same);
        CHECK(one >= same);
        CHECK(one == same);

        CHECK(one < two);
        CHECK(one <= two);
        CHECK_FALSE(one > two);
        CHECK_FALSE(one >= two);
        CHECK_FALSE(two < one);
        CHECK_FALSE(two <= one);
        CHECK(two > one);
        CHECK(two >= one);

        const std::set<json> set {one, two, same};
        CHECK(set.size() == 2);
    }

    SECTION("integers and floats compare exactly")
    {
        const long long max = std::numeric_limits<long long>::max();
        const long long min = std::numeric_limits<long long>::min();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        struct number_pair
        {
            long long integer;
            double floating;
            int sign; // of integer - floating
        };
        const std::vector<number_pair> cases =
        {
            {17, 17.0, 0},
            {2, 2.5, -1},
            {3, 2.5, 1},
            {-2, -2.5, 1},
            {-3, -2.5, -1},
            {0, -0.0, 0},
            {100000000000000000, 1e17, 0},
            {100000000000000001, 1e17, 1},
            {9007199254740993, 9007199254740992.0, 1},
            {9007199254740991, 9007199254740992.0, -1},
            {max, 9223372036854775808.0, -1},
            {min, -9223372036854775808.0, 0},
            {min + 1, -9223372036854775808.0, 1},
            {min, -1e19, 1},
            {max, 1e300, -1},
            {min, -1e300, 1},
            {max, json::parse("1e400").get<double>(), -1},
            {min, json::parse("-1e400").get<double>(), 1},
        };
        for (const auto& c : cases)
        {
            // the float goes through the storage: the constructor turns infinity into null
            const json integer(c.integer);
            json floating(json::value_t::number_float);
            floating.m_value.number_float = c.floating;
            const int sign = c.sign;
            CAPTURE(c.integer);
            CAPTURE(c.floating);
            CHECK((integer == floating) == (sign == 0));
            CHECK((floating == integer) == (sign == 0));
            CHECK((integer < floating) == (sign < 0));
            CHECK((floating < integer) == (sign > 0));
            CHECK((integer <= floating) == (sign <= 0));
            CHECK((floating >= integer) == (sign <= 0));
            CHECK((integer > floating) == (sign > 0));
            CHECK((floating > integer) == (sign < 0));
        }

        // equivalence is transitive: 2^53 + 1 is no longer equal to the float 2^53
        const std::set<json> set {json(9007199254740992), json(9007199254740993), json(9007199254740992.0)};
        CHECK(set.size() == 2);
        CHECK(set.count(json(9007199254740993)) == 1);
        CHECK(set.count(json(9007199254740992.0)) == 1);

        // NaN is not ordered against any number and equals every number, as before
        json not_a_number(json::value_t::number_float);
        not_a_number.m_value.number_float = nan;
        for (const json& number : {json(max), json(0), json(min), json(2.5)})
        {
            CHECK_FALSE(not_a_number < number);
            CHECK_FALSE(number < not_a_number);
            CHECK(not_a_number == number);
        }
    }

    SECTION("equal values hash alike")
    {
        const std::hash<json> hash;
        const std::vector<std::pair<json, json>> equal_pairs =
        {
            {json(0), json(-0.0)},
            {json(17), json(17.0)},
            {json(100000000000000000), json(1e17)},
            {json(std::numeric_limits<long long>::min()), json(-9223372036854775808.0)},
            {json::array_t{1, -0.0, "x"}, json::array_t{1.0, 0, "x"}},
            {json::object_t{{"a", 2.0}, {"b", {-0.0}}}, json::object_t{{"a", 2}, {"b", {0}}}},
        };
        for (const auto& p : equal_pairs)
        {
            CAPTURE(p.first);
            CAPTURE(p.second);
            CHECK(p.first == p.second);
            CHECK(hash(p.first) == hash(p.second));
        }

        const std::unordered_set<json> set {json(0), json(-0.0), json(1e17), json(100000000000000000)};
        CHECK(set.size() == 2);

        // a value whose numbers are already in their one form hashes as its compact text
        const json j = {{"a", {1, 2.5, -3}}, {"b", "\"\n"}, {"c", nullptr}, {"d", true}, {"e", 1e300}};
        CHECK(hash(j) == std::hash<std::string>()(j.dump()));
    }
}

TEST_CASE("serialization", "")
{
    SECTION("operator<<")
    {
        SECTION("no given width")
        {
            std::stringstream ss;
            json j = {"foo", 1, 2, 3, false, {{"one", 1}}};
            ss << j;
            CHECK(ss.str() == "[\"foo\",1,2,3,false,{\"one\":1}]");
        }

        SECTION("given width")
        {
            std::stringstream ss;
            json j = {"foo", 1, 2, 3, false, {{"one", 1}}};
            ss << std::setw(4) << j;
            CHECK(ss.str() == "[\n    \"foo\",\n    1,\n    2,\n    3,\n    false,\n    {\n        \"one\": 1\n    }\n]");
        }
    }

    SECTION("operator>>")
    {
        SECTION("no given width")
        {
            std::stringstream ss;
            json j = {"foo", 1, 2, 3, false, {{"one", 1}}};
            j >> ss;
            CHECK(ss.str() == "[\"foo\",1,2,3,false,{\"one\":1}]");
        }

        SECTION("given width")
        {
            std::stringstream ss;
            json j = {"foo", 1, 2, 3, false, {{"one", 1}}};
            ss.width(4);
            j >> ss;
            CHECK(ss.str() == "[\n    \"foo\",\n    1,\n    2,\n    3,\n    false,\n    {\n        \"one\": 1\n    }\n]");
        }
    }

    SECTION("output around the buffer's chunk boundaries")
    {
        // a stream gets the text in a small first chunk, then in large ones
        const std::size_t first_chunk = tavro::detail::output_buffer::local_chunk_size;
        const std::size_t chunk = tavro::detail::output_buffer::heap_chunk_size;
        const auto check_both_ways = [](const json & j, const std::string & expected)
        {
            std::stringstream ss;
            ss << j;
            CHECK(ss.str() == expected);
            CHECK(j.dump() == expected);
        };

        SECTION("a string whose text ends just before, at and after a boundary")
        {
            for (const std::size_t boundary : {first_chunk, first_chunk + chunk, first_chunk + 2 * chunk})
            {
                for (const std::size_t length : {boundary - 1, boundary, boundary + 1})
                {
                    CAPTURE(length);
                    // quotes and one escape at the end: the text is the length asked for
                    const std::string content = std::string(length - 4, 'x') + "\n";
                    check_both_ways(content, "\"" + std::string(length - 4, 'x') + "\\n\"");
                }
            }
        }

        SECTION("an array of escaped strings larger than several chunks")
        {
            // element texts of 22 to 38 bytes, so
            // escapes of each kind fall on every side of each boundary
            json j = json::array();
            std::string expected = "[";
            for (std::size_t i = 0; expected.size() < first_chunk + 3 * chunk; ++i)
            {
                const std::string plain(i % 17, 'a');
                j.push_back(plain + "\"\\\x01\t\x1f" + "\xc3\xa9");
                expected += (i == 0 ? "\"" : ",\"") + plain + "\\\"\\\\\\u0001\\t\\u001f\xc3\xa9\"";
            }
            expected += "]";
            check_both_ways(j, expected);
        }

        SECTION("indentation wider than a chunk")
        {
            const unsigned int step = static_cast<unsigned int>(first_chunk + 7);
            const json j = {{1}};
            const std::string expected = "[\n" + std::string(step, ' ') + "[\n" + std::string(2 * step, ' ')
                                         + "1\n" + std::string(step, ' ') + "]\n]";
            std::stringstream ss;
            ss << std::setw(static_cast<int>(step)) << j;
            CHECK(ss.str() == expected);
            CHECK(j.dump(static_cast<int>(step)) == expected);
        }

        SECTION("numbers and literals across a boundary")
        {
            json j = json::array();
            std::string expected = "[";
            for (long long i = 0; expected.size() < first_chunk + chunk + 64; ++i)
            {
                const std::vector<std::pair<json, std::string>> items =
                {
                    {json(-1234567890123456789LL + i), std::to_string(-1234567890123456789LL + i)},
                    {json(0.5), "0.5"}, {json(true), "true"}, {json(nullptr), "null"}, {json(false), "false"},
                };
                for (const auto& item : items)
                {
                    j.push_back(item.first);
                    expected += (expected.size() == 1 ? "" : ",") + item.second;
                }
            }
            expected += "]";
            check_both_ways(j, expected);
        }
    }
}

namespace
{
// What a device failing under a stream raises.
struct device_lost : std::runtime_error
{
    device_lost() : std::runtime_error("device lost") {}
};

// Serves its text three bytes at a time, then ends or fails.
class trickle_buffer : public std::streambuf
{
public:
    trickle_buffer(std::string text, bool fails_at_end) : m_text(std::move(text)), m_fails_at_end(fails_at_end) {}

protected:
    int_type underflow() override
    {
        if (m_served == m_text.size())
        {
            if (m_fails_at_end)
            {
                throw device_lost();
            }
            return traits_type::eof();
        }
        char* const first = &m_text[m_served];
        m_served = std::min(m_served + 3, m_text.size());
        setg(first, first, &m_text[0] + m_served);
        return traits_type::to_int_type(*first);
    }

private:
    std::string m_text;
    bool m_fails_at_end;
    std::size_t m_served = 0;
};

// The message of the std::invalid_argument that `read` throws; any other
// exception passes on.
template <typename read_t>
std::string invalid_argument_message(read_t read)
{
    try
    {
        read();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "<nothing thrown>";
}
}

TEST_CASE("deserialization", "")
{
    SECTION("stream")
    {
        std::stringstream ss;
        ss << "[\"foo\",1,2,3,false,{\"one\":1}]";
        json j = json::parse(ss);
        CHECK(j == json({"foo", 1, 2, 3, false, {{"one", 1}}}));
    }

    SECTION("string")
    {
        json j = json::parse("[\"foo\",1,2,3,false,{\"one\":1}]");
        CHECK(j == json({"foo", 1, 2, 3, false, {{"one", 1}}}));
    }

    SECTION("operator<<")
    {
        std::stringstream ss;
        ss << "[\"foo\",1,2,3,false,{\"one\":1}]";
        json j;
        j << ss;
        CHECK(j == json({"foo", 1, 2, 3, false, {{"one", 1}}}));
    }

    SECTION("operator>>")
    {
        std::stringstream ss;
        ss << "[\"foo\",1,2,3,false,{\"one\":1}]";
        json j;
        ss >> j;
        CHECK(j == json({"foo", 1, 2, 3, false, {{"one", 1}}}));
    }

    SECTION("user-defined string literal")
    {
        CHECK("[\"foo\",1,2,3,false,{\"one\":1}]"_json == json({"foo", 1, 2, 3, false, {{"one", 1}}}));
    }

    SECTION("a stream that fails while it is read")
    {
        SECTION("the read ends with a parse error and the value is unchanged")
        {
            for (const std::string text : {"123456", "[1, 2, \"three\"]", "{\"key\": true}"})
            {
                CAPTURE(text);
                trickle_buffer buffer(text, true);
                std::istream stream(&buffer);
                json j = "unchanged";
                CHECK(invalid_argument_message([&] { stream >> j; })
                      == "parse error - reading the input stream failed");
                CHECK(j == json("unchanged"));
                CHECK(stream.bad());
            }
        }

        SECTION("a stream that asks for exceptions raises its own")
        {
            trickle_buffer buffer("123456", true);
            std::istream stream(&buffer);
            stream.exceptions(std::ios::badbit);
            json j = "unchanged";
            CHECK_THROWS_AS(j << stream, device_lost);
            CHECK(j == json("unchanged"));
        }
    }

    SECTION("a stream read in blocks")
    {
        SECTION("a few bytes at a time")
        {
            const std::string text = "{\"list\": [1, 22.5, -3e2, \"four\", true, null],\n \"nested\": {\"a\": [\"\\u00e9\\ud83c\\udf1e\"]}}";
            trickle_buffer buffer(text, false);
            std::istream stream(&buffer);
            json j;
            stream >> j;
            CHECK(j == json::parse(text));
            CHECK(stream.fail());
            CHECK(stream.eof());
        }

        SECTION("blank runs and tokens longer than a block")
        {
            const std::string long_string(300000, 'x');
            const std::string text = "[" + std::string(200000, '\n') + "1," + std::string(200000, ' ') + "\""
                                     + long_string + "\"\n" + std::string(100000, '\t') + "]";
            std::stringstream ss(text);
            json j;
            ss >> j;
            CHECK(j == json({1, long_string}));
            CHECK(ss.fail());
            CHECK(ss.eof());
        }
    }
}

namespace
{
// "iterator class" and "const_iterator class" run the same checks; only the
// iterator type and the begin/end pair that yields it differ.
template <typename iterator_type>
constexpr bool is_const_iterator = std::is_same<iterator_type, json::const_iterator>::value;

template <typename iterator_type>
iterator_type begin_of(json& j)
{
    if constexpr (is_const_iterator<iterator_type>)
    {
        return j.cbegin();
    }
    else
    {
        return j.begin();
    }
}

template <typename iterator_type>
iterator_type end_of(json& j)
{
    if constexpr (is_const_iterator<iterator_type>)
    {
        return j.cend();
    }
    else
    {
        return j.end();
    }
}

template <typename iterator_type>
void check_iterator_class()
{
    const std::vector<std::pair<const char*, json::value_t>> empty_values =
    {
        {"null", json::value_t::null},
        {"object", json::value_t::object},
        {"array", json::value_t::array},
    };

    SECTION("construction")
    {
        SECTION("constructor")
        {
            for (const auto& leaf : empty_values)
            {
                SECTION(leaf.first)
                {
                    json j(leaf.second);
                    iterator_type it(&j);
                }
            }
        }

        SECTION("copy assignment")
        {
            json j(json::value_t::null);
            iterator_type it(&j);
            iterator_type it2(&j);
            it2 = it;
        }
    }

    SECTION("initialization")
    {
        SECTION("set_begin")
        {
            for (const auto& leaf : empty_values)
            {
                SECTION(leaf.first)
                {
                    json j(leaf.second);
                    iterator_type it(&j);
                    it.set_begin();
                    if constexpr (is_const_iterator<iterator_type>)
                    {
                        CHECK(it == j.cbegin());
                    }
                    else
                    {
                        CHECK(it == j.begin());
                    }
                }
            }
        }

        SECTION("set_end")
        {
            for (const auto& leaf : empty_values)
            {
                SECTION(leaf.first)
                {
                    json j(leaf.second);
                    iterator_type it(&j);
                    it.set_end();
                    if constexpr (is_const_iterator<iterator_type>)
                    {
                        CHECK(it == j.cend());
                    }
                    else
                    {
                        CHECK(it == j.end());
                    }
                }
            }
        }
    }

    SECTION("element access")
    {
        SECTION("operator*")
        {
            SECTION("null")
            {
                json j(json::value_t::null);
                iterator_type it = begin_of<iterator_type>(j);
                CHECK_THROWS_AS(*it, std::out_of_range);
            }

            SECTION("number")
            {
                json j(17);
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(*it == json(17));
                it = end_of<iterator_type>(j);
                CHECK_THROWS_AS(*it, std::out_of_range);
            }

            SECTION("object")
            {
                json j({{"foo", "bar"}});
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(*it == json("bar"));
            }

            SECTION("array")
            {
                json j({1, 2, 3, 4});
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(*it == json(1));
            }
        }

        SECTION("operator->")
        {
            SECTION("null")
            {
                json j(json::value_t::null);
                iterator_type it = begin_of<iterator_type>(j);
                CHECK_THROWS_AS(it->type_name(), std::out_of_range);
            }

            SECTION("number")
            {
                json j(17);
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it->type_name() == "number");
                it = end_of<iterator_type>(j);
                CHECK_THROWS_AS(it->type_name(), std::out_of_range);
            }

            SECTION("object")
            {
                json j({{"foo", "bar"}});
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it->type_name() == "string");
            }

            SECTION("array")
            {
                json j({1, 2, 3, 4});
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it->type_name() == "number");
            }
        }
    }

    SECTION("increment/decrement")
    {
        // the four leaves of a forward step; "step" is the post- or the
        // pre-increment, whose result is not used
        const auto check_steps_forward = [](auto step)
        {
            SECTION("null")
            {
                json j(json::value_t::null);
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it.m_it.primitive_iterator == 1);
                step(it);
                CHECK((it.m_it.primitive_iterator != 0 and it.m_it.primitive_iterator != 1));
            }

            SECTION("number")
            {
                json j(17);
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it.m_it.primitive_iterator == 0);
                step(it);
                CHECK(it.m_it.primitive_iterator == 1);
                step(it);
                CHECK((it.m_it.primitive_iterator != 0 and it.m_it.primitive_iterator != 1));
            }

            SECTION("object")
            {
                json j({{"foo", "bar"}});
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it.m_it.object_iterator == it.m_object->m_value.object->begin());
                step(it);
                CHECK(it.m_it.object_iterator == it.m_object->m_value.object->end());
            }

            SECTION("array")
            {
                json j({1, 2, 3, 4});
                iterator_type it = begin_of<iterator_type>(j);
                CHECK(it.m_it.array_iterator == it.m_object->m_value.array->begin());
                // on the elements 2, 3 and 4
                for (int i = 1; i <= 3; ++i)
                {
                    CAPTURE(i);
                    step(it);
                    CHECK(it.m_it.array_iterator != it.m_object->m_value.array->begin());
                    CHECK(it.m_it.array_iterator != it.m_object->m_value.array->end());
                }
                step(it);
                CHECK(it.m_it.array_iterator != it.m_object->m_value.array->begin());
                CHECK(it.m_it.array_iterator == it.m_object->m_value.array->end());
            }
        };

        // the four leaves of a backward step from the end
        const auto check_steps_backward = [](auto step)
        {
            SECTION("null")
            {
                json j(json::value_t::null);
                iterator_type it = end_of<iterator_type>(j);
                CHECK(it.m_it.primitive_iterator == 1);
            }

            SECTION("number")
            {
                json j(17);
                iterator_type it = end_of<iterator_type>(j);
                CHECK(it.m_it.primitive_iterator == 1);
                step(it);
                CHECK(it.m_it.primitive_iterator == 0);
                step(it);
                CHECK((it.m_it.primitive_iterator != 0 and it.m_it.primitive_iterator != 1));
            }

            SECTION("object")
            {
                json j({{"foo", "bar"}});
                iterator_type it = end_of<iterator_type>(j);
                CHECK(it.m_it.object_iterator == it.m_object->m_value.object->end());
                step(it);
                CHECK(it.m_it.object_iterator == it.m_object->m_value.object->begin());
            }

            SECTION("array")
            {
                json j({1, 2, 3, 4});
                iterator_type it = end_of<iterator_type>(j);
                CHECK(it.m_it.array_iterator == it.m_object->m_value.array->end());
                // on the elements 4, 3 and 2
                for (int i = 1; i <= 3; ++i)
                {
                    CAPTURE(i);
                    step(it);
                    CHECK(it.m_it.array_iterator != it.m_object->m_value.array->begin());
                    CHECK(it.m_it.array_iterator != it.m_object->m_value.array->end());
                }
                step(it);
                CHECK(it.m_it.array_iterator == it.m_object->m_value.array->begin());
                CHECK(it.m_it.array_iterator != it.m_object->m_value.array->end());
            }
        };

        SECTION("post-increment")
        {
            check_steps_forward([](iterator_type & it) { it++; });
        }

        SECTION("pre-increment")
        {
            check_steps_forward([](iterator_type & it) { ++it; });
        }

        SECTION("post-decrement")
        {
            check_steps_backward([](iterator_type & it) { it--; });
        }

        SECTION("pre-decrement")
        {
            check_steps_backward([](iterator_type & it) { --it; });
        }
    }
}
}

TEST_CASE("iterator class", "")
{
    check_iterator_class<json::iterator>();
}

TEST_CASE("const_iterator class", "")
{
    check_iterator_class<json::const_iterator>();
}

namespace
{
// A call through the public interface that must fail, the exception type it
// must throw, and the exact message.
struct error_case
{
    std::string description;
    std::function<void()> call;
    const std::type_info& type;
    std::string message;
};

// The name of the exception type that `call` throws.
std::string thrown_type(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        return typeid(e).name();
    }
    return "<nothing thrown>";
}
} // namespace

TEST_CASE("convenience functions", "")
{
    SECTION("type name as string")
    {
        const std::vector<std::pair<json::value_t, std::string>> kinds =
        {
            {json::value_t::null, "null"},
            {json::value_t::object, "object"},
            {json::value_t::array, "array"},
            {json::value_t::number_integer, "number"},
            {json::value_t::number_float, "number"},
            {json::value_t::boolean, "boolean"},
            {json::value_t::string, "string"},
            {json::value_t::discarded, "discarded"},
        };
        for (const auto& kind : kinds)
        {
            CAPTURE(static_cast<int>(kind.first));
            CHECK(json(kind.first).type_name() == kind.second);
        }
    }

    SECTION("string escape")
    {
        const auto escape_string = [](const std::string & s)
        {
            std::stringstream ss;
            json::escape_string(ss, s);
            return ss.str();
        };

        // one-byte inputs; backspace, tab, line feed, form feed and carriage
        // return appear twice on purpose, once in each notation
        const std::vector<std::pair<const char*, const char*>> escapes =
        {
            {"\"", "\\\""},
            {"\\", "\\\\"},
            {"\b", "\\b"},
            {"\f", "\\f"},
            {"\n", "\\n"},
            {"\r", "\\r"},
            {"\t", "\\t"},
            {"\x01", "\\u0001"},
            {"\x02", "\\u0002"},
            {"\x03", "\\u0003"},
            {"\x04", "\\u0004"},
            {"\x05", "\\u0005"},
            {"\x06", "\\u0006"},
            {"\x07", "\\u0007"},
            {"\x08", "\\b"},
            {"\x09", "\\t"},
            {"\x0a", "\\n"},
            {"\x0b", "\\u000b"},
            {"\x0c", "\\f"},
            {"\x0d", "\\r"},
            {"\x0e", "\\u000e"},
            {"\x0f", "\\u000f"},
            {"\x10", "\\u0010"},
            {"\x11", "\\u0011"},
            {"\x12", "\\u0012"},
            {"\x13", "\\u0013"},
            {"\x14", "\\u0014"},
            {"\x15", "\\u0015"},
            {"\x16", "\\u0016"},
            {"\x17", "\\u0017"},
            {"\x18", "\\u0018"},
            {"\x19", "\\u0019"},
            {"\x1a", "\\u001a"},
            {"\x1b", "\\u001b"},
            {"\x1c", "\\u001c"},
            {"\x1d", "\\u001d"},
            {"\x1e", "\\u001e"},
            {"\x1f", "\\u001f"},
        };
        for (const auto& e : escapes)
        {
            CAPTURE(static_cast<int>(e.first[0]));
            CHECK(escape_string(e.first) == e.second);
        }
    }

    SECTION("escape scanning and copying, portable and vectorized paths")
    {
        // every escape class and the plain bytes next to each class's bounds
        const std::vector<std::pair<char, std::string>> specials =
        {
            {'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"}, {'\n', "\\n"}, {'\r', "\\r"},
            {'\t', "\\t"}, {'\x00', "\\u0000"}, {'\x01', "\\u0001"}, {'\x0b', "\\u000b"}, {'\x1f', "\\u001f"},
        };
        // plain bytes that a word-wide test could mistake for a hit next to a real one
        const std::string plain_bytes = " !#[]\x7f\x80\xff";

        const auto escaped_by = [](bool vectorized, const std::string & s)
        {
            std::stringstream ss;
            {
                tavro::detail::output_buffer out(ss);
                vectorized ? tavro::detail::write_escaped<true>(out, s.data(), s.data() + s.size())
                           : tavro::detail::write_escaped<false>(out, s.data(), s.data() + s.size());
                out.finish();
            }
            return ss.str();
        };
        const auto found_by = [](bool vectorized, const std::string & s)
        {
            const char* first = s.data();
            const char* last = s.data() + s.size();
            return static_cast<std::size_t>((vectorized ? tavro::detail::find_escape<true>(first, last)
                                             : tavro::detail::find_escape<false>(first, last)) - first);
        };
        const auto copied_by = [](bool vectorized, const std::string & s)
        {
            std::string to(s.size(), '\0');
            return vectorized ? tavro::detail::copy_plain_bytes<true>(s.data(), s.size(), &to[0])
                   : tavro::detail::copy_plain_bytes<false>(s.data(), s.size(), &to[0]);
        };

        SECTION("every escape class at every offset of a block")
        {
            for (const auto& special : specials)
            {
                for (std::size_t length = 1; length <= 40; ++length)
                {
                    for (std::size_t offset = 0; offset < length; ++offset)
                    {
                        std::string s;
                        for (std::size_t i = 0; i < length; ++i)
                        {
                            s += plain_bytes[(i + length) % plain_bytes.size()];
                        }
                        s[offset] = special.first;
                        const std::string expected = s.substr(0, offset) + special.second + s.substr(offset + 1);
                        for (const bool vectorized : {false, true})
                        {
                            CAPTURE(static_cast<int>(special.first));
                            CAPTURE(length);
                            CAPTURE(offset);
                            CAPTURE(vectorized);
                            CHECK(found_by(vectorized, s) == offset);
                            CHECK(copied_by(vectorized, s) == offset);
                            CHECK(escaped_by(vectorized, s) == expected);
                            CHECK(found_by(vectorized, s.substr(0, offset)) == offset);
                        }
                        CHECK(tavro::detail::escaped_size(s.data(), s.data() + s.size()) == expected.size());
                    }
                }
            }
        }

        SECTION("an escape on each side of a chunk boundary")
        {
            const std::size_t boundary = tavro::detail::output_buffer::local_chunk_size;
            for (const auto& special : specials)
            {
                for (std::size_t before = boundary - 20; before <= boundary + 2; ++before)
                {
                    for (std::size_t offset = 0; offset < 20; ++offset)
                    {
                        std::string s(20, 'y');
                        s[offset] = special.first;
                        const std::string expected = std::string(before, 'x') + s.substr(0, offset) + special.second
                                                     + s.substr(offset + 1);
                        for (const bool vectorized : {false, true})
                        {
                            CAPTURE(static_cast<int>(special.first));
                            CAPTURE(before);
                            CAPTURE(offset);
                            CAPTURE(vectorized);
                            std::stringstream ss;
                            tavro::detail::output_buffer out(ss);
                            out.write_fill('x', before);
                            vectorized ? tavro::detail::write_escaped<true>(out, s.data(), s.data() + s.size())
                                       : tavro::detail::write_escaped<false>(out, s.data(), s.data() + s.size());
                            out.finish();
                            CHECK(ss.str() == expected);
                        }
                    }
                }
            }
        }

        SECTION("a string target grows when the expected size falls short")
        {
            std::string text;
            tavro::detail::output_buffer out(text, 1);
            const std::string piece(1000, 'q');
            for (int i = 0; i < 5; ++i)
            {
                out.write(piece.data(), piece.size());
                out.put('!');
            }
            tavro::detail::write_escaped(out, piece.data(), piece.data() + piece.size());
            out.write_fill(' ', 300);
            out.finish();
            std::string expected;
            for (int i = 0; i < 5; ++i)
            {
                expected += piece + "!";
            }
            expected += piece + std::string(300, ' ');
            CHECK(text == expected);
        }
    }

    SECTION("error messages")
    {
        const std::type_info& domain = typeid(std::domain_error);
        const std::type_info& range = typeid(std::out_of_range);
        const std::type_info& argument = typeid(std::invalid_argument);
        const std::vector<error_case> cases =
        {
            {"at() of a string", [] { json("x").at(1); }, domain, "cannot use at() with string"},
            {"operator[] of a boolean", [] { json(true)[1]; }, domain, "cannot use operator[] with boolean"},
            {"erase() of an index of null", [] { json().erase(1); }, domain, "cannot use erase() with null"},
            {"erase of a range of null", [] { json j; j.erase(j.begin(), j.end()); }, domain,
             "cannot use erase with null"},
            {"push_back() to a number", [] { json(1).push_back(json(2)); }, domain,
             "cannot use push_back() with number"},
            {"swap() of a string with an array", [] { json::array_t a; json("x").swap(a); }, domain,
             "cannot use swap() with string"},
            {"a copy of a range of null", [] { json j; json(j.begin(), j.end()); }, domain,
             "cannot use construct with iterators from null"},
            {"null as an object", [] { json().get<json::object_t>(); }, domain, "type must be object, but is null"},
            {"a number as an array", [] { json(1).get<json::array_t>(); }, domain, "type must be array, but is number"},
            {"a boolean as a string", [] { json(true).get<std::string>(); }, domain,
             "type must be string, but is boolean"},
            {"a string as a boolean", [] { json("x").get<bool>(); }, domain, "type must be boolean, but is string"},
            {"an array as a number", [] { json::array().get<int>(); }, domain, "type must be number, but is array"},
            {"an object from a list of numbers", [] { json::object({1, 2}); }, domain,
             "cannot create object from initializer list"},
            {"a copy of a range over two values", [] { json a = {1, 2}; json b = a; json(a.begin(), b.end()); }, domain,
             "iterators are not compatible"},
            {"erase() at a position of another value", [] { json a = {1, 2}; json b = a; a.erase(b.begin()); }, domain,
             "iterator does not fit current value"},
            {"erase() of a range of another value", [] { json a = {1, 2}; json b = a; a.erase(b.begin(), b.end()); },
             domain, "iterators do not fit current value"},
            {"iterators of two values compared", [] { json a = {1, 2}; json b = a; (void)(a.begin() == b.begin()); },
             domain, "cannot compare iterators of different containers"},
            {"key() of an array iterator", [] { json a = {1}; a.begin().key(); }, domain,
             "cannot use key() for non-object iterators"},
            {"object iterators ordered", [] { json o = {{"a", 1}}; (void)(o.begin() < o.end()); }, domain,
             "cannot use operator< for object iterators"},
            {"object iterators subtracted", [] { json o = {{"a", 1}}; (void)(o.end() - o.begin()); }, domain,
             "cannot use operator- for object iterators"},
            {"an object iterator subscripted", [] { json o = {{"a", 1}}; o.begin()[0]; }, domain,
             "cannot use operator[] for object iterators"},
            {"an object iterator stepped", [] { json o = {{"a", 1}}; o.begin() += 1; }, domain,
             "cannot use operator+= for object iterators"},
            {"an array pushed into itself", [] { json a = json::array(); a.push_back(std::move(a)); }, domain,
             "cannot use push_back() to put a value into itself"},
            {"a const array read past its end", [] { const json a = {1}; a[5]; }, range, "index out of range"},
            {"erase() at the end", [] { json a = {1}; a.erase(a.end()); }, range, "iterator out of range"},
            {"a copy of a reversed range", [] { json a = {1, 2}; json(a.end(), a.begin()); }, range,
             "iterators out of range"},
            {"the value at a null iterator", [] { json j; *j.begin(); }, range, "cannot get value"},
            {"300 as an unsigned char", [] { json(300).get<unsigned char>(); }, range,
             "number out of range for the target integer type"},
            {"a code point past Unicode", [] { json::lexer::to_unicode(0x110000); }, range,
             "code points above 0x10FFFF are invalid"},
            {"a high surrogate at the end of a string", [] { json::parse("\"\\uD80C\""); }, argument,
             "missing low surrogate"},
            {"a high surrogate before a letter", [] { json::parse("\"\\uD80C\\u0041\""); }, argument,
             "missing or wrong low surrogate"},
            {"a token that starts no value", [] { json::parse("[1,]"); }, argument, "parse error - unexpected ']' (])"},
            {"a token where another was required", [] { json::parse("{1:2}"); }, argument,
             "parse error - unexpected '1' (number literal); expected string literal"},
            {"an empty text", [] { json::parse(""); }, argument, "parse error - unexpected end of input"},
            {"an unclosed array", [] { json::parse("[1"); }, argument,
             "parse error - unexpected end of input; expected ]"},
            {"a number cut short", [] { json::parse("1."); }, argument, "parse error - 1 is not a number"},
            {"arrays nested too deep", [] { json::parse(std::string(1001, '[')); }, argument,
             "parse error - nesting depth exceeds 1000"},
            {"a stream that fails",
             [] {
                 trickle_buffer buffer("[1", true);
                 std::istream stream(&buffer);
                 json::parse(stream);
             },
             argument, "parse error - reading the input stream failed"},
        };
        for (const error_case& row : cases)
        {
            CAPTURE(row.description);
            CHECK_THROWS_WITH(row.call(), row.message);
            CHECK(thrown_type(row.call) == row.type.name());
        }
    }
}

TEST_CASE("lexer class", "")
{
    SECTION("scan")
    {
        SECTION("structural characters")
        {
            CHECK(json::lexer("[").scan() == json::lexer::token_type::begin_array);
            CHECK(json::lexer("]").scan() == json::lexer::token_type::end_array);
            CHECK(json::lexer("{").scan() == json::lexer::token_type::begin_object);
            CHECK(json::lexer("}").scan() == json::lexer::token_type::end_object);
            CHECK(json::lexer(",").scan() == json::lexer::token_type::value_separator);
            CHECK(json::lexer(":").scan() == json::lexer::token_type::name_separator);
        }

        SECTION("literal names")
        {
            CHECK(json::lexer("null").scan() == json::lexer::token_type::literal_null);
            CHECK(json::lexer("true").scan() == json::lexer::token_type::literal_true);
            CHECK(json::lexer("false").scan() == json::lexer::token_type::literal_false);
        }

        SECTION("numbers")
        {
            for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
            {
                CAPTURE(digit);
                CHECK(json::lexer(digit).scan() == json::lexer::token_type::value_number);
            }
        }

        SECTION("whitespace")
        {
            CHECK(json::lexer(" ").scan() == json::lexer::token_type::end_of_input);
            CHECK(json::lexer("\t").scan() == json::lexer::token_type::end_of_input);
            CHECK(json::lexer("\n").scan() == json::lexer::token_type::end_of_input);
            CHECK(json::lexer("\r").scan() == json::lexer::token_type::end_of_input);
            CHECK(json::lexer(" \t\n\r\n\t ").scan() == json::lexer::token_type::end_of_input);
        }
    }

    SECTION("token_type_name")
    {
        const std::vector<std::pair<json::lexer::token_type, std::string>> names =
        {
            {json::lexer::token_type::uninitialized, "<uninitialized>"},
            {json::lexer::token_type::literal_true, "true literal"},
            {json::lexer::token_type::literal_false, "false literal"},
            {json::lexer::token_type::literal_null, "null literal"},
            {json::lexer::token_type::value_string, "string literal"},
            {json::lexer::token_type::value_number, "number literal"},
            {json::lexer::token_type::begin_array, "["},
            {json::lexer::token_type::begin_object, "{"},
            {json::lexer::token_type::end_array, "]"},
            {json::lexer::token_type::end_object, "}"},
            {json::lexer::token_type::name_separator, ":"},
            {json::lexer::token_type::value_separator, ","},
            {json::lexer::token_type::parse_error, "<parse error>"},
            {json::lexer::token_type::end_of_input, "<end of input>"},
        };
        for (const auto& n : names)
        {
            CAPTURE(static_cast<int>(n.first));
            CHECK(json::lexer::token_type_name(n.first) == n.second);
        }
    }

    SECTION("parse errors on first character")
    {
        for (int c = 1; c < 128; ++c)
        {
            auto s = std::string(1, static_cast<char>(c));
            CAPTURE(c);

            switch (c)
            {
                // characters that make a complete token on their own
                case ('['):
                case (']'):
                case ('{'):
                case ('}'):
                case (','):
                case (':'):
                case ('0'):
                case ('1'):
                case ('2'):
                case ('3'):
                case ('4'):
                case ('5'):
                case ('6'):
                case ('7'):
                case ('8'):
                case ('9'):
                {
                    CHECK(json::lexer(s.c_str()).scan() != json::lexer::token_type::parse_error);
                    break;
                }

                // whitespace
                case ('\t'):
                case ('\n'):
                case ('\r'):
                case (' '):
                {
                    CHECK(json::lexer(s.c_str()).scan() == json::lexer::token_type::end_of_input);
                    break;
                }

                // everything else cannot stand alone
                default:
                {
                    CHECK(json::lexer(s.c_str()).scan() == json::lexer::token_type::parse_error);
                    break;
                }
            }
        }
    }

    SECTION("to_unicode")
    {
        CHECK(json::lexer::to_unicode(0x1F4A9) == "💩");
        CHECK_THROWS_AS(json::lexer::to_unicode(0x200000), std::out_of_range);
    }

    SECTION("stream input in pieces")
    {
        SECTION("a literal split across a refill")
        {
            // the literal starts two bytes before the end of the first piece
            const std::string text = "[" + std::string((1 << 16) - 3, ' ') + "true]";
            std::stringstream ss(text);
            json::lexer lexer(&ss);
            CHECK(lexer.scan() == json::lexer::token_type::begin_array);
            CHECK(lexer.scan() == json::lexer::token_type::literal_true);
            CHECK(lexer.scan() == json::lexer::token_type::end_array);
            CHECK(lexer.scan() == json::lexer::token_type::end_of_input);
            std::stringstream again(text);
            CHECK(json::parse(again) == json::array({true}));
        }

        SECTION("tokens split between two pieces of a long line")
        {
            // a long line is read in pieces of 64 KiB: each kind of token is
            // placed across that boundary at every offset
            const std::size_t piece = 1 << 16;
            const std::vector<std::pair<std::string, json>> tokens =
            {
                {"-12.5e+3", -12.5e+3},
                {"9223372036854775807", 9223372036854775807LL},
                {"true", true},
                {"false", false},
                {"null", nullptr},
                {R"("a\"\\\/\b\f\n\r\tz")", "a\"\\/\b\f\n\r\tz"},
                {R"("\u00e9\ud83c\udf1e")", "\u00e9\U0001F31E"},
            };
            for (const auto& token : tokens)
            {
                for (std::size_t before = piece - token.first.size() - 2; before <= piece; ++before)
                {
                    std::stringstream ss("[" + std::string(before, ' ') + token.first + "]");
                    CAPTURE(token.first);
                    CAPTURE(before);
                    CHECK(json::parse(ss) == json::array({token.second}));
                }
            }
        }
    }

    SECTION("the lexer keeps its own text")
    {
        // the argument may be gone, or changed, once the lexer is built
        json::lexer from_temporary(std::string(100, ' ') + "[1]");
        CHECK(from_temporary.scan() == json::lexer::token_type::begin_array);
        CHECK(from_temporary.scan() == json::lexer::token_type::value_number);
        CHECK(from_temporary.scan() == json::lexer::token_type::end_array);
        CHECK(from_temporary.scan() == json::lexer::token_type::end_of_input);

        json::lexer from_pointer(std::string("\"long enough to leave the small buffer\"").c_str());
        CHECK(from_pointer.scan() == json::lexer::token_type::value_string);
        CHECK(from_pointer.get_string() == "long enough to leave the small buffer");

        std::string text = "[1]";
        json::lexer from_reference(text);
        text = "{\"other\": 2}";
        CHECK(from_reference.scan() == json::lexer::token_type::begin_array);
        CHECK(from_reference.scan() == json::lexer::token_type::value_number);
        CHECK(from_reference.get_token() == "1");

        // a text moved in is kept without a copy
        std::string moved = std::string(100, ' ') + "[2]";
        const char* const moved_data = moved.data();
        json::lexer from_moved(std::move(moved));
        CHECK(reinterpret_cast<const char*>(from_moved.m_content) == moved_data);
        CHECK(from_moved.scan() == json::lexer::token_type::begin_array);
    }

    SECTION("escape reading")
    {
        const auto unescaped = [](const std::string& contents)
        {
            std::string result;
            tavro::detail::append_unescaped(result, contents.data(), contents.data() + contents.size());
            return result;
        };
        const std::vector<std::pair<std::string, std::string>> escapes =
        {
            {R"(plain)", "plain"},
            {R"(a\"\\\/\b\f\n\r\tz)", "a\"\\/\b\f\n\r\tz"},
            {R"(\u0041\u00e9\u0800\uffff)", "A\xC3\xA9\xE0\xA0\x80\xEF\xBF\xBF"},
            {R"(\ud83c\udf1ex)", "\xF0\x9F\x8C\x9Ex"},
            {R"(\udbff\udfff)", "\xF4\x8F\xBF\xBF"},
            {R"(\uDC00)", "\xED\xB0\x80"},
            {R"(<\u0000>)", std::string("<\0>", 3)},
        };
        for (const auto& e : escapes)
        {
            CAPTURE(e.first);
            CHECK(unescaped(e.first) == e.second);
        }

        // the longest code point of each UTF-8 length, and one above
        char bytes[4];
        const auto encoded = [&](std::size_t code_point)
        {
            return std::string(bytes, tavro::detail::encode_utf8(bytes, code_point));
        };
        CHECK(encoded(0x7F) == "\x7F");
        CHECK(encoded(0x7FF) == "\xDF\xBF");
        CHECK(encoded(0xFFFF) == "\xEF\xBF\xBF");
        CHECK(encoded(0x10FFFF) == "\xF4\x8F\xBF\xBF");
        CHECK_THROWS_WITH(encoded(0x110000), "code points above 0x10FFFF are invalid");
        CHECK_THROWS_AS(encoded(0x110000), std::out_of_range);
    }
}

TEST_CASE("parser class", "")
{
    SECTION("parse")
    {
        SECTION("null")
        {
            CHECK(json::parser("null").parse() == json(nullptr));
        }

        SECTION("true")
        {
            CHECK(json::parser("true").parse() == json(true));
        }

        SECTION("false")
        {
            CHECK(json::parser("false").parse() == json(false));
        }

        SECTION("array")
        {
            SECTION("empty array")
            {
                CHECK(json::parser("[]").parse() == json(json::value_t::array));
                CHECK(json::parser("[ ]").parse() == json(json::value_t::array));
            }

            SECTION("nonempty array")
            {
                CHECK(json::parser("[true, false, null]").parse() == json({true, false, nullptr}));
            }
        }

        SECTION("object")
        {
            SECTION("empty object")
            {
                CHECK(json::parser("{}").parse() == json(json::value_t::object));
                CHECK(json::parser("{ }").parse() == json(json::value_t::object));
            }

            SECTION("nonempty object")
            {
                CHECK(json::parser("{\"\": true, \"one\": 1, \"two\": null}").parse() == json({{"", true}, {"one", 1}, {"two", nullptr}}));
            }

            SECTION("duplicate keys")
            {
                // the last member of a key replaces the earlier ones, whatever
                // their kind (a braced list keeps the first instead)
                CHECK(json::parser(R"({"a":1,"a":2})").parse() == json({{"a", 2}}));
                CHECK(json::parser(R"({"a":{"b":1},"b":0,"a":[2]})").parse() == json({{"a", {2}}, {"b", 0}}));

                // a later member that the callback drops leaves the earlier one
                const json kept = json::parser(R"({"a":1,"a":2})", [](int, json::parse_event_t e, const json & parsed)
                {
                    return not (e == json::parse_event_t::primitive_value and parsed == json(2));
                }).parse();
                CHECK(kept == json({{"a", 1}}));
            }
        }

        SECTION("string")
        {
            // empty string
            CHECK(json::parser("\"\"").parse() == json(json::value_t::string));

            SECTION("errors")
            {
                // raw control characters must be escaped
                CHECK_THROWS_AS(json::parser("\"\t\"").parse(), std::invalid_argument);
                CHECK_THROWS_AS(json::parser("\"\n\"").parse(), std::invalid_argument);
                CHECK_THROWS_AS(json::parser("\"\r\"").parse(), std::invalid_argument);
                CHECK_THROWS_AS(json::parser("\"\b\"").parse(), std::invalid_argument);
            }

            SECTION("escaped")
            {
                CHECK(json::parser("\"\\\"\"").parse() == R"("\"")"_json);
                CHECK(json::parser("\"\\\\\"").parse() == R"("\\")"_json);
                CHECK(json::parser("\"\\/\"").parse() == R"("/")"_json);

                const std::vector<std::pair<const char*, const char*>> short_escapes =
                {
                    {"\"\\b\"", "\b"},
                    {"\"\\f\"", "\f"},
                    {"\"\\n\"", "\n"},
                    {"\"\\r\"", "\r"},
                    {"\"\\t\"", "\t"},
                };
                for (const auto& e : short_escapes)
                {
                    CAPTURE(e.first);
                    CHECK(json::parser(e.first).parse() == json(e.second));
                }

                const std::vector<std::pair<const char*, const char*>> code_points =
                {
                    {"\"\\u0001\"", "\x01"},
                    {"\"\\u000a\"", "\n"},
                    {"\"\\u00b0\"", "°"},
                    {"\"\\u0c00\"", "ఀ"},
                    {"\"\\ud000\"", "퀀"},
                    {"\"\\u000E\"", "\x0E"},
                    {"\"\\u00F0\"", "ð"},
                    {"\"\\u0100\"", "Ā"},
                    {"\"\\u2000\"", u8"\u2000"},
                    {"\"\\uFFFF\"", u8"\uFFFF"},
                    {"\"\\u20AC\"", "€"},
                    {"\"€\"", "€"},
                    {"\"🎈\"", "🎈"},
                };
                for (const auto& e : code_points)
                {
                    CAPTURE(e.first);
                    CHECK(json::parser(e.first).parse().get<json::string_t>() == e.second);
                }

                CHECK(json::parse("\"\\ud80c\\udc60\"").get<json::string_t>() == u8"\U00013060");
                CHECK(json::parse("\"\\ud83c\\udf1e\"").get<json::string_t>() == "🌞");
            }
        }

        SECTION("number")
        {
            SECTION("integers")
            {
                SECTION("without exponent")
                {
                    CHECK(json::parser("-128").parse() == json(-128));
                    CHECK(json::parser("-0").parse() == json(-0));
                    CHECK(json::parser("0").parse() == json(0));
                    CHECK(json::parser("128").parse() == json(128));
                }

                SECTION("with exponent")
                {
                    const std::vector<std::pair<const char*, double>> numbers =
                    {
                        {"0e1", 0e1},
                        {"0E1", 0e1},
                        {"10000E-4", 10000e-4},
                        {"10000E-3", 10000e-3},
                        {"10000E-2", 10000e-2},
                        {"10000E-1", 10000e-1},
                        {"10000E0", 10000e0},
                        {"10000E1", 10000e1},
                        {"10000E2", 10000e2},
                        {"10000E3", 10000e3},
                        {"10000E4", 10000e4},
                        {"10000e-4", 10000e-4},
                        {"10000e-3", 10000e-3},
                        {"10000e-2", 10000e-2},
                        {"10000e-1", 10000e-1},
                        {"10000e0", 10000e0},
                        {"10000e1", 10000e1},
                        {"10000e2", 10000e2},
                        {"10000e3", 10000e3},
                        {"10000e4", 10000e4},
                        {"-0e1", -0e1},
                        {"-0E1", -0e1},
                        {"-0E123", -0e123},
                    };
                    for (const auto& n : numbers)
                    {
                        CAPTURE(n.first);
                        CHECK(json::parser(n.first).parse() == json(n.second));
                    }
                }

                SECTION("edge cases")
                {
                    // the largest integers a double still holds exactly
                    CHECK(json::parser("-9007199254740991").parse().get<int64_t>() == -9007199254740991);
                    CHECK(json::parser("9007199254740991").parse().get<int64_t>() == 9007199254740991);
                }
            }

            SECTION("floating-point")
            {
                SECTION("without exponent")
                {
                    CHECK(json::parser("-128.5").parse() == json(-128.5));
                    CHECK(json::parser("0.999").parse() == json(0.999));
                    CHECK(json::parser("128.5").parse() == json(128.5));
                    CHECK(json::parser("-0.0").parse() == json(-0.0));
                }

                SECTION("with exponent")
                {
                    CHECK(json::parser("-128.5E3").parse() == json(-128.5E3));
                    CHECK(json::parser("-128.5E-3").parse() == json(-128.5E-3));
                    CHECK(json::parser("-0.0e1").parse() == json(-0.0e1));
                    CHECK(json::parser("-0.0E1").parse() == json(-0.0e1));
                }
            }

            SECTION("invalid numbers")
            {
                for (const char* text :
                        {
                            "01", "--1", "1.", "1E", "1E-", "1.E1", "-1E", "-0E#", "-0E-#",
                            "-0#", "-0.0:", "-0.0Z", "-0E123:", "-0e0-:", "-0e-:", "-0f"
                        })
                {
                    CAPTURE(text);
                    CHECK_THROWS_AS(json::parser(text).parse(), std::invalid_argument);
                }
            }
        }
    }

    SECTION("parse errors")
    {
        // malformed numbers, truncated literals, broken arrays, objects and strings
        for (const char* text :
                {
                    "0.", "-", "--", "-0.", "-.", "-:", "0.:", "e.", "1e.", "1e/", "1e:", "1E.", "1E/", "1E:",
                    "n", "nu", "nul",
                    "t", "tr", "tru",
                    "f", "fa", "fal", "fals",
                    "[", "[1", "[1,", "[1,]", "]",
                    "{", "{\"foo\"", "{\"foo\":", "{\"foo\":}", "{\"foo\":1,}", "}",
                    "\"", "\"\\\"", "\"\\u\"", "\"\\u0\"", "\"\\u01\"", "\"\\u012\""
                })
        {
            CAPTURE(text);
            CHECK_THROWS_AS(json::parser(text).parse(), std::invalid_argument);
        }

        // escape characters
        for (int c = 1; c < 128; ++c)
        {
            auto s = std::string("\"\\") + std::string(1, static_cast<char>(c)) + "\"";
            CAPTURE(c);

            switch (c)
            {
                // valid escapes
                case ('"'):
                case ('\\'):
                case ('/'):
                case ('b'):
                case ('f'):
                case ('n'):
                case ('r'):
                case ('t'):
                {
                    CHECK_NOTHROW(json::parser(s).parse());
                    break;
                }

                // \u needs four digits and is checked below
                case ('u'):
                {
                    break;
                }

                default:
                {
                    CHECK_THROWS_AS(json::parser(s).parse(), std::invalid_argument);
                    break;
                }
            }
        }

        // digits of a \u escape
        const auto valid = [](int c)
        {
            switch (c)
            {
                case ('0'):
                case ('1'):
                case ('2'):
                case ('3'):
                case ('4'):
                case ('5'):
                case ('6'):
                case ('7'):
                case ('8'):
                case ('9'):
                case ('a'):
                case ('b'):
                case ('c'):
                case ('d'):
                case ('e'):
                case ('f'):
                case ('A'):
                case ('B'):
                case ('C'):
                case ('D'):
                case ('E'):
                case ('F'):
                {
                    return true;
                }

                default:
                {
                    return false;
                }
            }
        };

        for (int c = 1; c < 128; ++c)
        {
            const std::string digit(1, static_cast<char>(c));
            const std::string s1 = std::string("\"\\u") + "000" + digit + "\"";
            const std::string s2 = std::string("\"\\u") + "00" + digit + "0" + "\"";
            const std::string s3 = std::string("\"\\u") + "0" + digit + "00" + "\"";
            const std::string s4 = std::string("\"\\u") + digit + "000" + "\"";
            CAPTURE(c);

            if (valid(c))
            {
                CHECK_NOTHROW(json::parser(s1).parse());
                CHECK_NOTHROW(json::parser(s2).parse());
                CHECK_NOTHROW(json::parser(s3).parse());
                CHECK_NOTHROW(json::parser(s4).parse());
            }
            else
            {
                CHECK_THROWS_AS(json::parser(s1).parse(), std::invalid_argument);
                CHECK_THROWS_AS(json::parser(s2).parse(), std::invalid_argument);
                CHECK_THROWS_AS(json::parser(s3).parse(), std::invalid_argument);
                CHECK_THROWS_AS(json::parser(s4).parse(), std::invalid_argument);
            }
        }

        // a high surrogate needs a low surrogate right after it
        CHECK_THROWS_AS(json::parse("\"\\uD80C\""), std::invalid_argument);
        CHECK_THROWS_AS(json::parse("\"\\uD80C\\uD80C\""), std::invalid_argument);
        CHECK_THROWS_AS(json::parse("\"\\uD80C\\u0000\""), std::invalid_argument);
        CHECK_THROWS_AS(json::parse("\"\\uD80C\\uFFFF\""), std::invalid_argument);
    }

    SECTION("callback function")
    {
        auto s_object = R"(
            {
                "foo": 2,
                "bar": {
                    "baz": 1
                }
            }
        )";

        auto s_array = R"(
            [1,2,[3,4,5],4,5]
        )";

        SECTION("filter nothing")
        {
            json j_object = json::parse(s_object, [](int, json::parse_event_t, const json&)
            {
                return true;
            });

            CHECK(j_object == json({{"foo", 2}, {"bar", {{"baz", 1}}}}));

            json j_array = json::parse(s_array, [](int, json::parse_event_t, const json&)
            {
                return true;
            });

            CHECK(j_array == json({1, 2, {3, 4, 5}, 4, 5}));
        }

        SECTION("filter everything")
        {
            json j_object = json::parse(s_object, [](int, json::parse_event_t, const json&)
            {
                return false;
            });

            // the top-level value is discarded
            CHECK(j_object.is_null());

            json j_array = json::parse(s_array, [](int, json::parse_event_t, const json&)
            {
                return false;
            });

            // the top-level value is discarded
            CHECK(j_array.is_null());
        }

        SECTION("filter specific element")
        {
            json j_object = json::parse(s_object, [](int, json::parse_event_t, const json & j)
            {
                // drop every value equal to 2
                return not (j == json(2));
            });

            CHECK(j_object == json({{"bar", {{"baz", 1}}}}));

            json j_array = json::parse(s_array, [](int, json::parse_event_t, const json & j)
            {
                // drop every value equal to 2
                return not (j == json(2));
            });

            CHECK(j_array == json({1, {3, 4, 5}, 4, 5}));
        }

        SECTION("filter specific events")
        {
            SECTION("first closing event")
            {
                {
                    json j_object = json::parse(s_object, [](int, json::parse_event_t e, const json&)
                    {
                        static bool first = true;
                        if (e == json::parse_event_t::object_close and first)
                        {
                            first = false;
                            return false;
                        }
                        else
                        {
                            return true;
                        }
                    });

                    // the inner object closes first and goes with its member
                    CHECK(j_object == json({{"foo", 2}}));
                }

                {
                    json j_array = json::parse(s_array, [](int, json::parse_event_t e, const json&)
                    {
                        static bool first = true;
                        if (e == json::parse_event_t::array_close and first)
                        {
                            first = false;
                            return false;
                        }
                        else
                        {
                            return true;
                        }
                    });

                    // the inner array closes first
                    CHECK(j_array == json({1, 2, 4, 5}));
                }
            }
        }

        SECTION("special cases")
        {
            // refusing the close event of the top-level container gives null
            json j_empty_object = json::parse("{}", [](int, json::parse_event_t e, const json&)
            {
                return e != json::parse_event_t::object_close;
            });
            CHECK(j_empty_object == json());

            json j_empty_array = json::parse("[]", [](int, json::parse_event_t e, const json&)
            {
                return e != json::parse_event_t::array_close;
            });
            CHECK(j_empty_array == json());
        }
    }

    SECTION("nesting depth limit")
    {
        const auto keep_all = [](int, json::parse_event_t, const json&)
        {
            return true;
        };
        const auto drop_all = [](int, json::parse_event_t, const json&)
        {
            return false;
        };
        const auto nested_arrays = [](std::size_t depth)
        {
            return std::string(depth, '[') + std::string(depth, ']');
        };
        const auto nested_objects = [](std::size_t depth)
        {
            std::string s;
            for (std::size_t i = 0; i < depth; ++i)
            {
                s += "{\"a\":";
            }
            s += "null";
            return s + std::string(depth, '}');
        };
        // the message, or "" when nothing was thrown
        const auto parse_error_message = [](const std::string & text, json::parse_callback_t cb)
        {
            try
            {
                json::parser(text, cb).parse();
            }
            catch (const std::invalid_argument& e)
            {
                return std::string(e.what());
            }
            return std::string();
        };

        const std::size_t max_depth = json::parser::max_depth;
        // the limit leaves room for deep real documents
        CHECK_NOTHROW(json::parser(nested_objects(100)).parse());

        SECTION("hostile input is refused, not a stack overflow")
        {
            const std::string hostile(1000000, '[');
            CHECK_THROWS_AS(json::parser(hostile).parse(), std::invalid_argument);
            CHECK(parse_error_message(hostile, nullptr).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(hostile, keep_all).substr(0, 14) == "parse error - ");
            // refused containers are skipped recursively, so they need the limit as well
            CHECK(parse_error_message(hostile, drop_all).substr(0, 14) == "parse error - ");

            std::string members;
            for (int i = 0; i < 200000; ++i)
            {
                members += "{\"a\":";
            }
            CHECK(parse_error_message(members, nullptr).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(members, drop_all).substr(0, 14) == "parse error - ");

            std::stringstream ss(hostile);
            CHECK_THROWS_AS(json::parse(ss), std::invalid_argument);
        }

        SECTION("exactly at the limit")
        {
            json j;
            CHECK_NOTHROW(j = json::parser(nested_arrays(max_depth)).parse());
            CHECK(j.is_array());
            CHECK_NOTHROW(j = json::parser(nested_arrays(max_depth), keep_all).parse());
            CHECK(j.is_array());
            CHECK_NOTHROW(j = json::parser(nested_objects(max_depth)).parse());
            CHECK(j.type() == json::value_t::object);
            CHECK_NOTHROW(j = json::parser(nested_objects(max_depth), keep_all).parse());
            CHECK(j.type() == json::value_t::object);

            // the innermost value sits below max_depth containers
            std::size_t levels = 0;
            const json* p = &j;
            while (p->type() == json::value_t::object)
            {
                p = &(*p->find("a"));
                ++levels;
            }
            CHECK(levels == max_depth);
            CHECK(p->is_null());

            // a refusing callback does not change what nesting is accepted
            CHECK_NOTHROW(j = json::parser(nested_arrays(max_depth), drop_all).parse());
            CHECK(j.is_null());

            std::stringstream ss(nested_arrays(max_depth));
            CHECK_NOTHROW(j = json::parse(ss));
            CHECK(j.is_array());
        }

        SECTION("one above the limit")
        {
            CHECK(parse_error_message(nested_arrays(max_depth + 1), nullptr).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(nested_arrays(max_depth + 1), keep_all).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(nested_arrays(max_depth + 1), drop_all).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(nested_objects(max_depth + 1), nullptr).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(nested_objects(max_depth + 1), keep_all).substr(0, 14) == "parse error - ");
            CHECK(parse_error_message(nested_objects(max_depth + 1), drop_all).substr(0, 14) == "parse error - ");

            // arrays and objects count alike
            std::string mixed;
            for (std::size_t i = 0; i <= max_depth; ++i)
            {
                mixed += (i % 2 == 0) ? "[" : "{\"k\":";
            }
            CHECK(parse_error_message(mixed, nullptr).substr(0, 14) == "parse error - ");

            std::stringstream ss(nested_arrays(max_depth + 1));
            CHECK_THROWS_AS(json::parse(ss), std::invalid_argument);
        }

        SECTION("width is not depth")
        {
            // many siblings are fine however many there are
            std::string wide = "[";
            for (std::size_t i = 0; i < max_depth + 10; ++i)
            {
                wide += "[],";
            }
            wide += "[]]";
            json j;
            CHECK_NOTHROW(j = json::parser(wide).parse());
            CHECK(j.size() == max_depth + 11);

            // a refused container leaves the reported depth one step higher;
            // that drift must not count as nesting
            std::string refused = "[";
            for (std::size_t i = 0; i < max_depth + 10; ++i)
            {
                refused += "{},";
            }
            refused += "{}]";
            CHECK_NOTHROW(j = json::parser(refused, [](int, json::parse_event_t e, const json&)
            {
                return e != json::parse_event_t::object_open;
            }).parse());
            CHECK(j == json(json::value_t::array));
        }

        SECTION("depth reported after a refused container")
        {
            std::vector<std::pair<int, json::parse_event_t>> events;
            json j = json::parse("[{\"a\":1},2]", [&events](int depth, json::parse_event_t e, const json&)
            {
                events.emplace_back(depth, e);
                return e != json::parse_event_t::object_open;
            });
            CHECK(j == json::array({2}));
            const std::vector<std::pair<int, json::parse_event_t>> expected =
            {
                {0, json::parse_event_t::array_open},
                {1, json::parse_event_t::object_open},
                {2, json::parse_event_t::primitive_value},
                {1, json::parse_event_t::array_close},
            };
            CHECK(events == expected);
        }
    }

    SECTION("the parser keeps its own text")
    {
        const auto make = [](const std::string& text) { return std::make_unique<json::parser>(text); };
        const auto made = make("[\"a string longer than fifteen bytes\"]");
        CHECK(made->parse() == json({"a string longer than fifteen bytes"}));

        // a const temporary binds to the copying constructor, not the moving one
        const auto const_text = []() -> const std::string { return "[\"a const temporary longer than fifteen\"]"; };
        json::parser from_const_temporary(const_text());
        CHECK(from_const_temporary.parse() == json({"a const temporary longer than fifteen"}));

        std::string text = "[1]";
        json::parser from_reference(text);
        text = "{\"other\": 2}";
        CHECK(from_reference.parse() == json({1}));

        std::unique_ptr<json::parser> outliving;
        {
            const std::string gone = std::string(100, ' ') + "[1, \"two\"]";
            outliving = std::make_unique<json::parser>(gone);
        }
        CHECK(outliving->parse() == json({1, "two"}));

        std::string moved = std::string(100, ' ') + "[3]";
        const char* const moved_data = moved.data();
        json::parser from_moved(std::move(moved));
        CHECK(reinterpret_cast<const char*>(from_moved.m_lexer.m_content) == moved_data);
        CHECK(from_moved.parse() == json({3}));
    }

    SECTION("correctly rounded numbers")
    {
        const auto hex = [](double d)
        {
            std::ostringstream o;
            o << std::hexfloat << d;
            return o.str();
        };

        // texts a conversion through a wider type then narrowed gets wrong, and
        // other hard cases; the expectations are the nearest doubles, ties to even
        const std::vector<std::pair<const char*, double>> numbers =
        {
            {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
            {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
            {"1.7976931348623157e+308", 0x1.fffffffffffffp+1023},
            {"0.1", 0x1.999999999999ap-4},
            {"0.3", 0x1.3333333333333p-2},
            {"1e23", 0x1.52d02c7e14af6p+76},
            {"8.589973e9", 0x1.00004b04p+33},
            {"9007199254740993", 0x1p+53},
            {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
            {"1e-400", 0x0p+0},
            {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
            {"1.00000000000000011102230246251565404236316680908203125", 0x1p+0},
            {"7.038531e-26", 0x1.5c87fbp-84},
            {"-2.2250738585072012e-308", -0x1p-1022},
            {"2.22507385850720113605740979670913197593481954635164564e-308", 0x0.fffffffffffffp-1022},
            {"0.999999999999999944488848768742172978818416595458984374", 0x1.fffffffffffffp-1},
            {"1.00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p+0},
            {"7205759403792793199999e-5", 0x1.fffffffffffffp+55},
            {"922337203685477529599999e-5", 0x1.fffffffffffffp+62},
            {"1014120480182583464902367222169599999e-5", 0x1.fffffffffffffp+102},
            {"5708990770823839207320493820740630171355185151999e-3", 0x1.fffffffffffffp+151},
        };
        for (const auto& n : numbers)
        {
            CAPTURE(n.first);
            CHECK(hex(json::parser(n.first).parse().get<double>()) == hex(n.second));
            CHECK(hex(json::parser(n.first).parse().get<double>()) == hex(std::strtod(n.first, nullptr)));
        }

        // integers keep every digit; beyond the integer range the text is a float
        CHECK(json::parser("9007199254740993").parse().type() == json::value_t::number_integer);
        CHECK(json::parser("9007199254740993").parse().get<long long>() == 9007199254740993LL);
        CHECK(json::parser("123456789012345678901234567890").parse().type() == json::value_t::number_float);

        // far below the double range the integer test still turns 0 into an integer
        CHECK(json::parser("1e-10000").parse().type() == json::value_t::number_integer);
        CHECK(json::parser("1e-10000").parse().get<long long>() == 0);

        // beyond the double range the float is infinite
        const json inf = json::parser("1e400").parse();
        CHECK(inf.type() == json::value_t::number_float);
        CHECK(hex(inf.get<double>()) == hex(std::numeric_limits<double>::infinity()));
    }

    SECTION("every double reads back as itself")
    {
        const auto reads_back = [](double d)
        {
            const json j = d;
            const json back = json::parse(j.dump());
            CAPTURE(j.dump());
            CHECK(back == j);
            CHECK(std::hash<json>()(back) == std::hash<json>()(j));
        };

        // Whole doubles from 2^53 up to 2^63 and their negatives. The text of
        // such a double is often not the integer it stands for
        // ("1.152921504606847e+18" for 2^60); from 2^63 on it is a float.
        const std::vector<double> wholes =
        {
            0x1p53, 0x1p53 + 2, 0x1p53 + 4, 0x1p54 + 4, 0x1p60, 0x1p60 + 0x1p8, 0x1.23456789abcdep+59,
            0x1p62, 0x1.fffffffffffffp+62, 0x1p63, 0x1.0000000000001p+63, 1e17, 1e18, 123456789012345678.0,
        };
        json array = json::array();
        json object = json::object();
        for (const double d : wholes)
        {
            reads_back(d);
            reads_back(-d);
            array.push_back(d);
            array.push_back(-d);
            object[json(d).dump()] = d;
            object[json(-d).dump()] = -d;
        }
        {
            CAPTURE(array.dump());
            CHECK(json::parse(array.dump()) == array);
            CHECK(json::parse(array.dump(4)) == array);
            CHECK(json::parse(object.dump()) == object);
            CHECK(std::hash<json>()(json::parse(object.dump())) == std::hash<json>()(object));
        }

        // a few random significands at every binary exponent, subnormals included
        std::mt19937_64 random(20261214);
        for (std::uint64_t exponent = 0; exponent < 0x7ff; ++exponent)
        {
            for (int i = 0; i < 4; ++i)
            {
                const std::uint64_t bits = exponent << 52 | (random() & ((std::uint64_t(1) << 52) - 1));
                double d = 0;
                std::memcpy(&d, &bits, sizeof d);
                CAPTURE(exponent);
                reads_back(d);
                reads_back(-d);
            }
        }

        // a text with a fraction or an exponent is an integer only when the
        // nearest double is exactly that integer
        const std::vector<std::pair<const char*, json>> texts =
        {
            {"1e5", 100000},
            {"1.0", 1},
            {"-0.0", 0},
            {"4.5035996273704955e15", 4503599627370495.5},
            {"9007199254740993.0", 0x1p53},
            {"1.152921504606847e+18", 0x1p60},
            {"-9.223372036854776e+18", -0x1p63},
            {"9.223372036854775807e18", 0x1p63},
        };
        for (const auto& text : texts)
        {
            const json j = json::parse(text.first);
            CAPTURE(text.first);
            CHECK(j.is_number_integer() == text.second.is_number_integer());
            CHECK(j == text.second);
        }
    }

    SECTION("stream input across refills")
    {
        SECTION("numbers at the end of a line")
        {
            // each number ends its line, so the scanner runs out of bytes in the
            // middle of the token and has to refill with the next line
            const std::vector<std::pair<std::string, json>> numbers =
            {
                {"7", 7},
                {"-7", -7},
                {"12", 12},
                {"123", 123},
                {"1234", 1234},
                {"-12345", -12345},
                {"1234567890123", 1234567890123LL},
                {"-9223372036854775808", std::numeric_limits<long long>::min()},
                {"2.5", 2.5},
                {"-0.125", -0.125},
                {"3.14159265358979", 3.14159265358979},
                {"2.5e3", 2500},
                {"1.5E-3", 1.5e-3},
                {"6.02214076e+23", 6.02214076e+23},
                {"1234567.891e-7", 1234567.891e-7},
                {"0.30000000000000004", 0.30000000000000004},
            };
            for (const auto& n : numbers)
            {
                for (std::size_t pad = 0; pad < 8; ++pad)
                {
                    const std::string text = "[\n" + std::string(pad, ' ') + n.first + "\n,\n" + n.first + "\n  ,  " + n.first + "\n]";
                    CAPTURE(text);
                    std::stringstream ss(text);
                    json j;
                    CHECK_NOTHROW(j = json::parse(ss));
                    CHECK(j == json({n.second, n.second, n.second}));
                    CHECK(j == json::parse(text));
                }
            }
        }

        SECTION("a line break ends a token")
        {
            // the scanner backs up to the end of the number after the refill,
            // so the point or exponent mark left behind is an error; blanks
            // before the token and a long next line move the buffer under it
            const std::vector<std::pair<std::string, std::string>> lines =
            {
                {"[1.", "5]"}, {"[1e", "5]"}, {"[1,\n2.5e", "3]"}, {"[12.5E+", "3]"}, {"[1", "2]"}, {"[tr", "ue]"}, {"[\"ab", "cd\"]"}
            };
            for (const auto& l : lines)
            {
                for (std::size_t pad : {0, 300})
                {
                    const std::string text = std::string(pad, ' ') + l.first + "\n" + std::string(pad * 4, ' ') + l.second;
                    CAPTURE(text);
                    std::stringstream ss(text);
                    CHECK_THROWS_AS(json::parse(ss), std::invalid_argument);
                    CHECK_THROWS_AS(json::parse(text), std::invalid_argument);
                }
            }
        }

        SECTION("indented text over many lines")
        {
            json value = {{"pi", 3.141592653589793}, {"list", {1, 22, 333, 4444.5, -55555e-3, "six", {{"seven", 7.125}}}},
                {"name", "a string long enough to cross a refill"}, {"nested", {{"deeper", {{"deepest", -1234567890.0625}}}}},
                {"empty", json::object()}, {"nothing", nullptr}, {"yes", true}
            };
            for (int indent = 0; indent < 6; ++indent)
            {
                CAPTURE(indent);
                std::stringstream ss(value.dump(indent));
                CHECK(json::parse(ss) == value);
            }
        }

        SECTION("one line of a megabyte")
        {
            std::string line = "[";
            std::size_t count = 0;
            while (line.size() < 1000000)
            {
                line += std::to_string(count * 7919) + ",\"s" + std::to_string(count) + "\",";
                ++count;
            }
            line += "1.5]";

            for (const std::string& text : {line, line + "\n"})
            {
                std::stringstream ss(text);
                json j;
                CHECK_NOTHROW(j = json::parse(ss));
                REQUIRE(j.size() == 2 * count + 1);
                CHECK(j[0] == json(0));
                CHECK(j[1] == json("s0"));
                CHECK(j[2 * (count - 1)] == json((count - 1) * 7919));
                CHECK(j[2 * count - 1] == json("s" + std::to_string(count - 1)));
                CHECK(j[2 * count] == json(1.5));
            }

            const std::string long_string = "\"" + std::string(1000000, 'x') + "\"";
            std::stringstream ss(long_string);
            json j;
            CHECK_NOTHROW(j = json::parse(ss));
            CHECK(j.get<std::string>() == std::string(1000000, 'x'));
        }

        SECTION("text after a NUL byte is not read")
        {
            const std::string text("[1,\n2]\0 not json", 16);
            std::stringstream ss(text);
            CHECK(json::parse(ss) == json({1, 2}));
            CHECK(json::parse(text) == json({1, 2}));
        }
    }

    SECTION("end of input")
    {
        // the end of the input is named in words, never by the NUL byte that
        // ends the scan; every other token is quoted
        const std::vector<std::pair<std::string, std::string>> errors =
        {
            {"", "parse error - unexpected end of input"},
            {" \n\t\r ", "parse error - unexpected end of input"},
            {"[", "parse error - unexpected end of input"},
            {"[1,", "parse error - unexpected end of input"},
            {std::string("[1,\0 2]", 7), "parse error - unexpected end of input"},
            {"{\"foo\":", "parse error - unexpected end of input"},
            {"[1", "parse error - unexpected end of input; expected ]"},
            {"{", "parse error - unexpected end of input; expected string literal"},
            {"{\"foo\"", "parse error - unexpected end of input; expected :"},
            {"{\"foo\":1", "parse error - unexpected end of input; expected }"},
            {"\"abc", "parse error - unexpected '\"' (<parse error>)"},
            {"[1]]", "parse error - unexpected ']' (]); expected <end of input>"},
            {"tru", "parse error - unexpected 't' (<parse error>)"},
        };
        for (const auto& e : errors)
        {
            CAPTURE(e.first);
            CHECK(invalid_argument_message([&] { json::parse(e.first); }) == e.second);
            std::stringstream ss(e.first);
            CHECK(invalid_argument_message([&] { json::parse(ss); }) == e.second);
        }

        std::stringstream empty;
        CHECK(invalid_argument_message([&] { json::parse(empty); }) == "parse error - unexpected end of input");
        std::stringstream failed("[1]");
        failed.setstate(std::ios::failbit);
        CHECK(invalid_argument_message([&] { json::parse(failed); }) == "parse error - unexpected end of input");

        json::parser parser("[1, 2]");
        CHECK(parser.parse() == json({1, 2}));
        CHECK(invalid_argument_message([&] { parser.parse(); }) == "parse error - unexpected end of input");

        // a file cut short before its last line
        const std::string text = json({{"list", {1, 2, {{"key", "value"}}}}}).dump(4);
        const std::string path = (std::filesystem::temp_directory_path() / "tavro_truncated.json").string();
        std::ofstream(path) << text.substr(0, text.rfind('\n'));
        std::ifstream file(path);
        json j = "unchanged";
        CHECK(invalid_argument_message([&] { j << file; }) == "parse error - unexpected end of input; expected }");
        CHECK(j == json("unchanged"));
        std::remove(path.c_str());
    }

    SECTION("raw control bytes in strings are refused")
    {
        for (int byte = 0x01; byte < 0x20; ++byte)
        {
            CAPTURE(byte);
            const std::string text = "\"a" + std::string(1, static_cast<char>(byte)) + "b\"";
            CHECK(invalid_argument_message([&] { json::parse(text); }) == "parse error - unexpected '\"' (<parse error>)");
        }
        for (const char byte : {'\x7F', '\x80', '\xFF'})
        {
            CHECK(json::parse("\"" + std::string(1, byte) + "\"") == json(std::string(1, byte)));
        }
    }

    SECTION("surrogate errors")
    {
        const std::vector<std::pair<std::string, std::string>> errors =
        {
            {R"("\uD80C")", "missing low surrogate"},
            {R"("\uD80Cx")", "missing low surrogate"},
            {R"("\uD80C\n")", "missing low surrogate"},
            {R"("\uD80C\u0041")", "missing or wrong low surrogate"},
            {R"("\uDBFF\uD80C")", "missing or wrong low surrogate"},
            {R"("\uD80C\uE000")", "missing or wrong low surrogate"},
        };
        for (const auto& e : errors)
        {
            CAPTURE(e.first);
            CHECK(invalid_argument_message([&] { json::parse(e.first); }) == e.second);
        }
    }

    SECTION("numbers whatever the locale")
    {
        // the outcome of reading a text: its kind and text, or the error
        const auto outcome = [](const std::string& text)
        {
            try
            {
                const json j = json::parse(text);
                return std::string(j.is_number_integer() ? "integer " : "float ") + j.dump();
            }
            catch (const std::invalid_argument& e)
            {
                return std::string(e.what());
            }
        };
        const std::vector<std::pair<std::string, std::string>> numbers =
        {
            {"1.5", "float 1.5"},
            {"-0.25e1", "float -2.5"},
            {"3.141592653589793", "float 3.141592653589793"},
            {"2.5E-3", "float 0.0025"},
            {"1.0", "integer 1"},
            {"10000E-2", "integer 100"},
            {"-0", "integer 0"},
            {"9223372036854775807", "integer 9223372036854775807"},
            {"9223372036854775808", "float 9.223372036854776e+18"},
            {"-9223372036854775809", "float -9.223372036854776e+18"},
            {"18446744073709551616", "float 1.8446744073709552e+19"},
            {"123456789012345678901234567890", "float 1.2345678901234568e+29"},
            {"1e400", "float null"},
            {"-1e99999999999999999999", "float null"},
            {"1e-10000", "integer 0"},
            {"-1e-99999999999999999999", "integer 0"},
            {"1" + std::string(5000, '0'), "float null"},
            {"0." + std::string(5000, '0') + "1", "integer 0"},
            {"01", "parse error - 0 is not a number"},
            {"-01", "parse error - -0 is not a number"},
            {"1.", "parse error - 1 is not a number"},
            {"1.e5", "parse error - 1 is not a number"},
            {"0x1F", "parse error - 0 is not a number"},
            {"0x.8", "parse error - 0 is not a number"},
            {"0x", "parse error - unexpected 'x' (<parse error>); expected <end of input>"},
            {"1e", "parse error - unexpected 'e' (<parse error>); expected <end of input>"},
        };
        for (const auto& n : numbers)
        {
            CAPTURE(n.first);
            CHECK(outcome(n.first) == n.second);
        }

        // a decimal comma must change nothing
        struct c_locale_restorer
        {
            ~c_locale_restorer() { std::setlocale(LC_ALL, "C"); }
        } restorer;
        REQUIRE(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr);
        for (const auto& n : numbers)
        {
            CAPTURE(n.first);
            CHECK(outcome(n.first) == n.second);
        }
        const json written = {0.5, -1.25e-7, 6.02214076e+23, 1e300, 9223372036854775807LL};
        CHECK(json::parse(written.dump()) == written);
        CHECK(json::parse(written.dump()).dump() == written.dump());
    }

    SECTION("arrays built at their final size")
    {
        // the elements an array collects are moved into it in one piece: the
        // callback sees the same events and values, and no capacity is spare
        std::vector<std::string> events;
        const json j = json::parse("[1, [2, 3, 5, 7], [], 4, 6]", [&](int depth, json::parse_event_t event, json & value)
        {
            events.push_back(std::to_string(depth) + " " + std::to_string(static_cast<int>(event)) + " " + value.dump());
            return value != json(3);
        });
        CHECK(j == json({1, {2, 5, 7}, json::array(), 4, 6}));
        const std::vector<std::string> expected =
        {
            "0 2 <discarded>", "1 5 1", "1 2 <discarded>", "2 5 2", "2 5 3", "2 5 5", "2 5 7", "1 3 [2,5,7]",
            "1 2 <discarded>", "1 3 []", "1 5 4", "1 5 6", "0 3 [1,[2,5,7],[],4,6]",
        };
        CHECK(events == expected);
        CHECK(j.get_ptr<const json::array_t*>()->capacity() == 5);
        CHECK(j[1].get_ptr<const json::array_t*>()->capacity() == 3);
    }
}

TEST_CASE("README", "[hide]")
{
    {
        json j;
        // the first subscript turns the null value into an object
        j["pi"] = 3.141;
        j["happy"] = true;
        j["name"] = "Velka";
        j["nothing"] = nullptr;
        // the null member "answer" becomes an object as well
        j["answer"]["everything"] = 42;
        j["list"] = { 1, 0, 2 };
        j["object"] = { {"currency", "USD"}, {"value", 42.99} };

        // the same value as one braced list
        json j2 =
        {
            {"pi", 3.141},
            {"happy", true},
            {"name", "Velka"},
            {"nothing", nullptr},
            {
                "answer", {
                    {"everything", 42}
                }
            },
            {"list", {1, 0, 2}},
            {
                "object", {
                    {"currency", "USD"},
                    {"value", 42.99}
                }
            }
        };
    }

    {
        // a list holding one null, not an empty array
        json array_of_null = {{}};
        json empty_array = json::array();
        json empty_object = json::object();

        // pairs made by the array factory still deduce to an object
        json pairs_object = { json::array({"currency", "USD"}), json::array({"value", 42.99}) };
    }

    {
        json j = "{ \"happy\": true, \"pi\": 3.141 }"_json;
        auto j2 = R"(
          {
            "happy": true,
            "pi": 3.141
          }
        )"_json;
        auto j3 = json::parse(std::string("{ \"happy\": true, \"pi\": 3.141 }"));
        std::string s = j.dump();

        std::cout << j.dump(4) << std::endl;

        // the width applies to this one value and is reset to 0 afterwards
        std::cout << std::setw(2) << j << std::endl;
    }

    {
        json j;
        j.push_back("foo");
        j.push_back(1);
        j.push_back(true);

        for (json::iterator it = j.begin(); it != j.end(); ++it)
        {
            std::cout << *it << '\n';
        }

        for (auto element : j)
        {
            std::cout << element << '\n';
        }

        const std::string tmp = j[0];
        j[1] = 42;
        bool foo = j.at(2);
        static_cast<void>(foo);

        j.size();
        j.empty();
        j.type();
        j.clear();

        static_cast<void>(j == "[\"foo\", 1, true]"_json);

        json o;
        o["foo"] = 23;
        o["bar"] = false;
        o["baz"] = 3.141;

        if (o.find("foo") != o.end())
        {
            // found
        }
    }

    {
        std::vector<int> c_vector {1, 2, 3, 4};
        json j_vec(c_vector);

        std::deque<float> c_deque {1.2, 2.3, 3.4, 5.6};
        json j_deque(c_deque);

        std::list<bool> c_list {true, true, false, true};
        json j_list(c_list);

        std::forward_list<long long> c_flist {12345678909876, 23456789098765, 34567890987654, 45678909876543};
        json j_flist(c_flist);

        std::array<unsigned long, 4> c_array {{1, 2, 3, 4}};
        json j_array(c_array);

        std::set<std::string> c_set {"one", "two", "three", "four", "one"};
        json j_set(c_set);

        std::unordered_set<std::string> c_uset {"one", "two", "three", "four", "one"};
        json j_uset(c_uset);

        std::multiset<std::string> c_mset {"one", "two", "one", "four"};
        json j_mset(c_mset);

        std::unordered_multiset<std::string> c_umset {"one", "two", "one", "four"};
        json j_umset(c_umset);
    }

    {
        std::map<std::string, int> c_map { {"one", 1}, {"two", 2}, {"three", 3} };
        json j_map(c_map);

        std::unordered_map<const char*, float> c_umap { {"one", 1.2}, {"two", 2.3}, {"three", 3.4} };
        json j_umap(c_umap);

        std::multimap<std::string, bool> c_mmap { {"one", true}, {"two", true}, {"three", false}, {"three", true} };
        json j_mmap(c_mmap);

        std::unordered_multimap<std::string, bool> c_ummap { {"one", true}, {"two", true}, {"three", false}, {"three", true} };
        json j_ummap(c_ummap);
    }

    {
        std::string s1 = "Hello, world!";
        json js = s1;
        std::string s2 = js;

        bool b1 = true;
        json jb = b1;
        bool b2 = jb;
        static_cast<void>(b2);

        int i = 42;
        json jn = i;
        double f = jn;
        static_cast<void>(f);

        std::string vs = js.get<std::string>();
        bool vb = jb.get<bool>();
        static_cast<void>(vb);
        int vi = jn.get<int>();
        static_cast<void>(vi);
    }
}

TEST_CASE("algorithms", "")
{
    json j_array = {13, 29, 3, {{"one", 1}, {"two", 2}}, true, false, {1, 2, 3}, "foo", "baz"};
    json j_object = {{"one", 1}, {"two", 2}};

    SECTION("non-modifying sequence operations")
    {
        SECTION("std::all_of")
        {
            CHECK(std::all_of(j_array.begin(), j_array.end(), [](const json & value)
            {
                return value.size() > 0;
            }));
            CHECK(std::all_of(j_object.begin(), j_object.end(), [](const json & value)
            {
                return value.type() == json::value_t::number_integer;
            }));
        }

        SECTION("std::any_of")
        {
            CHECK(std::any_of(j_array.begin(), j_array.end(), [](const json & value)
            {
                return value.is_string() and value.get<std::string>() == "foo";
            }));
            CHECK(std::any_of(j_object.begin(), j_object.end(), [](const json & value)
            {
                return value.get<int>() > 1;
            }));
        }

        SECTION("std::none_of")
        {
            CHECK(std::none_of(j_array.begin(), j_array.end(), [](const json & value)
            {
                return value.size() == 0;
            }));
            CHECK(std::none_of(j_object.begin(), j_object.end(), [](const json & value)
            {
                return value.get<int>() <= 0;
            }));
        }

        SECTION("std::for_each")
        {
            SECTION("reading")
            {
                int sum = 0;

                std::for_each(j_array.cbegin(), j_array.cend(), [&sum](const json & value)
                {
                    if (value.is_number())
                    {
                        sum += static_cast<int>(value);
                    }
                });

                CHECK(sum == 45);
            }

            SECTION("writing")
            {
                auto add17 = [](json & value)
                {
                    if (value.is_array())
                    {
                        value.push_back(17);
                    }
                };

                std::for_each(j_array.begin(), j_array.end(), add17);

                CHECK(j_array[6] == json({1, 2, 3, 17}));
            }
        }

        SECTION("std::count")
        {
            CHECK(std::count(j_array.begin(), j_array.end(), json(true)) == 1);
        }

        SECTION("std::count_if")
        {
            CHECK(std::count_if(j_array.begin(), j_array.end(), [](const json & value)
            {
                return (value.is_number());
            }) == 3);
            CHECK(std::count_if(j_array.begin(), j_array.end(), [](const json&)
            {
                return true;
            }) == 9);
        }

        SECTION("std::mismatch")
        {
            json j_array2 = {13, 29, 3, {{"one", 1}, {"two", 2}, {"three", 3}}, true, false, {1, 2, 3}, "foo", "baz"};
            auto res = std::mismatch(j_array.begin(), j_array.end(), j_array2.begin());
            CHECK(*res.first == json({{"one", 1}, {"two", 2}}));
            CHECK(*res.second == json({{"one", 1}, {"two", 2}, {"three", 3}}));
        }

        SECTION("std::equal")
        {
            SECTION("using operator==")
            {
                CHECK(std::equal(j_array.begin(), j_array.end(), j_array.begin()));
                CHECK(std::equal(j_object.begin(), j_object.end(), j_object.begin()));
                CHECK(not std::equal(j_array.begin(), j_array.end(), j_object.begin()));
            }

            SECTION("using user-defined comparison")
            {
                // compare only the sizes, so values of different kinds may match
                json j_array2 = {13, 29, 3, {"Hello", "World"}, true, false, {{"one", 1}, {"two", 2}, {"three", 3}}, "foo", "baz"};
                CHECK(not std::equal(j_array.begin(), j_array.end(), j_array2.begin()));
                CHECK(std::equal(j_array.begin(), j_array.end(), j_array2.begin(),
                                 [](const json & a, const json & b)
                {
                    return (a.size() == b.size());
                }));
            }
        }

        SECTION("std::find")
        {
            auto it = std::find(j_array.begin(), j_array.end(), json(false));
            CHECK(std::distance(j_array.begin(), it) == 5);
        }

        SECTION("std::find_if")
        {
            auto it = std::find_if(j_array.begin(), j_array.end(),
                                   [](const json & value)
            {
                return value.is_boolean();
            });
            CHECK(std::distance(j_array.begin(), it) == 4);
        }

        SECTION("std::find_if_not")
        {
            auto it = std::find_if_not(j_array.begin(), j_array.end(),
                                       [](const json & value)
            {
                return value.is_number();
            });
            CHECK(std::distance(j_array.begin(), it) == 3);
        }

        SECTION("std::adjacent_find")
        {
            CHECK(std::adjacent_find(j_array.begin(), j_array.end()) == j_array.end());
            CHECK(std::adjacent_find(j_array.begin(), j_array.end(),
                                     [](const json & v1, const json & v2)
            {
                return v1.type() == v2.type();
            }) == j_array.begin());
        }
    }

    SECTION("modifying sequence operations")
    {
        SECTION("std::reverse")
        {
            std::reverse(j_array.begin(), j_array.end());
            CHECK(j_array == json({"baz", "foo", {1, 2, 3}, false, true, {{"one", 1}, {"two", 2}}, 3, 29, 13}));
        }

        SECTION("std::rotate")
        {
            std::rotate(j_array.begin(), j_array.begin() + 1, j_array.end());
            CHECK(j_array == json({29, 3, {{"one", 1}, {"two", 2}}, true, false, {1, 2, 3}, "foo", "baz", 13}));
        }

        SECTION("std::partition")
        {
            auto it = std::partition(j_array.begin(), j_array.end(), [](const json & v)
            {
                return v.is_string();
            });
            CHECK(std::distance(j_array.begin(), it) == 2);
            CHECK(not it[2].is_string());
        }
    }

    SECTION("sorting operations")
    {
        SECTION("std::sort")
        {
            SECTION("with standard comparison")
            {
                json j = {13, 29, 3, {{"one", 1}, {"two", 2}}, true, false, {1, 2, 3}, "foo", "baz", nullptr};
                std::sort(j.begin(), j.end());
                CHECK(j == json({nullptr, false, true, 3, 13, 29, {{"one", 1}, {"two", 2}}, {1, 2, 3}, "baz", "foo"}));
            }

            SECTION("with user-defined comparison")
            {
                json j = {3, {{"one", 1}, {"two", 2}}, {1, 2, 3}, nullptr};
                std::sort(j.begin(), j.end(), [](const json & a, const json & b)
                {
                    return a.size() < b.size();
                });
                CHECK(j == json({nullptr, 3, {{"one", 1}, {"two", 2}}, {1, 2, 3}}));
            }

            SECTION("sorting an object")
            {
                json j({{"one", 1}, {"two", 2}});
                CHECK_THROWS_AS(std::sort(j.begin(), j.end()), std::domain_error);
            }
        }

        SECTION("std::partial_sort")
        {
            json j = {13, 29, 3, {{"one", 1}, {"two", 2}}, true, false, {1, 2, 3}, "foo", "baz", nullptr};
            std::partial_sort(j.begin(), j.begin() + 4, j.end());
            // the tail is what heap selection leaves behind, so it is fixed as well
            CHECK(j == json({nullptr, false, true, 3, {{"one", 1}, {"two", 2}}, 29, {1, 2, 3}, "foo", "baz", 13}));
        }
    }

    SECTION("set operations")
    {
        SECTION("std::merge")
        {
            json j1 = {2, 4, 6, 8};
            json j2 = {1, 2, 3, 5, 7};
            json j3;

            std::merge(j1.begin(), j1.end(), j2.begin(), j2.end(), std::back_inserter(j3));
            CHECK(j3 == json({1, 2, 2, 3, 4, 5, 6, 7, 8}));
        }

        SECTION("std::set_difference")
        {
            json j1 = {1, 2, 3, 4, 5, 6, 7, 8};
            json j2 = {1, 2, 3, 5, 7};
            json j3;

            std::set_difference(j1.begin(), j1.end(), j2.begin(), j2.end(), std::back_inserter(j3));
            CHECK(j3 == json({4, 6, 8}));
        }

        SECTION("std::set_intersection")
        {
            json j1 = {1, 2, 3, 4, 5, 6, 7, 8};
            json j2 = {1, 2, 3, 5, 7};
            json j3;

            std::set_intersection(j1.begin(), j1.end(), j2.begin(), j2.end(), std::back_inserter(j3));
            CHECK(j3 == json({1, 2, 3, 5, 7}));
        }

        SECTION("std::set_union")
        {
            json j1 = {2, 4, 6, 8};
            json j2 = {1, 2, 3, 5, 7};
            json j3;

            std::set_union(j1.begin(), j1.end(), j2.begin(), j2.end(), std::back_inserter(j3));
            CHECK(j3 == json({1, 2, 3, 4, 5, 6, 7, 8}));
        }

        SECTION("std::set_symmetric_difference")
        {
            json j1 = {2, 4, 6, 8};
            json j2 = {1, 2, 3, 5, 7};
            json j3;

            std::set_symmetric_difference(j1.begin(), j1.end(), j2.begin(), j2.end(), std::back_inserter(j3));
            CHECK(j3 == json({1, 3, 4, 5, 6, 7, 8}));
        }
    }

    SECTION("heap operations")
    {
        std::make_heap(j_array.begin(), j_array.end());
        CHECK(std::is_heap(j_array.begin(), j_array.end()));
        std::sort_heap(j_array.begin(), j_array.end());
        CHECK(j_array == json({false, true, 3, 13, 29, {{"one", 1}, {"two", 2}}, {1, 2, 3}, "baz", "foo"}));
    }
}

TEST_CASE("concepts", "")
{
    SECTION("container requirements for json")
    {
        CHECK((std::is_same<json::value_type, json>::value));
        CHECK((std::is_same<json::reference, json&>::value));
        CHECK((std::is_same<json::const_reference, const json&>::value));
        CHECK((std::is_same<json::iterator::value_type, json>::value));
        CHECK((std::is_base_of<std::forward_iterator_tag, typename std::iterator_traits<json::iterator>::iterator_category>::value));
        CHECK((std::is_convertible<json::iterator, json::const_iterator>::value));
        CHECK((std::is_same<json::const_iterator::value_type, json>::value));
        CHECK((std::is_base_of<std::forward_iterator_tag, typename std::iterator_traits<json::const_iterator>::iterator_category>::value));
        CHECK((std::is_signed<json::difference_type>::value));
        CHECK((std::is_same<json::difference_type, json::iterator::difference_type>::value));
        CHECK((std::is_same<json::difference_type, json::const_iterator::difference_type>::value));
        CHECK((std::is_unsigned<json::size_type>::value));

        {
            json u;
            CHECK(u.empty());
        }
        // a null value counts as empty
        CHECK(json().empty());
    }

    SECTION("class json")
    {
        SECTION("DefaultConstructible")
        {
            CHECK(std::is_nothrow_default_constructible<json>::value);
        }

        SECTION("MoveConstructible")
        {
            CHECK(std::is_nothrow_move_constructible<json>::value);
        }

        SECTION("CopyConstructible")
        {
            // a copy allocates, so it may throw
            CHECK(std::is_copy_constructible<json>::value);
        }

        SECTION("MoveAssignable")
        {
            CHECK(std::is_nothrow_move_assignable<json>::value);
        }

        SECTION("CopyAssignable")
        {
            CHECK(std::is_copy_assignable<json>::value);
        }

        SECTION("Destructible")
        {
            CHECK(std::is_nothrow_destructible<json>::value);
        }

        SECTION("StandardLayoutType")
        {
            CHECK(std::is_standard_layout<json>::value);
        }
    }

    SECTION("class iterator")
    {
        SECTION("CopyConstructible")
        {
            CHECK(std::is_nothrow_copy_constructible<json::iterator>::value);
            CHECK(std::is_nothrow_copy_constructible<json::const_iterator>::value);
        }

        SECTION("CopyAssignable")
        {
            // the by-value operator= and the copy constructor building its argument must both be noexcept
            CHECK(std::is_nothrow_copy_assignable<json::iterator>::value);
            CHECK(std::is_nothrow_copy_assignable<json::const_iterator>::value);
        }

        SECTION("Destructible")
        {
            CHECK(std::is_nothrow_destructible<json::iterator>::value);
            CHECK(std::is_nothrow_destructible<json::const_iterator>::value);
        }

        SECTION("Swappable")
        {
            {
                json j {1, 2, 3};
                json::iterator it1 = j.begin();
                json::iterator it2 = j.end();
                std::swap(it1, it2);
                CHECK(it1 == j.end());
                CHECK(it2 == j.begin());
            }
            {
                json j {1, 2, 3};
                json::const_iterator it1 = j.cbegin();
                json::const_iterator it2 = j.cend();
                std::swap(it1, it2);
                // the right operands are iterators, converted to const_iterator for the comparison
                CHECK(it1 == j.end());
                CHECK(it2 == j.begin());
            }
        }
    }
}

TEST_CASE("compliance tests from the reference site", "")
{
    SECTION("expected failures")
    {
        for (auto filename :
                {
                    "test/json_tests/fail2.json",
                    "test/json_tests/fail3.json",
                    "test/json_tests/fail4.json",
                    "test/json_tests/fail5.json",
                    "test/json_tests/fail6.json",
                    "test/json_tests/fail7.json",
                    "test/json_tests/fail8.json",
                    "test/json_tests/fail9.json",
                    "test/json_tests/fail10.json",
                    "test/json_tests/fail11.json",
                    "test/json_tests/fail12.json",
                    "test/json_tests/fail13.json",
                    "test/json_tests/fail14.json",
                    "test/json_tests/fail15.json",
                    "test/json_tests/fail16.json",
                    "test/json_tests/fail17.json",
                    "test/json_tests/fail19.json",
                    "test/json_tests/fail20.json",
                    "test/json_tests/fail21.json",
                    "test/json_tests/fail22.json",
                    "test/json_tests/fail23.json",
                    "test/json_tests/fail24.json",
                    "test/json_tests/fail25.json",
                    "test/json_tests/fail26.json",
                    "test/json_tests/fail27.json",
                    "test/json_tests/fail28.json",
                    "test/json_tests/fail29.json",
                    "test/json_tests/fail30.json",
                    "test/json_tests/fail31.json",
                    "test/json_tests/fail32.json",
                    "test/json_tests/fail33.json"
                })
        {
            CAPTURE(filename);
            json j;
            std::ifstream f(filename);
            // a missing or empty file would throw as well
            REQUIRE(f.peek() != std::ifstream::traits_type::eof());
            CHECK_THROWS_AS(j << f, std::invalid_argument);
        }
    }

    SECTION("expected passes")
    {
        for (auto filename :
                {
                    "test/json_tests/pass1.json",
                    "test/json_tests/pass2.json",
                    "test/json_tests/pass3.json"
                })
        {
            CAPTURE(filename);
            json j;
            std::ifstream f(filename);
            REQUIRE(f.peek() != std::ifstream::traits_type::eof());
            CHECK_NOTHROW(j << f);
        }
    }
}

namespace
{
// The number rows: each text is an array of one number, paired with the
// double nearest to that number (ties to even).
std::vector<std::pair<std::string, double>> nativejson_double_rows()
{
    std::vector<std::pair<std::string, double>> rows =
    {
        {"[0.0]", 0.0},
        {"[-0.0]", -0.0},
        {"[1.0]", 1.0},
        {"[-1.0]", -1.0},
        {"[1.5]", 1.5},
        {"[-1.5]", -1.5},
        {"[3.1416]", 3.1416},
        {"[1E10]", 1e10},
        {"[1e10]", 1e10},
        {"[1E+10]", 1e10},
        {"[1E-10]", 1e-10},
        {"[-1E10]", -1e10},
        {"[-1e10]", -1e10},
        {"[-1E+10]", -1e10},
        {"[-1E-10]", -1e-10},
        {"[1.234E+10]", 1.234e10},
        {"[1.234E-10]", 1.234e-10},
        {"[1.79769e+308]", 1.79769e308},
        {"[2.22507e-308]", 2.22507e-308},
        {"[-1.79769e+308]", -1.79769e308},
        {"[-2.22507e-308]", -2.22507e-308},
        {"[4.9406564584124654e-324]", 4.9406564584124654e-324},
        {"[2.2250738585072009e-308]", 2.2250738585072009e-308},
        {"[2.2250738585072014e-308]", 2.2250738585072014e-308},
        {"[1.7976931348623157e+308]", 1.7976931348623157e308},
        {"[1e-10000]", 0.0},
        {"[18446744073709551616]", 18446744073709551616.0},
        {"[-9223372036854775809]", -9223372036854775808.0},
        {"[0.9868011474609375]", 0.9868011474609375},
        {"[123e34]", 1.23e36},
        {"[45913141877270640000.0]", 45913141877270640000.0},
        {"[2.2250738585072011e-308]", 2.2250738585072009e-308},
        {"[1e-214748363]", 0.0},
        {"[1e-214748364]", 0.0},
        {"[0.017976931348623157e+310]", 1.7976931348623157e308},
        {"[2.2250738585072012e-308]", 2.2250738585072014e-308},
        {"[2.22507385850720113605740979670913197593481954635164564e-308]", 2.2250738585072009e-308},
        {"[2.22507385850720113605740979670913197593481954635164565e-308]", 2.2250738585072014e-308},
        {"[0.999999999999999944488848768742172978818416595458984375]", 1.0},
        {"[0.999999999999999944488848768742172978818416595458984374]", 0.99999999999999989},
        {"[0.999999999999999944488848768742172978818416595458984376]", 1.0},
        {"[1.00000000000000011102230246251565404236316680908203125]", 1.0},
        {"[1.00000000000000011102230246251565404236316680908203124]", 1.0},
        {"[1.00000000000000011102230246251565404236316680908203126]", 1.0000000000000002},
        {"[72057594037927928.0]", 72057594037927928.0},
        {"[72057594037927936.0]", 72057594037927936.0},
        {"[72057594037927932.0]", 72057594037927936.0},
        {"[7205759403792793199999e-5]", 72057594037927928.0},
        {"[7205759403792793200001e-5]", 72057594037927936.0},
        {"[9223372036854774784.0]", 9223372036854774784.0},
        {"[9223372036854775808.0]", 9223372036854775808.0},
        {"[9223372036854775296.0]", 9223372036854775808.0},
        {"[922337203685477529599999e-5]", 9223372036854774784.0},
        {"[922337203685477529600001e-5]", 9223372036854775808.0},
        {"[10141204801825834086073718800384]", 10141204801825834086073718800384.0},
        {"[10141204801825835211973625643008]", 10141204801825835211973625643008.0},
        {"[10141204801825834649023672221696]", 10141204801825835211973625643008.0},
        {"[1014120480182583464902367222169599999e-5]", 10141204801825834086073718800384.0},
        {"[1014120480182583464902367222169600001e-5]", 10141204801825835211973625643008.0},
        {"[5708990770823838890407843763683279797179383808]", 5708990770823838890407843763683279797179383808.0},
        {"[5708990770823839524233143877797980545530986496]", 5708990770823839524233143877797980545530986496.0},
        {"[5708990770823839207320493820740630171355185152]", 5708990770823839524233143877797980545530986496.0},
        {"[5708990770823839207320493820740630171355185151999e-3]", 5708990770823838890407843763683279797179383808.0},
        {"[5708990770823839207320493820740630171355185152001e-3]", 5708990770823839524233143877797980545530986496.0},
    };

    // 1 followed by 308 zeros
    char big[312];
    big[0] = '[';
    big[1] = '1';
    for (int i = 2; i < 310; i++)
    {
        big[i] = '0';
    }
    big[310] = ']';
    big[311] = '\0';
    rows.emplace_back(big, 1e308);

    // just above the midpoint between the largest subnormal and the smallest
    // normal double, written with 798 fractional digits
    rows.emplace_back(
        "[2.225073858507201136057409796709131975934819546351645648023426109724822222021076945516529523908"
        "135087914149158913039621106870086438694594645527657207407820621743379988141063267329253552286881"
        "372149012981122451451889849057222307285255133155755015914397476397983411801999323962548289017107"
        "081850690630666655994938275772572015763062690663332647565300009245888316433037779791869612049497"
        "390377829704905051080609940730262937128958950003583799967207254304360284078895771796150945516748"
        "243471030702609144621572289880258182545180325707018860872113128079512233426288368622321503775666"
        "622503982534335974568884423900265498198385487948292206894721689831099698365846814022854243330660"
        "339850886445804001034933970427567186443383770486037861622771738545623065874679014086723327636718"
        "751234567890123456789012345678901e-308]",
        2.2250738585072014e-308);

    return rows;
}
}

TEST_CASE("compliance tests from nativejson-benchmark", "")
{
    SECTION("doubles")
    {
        auto check_double = [](const std::string& json_string, const double expected)
        {
            CAPTURE(json_string);
            CAPTURE(expected);
            CHECK(json::parse(json_string)[0].get<double>() == Approx(expected));
        };

        for (const auto& row : nativejson_double_rows())
        {
            check_double(row.first, row.second);
        }
    }

    SECTION("strings")
    {
        auto check_string = [](const std::string& json_string, const std::string& expected)
        {
            CAPTURE(json_string);
            CAPTURE(expected);
            CHECK(json::parse(json_string)[0].get<std::string>() == expected);
        };

        const std::vector<std::pair<std::string, std::string>> rows =
        {
            {"[\"\"]", ""},
            {"[\"Hello\"]", "Hello"},
            {"[\"Hello\\nWorld\"]", "Hello\nWorld"},
            {"[\"\\\"\\\\/\\b\\f\\n\\r\\t\"]", "\"\\/\b\f\n\r\t"},
            {"[\"\\u0024\"]", "$"},
            {"[\"\\u00A2\"]", "\xC2\xA2"},
            {"[\"\\u20AC\"]", "\xE2\x82\xAC"},
            {"[\"\\uD834\\uDD1E\"]", "\xF0\x9D\x84\x9E"},
        };

        for (const auto& row : rows)
        {
            check_string(row.first, row.second);
        }
    }

    SECTION("roundtrip")
    {
        for (auto filename :
                {
                    "test/json_roundtrip/roundtrip01.json",
                    "test/json_roundtrip/roundtrip02.json",
                    "test/json_roundtrip/roundtrip03.json",
                    "test/json_roundtrip/roundtrip04.json",
                    "test/json_roundtrip/roundtrip05.json",
                    "test/json_roundtrip/roundtrip06.json",
                    "test/json_roundtrip/roundtrip07.json",
                    "test/json_roundtrip/roundtrip08.json",
                    "test/json_roundtrip/roundtrip09.json",
                    "test/json_roundtrip/roundtrip10.json",
                    "test/json_roundtrip/roundtrip11.json",
                    "test/json_roundtrip/roundtrip12.json",
                    "test/json_roundtrip/roundtrip14.json",
                    "test/json_roundtrip/roundtrip15.json",
                    "test/json_roundtrip/roundtrip16.json",
                    "test/json_roundtrip/roundtrip17.json",
                    "test/json_roundtrip/roundtrip22.json",
                    "test/json_roundtrip/roundtrip23.json"
                })
        {
            CAPTURE(filename);
            std::ifstream f(filename);
            std::string json_string( (std::istreambuf_iterator<char>(f) ),
                                     (std::istreambuf_iterator<char>()) );

            json j = json::parse(json_string);
            CHECK(j.dump() == json_string);
        }
    }

    SECTION("doubles are read correctly rounded")
    {
        // Exact comparison with the C library's correctly rounded reading of
        // the same number; Approx above would hide a misrounding by one unit
        // in the last place. Only the sign of zero goes unchecked: "-0.0" is
        // stored as the integer 0.
        for (const auto& row : nativejson_double_rows())
        {
            const std::string json_string = row.first;
            const std::string number = json_string.substr(1, json_string.size() - 2);
            CAPTURE(json_string);
            CHECK(json::parse(json_string)[0].get<double>() == std::strtod(number.c_str(), nullptr));
        }
    }
}

TEST_CASE("test suite from json-test-suite", "")
{
    SECTION("read all sample.json")
    {
        std::ifstream f("test/json_testsuite/sample.json");
        json j;
        CHECK_NOTHROW(j << f);
        CHECK(j.size() == 3);
    }
}

TEST_CASE("reference site examples", "")
{
    SECTION("1.json")
    {
        std::ifstream f("test/json_site/1.json");
        json j;
        CHECK_NOTHROW(j << f);
    }

    SECTION("2.json")
    {
        std::ifstream f("test/json_site/2.json");
        json j;
        CHECK_NOTHROW(j << f);
    }

    SECTION("3.json")
    {
        std::ifstream f("test/json_site/3.json");
        json j;
        CHECK_NOTHROW(j << f);
    }

    SECTION("4.json")
    {
        std::ifstream f("test/json_site/4.json");
        json j;
        CHECK_NOTHROW(j << f);
    }

    SECTION("5.json")
    {
        std::ifstream f("test/json_site/5.json");
        json j;
        CHECK_NOTHROW(j << f);
    }
}

TEST_CASE("RFC 7159 examples", "")
{
    SECTION("7. Strings")
    {
        CHECK(json::parse("\"\\u005C\"") == json("\\"));
        CHECK(json::parse("\"\\uD834\\uDD1E\"") == json("𝄞"));
        CHECK(json::parse("\"𝄞\"") == json("𝄞"));
    }

    SECTION("8.3 String Comparison")
    {
        // the short escape and the \u escape of the backslash give the same string
        CHECK(json::parse("\"a\\\\b\"") == json::parse("\"a\\u005Cb\""));
    }

    SECTION("13 Examples")
    {
        {
            auto json_contents = R"(
            {
                 "Image": {
                     "Width":  800,
                     "Height": 600,
                     "Title":  "View from 15th Floor",
                     "Thumbnail": {
                         "Url":    "http://www.example.com/image/481989943",
                         "Height": 125,
                         "Width":  100
                     },
                     "Animated" : false,
                     "IDs": [116, 943, 234, 38793]
                   }
               }
            )";

            CHECK_NOTHROW(json::parse(json_contents));
        }

        {
            auto json_contents = R"(
                [
                    {
                       "precision": "zip",
                       "Latitude":  37.7668,
                       "Longitude": -122.3959,
                       "Address":   "",
                       "City":      "SAN FRANCISCO",
                       "State":     "CA",
                       "Zip":       "94107",
                       "Country":   "US"
                    },
                    {
                       "precision": "zip",
                       "Latitude":  37.371991,
                       "Longitude": -122.026020,
                       "Address":   "",
                       "City":      "SUNNYVALE",
                       "State":     "CA",
                       "Zip":       "94085",
                       "Country":   "US"
                    }
            ])";
            CHECK_NOTHROW(json::parse(json_contents));
        }

        CHECK(json::parse("\"Hello world!\"") == json("Hello world!"));
        CHECK(json::parse("42") == json(42));
        CHECK(json::parse("true") == json(true));
    }
}

TEST_CASE("Unicode", "[hide]")
{
    SECTION("full enumeration of Unicode codepoints")
    {
        // a \u escape in lowercase hexadecimal; only given values up to 0xFFFF
        auto unicode_escape = [](std::size_t codepoint)
        {
            char buffer[7];
            std::snprintf(buffer, sizeof(buffer), "\\u%04lx", static_cast<unsigned long>(codepoint));
            return std::string(buffer);
        };

        for (std::size_t i = 0; i <= 0x10FFFF; ++i)
        {
            // surrogates are no code points of their own
            if (i >= 0xD800 and i <= 0xDFFF)
            {
                continue;
            }

            std::string res;
            json j1, j2;

            if (i < 0x10000)
            {
                res = unicode_escape(i);
            }
            else
            {
                const std::size_t high = 0xD800 | (((i - 0x10000) >> 10) & 0x3FF);
                const std::size_t low = 0xDC00 | ((i - 0x10000) & 0x3FF);
                res = unicode_escape(high) + unicode_escape(low);
            }

            try
            {
                CHECK_NOTHROW(j1 = json::parse("\"" + res + "\""));
                CHECK_NOTHROW(j2 = json::parse(j1.dump()));
                CHECK(j1 == j2);
            }
            catch (std::invalid_argument&)
            {
                // a failed check above has been reported already
            }
        }
    }

    SECTION("read all unicode characters")
    {
        std::ifstream f("test/json_tavro_tests/all_unicode.json");
        json j;
        CHECK_NOTHROW(j << f);
        CHECK(j.size() == 1112065);
    }
}

TEST_CASE("regression tests", "")
{
    SECTION("issue #60 - Double quotation mark is not parsed correctly")
    {
        SECTION("escape_dobulequote")
        {
            auto s = "[\"\\\"foo\\\"\"]";
            json j = json::parse(s);
            CHECK(j == R"(["\"foo\""])"_json);
        }
    }

    SECTION("issue #70 - Handle infinity and NaN cases")
    {
        // a non-finite number has no JSON form, so it is stored as null
        SECTION("NAN value")
        {
            CHECK(json(std::numeric_limits<float>::quiet_NaN()) == json());
            CHECK(json(json::number_float_t(std::numeric_limits<float>::quiet_NaN())) == json());
        }

        SECTION("infinity")
        {
            CHECK(json(std::numeric_limits<float>::infinity()) == json());
            CHECK(json(json::number_float_t(std::numeric_limits<float>::infinity())) == json());
        }
    }

    SECTION("pull request #71 - handle enum type")
    {
        // an unscoped enumerator reaches the value through its conversion to int
        enum { t = 0 };
        json j = json::array();
        j.push_back(t);

        j.push_back(json::object(
        {
            {"game_type", t}
        }));
    }

    SECTION("issue #76 - dump() / parse() not idempotent")
    {
        json fields;
        fields["one"] = std::string("one");
        fields["two"] = std::string("two three");
        fields["three"] = std::string("three \"four\"");

        std::string payload = fields.dump();
        json parsed_fields = json::parse(payload);

        CHECK(parsed_fields["one"] == fields["one"]);
        CHECK(parsed_fields["two"] == fields["two"]);
        CHECK(parsed_fields["three"] == fields["three"]);

        CHECK(parsed_fields["one"] == std::string("one"));
        CHECK(parsed_fields["two"] == std::string("two three"));
        CHECK(parsed_fields["three"] == std::string("three \"four\""));

        CHECK(parsed_fields == fields);
        CHECK(fields.dump() == parsed_fields.dump());
        CHECK(fields == json::parse(fields.dump()));
    }

    SECTION("issue #82 - lexer::get_number return NAN")
    {
        const auto content = "\n"
                             "        {\n"
                             "            \"Test\":\"Test1\",\n"
                             "            \"Number\":100,\n"
                             "            \"Foo\":42.42\n"
                             "        }";

        std::stringstream ss;
        ss << content;
        json j;
        ss >> j;

        std::string test = j["Test"];
        CHECK(test == "Test1");
        int number = j["Number"];
        CHECK(number == 100);
        float foo = j["Foo"];
        CHECK(foo == Approx(42.42));
    }

    SECTION("issue #89 - nonstandard integer type")
    {
        // number_integer_t is int and number_float_t is float here
        tavro::basic_json<std::map, std::vector, std::string, bool, int, float> j;
        j["int_1"] = 1;
        CHECK(static_cast<int>(j["int_1"]) == 1);
    }

    SECTION("issue #93 reverse_iterator operator inheritance problem")
    {
        {
            json a = {1, 2, 3};
            json::reverse_iterator rit = a.rbegin();
            ++rit;
            CHECK(*rit == json(2));
            CHECK(rit.value() == json(2));
        }
        {
            json a = {1, 2, 3};
            json::reverse_iterator rit = ++a.rbegin();
            static_cast<void>(rit);
        }
        {
            json a = {1, 2, 3};
            json::reverse_iterator rit = a.rbegin();
            ++rit;
            json b = {0, 0, 0};
            std::transform(rit, a.rend(), b.rbegin(), [](json el)
            {
                return el;
            });
            CHECK(b == json({0, 1, 2}));
        }
        {
            json a = {1, 2, 3};
            json b = {0, 0, 0};
            std::transform(++a.rbegin(), a.rend(), b.rbegin(), [](json el)
            {
                return el;
            });
            CHECK(b == json({0, 1, 2}));
        }
    }

    SECTION("issue #100 - failed to iterator json object with reverse_iterator")
    {
        json j = {{"111", 111}, {"112", 112}, {"113", 113}};

        std::stringstream ss;

        for (auto it = j.begin(); it != j.end(); ++it)
        {
            ss << it.key() << ": " << it.value() << '\n';
        }

        for (auto it = j.rbegin(); it != j.rend(); ++it)
        {
            ss << it.key() << ": " << it.value() << '\n';
        }

        CHECK(ss.str() == "111: 111\n112: 112\n113: 113\n113: 113\n112: 112\n111: 111\n");
    }

    SECTION("issue #101 - binary string causes numbers to be dumped as hex")
    {
        std::int64_t number = 10;
        std::string bytes{"\x00" "asdf\n", 6};
        json j;
        j["int64"] = number;
        j["binary string"] = bytes;
        // the number after the escaped control bytes must still come out in decimal
        CHECK(j.dump() == "{\"binary string\":\"\\u0000asdf\\n\",\"int64\":10}");
    }
}
