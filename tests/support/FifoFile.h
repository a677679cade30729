#pragma once
// A FIFO that no program writes, as an operator may name one wherever a file is asked for. A reader
// that waits for a writer is let go after ReleaseAfter by one that opens the FIFO and closes it at
// once, so that a test of such a reader fails on the time it took, or on Released, instead of
// hanging; the time is far above what any step of a test takes on a busy machine, so that only such a
// wait comes near it.

#include "tests/support/StateWait.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace TestSupport {

class FifoFile {
public:
    static constexpr std::chrono::milliseconds ReleaseAfter{StateWithinMs};

    explicit FifoFile(std::filesystem::path path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            throw std::runtime_error("no FIFO at " + path_.string());
        releaser_ = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (std::chrono::steady_clock::now() - start < ReleaseAfter)
                    continue;
                // Opens only while a reader waits (ENXIO otherwise); closing it gives the reader its end.
                const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) {
                    ++released_;
                    ::close(writer);
                }
            }
        });
    }
    ~FifoFile() {
        stop_ = true;
        releaser_.join();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    FifoFile(const FifoFile&) = delete;
    FifoFile& operator=(const FifoFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // How many times a reader that had it open was let go: one that waited for a writer, or one that
    // held it open past ReleaseAfter.
    int Released() const { return released_; }

private:
    std::filesystem::path path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> released_{0};
    std::thread releaser_;
};

} // namespace TestSupport
