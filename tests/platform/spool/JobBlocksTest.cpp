/*
 * Exercises the buffer that collects a job's writes and passes them to a sender in blocks of fixed
 * size. A scripted device stands behind the sender, records each block offered and can fail after
 * a chosen number of bytes. Start opens a job and clears an earlier failure, Add sends blocks as
 * they fill, and Flush sends the rest. Hold keeps everything back until Release sends it or Drop
 * discards it.
 */
#include "platform/spool/JobBlocks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using Spool::JobBlocks;
using Spool::SpoolResult;

constexpr std::size_t Block = 8;

// A device that takes what it is given until it has taken FailAfter bytes in all, and then fails.
struct ScriptedDevice {
    // Holds each block as it was offered, including one the device took only in part.
    std::vector<std::string> Sends;
    std::size_t FailAfter = SIZE_MAX; // bytes taken in all before the failure
    std::size_t Taken = 0;

    JobBlocks::Sender Sender() {
        // The sender captures this, so the device must outlive the JobBlocks and stay where it is.
        return [this](std::string_view bytes, std::size_t& sent) {
            Sends.emplace_back(bytes);
            // Taken never passes FailAfter, so the subtraction cannot wrap. With FailAfter 6, a
            // first block of 8 bytes has 6 taken and returns TimedOut.
            sent = std::min(bytes.size(), FailAfter - Taken);
            Taken += sent;
            return sent == bytes.size() ? SpoolResult::Ok : SpoolResult::TimedOut;
        };
    }
    std::string All() const { return std::accumulate(Sends.begin(), Sends.end(), std::string()); }
};

TEST(JobBlocks, BytesGoOutInFullBlocksAndTheRestOnFlush) {
    ScriptedDevice device;
    JobBlocks blocks(Block, device.Sender());
    blocks.Start();
    const std::vector<std::string> writes = {"abc", "defghij", "0123456789ABCDEFGHIJ", "", "K"};
    std::string written;
    for (const std::string& bytes : writes) {
        ASSERT_EQ(blocks.Add(bytes), SpoolResult::Ok);
        written += bytes;
    }
    // The first two writes make 10 bytes: 8 go out and "ij" waits. The next 20 make 22, which is
    // two blocks and 6 bytes left over. "K" makes that 7, and they go out only on Flush.
    EXPECT_EQ(device.Sends, (std::vector<std::string>{"abcdefgh", "ij012345", "6789ABCD"}));
    ASSERT_EQ(blocks.Flush(), SpoolResult::Ok);
    ASSERT_EQ(blocks.Flush(), SpoolResult::Ok);
    EXPECT_EQ(device.Sends.size(), 4u) << "an empty flush sends nothing";
    EXPECT_EQ(device.All(), written);
    EXPECT_EQ(blocks.Unsent(), 0u);
}

TEST(JobBlocks, AHeldJobGoesOutOnReleaseAndADroppedOneNever) {
    ScriptedDevice device;
    JobBlocks blocks(Block, device.Sender());
    blocks.Start();
    blocks.Hold();
    ASSERT_EQ(blocks.Add("0123456789ABCDEFGHIJ"), SpoolResult::Ok);
    // Flush succeeds while the job is held but sends nothing.
    ASSERT_EQ(blocks.Flush(), SpoolResult::Ok);
    EXPECT_TRUE(device.Sends.empty());
    ASSERT_EQ(blocks.Release(), SpoolResult::Ok);
    // Release sends the short rest too: 20 bytes go out as 8, 8 and 4.
    EXPECT_EQ(device.Sends, (std::vector<std::string>{"01234567", "89ABCDEF", "GHIJ"}));

    device.Sends.clear();
    blocks.Hold();
    ASSERT_EQ(blocks.Add("dropped"), SpoolResult::Ok);
    blocks.Drop();
    ASSERT_EQ(blocks.Release(), SpoolResult::Ok);
    ASSERT_EQ(blocks.Flush(), SpoolResult::Ok);
    EXPECT_TRUE(device.Sends.empty());
}

// The failure inside a block is the call's that sent the block; what earlier calls handed over and
// never went out is counted as unsent, and the job takes nothing more until the next one starts.
TEST(JobBlocks, AFailureInsideABlockIsReportedAndCountsWhatWasNotSent) {
    struct Case {
        std::size_t FailAfter;
        uint64_t Unsent;
    };
    // Six bytes wait from the first Add, and the block that fails holds these and "gh" from the
    // second. If the device takes 2, four of the six are unsent; if it takes 6 or 7, none are. The
    // missing "h" in the last case belongs to the call that reports the failure, so it is not
    // counted.
    for (const Case c : {Case{0, 6}, Case{2, 4}, Case{6, 0}, Case{7, 0}}) {
        SCOPED_TRACE(c.FailAfter);
        ScriptedDevice device;
        device.FailAfter = c.FailAfter;
        JobBlocks blocks(Block, device.Sender());
        blocks.Start();
        ASSERT_EQ(blocks.Add("abcdef"), SpoolResult::Ok);
        EXPECT_EQ(blocks.Add("ghijklmnop"), SpoolResult::TimedOut);
        EXPECT_EQ(blocks.Unsent(), c.Unsent);
        EXPECT_EQ(device.Sends, std::vector<std::string>{"abcdefgh"});
        // Add goes on returning the failure, while Flush and Release return Ok and send nothing.
        EXPECT_EQ(blocks.Add("qr"), SpoolResult::TimedOut);
        EXPECT_EQ(blocks.Flush(), SpoolResult::Ok);
        EXPECT_EQ(blocks.Release(), SpoolResult::Ok);
        EXPECT_EQ(device.Sends.size(), 1u) << "a failed job sends nothing more";

        device.FailAfter = SIZE_MAX;
        // A new start clears both the failure and the unsent count.
        blocks.Start();
        EXPECT_EQ(blocks.Unsent(), 0u);
        ASSERT_EQ(blocks.Add("st"), SpoolResult::Ok);
        ASSERT_EQ(blocks.Flush(), SpoolResult::Ok);
        EXPECT_EQ(device.Sends.back(), "st");
    }
}

// The size is the line rate divided by 100, a tenth of a second at ten bits per byte: 460800 gives
// 4608. A slow line gets the smallest size, and 100000000 would give 1000000 but is held to
// DeviceBlockSize.
TEST(JobBlocks, ALineBlockCarriesATenthOfASecond) {
    EXPECT_EQ(Spool::LineBlockSize(9600), Spool::SmallestLineBlockSize);
    EXPECT_EQ(Spool::LineBlockSize(460800), 4608u);
    EXPECT_EQ(Spool::LineBlockSize(100000000), Spool::DeviceBlockSize);
}

} // namespace
