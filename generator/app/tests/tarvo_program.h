// TarvoProgram: runs the tarvo program in a scratch folder and keeps its
// exit code and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tarvo/common/safe_file.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::app::testing {

namespace fs = std::filesystem;

class TarvoProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* bin = std::getenv("TARVO_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        program_ = std::string(bin) + "/tarvo";
    }

    // Runs tarvo with `args`; answers the exit code and keeps stderr (and
    // stdout in `out` when given).
    int run(const std::string& args, std::string* out = nullptr) {
        std::string errFile = (dir_ / "stderr.txt").string();
        std::string outFile = (dir_ / "stdout.txt").string();
        std::string command = "'" + program_ + "' " + args + " >'" + (out ? outFile : "/dev/null") +
                              "' 2>'" + errFile + "'";
        int status = std::system(command.c_str());
        stderr_.clear();
        tarvo::readWholeFile(errFile, stderr_);
        if (out) {
            out->clear();
            tarvo::readWholeFile(outFile, *out);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        std::string data;
        tarvo::readWholeFile(p, data);
        return data;
    }
    static std::string withoutFirstLine(const std::string& text) {
        size_t nl = text.find('\n');
        return nl == std::string::npos ? std::string() : text.substr(nl + 1);
    }

    std::string program_;
    tarvo::testing::TempFolder folder_{"tarvo-app"};
    const fs::path& dir_ = folder_.path();
    std::string stderr_;
};

}  // namespace tarvo::app::testing
