// A small micro-benchmark harness.
//
// A benchmark is a named body taking a `benchpress::context*`; the body runs
// its measured work `num_iterations()` times. Bodies are registered before
// `main` through static `benchpress::registration` objects. Exactly one
// translation unit defines BENCHPRESS_CONFIG_MAIN before including this header
// to get the harness's `main`, which picks the benchmarks whose names match
// "--bench", grows the iteration count until "--benchtime" seconds are spent
// and reports the time per operation and, for a body that tells how many
// bytes one operation processes (`set_bytes`), the throughput in MB/s.

#ifndef BENCHPRESS_HPP
#define BENCHPRESS_HPP

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace benchpress
{

class context;

using benchmark_body = std::function<void(context*)>;

class stopwatch
{
  public:
    using clock = std::chrono::steady_clock;

    void start()
    {
        if (not m_running)
        {
            m_started = clock::now();
            m_running = true;
        }
    }

    void stop()
    {
        if (m_running)
        {
            m_elapsed += clock::now() - m_started;
            m_running = false;
        }
    }

    void reset()
    {
        m_elapsed = clock::duration::zero();
        m_running = false;
    }

    std::chrono::nanoseconds elapsed() const
    {
        auto total = m_elapsed;
        if (m_running)
        {
            total += clock::now() - m_started;
        }
        return std::chrono::duration_cast<std::chrono::nanoseconds>(total);
    }

  private:
    clock::time_point m_started{};
    clock::duration m_elapsed = clock::duration::zero();
    bool m_running = false;
};

class context
{
  public:
    explicit context(benchmark_body body)
        : m_body(std::move(body))
    {}

    std::size_t num_iterations() const
    {
        return m_num_iterations;
    }

    // One timed call of the body with `n` iterations. A body that throws
    // passes the exception on; the timer is left stopped.
    void run_n(std::size_t n)
    {
        m_num_iterations = n;
        m_timer.reset();
        m_timer.start();
        try
        {
            m_body(this);
        }
        catch (...)
        {
            m_timer.stop();
            throw;
        }
        m_timer.stop();
    }

    std::chrono::nanoseconds elapsed() const
    {
        return m_timer.elapsed();
    }

    // The number of bytes one iteration processes; 0, the default, reports
    // no throughput.
    void set_bytes(std::size_t bytes)
    {
        m_bytes = bytes;
    }

    std::size_t bytes() const
    {
        return m_bytes;
    }

  private:
    benchmark_body m_body;
    std::size_t m_num_iterations = 0;
    std::size_t m_bytes = 0;
    stopwatch m_timer;
};

struct benchmark_info
{
    std::string name;
    benchmark_body body;
};

// A function-local static, so registrations from any translation unit find
// the list constructed regardless of static initialisation order.
inline std::vector<benchmark_info>& registered_benchmarks()
{
    static std::vector<benchmark_info> benchmarks;
    return benchmarks;
}

class registration
{
  public:
    registration(std::string name, benchmark_body body)
    {
        registered_benchmarks().push_back({std::move(name), std::move(body)});
    }
};

struct result
{
    std::size_t iterations = 0;
    std::chrono::nanoseconds elapsed{0};
    std::size_t bytes_per_op = 0;

    double ns_per_op() const
    {
        return iterations == 0 ? 0.0
                               : static_cast<double>(elapsed.count()) / static_cast<double>(iterations);
    }

    // Megabytes (10^6 bytes) per second, or 0 when unknown.
    double mb_per_second() const
    {
        const double ns = ns_per_op();
        return ns > 0 ? static_cast<double>(bytes_per_op) * 1e3 / ns : 0.0;
    }
};

namespace detail
{
// Rounds up to the next number of the form 1, 2, 3 or 5 times a power of ten,
// so reported iteration counts stay readable.
inline std::size_t round_up(std::size_t n)
{
    std::size_t base = 1;
    while (base <= n / 10)
    {
        base *= 10;
    }
    for (std::size_t step : {1u, 2u, 3u, 5u, 10u})
    {
        if (n <= step * base)
        {
            return step * base;
        }
    }
    return 10 * base;
}
} // namespace detail

// Runs `body` with growing iteration counts until one run lasts at least
// `budget`, predicting each next count from the time per operation measured
// so far, and returns the last run.
inline result run_benchmark(const benchmark_body& body, std::chrono::nanoseconds budget)
{
    constexpr std::size_t max_iterations = 1000000000;

    context ctx(body);
    std::size_t n = 1;
    ctx.run_n(n);

    while (ctx.elapsed() < budget and n < max_iterations)
    {
        const std::size_t last = n;
        const double per_op = std::max(1.0, static_cast<double>(ctx.elapsed().count()) / static_cast<double>(last));
        // Aim 20% past the budget so one more run usually suffices, but never
        // grow more than a hundredfold at once: the first runs are the noisiest.
        double predicted = 1.2 * static_cast<double>(budget.count()) / per_op;
        predicted = std::min(predicted, 100.0 * static_cast<double>(last));
        predicted = std::min(predicted, static_cast<double>(max_iterations));
        n = std::max(static_cast<std::size_t>(predicted), last + 1);
        n = std::min(detail::round_up(n), max_iterations);
        ctx.run_n(n);
    }

    return {ctx.num_iterations(), ctx.elapsed(), ctx.bytes()};
}

} // namespace benchpress

#ifdef BENCHPRESS_CONFIG_MAIN

#include <cstdio>
#include <exception>
#include <iostream>
#include <regex>
#include <stdexcept>

#include <cxxopts.hpp>

int main(int argc, char* argv[])
{
    cxxopts::Options options(argc > 0 ? argv[0] : "benchmark", "Runs the registered micro-benchmarks.");
    options.add_options()
        ("bench", "run only the benchmarks whose names match this regular expression",
         cxxopts::value<std::string>()->default_value(".*"))
        ("benchtime", "approximate run time of each benchmark, in seconds",
         cxxopts::value<double>()->default_value("1"))
        ("cpu", "number of threads to report for the runs (bodies run on one thread)",
         cxxopts::value<int>()->default_value("1"))
        ("help", "print this help");

    std::string pattern;
    double benchtime = 0;
    int cpu = 0;
    std::regex name_filter;
    try
    {
        const auto args = options.parse(argc, argv);
        if (args.count("help") != 0)
        {
            std::cout << options.help() << std::endl;
            return 0;
        }
        if (not args.unmatched().empty())
        {
            throw std::invalid_argument("unexpected argument '" + args.unmatched().front() + "'");
        }
        pattern = args["bench"].as<std::string>();
        benchtime = args["benchtime"].as<double>();
        cpu = args["cpu"].as<int>();
        if (not(benchtime > 0) or benchtime > 1e6)
        {
            throw std::invalid_argument("benchtime must be a positive number of seconds");
        }
        if (cpu < 1)
        {
            throw std::invalid_argument("cpu must be at least 1");
        }
        name_filter = std::regex(pattern);
    }
    catch (const std::exception& e)
    {
        std::cerr << "error: " << e.what() << " (see --help)" << std::endl;
        return 2;
    }

    std::vector<const benchpress::benchmark_info*> selected;
    for (const auto& info : benchpress::registered_benchmarks())
    {
        if (std::regex_search(info.name, name_filter))
        {
            selected.push_back(&info);
        }
    }

    if (selected.empty())
    {
        std::cerr << "warning: no benchmark matches \"" << pattern << "\"" << std::endl;
    }

    std::size_t name_width = 0;
    for (const auto* info : selected)
    {
        name_width = std::max(name_width, info->name.size());
    }
    // The cpu count is part of a benchmark's reported name when it is not 1.
    const std::string name_suffix = cpu == 1 ? std::string() : "-" + std::to_string(cpu);
    name_width += name_suffix.size();

    const auto budget = std::chrono::nanoseconds(static_cast<long long>(benchtime * 1e9));
    int failures = 0;
    for (const auto* info : selected)
    {
        const std::string name = info->name + name_suffix;
        try
        {
            const benchpress::result r = benchpress::run_benchmark(info->body, budget);
            const double ns_per_op = r.ns_per_op();
            // Whole nanoseconds, except for operations too quick for that to say much.
            std::printf("%-*s  %10zu  %14.*f ns/op", static_cast<int>(name_width), name.c_str(), r.iterations,
                        ns_per_op < 100 ? 2 : 0, ns_per_op);
            if (r.bytes_per_op != 0)
            {
                std::printf("  %10.1f MB/s", r.mb_per_second());
            }
            std::printf("\n");
            std::fflush(stdout);
        }
        catch (const std::exception& e)
        {
            std::cerr << "benchmark \"" << name << "\" failed: " << e.what() << std::endl;
            ++failures;
        }
        catch (...)
        {
            std::cerr << "benchmark \"" << name << "\" failed with an unknown exception" << std::endl;
            ++failures;
        }
    }

    return failures == 0 ? 0 : 1;
}

#endif // BENCHPRESS_CONFIG_MAIN

#endif // BENCHPRESS_HPP
