#pragma once
// The chart of 100,000 boxes the benchmarks measure, too large to keep in the repository: written
// once per run by the sample generator (five levels, as examples/large.ovc) into the temporary
// folder.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

inline const std::string& Chart100kPath()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "ov-bench-100k.ovc").string();
        const std::string command =
            std::string("'") + OV_MAKE_SAMPLES + "' --large 100000 '" + file + "' >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("ov_make_samples could not write the 100,000-box chart");
        return file;
    }();
    return path;
}
