/*
 * Compares the free space of a file system with a needed amount, all in kilobytes, and lets the
 * user free some and retry. The overload for a file turns its size into such an amount and hands
 * it to the asking loop.
 */
#include "base/files/freespace.h"

#include <sys/statvfs.h>

#include <algorithm>

#include "base/files/fileutils.h"
#include "base/files/pathutils.h"
#include "base/hooks/userprompts.h"
#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/messages/pathtexts.h"

namespace {

constexpr unsigned kKilo = 1024;

double megabytes(std::uint64_t kiloBytes) {
    return static_cast<float>(kiloBytes) / kKilo;
}

bool userWantsToRetry(const std::string& question) {
    const auto answer = UserPrompts::current().showUtf8Message(
        question, loadString(msg::kProgramName), UserPrompts::Icon::None,
        UserPrompts::Buttons::YesNo);
    return answer == UserPrompts::Answer::Yes;
}

}  // namespace

std::uint64_t getFreeDiskSpaceInKiloBytes(const std::string& path, const void*) {
    struct statvfs status;
    if (::statvfs(path.c_str(), &status) != 0) return 0;
    // Widening to 64 bits before the multiplication keeps the byte count from overflowing where
    // the fields are narrower.
    return std::uint64_t{status.f_frsize} * status.f_bavail / kKilo;
}

bool checkIfEnoughFreeSpace(std::uint64_t neededKiloBytes, const std::string& path, int messageId) {
    while (true) {
        const std::uint64_t available = getFreeDiskSpaceInKiloBytes(path);
        // Measured afresh on each round. Equal amounts are not enough, and a failed query counts
        // as 0, so it fails even when nothing is needed.
        if (neededKiloBytes < available) return true;
        if (messageId == msg::kNone) return false;

        std::string question;
        formatString(question, messageId, kPathMarks[0], megabytes(neededKiloBytes),
                     megabytes(available));
        if (!userWantsToRetry(withPaths(question, {truncateAtFirstDelimiter(path)}))) return false;
    }
}

bool checkIfEnoughFreeSpace(const std::string& file, const std::string& path, int messageId) {
    constexpr std::uint64_t kReserveKiloBytes = 501;
    const std::uint64_t bytes = std::max<std::int64_t>(fileSize(file), 0);
    // A file of 10000 bytes gives 9 + 501 = 510, so 511 must be free; the reserve also covers the
    // bytes that the division drops.
    return checkIfEnoughFreeSpace(bytes / kKilo + kReserveKiloBytes, path, messageId);
}
