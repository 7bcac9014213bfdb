#pragma once

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder for one test, removed with everything
// in it at the end.
class TempDir
{
public:
    explicit TempDir(const std::string &prefix = "quillet-test")
    {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make a temporary folder " + name);
        m_path = name;
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    ~TempDir() { std::filesystem::remove_all(m_path); }

    std::string operator/(const std::string &name) const { return (m_path / name).string(); }
    std::string path() const { return m_path.string(); }

    // The names of the folder's entries, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const std::filesystem::directory_entry &entry :
             std::filesystem::directory_iterator(m_path))
            result.push_back(entry.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }

private:
    std::filesystem::path m_path;
};
