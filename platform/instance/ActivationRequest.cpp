/*
 * Carries launch tokens between processes as one line of text. FromEnvironment collects them,
 * Encode writes them after a verb as space-separated fields, and Decode reads such a line back.
 * All three put tokens through IsTokenText, so an unfit one is left out without failing the whole
 * request.
 */
#include "ActivationRequest.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {
constexpr std::string_view kVerb = "activate";
constexpr std::string_view kStartupField = "x11=";
constexpr std::string_view kTokenField = "wayland=";
constexpr std::size_t kLongestToken = 512;

bool IsTokenText(std::string_view text) {
    // Barring spaces and control characters keeps a token from splitting its field or ending the
    // line early.
    return !text.empty() && text.size() <= kLongestToken &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::string FromVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && IsTokenText(value) ? std::string(value) : std::string();
}
} // namespace

ActivationRequest ActivationRequest::FromEnvironment() {
    return {FromVariable("DESKTOP_STARTUP_ID"), FromVariable("XDG_ACTIVATION_TOKEN")};
}

std::string ActivationRequest::Encode() const {
    std::string line(kVerb);
    if (IsTokenText(startupId))
        line.append(" ").append(kStartupField).append(startupId);
    if (IsTokenText(activationToken))
        line.append(" ").append(kTokenField).append(activationToken);
    return line + "\n";
}

std::optional<ActivationRequest> ActivationRequest::Decode(std::string_view line) {
    if (line.substr(0, kVerb.size()) != kVerb)
        return std::nullopt;
    std::string_view rest = line.substr(kVerb.size());
    // Rejects a longer word that merely begins with the verb, such as "activated"; the bare verb
    // passes and gives an empty request.
    if (!rest.empty() && rest.front() != ' ')
        return std::nullopt;
    ActivationRequest request;
    while (!rest.empty()) {
        // Here rest always begins with a space: the check above ensures it at first, and later
        // each field ends at one.
        rest.remove_prefix(1);
        const std::string_view field = rest.substr(0, rest.find(' '));
        rest.remove_prefix(field.size());
        // Unknown fields are skipped, and of repeated valid ones the last wins.
        if (field.starts_with(kStartupField) && IsTokenText(field.substr(kStartupField.size())))
            request.startupId = field.substr(kStartupField.size());
        else if (field.starts_with(kTokenField) && IsTokenText(field.substr(kTokenField.size())))
            request.activationToken = field.substr(kTokenField.size());
    }
    return request;
}

std::uint32_t ActivationRequest::StartupTime() const {
    const std::size_t marker = startupId.rfind("_TIME");
    if (marker == std::string::npos)
        return 0;
    const char* first = startupId.data() + marker + 5;
    const char* last = startupId.data() + startupId.size();
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(first, last, time);
    // The digits must run to the end: "_TIME42" gives 42, while "_TIME42x" or a number beyond 32
    // bits gives 0.
    return error == std::errc() && end == last ? time : 0;
}
