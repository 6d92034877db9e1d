/*
 * Writes lines to a stream and keeps them for waiting threads. One mutex guards stream and list,
 * so lines from several threads do not mix, and an added line wakes the waiters, which search the
 * stored, already printable text.
 */
#include "Transcript.h"

#include "Utf8.h"

#include <chrono>
#include <cstdio>

namespace host {

std::string printable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = decodeUtf8(text, i);
        // C0 and C1 controls and DEL could steer the terminal.
        const unsigned int code = sequence.code;
        if (sequence.length > 0 && code >= 0x20 && code != 0x7F && (code < 0x80 || code >= 0xA0)) {
            out.append(text, i, sequence.length);
            i += sequence.length;
            continue;
        }
        // Escapes one byte at a time: U+0085 is the bytes C2 85, so C2 is written as \xC2, and 85,
        // now without its lead byte, as \x85.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
        out += escaped;
        ++i;
    }
    return out;
}

void Transcript::line(const std::string& who, const std::string& text)
{
    const std::string shown = printable(text);
    const std::lock_guard<std::mutex> lock(mutex_);
    out_ << "  [" << who << "] " << shown << "\n" << std::flush;
    lines_.emplace_back(who, shown);
    added_.notify_all();
}

bool Transcript::waitFor(const std::string& who, const std::string& prefix, std::size_t after, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock<std::mutex> lock(mutex_);
    // Searches before the first wait too, so a matching line already there is found at once.
    return added_.wait_until(lock, deadline, [&] {
        for (std::size_t i = after; i < lines_.size(); ++i) {
            if (lines_[i].first == who && lines_[i].second.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    });
}

std::size_t Transcript::size() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
}

}  // namespace host
