// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tarvo/common/paths.h"

namespace tarvo::testing {

class TempFolder {
  public:
    // `prefix` starts the folder's name; it may hold blanks to exercise paths with them.
    explicit TempFolder(const std::string& prefix = "tarvo-test") {
        std::string pattern = joinPath(tempDir(), prefix + "-XXXXXX");
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    // Writes `bytes` as they are (no line-end translation); answers the file's path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return file(name);
    }
    // The whole file, or empty when it cannot be read.
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    std::filesystem::path path_;
};

// Fixture for tests that each work in a folder of their own.
class TempFolderTest : public ::testing::Test {
  protected:
    TempFolder temp_;
};

}  // namespace tarvo::testing
